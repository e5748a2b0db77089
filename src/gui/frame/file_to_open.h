#pragma once

#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qv {

// An exercise file the teacher chose to open (in the main window, in an
// editor's dialog, among the recent files, on the command line), described
// once where it was chosen and passed along to the editor that shows it.
struct FileToOpen {
    QString path;                     // absolute
    // The type its extension names, or a Quorvane file's "type"; none for
    // another extension or a Quorvane file refused (`refusal` says why).
    std::optional<ExerciseKind> kind;
    QString refusal;
    QByteArray bytes;                 // its content, once read
    bool isText = false;              // the content looks like the text of the type it is shown as
    bool adopted = false;             // it becomes the exercise's file: saving writes to it

    // The file at `path` (relative to the current folder), its type by its
    // extension (a Quorvane file is read for its type).
    static FileToOpen at(const QString &path);

    // Reads the file to show it as an exercise of `shownAs`. Only a text file
    // of that very type becomes the exercise's file; anything else is shown as
    // a new, unsaved exercise, so that no save can write over it. False, with
    // the reason, when the file cannot be read.
    bool read(ExerciseKind shownAs, QString *error);
};

} // namespace qv
