#include "core/choice/choice_exercise.h"

#include "core/text/encoding.h"
#include "core/text/text_checks.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/lines.h"

#include <QJsonArray>

namespace qv {

namespace {

constexpr int FieldsPerQuestion = 5;

// The five fields of a question in file order.
std::array<QString *, FieldsPerQuestion> fieldsOf(ChoiceQuestion &q)
{
    return {&q.question, &q.exactAnswer, &q.choice1, &q.choice2, &q.choice3};
}

std::array<const QString *, FieldsPerQuestion> fieldsOf(const ChoiceQuestion &q)
{
    return {&q.question, &q.exactAnswer, &q.choice1, &q.choice2, &q.choice3};
}

const std::array<QLatin1StringView, FieldsPerQuestion> &fieldKeys()
{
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
    return text::encodeEightBitFile(content);
}

namespace {

// The bytes of the first `count` lines with their line ends (CR LF, lone CR or
// lone LF): the reader never looks further, however long the file is.
QByteArray firstLines(const QByteArray &bytes, int count)
{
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
    ChoiceExercise exercise;
    const QStringList lines = text::readLines(text::decodeEightBitFile(firstLines(bytes, 10 * FieldsPerQuestion)));
    // Lines 1 to 50 fill the fields question by question; later lines are dropped.
    const qsizetype used = std::min<qsizetype>(lines.size(), 10 * FieldsPerQuestion);
    for (qsizetype k = 0; k < used; ++k)
        *fieldsOf(exercise.questions[k / FieldsPerQuestion])[k % FieldsPerQuestion] = lines.at(k);
    return exercise;
}

QStringList checkChoiceExercise(const ChoiceExercise &exercise)
{
    QStringList problems;
    for (int q = 0; q < 10; ++q) {
        const ChoiceQuestion &question = exercise.questions[q];
        const QString place = QStringLiteral("Question %1").arg(q + 1);
        // The choices as the student reads them: the page collapses runs of
        // white space, and canonically equivalent texts look the same.
        QString shown[3] = {question.choice1, question.choice2, question.choice3};
        for (QString &choice : shown)
            choice = choice.normalized(QString::NormalizationForm_C).simplified();
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                if (!shown[a].isEmpty() && shown[a] == shown[b])
                    problems.append(QStringLiteral("%1 : les choix %2 et %3 sont identiques à l'écran (« %4 »).")
                                        .arg(place).arg(a + 1).arg(b + 1).arg(shown[a]));
            }
        }
        const QString fields[5] = {question.question, question.exactAnswer, question.choice1, question.choice2, question.choice3};
        for (int f = 0; f < 5; ++f)
            problems += text::textProblems(choiceTextPlace(exercise, 5 * q + f), fields[f]);
    }
    return problems;
}

QStringList choiceTexts(const ChoiceExercise &exercise)
{
    QStringList texts;
    texts.reserve(50);
    for (const ChoiceQuestion &q : exercise.questions)
        texts << q.question << q.exactAnswer << q.choice1 << q.choice2 << q.choice3;
    return texts;
}

QString choiceTextPlace(const ChoiceExercise &, qsizetype n)
{
    static const char *const fields[5] = {"question", "réponse exacte", "choix 1", "choix 2", "choix 3"};
    return QStringLiteral("Question %1, %2").arg(n / 5 + 1).arg(QString::fromUtf8(fields[n % 5]));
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
    if (!text::jsonArray(json, QStringLiteral("questions"), 10, &questions, error))
        return false;
    for (qsizetype n = 0; n < 10; ++n) {
        QJsonObject object;
        if (!text::jsonObjectAt(questions, n, QStringLiteral("questions"), &object, error))
            return false;
        const auto fields = fieldsOf(result.questions[n]);
        for (int f = 0; f < FieldsPerQuestion; ++f) {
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
