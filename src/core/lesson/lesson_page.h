#pragma once

// The lesson's page: one self-contained HTML file (nothing fetched, from
// file:// or any server) that takes a student through the lesson's exercises
// one at a time, each as its own modern page shows it, with the state of each
// for this student, a "Bilan" at the end, and the progress kept by the
// browser (localStorage, keyed by the lesson).
//
// Each exercise's modern page is cut into its pieces (modern_page_sections.h):
// the style sheets and scripts that several pages share are held once, as
// strings of the lesson's data block, and the lesson's script (lesson_page.js)
// puts each page back together into an <iframe srcdoc> when the student opens
// it. The frame is of the lesson's origin: the script reads the exercise's
// result there (window.quorvane and its "quorvane:result" event).

#include "core/deployment_settings.h"
#include "core/lesson/lesson_file.h"
#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace qv {

// The page of the lesson, its exercises read in the lesson's order.
QByteArray buildLessonPage(const Lesson &lesson, const QList<AnyExercise> &exercises,
                           const DeploymentSettings &settings);

// Reads one exercise file (the caller's reader: the editor's, the command's).
using LessonExerciseReader = std::function<bool(const QString &path, AnyExercise *exercise, QString *error)>;

// Reads every exercise of the lesson at `lessonPath`, in the lesson's order:
// all of them, or false with the first one that cannot be read (missing,
// unreadable, a link leading out of the lesson's folder) named in one French
// line ("exercice N (« entry ») : reason"). `paths` (if given)
// gets the file of each exercise read.
bool readLessonExercises(const QString &lessonPath, const Lesson &lesson, const LessonExerciseReader &read,
                         QList<AnyExercise> *exercises, QStringList *paths, QString *error);

} // namespace qv
