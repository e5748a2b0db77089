#pragma once

#include "core/gaps/gaps_exercise.h"
#include "gui/frame/editor_window.h"

#include <QMap>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace qv {

// GapsEditor: the text, where the teacher selects words and makes them a gap
// ("Trou", Ctrl+T, also in the text's context menu), the gaps highlighted;
// and the panel of the gap under the cursor: its accepted answers (one a
// line), its hint and its explanation. Every change is a step of the history;
// the exercise is saved as a Quorvane file.
class GapsEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit GapsEditor(QWidget *parent = nullptr);

    GapsExercise exercise() const;
    void showExercise(const GapsExercise &exercise);

    QTextEdit *textEdit() const { return m_text; }
    QPlainTextEdit *answersEdit() const { return m_answers; }
    QLineEdit *hintEdit() const { return m_hint; }
    QPlainTextEdit *explanationEdit() const { return m_explanation; }
    QAction *makeGapAction() const { return m_makeGap; }
    QAction *removeGapAction() const { return m_removeGap; }
    QPushButton *applyButton() const { return m_apply; }
    // The gap under the text's cursor, 0 for none (its place in the text from 1).
    int currentGap() const;

public slots:
    void clearExercise() override;
    // Makes the selected words a gap, whose first answer they are.
    void makeGap();
    // Gives the gap under the cursor the panel's answers, hint and explanation.
    void applyPanel();
    // The gap under the cursor becomes text again (its shown words stay).
    void removeGap();

protected:
    void showRecord(const AnyExercise &exercise) override;
    AnyExercise record() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Step;
    QTextEdit *m_text = nullptr;
    QPlainTextEdit *m_answers = nullptr;
    QLineEdit *m_hint = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_remove = nullptr;
    QAction *m_makeGap = nullptr;
    QAction *m_removeGap = nullptr;
    ExerciseCommon m_common;
    QMap<int, TextGap> m_gaps; // by the id its characters carry
    int m_nextId = 1;
    bool m_showing = false;  // the text is being filled: no step
    GapsExercise m_shown;    // the exercise as last recorded, before the next step
    Step *m_typing = nullptr; // the step typing in the text goes on in

    int gapIdAtCursor() const;
    void pushStep(const QString &text, bool typing = false);
    void showPanel();
};

} // namespace qv
