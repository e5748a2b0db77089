/*
 * Registers the puzzle exercise type as a single ExerciseType table that ties its names, its three
 * row columns, the UTF-16 classic ".QVD" file, the classic and modern page builders, the checks
 * and the JSON and native conversions together. The classic file's misfits list what the classic
 * form cannot hold: more rows than ClassicItems, and any explanations.
 */
#include "core/puzzle/puzzle_exercise.h"

#include "core/item_list.h"

#include "core/puzzle/puzzle_modern_page.h"
#include "core/puzzle/puzzle_page.h"

#include <algorithm>

namespace qv {

namespace {

// More items than the classic file's ten, or fewer (the classic file would add empty ones: nothing is lost).
QStringList itemMisfits(qsizetype count, const QString &what)
{
    // Up to ClassicItems rows gives no message, since fewer rows are padded with empty ones.
    // Beyond that there is a single line, for example "12 lignes (le fichier classique en garde
    // N)", where N is ClassicItems.
    if (count <= ClassicItems)
        return {};
    return {QStringLiteral("%1 %2 (le fichier classique en garde %3)").arg(count).arg(what).arg(ClassicItems)};
}

} // namespace

static QStringList puzzleClassicMisfits(const PuzzleExercise &exercise)
{
    QStringList lines = itemMisfits(exercise.rows.size(), QStringLiteral("lignes"));
    // A single entry is added however many rows carry an explanation.
    if (std::any_of(exercise.rows.begin(), exercise.rows.end(), [](const PuzzleRow &row) { return !row.explanation.isEmpty(); }))
        lines.append(QStringLiteral("des explications"));
    return lines;
}


namespace {

// The classic page, its blocks assembled.
QByteArray classicPage(const PuzzleExercise &exercise, const DeploymentSettings &settings)
{
    // Builds the three blocks, then encodes them as the UTF-16LE page file.
    return puzzlePageFile(buildPuzzlePage(exercise, settings));
}

} // namespace

const ExerciseType<PuzzleExercise> &exerciseType(std::type_identity<PuzzleExercise>)
{
    // A function-local static, built on the first call; every caller gets a reference to that same
    // table.
    static const ExerciseType<PuzzleExercise> type{
        .jsonName = u"puzzle",
        .displayName = u"Le Puzzle",
        .mimeComment = u"Quorvane puzzle exercise",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: le puzzle",
        .rows = rowsByFields<&PuzzleExercise::rows, &PuzzleRow::segment, &PuzzleRow::answer, &PuzzleRow::explanation>(
            {{u" (segments de) Phrases", 3000}, {u"Réponses - Traductions", 3000}, {u"Explication", 0, false}}),
        .classicFile = ClassicFile<PuzzleExercise>{
            .extension = u".QVD",
            .utf16 = true,
            .parse = parsePuzzleFile,
            .write = serializePuzzleFile,
            .misfits = puzzleClassicMisfits,
        },
        .classicPage = ClassicPage<PuzzleExercise>{.build = classicPage},
        .buildModernPage = buildModernPuzzlePage,
        .check = checkPuzzleExercise,
        .toJson = puzzleToJson,
        .fromJson = puzzleFromJson,
        .toNative = puzzleToNative,
        .nativeKeys = QList<QStringView>{u"sourceText", u"rows"},
        .nativeItemKeys = QList<QStringView>{u"segment", u"answer", u"explanation"},
        .fromNative = puzzleFromNative,
        .texts = puzzleTexts,
        .textPlace = puzzleTextPlace,
    };
    return type;
}

} // namespace qv
