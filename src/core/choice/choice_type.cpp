/*
 * Gives the multiple-choice exercise its entry in the list of exercise types, which ties together
 * the classic file, the classic and modern pages, the checks, JSON, the native format and the
 * editor's row table. The row table moves questions to and from rows of strings whose columns are
 * set by ChoiceRowColumns, and writing a row back is the inverse of reading it, up to clamping of
 * the number of choices. The misfit list says what classicCopy drops when the exercise is shaped
 * to the classic file.
 */
#include "core/choice/choice_exercise.h"

#include "core/item_list.h"

#include "core/choice/choice_modern_page.h"
#include "core/choice/choice_page.h"

#include <algorithm>

namespace qv {

namespace {

// More items than the classic file's ten, or fewer (the classic file would add empty ones: nothing is lost).
QStringList itemMisfits(qsizetype count, const QString &what)
{
    // A count within the classic file's ten gives nothing to report: missing items come back as
    // empty ones.
    if (count <= ClassicItems)
        return {};
    return {QStringLiteral("%1 %2 (le fichier classique en garde %3)").arg(count).arg(what).arg(ClassicItems)};
}

} // namespace

// One line per thing the classic file cannot keep: the surplus of questions, each question with
// more than three choices (for example "question 4 : 5 choix"), then a single line if any question
// has an explanation.
static QStringList choiceClassicMisfits(const ChoiceExercise &exercise)
{
    QStringList lines = itemMisfits(exercise.questions.size(), QStringLiteral("questions"));
    for (qsizetype n = 0; n < exercise.questions.size(); ++n) {
        if (exercise.questions[n].choices.size() > 3)
            lines.append(QStringLiteral("question %1\u00a0: %2 choix (le fichier classique en garde 3)")
                             .arg(n + 1).arg(exercise.questions[n].choices.size()));
    }
    // Explanations are reported once for the whole exercise, not per question.
    if (std::any_of(exercise.questions.begin(), exercise.questions.end(),
                    [](const ChoiceQuestion &q) { return !q.explanation.isEmpty(); }))
        lines.append(QStringLiteral("des explications"));
    return lines;
}


namespace {

using Column = ChoiceRowColumns;

// Each row has all ten columns, so a column the grid does not show is still present; choices
// beyond a question's own number read as empty through value().
QList<QStringList> readQuestionRows(const ChoiceExercise &exercise)
{
    QList<QStringList> rows;
    rows.reserve(exercise.questions.size());
    for (const ChoiceQuestion &q : exercise.questions) {
        QStringList row(Column::Explanation + 1);
        row[Column::Question] = q.question;
        row[Column::ExactAnswer] = q.exactAnswer;
        for (int c = 0; c < MaxChoices; ++c)
            row[Column::ofChoice(c)] = q.choices.value(c);
        // The count shown is kept in range: a question holding 1 choice shows 2, and one holding 8
        // shows 6.
        row[Column::Count] = QString::number(std::clamp(int(q.choices.size()), MinChoices, MaxChoices));
        row[Column::Explanation] = q.explanation;
        rows.append(row);
    }
    return rows;
}

// Gives the questions the rows' values, as many questions as rows; a row
// without a number of choices (a row just inserted) has three.
void writeQuestionRows(ChoiceExercise *exercise, const QList<QStringList> &rows)
{
    // Questions beyond the rows are dropped and new ones are added with defaults; every field of
    // each kept question is then overwritten, while common is left unchanged.
    exercise->questions.resize(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ChoiceQuestion &q = exercise->questions[r];
        const QStringList &values = rows.at(r);
        q.question = values.value(Column::Question);
        q.exactAnswer = values.value(Column::ExactAnswer);
        bool known = false;
        const int count = values.value(Column::Count).toInt(&known);
        // A count that does not parse (empty in a new row) gives the default three choices; "9"
        // gives 6 and "1" gives 2. Shrinking drops the choices past the count, so their text is
        // lost from the exercise.
        q.choices.resize(known ? std::clamp(count, MinChoices, MaxChoices) : int(ChoiceQuestion().choices.size()));
        for (int c = 0; c < q.choices.size(); ++c)
            q.choices[c] = values.value(Column::ofChoice(c));
        q.explanation = values.value(Column::Explanation);
    }
}

} // namespace

const ExerciseType<ChoiceExercise> &exerciseType(std::type_identity<ChoiceExercise>)
{
    // Built once on first call; every caller gets the same object. The four columns marked false
    // are the ones the header says are edited in the panel alone.
    static const ExerciseType<ChoiceExercise> type{
        .jsonName = u"choice",
        .displayName = u"Choix multiple",
        .mimeComment = u"Quorvane multiple-choice exercise",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: choix multiple",
        .rows = RowTable<ChoiceExercise>{
            {{u"Question", 2000},
             {u"Réponse exacte", 1750},
             {u"Choix 1", 1750},
             {u"Choix 2", 1750},
             {u"Choix 3", 1750},
             {u"Nb de choix", 1200},
             {u"Choix 4", 0, false},
             {u"Choix 5", 0, false},
             {u"Choix 6", 0, false},
             {u"Explication", 0, false}},
            readQuestionRows,
            writeQuestionRows},
        .classicFile = ClassicFile<ChoiceExercise>{
            .extension = u".QVB",
            .utf16 = false,
            .parse = parseChoiceFile,
            .write = serializeChoiceFile,
            .misfits = choiceClassicMisfits,
        },
        .classicPage = ClassicPage<ChoiceExercise>{.build = choicePageBytes},
        .buildModernPage = buildModernChoicePage,
        .check = checkChoiceExercise,
        .toJson = choiceToJson,
        .fromJson = choiceFromJson,
        .toNative = choiceToNative,
        .nativeKeys = QList<QStringView>{u"questions"},
        .nativeItemKeys = QList<QStringView>{u"question", u"exactAnswer", u"choices", u"explanation"},
        .fromNative = choiceFromNative,
        .texts = choiceTexts,
        .textPlace = choiceTextPlace,
    };
    return type;
}

} // namespace qv
