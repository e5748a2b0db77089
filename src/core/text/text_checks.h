#pragma once

#include <QString>
#include <QStringList>

namespace qv::text {

// What in one text of an exercise would trip a student, each line starting
// with `place` ("Ligne 3, réponse"): text that is not in normalization form C
// (a decomposed accent does not compare equal to the composed one the student
// types), and words that mix Greek letters with Latin look-alikes.
QStringList textProblems(const QString &place, const QString &text);

} // namespace qv::text
