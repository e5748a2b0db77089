#pragma once

// Small exercises that the tests share.
#include "core/types/exercise_types.h"

namespace qv::test {

// A small exercise of the kind, with a Greek or accented text in it.
AnyExercise sample(ExerciseKind kind);

} // namespace qv::test
