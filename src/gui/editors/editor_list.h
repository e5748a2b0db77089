#pragma once

#include "core/types/exercise_types.h"

#include <span>

namespace qv {

class EditorWindow;

// An exercise type's editor: how it is made, and how the main window shows it.
struct EditorEntry {
    ExerciseKind kind;
    EditorWindow *(*make)();
    const char *itemName;    // the "Exercices" menu item's object name
    const char *itemCaption; // its caption, UTF-8 ("&Le Puzzle")
    const char *pictureName; // the picture of the main window (resources)
    const char *labelName;   // the object names of the main window's label
    const char *imageName;   // and picture
};

// The editors, in the list of types' order. A type may have none yet: its
// pages are made from its files by the converter alone.
std::span<const EditorEntry> editorList();
// Whether the type has an editor: the one question asked before editorEntry.
bool hasEditor(ExerciseKind kind);
// The type's editor; only for a type that has one.
const EditorEntry &editorEntry(ExerciseKind kind);

} // namespace qv
