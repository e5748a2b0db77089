#pragma once

#include "core/types/exercise_types.h"

#include <QObject>
#include <QString>

class QWidget;

namespace qv::ui {

// What the page actions read from an editor.
class ExerciseSource
{
public:
    virtual ~ExerciseSource() = default;
    // Applies what is typed and not applied yet; false when a check refused it
    // (the action then stops, the teacher kept on it).
    virtual bool commitPendingEdits() = 0;
    // The exercise as the editor shows it.
    virtual AnyExercise shownExercise() const = 0;
    // Its file, "" for an exercise never saved.
    virtual QString exerciseFileName() const = 0;
};

// What an editor makes of its exercise besides its file: the classic page
// ("Conversion HTML") and the modern one, their previews in the browser, the
// package for a learning platform (SCORM), and the check of what would trip
// a student, and the worksheet with its answer key in PDF. Each asks for its file with the dialog service and says what it
// did, or why not, in the window's message box. Each dialog remembers its
// last file name while the window is open. A classic page is made only of an
// exercise that the classic file holds whole; for any other the modern page
// is offered instead. Before a classic page whose texts
// would run a script in the students' browsers, it says where and offers the
// modern page, which shows such text without running it.
class PageActions : public QObject
{
    Q_OBJECT
public:
    PageActions(QWidget *window, ExerciseSource *source);

    // The page dialogs' file names (the classic and the modern page's).
    QString pageFileName() const { return m_pageFileName; }
    QString modernPageFileName() const { return m_modernPageFileName; }
    // The last page written by a preview.
    QString previewFileName() const { return m_previewFileName; }
    // The last package written.
    QString packageFileName() const { return m_packageFileName; }
    // The last worksheet printed (its answer key beside it).
    QString sheetFileName() const { return m_sheetFileName; }
    // A new exercise: the classic page dialog starts without a name.
    void forgetPageFileName() { m_pageFileName.clear(); }

public slots:
    void convert(PageStyle style);
    // Writes the page to a temporary file and opens it in the default browser.
    void preview(PageStyle style);
    void exportScormPackage();
    // "Imprimer la fiche et le corrigé…": the worksheet's PDF where the
    // teacher says, its answer key beside it ("exo.fiche.pdf",
    // "exo.corrige.pdf"), printed by the installed Chromium.
    void printSheets();
    // Lists what in the exercise would trip a student, changing nothing.
    void showCheckReport();

private:
    // Asks for a file to write with the dialog of `filter`, starting at
    // `current`, and about replacing it; "" when the teacher said no.
    QString fileToWrite(const QString &filter, const QString &current);
    // For a classic page of `exercise` that would run a script: says which
    // texts, and lets the teacher choose the modern page (`style` becomes
    // Modern), the classic page anyway, or nothing (false).
    bool chooseStyleForScripts(const AnyExercise &exercise, PageStyle *style);
    // For a classic page of an exercise that its classic file cannot hold:
    // says in one line what the classic page cannot show, and offers the
    // modern page (`style` becomes Modern) or nothing (false).
    bool chooseModernForMisfits(const AnyExercise &exercise, PageStyle *style);
    // The page of the exercise as shown, once the panel's typing is applied
    // and the question about scripts answered (`style` may become Modern);
    // false when the teacher stopped there.
    bool pageToWrite(PageStyle *style, QByteArray *page);

    QWidget *m_window;
    ExerciseSource *m_source;
    QString m_pageFileName;
    QString m_modernPageFileName;
    QString m_previewFileName;
    QString m_packageFileName;
    QString m_sheetFileName;
};

} // namespace qv::ui
