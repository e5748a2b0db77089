#include "core/scorm/scorm_pages.h"

#include "core/modern_page.h"

namespace qv::scorm {

QByteArray scormPage(const AnyExercise &exercise, const DeploymentSettings &settings)
{
    ModernPageOptions options;
    options.scorm = true;
    return pageFileBytes(exercise, settings, PageStyle::Modern, options);
}

} // namespace qv::scorm
