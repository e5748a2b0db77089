/*
 * Builds what a SCORM package holds: each exercise's modern page with the scorm option set, its
 * pass mark, and a name from its file, plus a package title taken from the lesson.
 */
#include "core/scorm/scorm_pages.h"

#include "core/modern_page.h"
#include "core/types/quorvane_file.h"

#include <QFileInfo>

namespace qv::scorm {

QByteArray scormPage(const AnyExercise &exercise, const DeploymentSettings &settings)
{
    ModernPageOptions options;
    options.scorm = true;
    return pageFileBytes(exercise, settings, PageStyle::Modern, options);
}

int scormPassMark(const AnyExercise &exercise)
{
    return commonOf(exercise).options.passMark;
}

QList<PackagePage> lessonPackagePages(const QList<AnyExercise> &exercises, const QStringList &paths,
                                      const DeploymentSettings &settings)
{
    QList<PackagePage> pages;
    // paths.value(n) gives an empty QString when paths is shorter than exercises, so such a page
    // gets an empty name.
    for (qsizetype n = 0; n < exercises.size(); ++n)
        pages.append({QFileInfo(paths.value(n)).completeBaseName(), scormPage(exercises[n], settings),
                      scormPassMark(exercises[n])});
    return pages;
}

QString lessonPackageTitle(const Lesson &lesson, const QString &lessonPath)
{
    const QString title = lesson.title.simplified();
    // simplified() trims and collapses whitespace, so a title of only spaces falls back to the
    // file name; "Unit 3.lesson.qv" gives "Unit 3.lesson", as completeBaseName drops only the last
    // suffix.
    return title.isEmpty() ? QFileInfo(lessonPath).completeBaseName() : title;
}

} // namespace qv::scorm
