#pragma once

// The lesson file (.quorvane-lesson): several exercises taken in order, with
// the lesson's title and introduction, as JSON in UTF-8 without byte-order
// mark, LF line ends, indented by two spaces, members in a fixed order:
//   "format": "quorvane-lesson", "version": 1, "title", "introduction" (the
//   teacher's markup), "exercises" (each the path of an exercise file
//   relative to the lesson file), then the members this version does not
//   know, kept.
// A lesson received from someone else must not pull the teacher's other files
// into a page: an exercise's path is never absolute and never climbs out of
// the lesson's folder. data/quorvane-lesson.schema.json describes it.

#include "core/types/exercise_files.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace qv {

inline constexpr int LessonFileVersion = 1;
inline constexpr QStringView LessonFileFormat = u"quorvane-lesson";
inline constexpr QStringView LessonFileExtension = u".quorvane-lesson";

struct Lesson {
    QString title;
    QString introduction;
    QStringList exercises;   // paths relative to the lesson file, in the lesson's order
    QJsonObject unknownKeys; // members of a later version, written back as they were
    bool operator==(const Lesson &) const = default;
};

// The lesson file's patterns in the dialogs ("*.quorvane-lesson"), and the
// lesson file for the desktop: application/x-quorvane-lesson, known by its
// glob and, whatever its name, by the start its writer gives it.
QStringList lessonFilePatterns();
OtherFileType lessonFileType();

// True for a file name ending in .quorvane-lesson (any case).
bool isLessonFileName(const QString &path);
// True when the bytes are a lesson file by their content, whatever the
// file's name: a JSON object whose "format" is "quorvane-lesson".
bool looksLikeLessonFile(const QByteArray &bytes);

// Why an exercise's path cannot be in a lesson (absolute, climbing out of the
// lesson's folder, empty), in French; empty when it can.
QString lessonPathFault(const QString &path);

QByteArray lessonFileBytes(const Lesson &lesson);
// Writes the file whole or not at all (text::writeFileBytes).
bool writeLessonFile(const QString &path, const Lesson &lesson, QString *error);
// Reads a lesson file strictly: text that is not JSON, another format, a later
// version, a member of the wrong JSON type, a missing member or a path that
// a lesson cannot name are refused with a French reason, and `lesson` is left
// as it was.
bool parseLessonFile(const QByteArray &bytes, Lesson *lesson, QString *error);
bool readLessonFile(const QString &path, Lesson *lesson, QString *error);

// Where the lesson file at `lessonPath` finds its exercise `entry`.
QString lessonExercisePath(const QString &lessonPath, const QString &entry);
// Why the lesson at `lessonPath` may not read the file `exercisePath` (a
// symbolic link, or a folder on the way, that leads out of the lesson's
// folder), in French; empty when it may, or when the file does not exist
// (its reader says so).
QString lessonLinkFault(const QString &lessonPath, const QString &exercisePath);
// How the lesson at `lessonPath` names the file `exercisePath`: its path
// relative to the lesson's folder, with "/". Empty, with the reason in
// `fault`, when the file is outside that folder (or a link leading out).
QString lessonEntryFor(const QString &lessonPath, const QString &exercisePath, QString *fault);

} // namespace qv
