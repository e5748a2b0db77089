#pragma once

#include "shell/editor_window.h"
#include "word_path/path_exercise.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qv {

// frmsentier: a ten-by-ten grid of one-letter squares (rows "A" to "J",
// columns "1" to "10") and the across and down clue texts.
class frmsentier : public EditorWindow
{
    Q_OBJECT
public:
    explicit frmsentier(QWidget *parent = nullptr);

    // The exercise held by the window's squares and clue boxes.
    PathExercise exercise() const;
    // Shows `exercise` in the squares and clue boxes.
    void showExercise(const PathExercise &exercise);

    // Square k (row k / 10, column k % 10).
    std::array<QLineEdit *, 100> Text1{};
    // Elements 0 to 9: the row letters; 10 to 19: the column numbers.
    std::array<QLabel *, 20> Label1{};
    QPlainTextEdit *horizontal = nullptr;
    QPlainTextEdit *vertical = nullptr;

public slots:
    void Form_Load();

protected:
    void showFileBytes(const QByteArray &bytes) override;
    AnyExercise record() const override { return exercise(); }
};

} // namespace qv
