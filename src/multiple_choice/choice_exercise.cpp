/*
 * Reads and writes a multiple-choice exercise of ten questions with five text fields each, in two
 * forms: a line file in Windows-1252, one field per line with CRLF ends, and a JSON object.
 * fieldsOf gives the fields in file order and fieldKeys their JSON names in the same order, so
 * both forms walk the fields alike. choiceLossyCharacters joins the same fields to report the
 * characters that the line file's encoding cannot hold.
 */
#include "multiple_choice/choice_exercise.h"

#include "text/encoding.h"
#include "text/file_io.h"
#include "text/json_fields.h"
#include "text/lines.h"

#include <QJsonArray>

namespace qv {

namespace {

// The stride of the line file: line k fills question k / 5, field k % 5.
constexpr int FieldsPerQuestion = 5;

// The five fields of a question in file order.
std::array<QString *, FieldsPerQuestion> fieldsOf(ChoiceQuestion &q)
{
    // The order must match fieldKeys and the line file.
    return {&q.question, &q.exactAnswer, &q.choice1, &q.choice2, &q.choice3};
}

std::array<const QString *, FieldsPerQuestion> fieldsOf(const ChoiceQuestion &q)
{
    return {&q.question, &q.exactAnswer, &q.choice1, &q.choice2, &q.choice3};
}

const std::array<QLatin1StringView, FieldsPerQuestion> &fieldKeys()
{
    // The JSON names, in the order of fieldsOf.
    static const std::array<QLatin1StringView, FieldsPerQuestion> keys{
        QLatin1StringView("question"), QLatin1StringView("exactAnswer"), QLatin1StringView("choice1"),
        QLatin1StringView("choice2"), QLatin1StringView("choice3")};
    return keys;
}

} // namespace

QByteArray serializeChoiceFile(const ChoiceExercise &exercise)
{
    QString content;
    for (const ChoiceQuestion &q : exercise.questions) {
        for (const QString *field : fieldsOf(q)) {
            // A line break inside a field would shift every later field on reading.
            content += text::lineBreaksToSpaces(*field);
            content += text::crlf;
        }
    }
    return text::encodeWindows1252(content);
}

ChoiceExercise parseChoiceFile(const QByteArray &bytes)
{
    ChoiceExercise exercise;
    const QStringList lines = text::readLines(text::decodeWindows1252(bytes));
    // Lines 1 to 50 fill the fields question by question; later lines are dropped.
    const qsizetype used = std::min<qsizetype>(lines.size(), 10 * FieldsPerQuestion);
    for (qsizetype k = 0; k < used; ++k)
        *fieldsOf(exercise.questions[k / FieldsPerQuestion])[k % FieldsPerQuestion] = lines.at(k);
    return exercise;
}

bool WriteChoiceFile(const QString &path, const ChoiceExercise &exercise, QString *error)
{
    return text::writeFileBytes(path, serializeChoiceFile(exercise), error);
}

bool ReadChoiceFile(const QString &path, ChoiceExercise *exercise, QString *error)
{
    QByteArray bytes;
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    *exercise = parseChoiceFile(bytes);
    return true;
}

QString choiceLossyCharacters(const ChoiceExercise &exercise)
{
    // Fields are joined by a line end so that nothing pairs across two fields.
    QString all;
    for (const ChoiceQuestion &q : exercise.questions) {
        for (const QString *field : fieldsOf(q)) {
            all += *field;
            all += u'\n';
        }
    }
    return text::charactersOutsideWindows1252(all);
}

QJsonObject choiceToJson(const ChoiceExercise &exercise)
{
    QJsonArray questions;
    for (const ChoiceQuestion &q : exercise.questions) {
        QJsonObject object;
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
    // The array is read under the key "questions", with 10 as the count passed to text::jsonArray;
    // its error text is passed on.
    if (!text::jsonArray(json, QStringLiteral("questions"), 10, &questions, error))
        return false;
    for (qsizetype n = 0; n < 10; ++n) {
        QJsonObject object;
        if (!text::jsonObjectAt(questions, n, QStringLiteral("questions"), &object, error))
            return false;
        const auto fields = fieldsOf(result.questions[n]);
        for (int f = 0; f < FieldsPerQuestion; ++f) {
            // A failing field's error is prefixed with its question's number from 1.
            if (!text::jsonString(object, fieldKeys()[f], fields[f], error)) {
                if (error)
                    *error = QStringLiteral("question %1 : %2").arg(n + 1).arg(*error);
                return false;
            }
        }
    }
    *exercise = std::move(result);
    return true;
}

} // namespace qv
