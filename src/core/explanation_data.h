#pragma once

// An item's explanation in the modern page's data block, shown after the
// student answers it.

#include "core/teacher_markup.h"

#include <QJsonObject>
#include <QString>

namespace qv::modern {

// Adds "explanation" (the teacher's emphasis as runs, markupRuns, line
// breaks kept) to an item of the data block when the teacher wrote one;
// nothing otherwise.
inline void addExplanation(QJsonObject *item, const QString &explanation)
{
    if (!explanation.trimmed().isEmpty())
        item->insert(QStringLiteral("explanation"), teacherMarkupRuns(explanation, LineBreaks::AsBreaks));
}

} // namespace qv::modern
