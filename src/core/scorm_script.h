#pragma once

#include "embedded/scorm_runtime.js.h"

#include <QString>

namespace qv {

// The script that a page inside a SCORM 1.2 package carries: the text of a
// <script> element, without its tags. It finds the platform's API (the `API`
// object of the parent windows, then of the opener), opens the session, and
// reports each finished result of window.quorvane ({total, right, finished},
// announced by the "quorvane:result" event on the document) as the score and
// status; the session ends when the page is left. Without an API it does
// nothing. The text holds no "</script" (scorm/scorm_runtime.js, compiled
// in as written).
inline QString scormScript()
{
    return embedded::scorm_runtime_js;
}

} // namespace qv
