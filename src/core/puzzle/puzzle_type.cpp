#include "core/puzzle/puzzle_exercise.h"

#include "core/puzzle/puzzle_modern_page.h"
#include "core/puzzle/puzzle_page.h"

namespace qv {

namespace {

// The classic page, its blocks assembled.
QByteArray classicPage(const PuzzleExercise &exercise, const DeploymentSettings &settings)
{
    return puzzlePageFile(buildPuzzlePage(exercise, settings));
}

} // namespace

const ExerciseType<PuzzleExercise> &exerciseType(std::type_identity<PuzzleExercise>)
{
    static const ExerciseType<PuzzleExercise> type{
        {u".QVD", u"puzzle", u"Le Puzzle", true},
        parsePuzzleFile,
        serializePuzzleFile,
        classicPage,
        buildModernPuzzlePage,
        checkPuzzleExercise,
        puzzleToJson,
        puzzleFromJson,
        puzzleTexts,
        puzzleTextPlace,
    };
    return type;
}

} // namespace qv
