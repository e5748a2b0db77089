#pragma once

// What names the exercise files outside the editors, from the list of types
// alone: the file patterns of the open and save dialogs, the MIME types of the
// desktop and the shell's completion. A type is named nowhere else.

#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QList>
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

// Another file the editor opens, for the desktop: its MIME type, its
// descriptions in English and French, the type it is a kind of, its globs,
// and the string near its start that names it whatever its name ("" for none).
struct OtherFileType {
    QString mimeType;
    QString comment;
    QString commentFr;
    QString parent;
    QStringList globs;
    QString magic;
};

// The MIME types for the desktop: each classic file and the Quorvane file,
// then `others`, with their descriptions in English and French, icons and
// globs in both cases (shared-mime-info XML).
QByteArray exerciseMimeTypesXml(const QList<OtherFileType> &others = {});
// The desktop entry's list of them: "application/x-quorvane-puzzle;…;".
QString exerciseMimeTypeList(const QList<OtherFileType> &others = {});
// The extensions of the exercise files in both cases, for bash's extended
// globs: "qvd|QVD|…|quorvane".
QString exerciseCompletionPatterns();

} // namespace qv
