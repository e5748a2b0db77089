#pragma once

#include "core/deployment_settings.h"
#include "core/path/path_exercise.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {

struct PathPage {
    QString head;
    QString body; // begins with CR LF
    QString foot;
};

// The letters of the solution that the "A" to "Z" buttons cannot enter
// (Greek or accented letters, signs), one for each button the page adds after
// "Z", sorted by code point: a letter in capitals when its capital is one
// character that the page's check takes for it, otherwise as written; one
// button serves every square whose letter it enters. Empty for a grid of "A"
// to "Z" letters in either case. A Greek letter whose capital looks like a
// Latin one (Α Β Ε Ζ Η Ι Κ Μ Ν Ο Ρ Τ Χ Υ) gets no button: the page of such a
// grid enters it for the Latin letter, by button or typed, and counts it right.
QStringList lettersBeyondButtons(const PathExercise &exercise);

PathPage buildPathPage(const PathExercise &exercise, const DeploymentSettings &settings);

// The page file: Windows-1252, head, body and foot each followed by CR LF.
QByteArray pathPageFile(const PathPage &page);

// pathPageFile(buildPathPage(exercise, settings)), with the parts that do not
// depend on the exercise encoded once for a batch.
QByteArray pathPageBytes(const PathExercise &exercise, const DeploymentSettings &settings);

} // namespace qv
