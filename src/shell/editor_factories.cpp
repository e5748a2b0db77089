// The editor window of each exercise kind.
#include "convert/exercise_kinds.h"
#include "multiple_choice/frmchoixmultiple.h"
#include "puzzle/frmpuzzle.h"
#include "word_market/frmemporium.h"
#include "word_path/frmsentier.h"
#include "shell/main_window.h"

namespace qv {

// Returns a callable that creates a new, parentless editor window of the given kind on each call.
EditorFactory editorFactory(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Puzzle:
        return [] { return new frmpuzzle; };
    case ExerciseKind::Choice:
        return [] { return new frmchoixmultiple; };
    case ExerciseKind::Path:
        return [] { return new frmsentier; };
    case ExerciseKind::Market:
        return [] { return new frmemporium; };
    }
    // A value outside the listed kinds yields a default-constructed, empty factory.
    return {};
}

} // namespace qv
