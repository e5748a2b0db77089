#include "gui/frame/file_to_open.h"

#include "core/text/file_io.h"

#include <QFileInfo>

namespace qv {

FileToOpen FileToOpen::at(const QString &path)
{
    FileToOpen file;
    file.path = QFileInfo(path).absoluteFilePath();
    file.kind = kindFromFileName(path);
    return file;
}

bool FileToOpen::read(ExerciseKind shownAs, QString *error)
{
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    // The readers take any content; but a picture or a document renamed with
    // the exercise's extension would be shown as noise.
    isText = looksLikeExerciseText(shownAs, bytes);
    adopted = isText && kind == shownAs;
    return true;
}

} // namespace qv
