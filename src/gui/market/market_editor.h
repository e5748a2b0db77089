#pragma once

#include "gui/frame/editor_window.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/frame/grid_row_editor.h"
#include "core/market/market_exercise.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv {

namespace ui { class QuestionGrid; }

// MarketEditor: the word list on the left, edited with an entry field and the
// "+" / "-" buttons, and a grid of ten sentences, each with the start of the
// sentence, the French term shown in its gap, the end of the sentence and the
// exact answer.
class MarketEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit MarketEditor(QWidget *parent = nullptr);

    // The exercise held by the window's controls.
    MarketExercise exercise() const;
    // Shows `exercise` in the grid and the word list (each word at its sorted place).
    void showExercise(const MarketExercise &exercise);

    QGroupBox *wordsFrame() const { return m_wordsFrame; }
    QLineEdit *newWordField() const { return m_newWord; }
    QPushButton *addWordButton() const { return m_addWordButton; }
    QPushButton *removeWordButton() const { return m_removeWordButton; }
    QListWidget *wordList() const { return m_wordList; }
    ui::ExerciseRowModel *rowModel() const { return m_rows; }
    ui::GridRowEditor *rowEditor() const { return m_rowEditor; }
    ui::QuestionGrid *grid() const { return m_grid; }
    QGroupBox *panel() const { return m_panel; }
    QLineEdit *rowNumber() const { return m_rowNumber; }
    QPlainTextEdit *sentenceStartField() const { return m_sentenceStart; }
    QLineEdit *frenchTermField() const { return m_frenchTerm; }
    QPlainTextEdit *sentenceEndField() const { return m_sentenceEnd; }
    QPlainTextEdit *explanationField() const { return m_explanation; } // shown after the answer
    QLineEdit *exactAnswerField() const { return m_exactAnswer; }
    QPushButton *storeButton() const { return m_storeButton; }

public slots:
    void clearExercise() override;
    void addWord();
    void removeWord();
    void copySelectedWord();

protected:
    void showRecord(const AnyExercise &exercise) override { showSortedExercise(std::get<MarketExercise>(exercise)); }
    AnyExercise record() const override { return exercise(); }
    void afterOpen() override;

private:
    // The exercise shown, with what the window does not show (title, options,
    // explanations…): what is saved is this with the window's values.
    MarketExercise m_base;
    QGroupBox *m_wordsFrame = nullptr;
    QLineEdit *m_newWord = nullptr;
    QPushButton *m_addWordButton = nullptr;
    QPushButton *m_removeWordButton = nullptr;
    QListWidget *m_wordList = nullptr;
    ui::ExerciseRowModel *m_rows = nullptr;
    ui::QuestionGrid *m_grid = nullptr;
    QGroupBox *m_panel = nullptr;
    QLineEdit *m_rowNumber = nullptr;
    QPlainTextEdit *m_sentenceStart = nullptr;
    QLineEdit *m_frenchTerm = nullptr;
    QPlainTextEdit *m_sentenceEnd = nullptr;
    QLineEdit *m_exactAnswer = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
    QPushButton *m_storeButton = nullptr;
    QPushButton *m_appendButton = nullptr; // "Ajouter une phrase", under the grid
    ui::GridRowEditor *m_rowEditor = nullptr;
    // Shows an exercise whose words are in the list's order already.
    void showSortedExercise(const MarketExercise &exercise);
    QStringList words() const;
    // Puts `word` at its sorted place; gives its row.
    int insertWord(const QString &word);
    void updateWordCount();
};

} // namespace qv
