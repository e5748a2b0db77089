#pragma once

#include "core/types/exercise_types.h"

#include <array>

namespace qv {

class EditorWindow;

// An exercise type's editor: how it is made, and how the main window shows it.
struct EditorEntry {
    ExerciseKind kind;
    EditorWindow *(*make)(); // none for a type whose editor is not written yet
    const char *itemName;    // the "Exercices" menu item's object name
    const char *itemCaption; // its caption, UTF-8 ("&Le Puzzle")
    const char *pictureName; // the picture of the main window (resources)
    const char *labelName;   // the object names of the main window's label
    const char *imageName;   // and picture
};

// The list of editors, one per exercise type, in the list of types' order
// (an entry without make for a type that has no editor yet).
const std::array<EditorEntry, ExerciseTypeCount> &editorList();
const EditorEntry &editorEntry(ExerciseKind kind);

} // namespace qv
