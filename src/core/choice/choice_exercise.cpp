/*
 * Reads, writes, checks and converts multiple-choice exercises in three forms: the classic
 * eight-bit file of five lines per question, a flat JSON record with fixed keys, and a native JSON
 * form whose questions hold any allowed number of choices plus an explanation. fieldsOf links a
 * question to the classic layout by padding it to three choices and returning pointers to its five
 * fields in file order; the serializer, the parser and both flat-JSON converters use it. The
 * classic forms keep only the first ClassicItems questions and three choices each. Checks and
 * place names share questionTexts's order, so a text index maps back to a readable place.
 */
#include "core/choice/choice_exercise.h"

#include "core/item_list.h"
#include "core/text/encoding.h"
#include "core/text/text_checks.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/lines.h"

#include <QJsonArray>

namespace qv {

namespace {

// Each question has five fields: the question, the exact answer and three choices. The explanation
// has no line in the classic file.
constexpr int FieldsPerQuestion = 5;

// The five fields of a question in file order (the question has at least three choices).
std::array<QString *, FieldsPerQuestion> fieldsOf(ChoiceQuestion &q)
{
    // The resize changes the question passed in, which is why callers hand over a copy or a fresh
    // question. The returned pointers point into q, so q's choices must not be resized again while
    // they are in use.
    if (q.choices.size() < 3)
        q.choices.resize(3);
    return {&q.question, &q.exactAnswer, &q.choices[0], &q.choices[1], &q.choices[2]};
}

// The question as the classic file holds it: three choices.
ChoiceQuestion classicQuestion(const ChoiceQuestion &q)
{
    ChoiceQuestion c = q;
    // At most three choices are kept; fieldsOf then pads a shorter list back up to three.
    c.choices = firstItems(q.choices, 3);
    return c;
}

// The keys are listed in the same order as fieldsOf, so index f pairs each key with its field when
// writing and when reading.
const std::array<QLatin1StringView, FieldsPerQuestion> &fieldKeys()
{
    static const std::array<QLatin1StringView, FieldsPerQuestion> keys{
        QLatin1StringView("question"), QLatin1StringView("exactAnswer"), QLatin1StringView("choice1"),
        QLatin1StringView("choice2"), QLatin1StringView("choice3")};
    return keys;
}

// The texts of a question in the editor's order.
QStringList questionTexts(const ChoiceQuestion &q)
{
    // For three choices this gives six texts. choiceTextPlace counts 2 + choices + 1 in exactly
    // this order.
    return QStringList{q.question, q.exactAnswer} + q.choices + QStringList{q.explanation};
}

} // namespace

QByteArray serializeChoiceFile(const ChoiceExercise &exercise)
{
    QString content;
    // Only the first ClassicItems questions are written, each cut or padded to three choices.
    for (const ChoiceQuestion &question : firstItems(exercise.questions, ClassicItems)) {
        ChoiceQuestion q = classicQuestion(question);
        for (const QString *field : fieldsOf(q)) {
            // A line break inside a field would shift every later field on reading.
            content += text::lineBreaksToSpaces(*field);
            content += text::crlf;
        }
    }
    return text::encodeEightBitFile(content);
}

namespace {

// The bytes of the first `count` lines with their line ends (CR LF, lone CR or
// lone LF): the reader never looks further, however long the file is.
QByteArray firstLines(const QByteArray &bytes, int count)
{
    // Example: for "a\r\nb\rc\n" with count 2, the first line ends after CR LF (i = 3). The lone
    // CR after b ends the second line (i = 5), so the result is "a\r\nb\r".
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (int line = 0; line < count && i < n; ++line) {
        while (i < n && bytes.at(i) != '\r' && bytes.at(i) != '\n')
            ++i;
        if (i < n && bytes.at(i) == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        if (i < n)
            ++i;
    }
    return bytes.left(i);
}

} // namespace

ChoiceExercise parseChoiceFile(const QByteArray &bytes)
{
    // Questions 0 to 9 are indexed directly with no resize, so this relies on a default
    // ChoiceExercise already holding ten questions.
    ChoiceExercise exercise;
    const QStringList lines = text::readLines(text::decodeEightBitFile(firstLines(bytes, 10 * FieldsPerQuestion)));
    // Lines 1 to 50 fill the fields question by question; later lines are dropped.
    const qsizetype used = std::min<qsizetype>(lines.size(), 10 * FieldsPerQuestion);
    // Example: k = 7 fills question 1, field 2, its first choice. A shorter file leaves the
    // remaining fields at their defaults.
    for (qsizetype k = 0; k < used; ++k)
        *fieldsOf(exercise.questions[k / FieldsPerQuestion])[k % FieldsPerQuestion] = lines.at(k);
    return exercise;
}

QStringList checkChoiceExercise(const ChoiceExercise &exercise)
{
    QStringList problems;
    // The running index of the current question's first text in choiceTexts order, so that
    // choiceTextPlace receives a global index.
    qsizetype firstText = 0;
    for (qsizetype q = 0; q < exercise.questions.size(); ++q) {
        const ChoiceQuestion &question = exercise.questions[q];
        const QString place = QStringLiteral("Question %1").arg(q + 1);
        // The choices as the student reads them: the page collapses runs of
        // white space, and canonically equivalent texts look the same.
        QStringList shown = question.choices;
        for (QString &choice : shown)
            choice = choice.normalized(QString::NormalizationForm_C).simplified();
        for (qsizetype a = 0; a < shown.size(); ++a) {
            for (qsizetype b = a + 1; b < shown.size(); ++b) {
                // Empty choices are never reported, so unused blank choices pass. Each equal pair
                // is reported once: three identical choices give the pairs 1-2, 1-3 and 2-3.
                if (!shown[a].isEmpty() && shown[a] == shown[b])
                    problems.append(QStringLiteral("%1\u00a0: les choix %2 et %3 sont identiques à l'écran («\u00a0%4\u00a0»).")
                                        .arg(place).arg(a + 1).arg(b + 1).arg(shown[a]));
            }
        }
        const QStringList fields = questionTexts(question);
        for (qsizetype f = 0; f < fields.size(); ++f)
            problems += text::textProblems(choiceTextPlace(exercise, firstText + f), fields[f]);
        firstText += fields.size();
    }
    return problems;
}

QStringList choiceTexts(const ChoiceExercise &exercise)
{
    QStringList texts;
    // Six texts per question is exact for three choices and only a capacity hint for any other
    // count.
    texts.reserve(6 * exercise.questions.size());
    for (const ChoiceQuestion &q : exercise.questions)
        texts += questionTexts(q);
    return texts;
}

// Example: if every question has three choices (six texts each), n = 8 skips question 1, leaving n
// = 2, and the result is "Question 2, choix 1". An index past the last text gives an empty string.
QString choiceTextPlace(const ChoiceExercise &exercise, qsizetype n)
{
    for (qsizetype q = 0; q < exercise.questions.size(); ++q) {
        const ChoiceQuestion &question = exercise.questions[q];
        const qsizetype count = 2 + question.choices.size() + 1;
        if (n >= count) {
            n -= count;
            continue;
        }
        QString field;
        if (n == 0)
            field = QStringLiteral("question");
        else if (n == 1)
            field = QStringLiteral("réponse exacte");
        else if (n < count - 1)
            field = QStringLiteral("choix %1").arg(n - 1);
        else
            field = QStringLiteral("explication");
        return QStringLiteral("Question %1, %2").arg(q + 1).arg(field);
    }
    return QString();
}

QJsonObject choiceToJson(const ChoiceExercise &exercise)
{
    QJsonArray questions;
    // The flat record mirrors the classic file: ClassicItems questions, three choices each and no
    // explanation.
    for (const ChoiceQuestion &question : firstItems(exercise.questions, ClassicItems)) {
        QJsonObject object;
        ChoiceQuestion q = classicQuestion(question);
        const auto fields = fieldsOf(q);
        for (int f = 0; f < FieldsPerQuestion; ++f)
            object.insert(fieldKeys()[f], *fields[f]);
        questions.append(object);
    }
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("choice")},
                       {QStringLiteral("questions"), questions}};
}

bool choiceFromJson(const QJsonObject &json, ChoiceExercise *exercise, QString *error)
{
    ChoiceExercise result;
    QJsonArray questions;
    if (!text::jsonArray(json, QStringLiteral("questions"), 10, &questions, error))
        return false;
    // Ten question objects are read. Any failure returns early without touching *exercise, because
    // the result is built in a local and moved only at the end.
    for (qsizetype n = 0; n < 10; ++n) {
        QJsonObject object;
        if (!text::jsonObjectAt(questions, n, QStringLiteral("questions"), &object, error))
            return false;
        const auto fields = fieldsOf(result.questions[n]);
        for (int f = 0; f < FieldsPerQuestion; ++f) {
            if (!text::jsonString(object, fieldKeys()[f], fields[f], error)) {
                // The helper's message is prefixed with the 1-based question number; error may be
                // null, hence the check.
                if (error)
                    *error = QStringLiteral("question %1\u00a0: %2").arg(n + 1).arg(*error);
                return false;
            }
        }
    }
    *exercise = std::move(result);
    return true;
}

// Unlike the flat record, the native form keeps every question, every choice and the explanation.
native::Members choiceToNative(const ChoiceExercise &exercise)
{
    QJsonArray questions;
    for (const ChoiceQuestion &q : exercise.questions) {
        QJsonObject object;
        native::addText(&object, QStringLiteral("question"), q.question);
        native::addText(&object, QStringLiteral("exactAnswer"), q.exactAnswer);
        object.insert(QStringLiteral("choices"), QJsonArray::fromStringList(q.choices));
        native::addText(&object, QStringLiteral("explanation"), q.explanation);
        questions.append(object);
    }
    return {{QStringLiteral("questions"), questions}};
}

bool choiceFromNative(const QJsonObject &json, ChoiceExercise *exercise, QString *error)
{
    ChoiceExercise result;
    QList<QJsonObject> questions;
    if (!native::readItems(json, QStringLiteral("questions"), MinItems, MaxItems, &questions, error))
        return false;
    // The question list takes the count actually read, which readItems has already bounded to
    // MinItems..MaxItems.
    result.questions.resize(questions.size());
    static const QStringList keys{QStringLiteral("question"), QStringLiteral("exactAnswer"), QStringLiteral("choices"),
                                  QStringLiteral("explanation")};
    for (qsizetype n = 0; n < questions.size(); ++n) {
        const QString where = QStringLiteral("question %1").arg(n + 1);
        ChoiceQuestion &q = result.questions[n];
        // Unknown keys are rejected first. The || chain then stops at the first field that fails,
        // so error holds only that field's message.
        if (!native::onlyKnownKeys(questions[n], keys, where, error)
            || !native::readText(questions[n], keys[0], where, &q.question, error)
            || !native::readText(questions[n], keys[1], where, &q.exactAnswer, error)
            || !native::readTexts(questions[n], keys[2], where, MinChoices, MaxChoices, &q.choices, error)
            || !native::readText(questions[n], keys[3], where, &q.explanation, error))
            return false;
    }
    *exercise = std::move(result);
    return true;
}

} // namespace qv
