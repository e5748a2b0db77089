/*
 * Builds one small exercise for each kind, each holding Greek or accented text. Most kinds fill
 * only the entry at index 0 of their rows, questions, tables or cells, leaving the rest as the
 * type's defaults.
 */
#include "support/samples.h"

namespace qv::test {

AnyExercise sample(ExerciseKind kind)
{
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        // The two parts of the puzzle row, joined by one space, are exactly the source text.
        e.rows[0] = {QStringLiteral("ἐν ἀρχῇ"), QStringLiteral("ἦν ὁ λόγος")};
        e.sourceText = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος");
        return e;
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        e.questions[0] = {QStringLiteral("Qui ?"), QStringLiteral("l'élève"), {QStringLiteral("l'élève"), QStringLiteral("b"), QStringLiteral("c")}};
        return e;
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        e.rows[0] = {QStringLiteral("Le"), QStringLiteral("chat"), QStringLiteral("dort."), QStringLiteral("felis")};
        e.words = {QStringLiteral("aqua"), QStringLiteral("vinum")};
        return e;
    }
    case kindOf<PathExercise>(): {
        PathExercise e;
        e.cells[0] = QStringLiteral("L");
        e.horizontal = QStringLiteral("1. logos");
        return e;
    }
    case kindOf<GapsExercise>(): {
        GapsExercise e;
        // The text is a list of pieces: a TextGap between two plain strings.
        e.pieces = {QStringLiteral("ὁ λόγος, τοῦ "), TextGap{{QStringLiteral("λόγου")}, QStringLiteral("génitif"), {}},
                    QStringLiteral(".")};
        return e;
    }
    case kindOf<ParadigmExercise>(): {
        ParadigmExercise e;
        e.tables[0] = {QStringLiteral("λόγος"), {QStringLiteral("singulier")}, {QStringLiteral("nominatif"), QStringLiteral("génitif")},
                       {{{{QStringLiteral("λόγος")}, true}}, {{{QStringLiteral("λόγου")}, false}}}, {}};
        return e;
    }
    }
    // Reached for any kind the switch does not name; the result is an empty AnyExercise.
    return {};
}

} // namespace qv::test
