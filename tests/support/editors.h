#pragma once

// Driving the editors in the window tests.
#include "gui/frame/editor_window.h"

#include "core/types/exercise_types.h"

#include <QString>

#include <memory>

class QMainWindow;
class QWidget;

namespace qv {
class PathEditor;
}

namespace qv::test {

// A new editor of the kind, from the list of editors.
std::unique_ptr<EditorWindow> makeEditor(ExerciseKind kind);

// The exercise as the editor shows it.
AnyExercise shownExercise(EditorWindow *editor);

// Whether the window's status bar says that the exercise was just saved to
// `path`: "Enregistré : NOM.QVD (14 h 02)", at any time of day.
bool saidSaved(const QMainWindow *window, const QString &path);

// The text of a one-line or multi-line field (of a grid, its current cell's),
// and its cursor's position.
QString fieldText(const QWidget *field);
int cursorOf(const QWidget *field);

// Key presses that type `text`, letters beyond ASCII included.
void typeKeys(QWidget *widget, const QString &text);
// Types `text` over the whole field, key by key.
void typeOver(QWidget *field, const QString &text);

// The path's square `square` (row by row) made current, and `text` typed
// there key by key, each letter moving on as the teacher's typing does.
void typeInSquares(PathEditor *editor, int square, const QString &text);
// What the path's square `square` holds.
QString squareText(const PathEditor *editor, int square);

} // namespace qv::test
