#pragma once

// What names the exercise files outside the editors, from the list of types
// alone: the file patterns of the open and save dialogs, the MIME types of the
// desktop and the shell's completion. A type is named nowhere else.

#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The patterns of the exercise files a dialog offers. For every kind (what
// the main window opens): each classic file, then the Quorvane file
// ("*.QVD", …, "*.quorvane"); for one kind (what its editor opens and saves):
// the Quorvane file, then its classic file when it has one.
QStringList exerciseFilePatterns(std::optional<ExerciseKind> kind = std::nullopt);

// The MIME type of a kind's classic files ("application/x-quorvane-puzzle"),
// and of the Quorvane file ("application/x-quorvane-exercise").
QString mimeTypeOf(ExerciseKind kind);
QString quorvaneFileMimeType();

// The lesson file's patterns ("*.quorvane-lesson") and MIME type
// ("application/x-quorvane-lesson"): the editor opens lessons too.
QStringList lessonFilePatterns();
QString lessonFileMimeType();

// The MIME types for the desktop: each classic file, the Quorvane file and
// the lesson file, with their descriptions in English and French, icons and
// globs in both cases (shared-mime-info XML); the lesson file is known by its
// content too, whatever its name.
QByteArray exerciseMimeTypesXml();
// The desktop entry's list of them: "application/x-quorvane-puzzle;…;".
QString exerciseMimeTypeList();
// The extensions of the exercise files in both cases, for bash's extended
// globs: "qvd|QVD|…|quorvane".
QString exerciseCompletionPatterns();

} // namespace qv
