#pragma once

// Driving the editors in the window tests.
#include "gui/editor_window.h"

#include <memory>

namespace qv::test {

// A new editor of the kind, from the list of editors.
std::unique_ptr<EditorWindow> makeEditor(ExerciseKind kind);

} // namespace qv::test
