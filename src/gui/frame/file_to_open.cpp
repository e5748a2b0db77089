#include "gui/frame/file_to_open.h"

#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"

#include <QFileInfo>

namespace qv {

FileToOpen FileToOpen::at(const QString &path)
{
    FileToOpen file;
    file.path = QFileInfo(path).absoluteFilePath();
    if (!isQuorvaneFileName(path)) {
        file.kind = kindFromFileName(path);
        return file;
    }
    // Its type is inside: read it whole and strictly, so that a refused file
    // is named with its reason before any editor opens for it.
    AnyExercise exercise;
    QByteArray bytes;
    if (text::readFileBytes(file.path, &bytes, &file.refusal) && parseQuorvaneFile(bytes, &exercise, &file.refusal))
        file.kind = kindOf(exercise);
    return file;
}

bool FileToOpen::read(ExerciseKind shownAs, QString *error)
{
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    if (isQuorvaneFileName(path)) {
        // Never half-read: a file refused is not shown at all.
        AnyExercise exercise;
        if (!parseQuorvaneFile(bytes, &exercise, error))
            return false;
        isText = true;
        adopted = kindOf(exercise) == shownAs;
        return true;
    }
    // The readers take any content; but a picture or a document renamed with
    // the exercise's extension would be shown as noise.
    isText = looksLikeExerciseText(shownAs, bytes);
    adopted = isText && kind == shownAs;
    return true;
}

} // namespace qv
