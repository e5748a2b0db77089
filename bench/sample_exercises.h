#pragma once

#include "core/choice/choice_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/market/market_exercise.h"
#include "core/path/path_exercise.h"

namespace qv::bench {

// Full, realistic exercises as a teacher writes them: Greek in the puzzle,
// accented French in the three others (their files are Windows-1252).
// `variant` shifts the rows and numbers the texts, so that no two generated
// exercises are alike.
PuzzleExercise fullPuzzle(int variant = 0);
ChoiceExercise fullChoice(int variant = 0);
MarketExercise fullMarket(int variant = 0);
PathExercise fullPath(int variant = 0);

} // namespace qv::bench
