#pragma once

#include <QByteArray>
#include <QString>

namespace qv::modern {

// A page of buildModernPage cut into its pieces, so that pages that share
// their style sheet and script (a lesson's) hold them once:
//   page == head + sharedStyle + typeStyle + middle + sharedScript + typeScript + tail
// where sharedStyle and sharedScript are what every modern page holds, and
// typeStyle and typeScript what every page of its type holds. False when the
// bytes are not such a page.
struct PageSections {
    QString head;         // up to and with <style>
    QString sharedStyle;
    QString typeStyle;
    QString middle;       // from </style> to the page script's <script>: the content, the data block
    QString sharedScript;
    QString typeScript;   // with the SCORM runtime of a page that has it
    QString tail;         // from </script> on
};
bool pageSections(const QByteArray &page, PageSections *sections);

} // namespace qv::modern
