#pragma once

#include "core/exercise_type.h"
#include "core/native_fields.h"
#include "core/page_options.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>

namespace qv {

struct PuzzleRow {
    QString segment; // the sentence segment shown to the student (one line)
    QString answer;  // the exact text to drop onto the segment's box (one line)
    QString explanation; // shown after the student answers
    bool operator==(const PuzzleRow &) const = default;
};

struct PuzzleExercise {
    ExerciseCommon common;
    QList<PuzzleRow> rows = QList<PuzzleRow>(10); // 1 to 500; the classic file holds 10
    QString sourceText; // may span several lines (CR LF)
    bool operator==(const PuzzleExercise &) const = default;
};

// The exercise in the shape of the classic file: its first ten items (empty
// ones added when it has fewer). What does not fit is left out:
// classicFileMisfits (core/types) says what.
PuzzleExercise classicCopy(const PuzzleExercise &exercise);

// The bytes of a .QVD file: UTF-16LE with byte-order mark, 20 trimmed cell
// lines, then the source text, every line ended by CR LF.
QByteArray serializePuzzleFile(const PuzzleExercise &exercise);
// Reads .QVD bytes; never fails. Each cell read gets one trailing space.
PuzzleExercise parsePuzzleFile(const QByteArray &bytes);

// What would trip a student, one line each (nothing when all is well): an
// answer that does not occur verbatim in the source text (it cannot be
// dragged), outer spaces of an answer that the page drops, text not in
// normalization form C, words mixing Greek and Latin letters.
QStringList checkPuzzleExercise(const PuzzleExercise &exercise);

// The segments and answers row by row, then the source text; and where each
// is ("Ligne 3, réponse", "Texte source").
QStringList puzzleTexts(const PuzzleExercise &exercise);
QString puzzleTextPlace(const PuzzleExercise &exercise, qsizetype n);

// {"type":"puzzle","rows":[{"segment","answer"} x10],"sourceText"}
QJsonObject puzzleToJson(const PuzzleExercise &exercise);
bool puzzleFromJson(const QJsonObject &json, PuzzleExercise *exercise, QString *error);

// The type's content in a Quorvane exercise file (only what the teacher
// filled; every item written, in its place), and its strict reading.
native::Members puzzleToNative(const PuzzleExercise &exercise);
bool puzzleFromNative(const QJsonObject &json, PuzzleExercise *exercise, QString *error);

// The puzzle in the list of exercise types.
const ExerciseType<PuzzleExercise> &exerciseType(std::type_identity<PuzzleExercise>);

} // namespace qv
