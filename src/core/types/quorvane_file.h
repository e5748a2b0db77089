#pragma once

// The Quorvane exercise file (.quorvane): one exercise of any type of the
// list, everything it holds (title, instructions, options, any number of
// items, explanations), as JSON in UTF-8 without byte-order mark, LF line
// ends, indented by two spaces, members in a fixed order:
//   "format": "quorvane-exercise", "version": 1, "type", "title",
//   "instructions", "options" (those that differ from their default), the
//   type's content, then the members this version does not know, kept.
// Only what the teacher filled is written: an empty title, instructions or
// option is left out; every item is written in its place, an item's empty
// fields left out (an empty item is {}); the path's squares are all written.
// data/quorvane-exercise.schema.json describes it.

#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {

inline constexpr int QuorvaneFileVersion = 1;
inline constexpr QStringView QuorvaneFileFormat = u"quorvane-exercise";
inline constexpr QStringView QuorvaneFileExtension = u".quorvane";

// The common part of an exercise of any type.
const ExerciseCommon &commonOf(const AnyExercise &exercise);
ExerciseCommon &commonOf(AnyExercise &exercise);

// True for a file name ending in .quorvane (any case).
bool isQuorvaneFileName(const QString &path);

QByteArray quorvaneFileBytes(const AnyExercise &exercise);
// Writes the file whole or not at all (text::writeFileBytes).
bool writeQuorvaneFile(const QString &path, const AnyExercise &exercise, QString *error);
// Reads a Quorvane file strictly: a later version, an unknown type, a value
// out of range, a wrong JSON type, text that is not JSON are refused with a
// French reason, and `exercise` is left as it was.
bool parseQuorvaneFile(const QByteArray &bytes, AnyExercise *exercise, QString *error);
// True when the JSON object is a Quorvane file (its "format").
bool isQuorvaneJson(const QJsonObject &object);

// What of the exercise its classic file (and classic page) cannot hold, one
// French line each: "un titre", "11 questions (le fichier classique en garde 10)"…
// Nothing when it fits.
QStringList classicFileMisfits(const AnyExercise &exercise);
// One line for a message: "Le fichier classique ne peut pas contenir : un titre ; des explications."
QString classicMisfitsLine(const QStringList &misfits);

} // namespace qv
