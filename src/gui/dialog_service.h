#pragma once

#include "core/async_job.h"
#include "core/page_options.h"
#include "core/teacher_preferences.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QFileDialog;
class QWidget;

namespace qv::ui {

// The file dialogs and message boxes that the windows use, behind one
// interface so that tests can script "the user picks this file, answers No".
class DialogService
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService() = default;

    // `filter` is "Description (*.EXT)|*.EXT" (or "Description (*.A *.B)|*.A;*.B").
    // Both return "" when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &filter, const QString &current) = 0;
    // Several files at once; by default the one of openFileName.
    virtual QStringList openFileNames(QWidget *parent, const QString &filter, const QString &current);
    // The save dialog never asks about overwriting: the caller asks its own question.
    virtual QString saveFileName(QWidget *parent, const QString &filter, const QString &current) = 0;

    // A message with an OK button and the program's default title.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A message with OK (the default) and buttons that act on what it says
    // ("Ouvrir la page"); the index of the action chosen, -1 for OK. By
    // default the message alone, OK chosen.
    virtual int informationWithActions(QWidget *parent, const QString &text, const QStringList &actions);
    // A question with Yes and No (and Cancel when `withCancel`); an empty title
    // gives the program's default title. Yes is the default button with
    // Cancel or `yesByDefault`, else No.
    virtual Answer question(QWidget *parent, const QString &title, const QString &text, bool withCancel = false,
                            bool yesByDefault = false) = 0;
    // A question with buttons of its own texts, the first one the default;
    // Escape (or closing the box) chooses the button `escape`. Returns the
    // index of the button chosen.
    virtual int choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
                       int escape) = 0;
    // "Options de la page": shows `options` and gives back what the teacher
    // set there; false when cancelled (`options` then left as it was).
    virtual bool pageOptions(QWidget *parent, PageOptions *options) = 0;
    // "Préférences": shows `preferences` and gives back what the teacher set
    // there (checked: whole links, http(s) or mailto addresses); false when
    // cancelled (`preferences` then left as it was).
    virtual bool teacherPreferences(QWidget *parent, TeacherPreferences *preferences) = 0;
    // Opens a page in the default browser; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
    // Waits for `job` (started) while the windows keep painting: a busy
    // pointer, and past half a second a window saying `text` with "Annuler".
    // False when the teacher cancelled (the job is then cancelled).
    virtual bool waitFor(QWidget *parent, const QString &text, AsyncJob *job) = 0;

    static DialogService &instance();
    // Replaces the service (tests); nullptr restores the real dialogs. Not owned.
    static void setInstance(DialogService *service);
};

inline DialogService &dialogs() { return DialogService::instance(); }

// The program's default message-box title.
QString defaultMessageTitle();

// Sizes a file dialog before it shows: Qt's own dialog (where the desktop
// offers none) opens large enough for its columns (name, size, type, date)
// to show whole, and no larger than the free area of its screen (the dialog
// places itself over its window, inside that area).
void fitFileDialog(QFileDialog *dialog);

// Real Qt dialogs.
class QtDialogService : public DialogService
{
public:
    QString openFileName(QWidget *parent, const QString &filter, const QString &current) override;
    QStringList openFileNames(QWidget *parent, const QString &filter, const QString &current) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &current) override;
    void information(QWidget *parent, const QString &text) override;
    int informationWithActions(QWidget *parent, const QString &text, const QStringList &actions) override;
    Answer question(QWidget *parent, const QString &title, const QString &text, bool withCancel, bool yesByDefault) override;
    int choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
               int escape) override;
    bool pageOptions(QWidget *parent, PageOptions *options) override;
    bool teacherPreferences(QWidget *parent, TeacherPreferences *preferences) override;
    // Through the program that QUORVANE_BROWSER names (a path, or a name on
    // the PATH), else xdg-open; false when it cannot start or ends at once
    // with a failure (no browser behind it).
    bool openUrl(const QUrl &url) override;
    bool waitFor(QWidget *parent, const QString &text, AsyncJob *job) override;
};

} // namespace qv::ui
