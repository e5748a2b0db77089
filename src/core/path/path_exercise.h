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

inline constexpr QLatin1StringView PathSectionMarker{"azertyuiopqsdfghjklmverticalwxcvbn"};

inline constexpr int MinPathSize = 4;
inline constexpr int MaxPathSize = 20;
inline constexpr int ClassicPathSize = 10;

struct PathExercise {
    ExerciseCommon common;
    int rows = ClassicPathSize;    // 4 to 20; the classic file holds 10
    int columns = ClassicPathSize; // 4 to 20; the classic file holds 10
    // columns * row + column, row by row, normally one character each
    QList<QString> cells = QList<QString>(ClassicPathSize * ClassicPathSize);
    QString horizontal;             // across clues, lines separated by CR LF
    QString vertical;               // down clues, lines separated by CR LF
    bool operator==(const PathExercise &) const = default;
};

// The exercise in the shape of the classic file: its first ten items (empty
// ones added when it has fewer) and its grid cut or filled to 10 × 10. What does not fit is left out:
// classicFileMisfits (core/types) says what.
PathExercise classicCopy(const PathExercise &exercise);

// The bytes of a .QVC file: Windows-1252 when every character fits in it, else UTF-8 after the
// byte-order mark EF BB BF (see text::encodeEightBitFile); 100 cell lines, the across clues,
// the section marker and the down clues, each ended by CR LF.
QByteArray serializePathFile(const PathExercise &exercise);
// Reads .QVC bytes; never fails.
PathExercise parsePathFile(const QByteArray &bytes);

// What would trip a student, one line each: a blank square, which no button
// of the page enters, or one holding more than one character; clue
// text not in normalization form C or mixing Greek and Latin letters.
QStringList checkPathExercise(const PathExercise &exercise);

// The 100 squares, then the across and the down clues; and where each is
// ("Case B4", "Horizontalement").
QStringList pathTexts(const PathExercise &exercise);
QString pathTextPlace(const PathExercise &exercise, qsizetype n);

// {"type":"path","cells":[100 strings],"horizontal":"...","vertical":"..."}
QJsonObject pathToJson(const PathExercise &exercise);
bool pathFromJson(const QJsonObject &json, PathExercise *exercise, QString *error);

// The type's content in a Quorvane exercise file (only what the teacher
// filled; every item written, in its place), and its strict reading.
native::Members pathToNative(const PathExercise &exercise);
bool pathFromNative(const QJsonObject &json, PathExercise *exercise, QString *error);

// The path in the list of exercise types.
const ExerciseType<PathExercise> &exerciseType(std::type_identity<PathExercise>);

} // namespace qv
