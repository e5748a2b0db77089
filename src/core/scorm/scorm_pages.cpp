#include "core/scorm/scorm_pages.h"

#include "core/modern_page.h"
#include "core/types/quorvane_file.h"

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

} // namespace qv::scorm
