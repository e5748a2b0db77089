#pragma once

#include "shell/editor_window.h"
#include "word_market/market_exercise.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv {

namespace ui { class QuestionGrid; }

// frmemporium: the word list on the left, edited with an entry field and the
// "+" / "-" buttons, and a grid of ten sentences, each with the start of the
// sentence, the French term shown in its gap, the end of the sentence and the
// exact answer.
class frmemporium : public EditorWindow
{
    Q_OBJECT
public:
    explicit frmemporium(QWidget *parent = nullptr);

    // The exercise held by the window's controls.
    MarketExercise exercise() const;
    // Shows `exercise` in the grid and the word list (each word at its sorted place).
    void showExercise(const MarketExercise &exercise);
    int currentRow() const { return m_currentRow; }

    QGroupBox *Liste01 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QListWidget *List1 = nullptr;
    ui::QuestionGrid *grille01 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text6 = nullptr;
    QPlainTextEdit *text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPlainTextEdit *text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QPushButton *Command3 = nullptr;

public slots:
    void Form_Load();
    void initgrille();
    void grille01_Click();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void List1_Click();

protected:
    void showFileBytes(const QByteArray &bytes) override;
    AnyExercise record() const override { return exercise(); }
    void afterOpen() override;

private:
    // Shows an exercise whose words are in the list's order already.
    void showSortedExercise(const MarketExercise &exercise);
    QStringList words() const;
    void insertWord(const QString &word);
    void updateWordCount();

    int m_currentRow = 0;
};

} // namespace qv
