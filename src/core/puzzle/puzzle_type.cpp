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
        .extension = u".QVD",
        .jsonName = u"puzzle",
        .displayName = u"Le Puzzle",
        .mimeComment = u"Quorvane puzzle exercise",
        .mimeCommentFr = u"Exercice Quorvane : le puzzle",
        .utf16File = true,
        .rows = rowsByFields<&PuzzleExercise::rows, &PuzzleRow::segment, &PuzzleRow::answer>(
            {{u" (segments de) Phrases", 3000}, {u"Réponses - Traductions", 3000}}),
        .parseFile = parsePuzzleFile,
        .writeFile = serializePuzzleFile,
        .buildPage = classicPage,
        .buildModernPage = buildModernPuzzlePage,
        .check = checkPuzzleExercise,
        .toJson = puzzleToJson,
        .fromJson = puzzleFromJson,
        .texts = puzzleTexts,
        .textPlace = puzzleTextPlace,
    };
    return type;
}

} // namespace qv
