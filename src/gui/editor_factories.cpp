// The editor window of each exercise kind.
#include "core/exercise_types.h"
#include "gui/choice/choice_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "gui/main_window.h"

namespace qv {

// Four kinds have a factory here. Each lambda creates a new editor window every time it is called.
EditorFactory editorFactory(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Puzzle:
        return [] { return new PuzzleEditor; };
    case ExerciseKind::Choice:
        return [] { return new ChoiceEditor; };
    case ExerciseKind::Path:
        return [] { return new PathEditor; };
    case ExerciseKind::Market:
        return [] { return new MarketEditor; };
    }
    // Any kind not listed above, including a value outside the enum, gives a default-constructed
    // factory.
    return {};
}

} // namespace qv
