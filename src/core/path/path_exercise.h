#pragma once

#include "core/exercise_type.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>

namespace qv {

inline constexpr QLatin1StringView PathSectionMarker{"azertyuiopqsdfghjklmverticalwxcvbn"};

struct PathExercise {
    std::array<QString, 100> cells; // cell 10*row + column, normally one character
    QString horizontal;             // across clues, lines separated by CR LF
    QString vertical;               // down clues, lines separated by CR LF
    bool operator==(const PathExercise &) const = default;
};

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

// The path in the list of exercise types.
const ExerciseType<PathExercise> &exerciseType(std::type_identity<PathExercise>);

} // namespace qv
