/*
 * Registers the table of forms among the exercise types, joining its readers, writers, checker,
 * text listing and modern page under one ExerciseType entry.
 */
#include "core/paradigm/paradigm_exercise.h"

#include "core/paradigm/paradigm_modern_page.h"

namespace qv {

// The table of forms is kept in the Quorvane file alone: no classic file, no
// classic page.
const ExerciseType<ParadigmExercise> &exerciseType(std::type_identity<ParadigmExercise>)
{
    // Built once, on the first call, and shared afterwards. nativeKeys and nativeItemKeys list
    // exactly the top-level, table and cell keys that paradigmToNative and tableFromJson use.
    static const ExerciseType<ParadigmExercise> type{
        .jsonName = u"paradigm",
        .displayName = u"Tableau de formes",
        .mimeComment = u"Quorvane table of forms",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: Tableau de formes",
        .rows = noRows<ParadigmExercise>(),
        .classicFile = std::nullopt,
        .classicPage = std::nullopt,
        .buildModernPage = buildModernParadigmPage,
        .check = checkParadigmExercise,
        .toJson = paradigmToJson,
        .fromJson = paradigmFromJson,
        .toNative = paradigmToNative,
        .nativeKeys = QList<QStringView>{u"drawnCells", u"tables"},
        .nativeItemKeys = QList<QStringView>{u"title", u"columns", u"rows", u"cells", u"explanation", u"forms", u"given"},
        .fromNative = paradigmFromNative,
        .texts = paradigmTexts,
        .textPlace = paradigmTextPlace,
    };
    return type;
}

} // namespace qv
