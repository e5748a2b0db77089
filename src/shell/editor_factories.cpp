// The editor window of each exercise kind.
#include "convert/exercise_kinds.h"
#include "puzzle/frmpuzzle.h"
#include "shell/main_window.h"

namespace qv {

EditorFactory editorFactory(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Puzzle:
        return [] { return new frmpuzzle; };
    case ExerciseKind::Choice:
    case ExerciseKind::Market:
    case ExerciseKind::Path:
        break;
    }
    return [] { return new frmpuzzle; };
}

} // namespace qv
