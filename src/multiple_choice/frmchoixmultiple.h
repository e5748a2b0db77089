#pragma once

#include "multiple_choice/choice_exercise.h"
#include "shell/editor_window.h"

#include <QtGlobal>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

namespace ui { class QuestionGrid; }

// frmchoixmultiple: ten questions in a grid of numbered rows, each with its
// exact answer and three choices, edited one at a time in a panel that refuses
// an exact answer that is not among the choices.
class frmchoixmultiple : public EditorWindow
{
    Q_OBJECT
public:
    explicit frmchoixmultiple(QWidget *parent = nullptr);

    // The exercise held by the grid (rows 1 to 10, columns 1 to 5).
    ChoiceExercise exercise() const;
    // Resets the grid and shows `exercise` in it.
    void showExercise(const ChoiceExercise &exercise);
    // The row that the last grid click chose; 0 before any click.
    qint16 rememberedRow() const { return m_row; }

    ui::QuestionGrid *grille01 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text6 = nullptr;      // number of the row being edited
    QPlainTextEdit *Text1 = nullptr; // question (several lines)
    QLineEdit *Text2 = nullptr;      // exact answer
    QLineEdit *Text3 = nullptr;      // choice 1
    QLineEdit *Text4 = nullptr;      // choice 2
    QLineEdit *Text5 = nullptr;      // choice 3
    QPushButton *Command3 = nullptr; // "Ajouter/Modifier"

public slots:
    void Form_Load();
    void initgrille();
    void grille01_Click();
    void Command3_Click();

protected:
    void showFileBytes(const QByteArray &bytes) override;
    AnyExercise record() const override { return exercise(); }
    void afterOpen() override;

private:
    qint16 m_row = 0; // the remembered row
};

} // namespace qv
