/*
 * Serves the text-with-gaps exercise, whose record is an ordered list of pieces, each a run of
 * text or a TextGap; every function here walks that list in order. textToJson and textFromJson
 * turn the pieces into and out of the "text" array that both the native file form and the JSON
 * record use, and the JSON side also limits the top-level keys. checkGapsExercise makes the
 * teacher's warning lines. gapsTexts and gapsTextPlace walk the pieces the same way, so place n
 * names the entry at index n of the texts.
 */
#include "core/gaps/gaps_exercise.h"

#include "core/item_list.h"
#include "core/text/answer_comparison.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The member names of the "text" array and of a gap object, shared by the writer and the readers
// so that both spell them the same.
const QString TextKey = u"text"_s;
const QString AnswersKey = u"answers"_s;
const QString HintKey = u"hint"_s;
const QString ExplanationKey = u"explanation"_s;

// What the chosen comparison leaves out, for the check's line.
QString ignoredBy(text::Comparison mode)
{
    // Exact leaves the switch, and it and any value outside the enumerators get the
    // surrounding-spaces wording.
    switch (mode) {
    case text::Comparison::IgnoringCapitals:
        return u"les majuscules"_s;
    case text::Comparison::IgnoringAccents:
        return u"les accents et les majuscules"_s;
    case text::Comparison::Exact:
        break;
    }
    return u"les espaces autour"_s;
}

QJsonArray textToJson(const GapsExercise &exercise)
{
    QJsonArray pieces;
    for (const GapPiece &piece : exercise.pieces) {
        // A run becomes a bare JSON string and a gap an object, which is how textFromJson tells
        // the two apart.
        if (const QString *run = std::get_if<QString>(&piece)) {
            pieces.append(*run);
            continue;
        }
        const TextGap &gap = std::get<TextGap>(piece);
        QJsonObject object;
        // An empty answers list is left out of the object rather than written as [].
        if (!gap.answers.isEmpty())
            object.insert(AnswersKey, QJsonArray::fromStringList(gap.answers));
        native::addText(&object, HintKey, gap.hint);
        native::addText(&object, ExplanationKey, gap.explanation);
        pieces.append(object);
    }
    return pieces;
}

bool textFromJson(const QJsonObject &json, GapsExercise *exercise, QString *error)
{
    // A missing "text" is not an array either, so it gets the same refusal as a wrong type.
    const QJsonValue value = json.value(TextKey);
    if (!value.isArray()) {
        if (error)
            *error = u"«\u00a0text\u00a0» doit être une liste de passages (chaînes) et de trous (objets)"_s;
        return false;
    }
    const QJsonArray array = value.toArray();
    // The pieces are built in a local record and moved in only at the end, so any refusal leaves
    // exercise->pieces as they were; exercise->common is never touched here.
    GapsExercise result;
    result.pieces.reserve(array.size());
    qsizetype gaps = 0;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue piece = array.at(i);
        if (piece.isString()) {
            result.pieces.append(piece.toString());
            continue;
        }
        if (!piece.isObject()) {
            if (error)
                *error = u"«\u00a0text\u00a0»\u00a0: l'élément %1 doit être une chaîne (un passage) ou un objet (un trou)"_s.arg(i + 1);
            return false;
        }
        // Only objects are counted, before they are read, so the object that would make the count
        // exceed MaxItems is refused however many runs there are.
        if (++gaps > MaxItems) {
            if (error)
                *error = u"«\u00a0text\u00a0» compte plus de %1 trous"_s.arg(MaxItems);
            return false;
        }
        const QJsonObject object = piece.toObject();
        // N in "trou N" counts gaps only: in ["a", {}, "b", {}] the second object is "trou 2"
        // while being element 4.
        const QString where = u"trou %1"_s.arg(gaps);
        TextGap gap;
        // The checks run in order and stop at the first failure, which has set `error`; an unknown
        // member inside a gap is refused before its values are read.
        if (!native::onlyKnownKeys(object, {AnswersKey, HintKey, ExplanationKey}, where, error)
            || !native::readTexts(object, AnswersKey, where, 0, MaxItems, &gap.answers, error)
            || !native::readText(object, HintKey, where, &gap.hint, error)
            || !native::readText(object, ExplanationKey, where, &gap.explanation, error))
            return false;
        result.pieces.append(gap);
    }
    exercise->pieces = std::move(result.pieces);
    return true;
}

} // namespace

QList<TextGap> gapsOf(const GapsExercise &exercise)
{
    QList<TextGap> gaps;
    for (const GapPiece &piece : exercise.pieces) {
        // Each gap is copied out; gapCount below counts them without copying.
        if (const TextGap *gap = std::get_if<TextGap>(&piece))
            gaps.append(*gap);
    }
    return gaps;
}

qsizetype gapCount(const GapsExercise &exercise)
{
    return std::count_if(exercise.pieces.begin(), exercise.pieces.end(),
                         [](const GapPiece &piece) { return std::holds_alternative<TextGap>(piece); });
}

QStringList checkGapsExercise(const GapsExercise &exercise)
{
    QStringList lines;
    // The text counts as empty when every run is blank after trimming, so a text made only of gaps
    // or of whitespace runs gets the first line.
    const bool anyText = std::any_of(exercise.pieces.begin(), exercise.pieces.end(), [](const GapPiece &piece) {
        const QString *run = std::get_if<QString>(&piece);
        return run && !run->trimmed().isEmpty();
    });
    const QList<TextGap> gaps = gapsOf(exercise);
    if (!anyText)
        lines.append(u"Le texte est vide\u00a0: écrivez le texte autour des trous."_s);
    if (gaps.isEmpty())
        lines.append(u"Le texte n'a aucun trou\u00a0: sélectionnez des mots et faites-en un trou («\u00a0Trou\u00a0», Ctrl+T)."_s);
    // textFromJson refuses more than MaxItems gaps; this line reports them for a record that holds
    // them anyway.
    if (gaps.size() > MaxItems)
        lines.append(u"%1 trous\u00a0: la page en prend %2 au plus."_s.arg(gaps.size()).arg(MaxItems));
    const text::Comparison mode = exercise.common.options.comparison;
    for (qsizetype g = 0; g < gaps.size(); ++g) {
        const QString n = QString::number(g + 1);
        // Blank answers are dropped first, so a gap whose answers are all blank counts as having
        // none, and the pair checks below see only the filled answers.
        QStringList answers;
        for (const QString &answer : gaps.at(g).answers) {
            if (!answer.trimmed().isEmpty())
                answers.append(answer);
        }
        if (answers.isEmpty()) {
            lines.append(u"Trou %1\u00a0: aucune réponse acceptée\u00a0; aucune réponse de l'élève ne pourra être juste."_s.arg(n));
            continue;
        }
        // Each answer is compared with every earlier one: with three answers the pairs tried are
        // (1,0), (2,0), (2,1). An exact repeat is reported before a match under the chosen
        // comparison, and the break gives each answer at most one line, so a third answer equal to
        // the first is reported at (2,0) and (2,1) is never looked at.
        for (qsizetype a = 0; a < answers.size(); ++a) {
            for (qsizetype b = 0; b < a; ++b) {
                const QString &first = answers.at(b);
                const QString &second = answers.at(a);
                if (text::comparisonKey(first, text::Comparison::Exact) == text::comparisonKey(second, text::Comparison::Exact)) {
                    lines.append(u"Trou %1\u00a0: la réponse «\u00a0%2\u00a0» est donnée deux fois."_s.arg(n, second));
                    break;
                }
                // The earlier answer is named first in the message, while answersMatch receives
                // the later one first.
                if (text::answersMatch(second, first, mode)) {
                    lines.append(u"Trou %1\u00a0: «\u00a0%2\u00a0» et «\u00a0%3\u00a0» ne diffèrent que par %4, que la comparaison choisie "
                                 "ignore\u00a0: pour la page, c'est une seule réponse."_s
                                     .arg(n, first, second, ignoredBy(mode)));
                    break;
                }
            }
        }
    }
    return lines;
}

QStringList gapsTexts(const GapsExercise &exercise)
{
    QStringList texts;
    for (const GapPiece &piece : exercise.pieces) {
        if (const QString *run = std::get_if<QString>(&piece)) {
            texts.append(*run);
            continue;
        }
        // Every gap adds its answers, then its hint and its explanation even when these are empty,
        // so it takes answers.size() + 2 entries; gapsTextPlace counts the same way.
        const TextGap &gap = std::get<TextGap>(piece);
        texts += gap.answers;
        texts.append(gap.hint);
        texts.append(gap.explanation);
    }
    return texts;
}

QString gapsTextPlace(const GapsExercise &exercise, qsizetype n)
{
    // n is consumed as an offset while the pieces are walked. For ["Il", gap{a, b}, "."] the texts
    // are Il, a, b, hint, explanation, "."; n = 3 becomes 2 after the run, is not below 2 answers,
    // becomes 0, and gives "Trou 1, indice"; n = 5 falls through the gap to 0 and gives "Texte,
    // passage 2".
    qsizetype runs = 0;
    qsizetype gaps = 0;
    for (const GapPiece &piece : exercise.pieces) {
        if (std::holds_alternative<QString>(piece)) {
            ++runs;
            // The test uses n before the decrement, so the run is reached when n was 0.
            if (n-- == 0)
                return u"Texte, passage %1"_s.arg(runs);
            continue;
        }
        const TextGap &gap = std::get<TextGap>(piece);
        ++gaps;
        if (n < gap.answers.size())
            return u"Trou %1, réponse %2"_s.arg(gaps).arg(n + 1);
        n -= gap.answers.size();
        if (n == 0)
            return u"Trou %1, indice"_s.arg(gaps);
        if (n == 1)
            return u"Trou %1, explication"_s.arg(gaps);
        n -= 2;
    }
    // An n past the last text leaves the loop and gets an empty string.
    return QString();
}

native::Members gapsToNative(const GapsExercise &exercise)
{
    // The native content is a single member, the same "text" array that the JSON record carries.
    return {{TextKey, textToJson(exercise)}};
}

bool gapsFromNative(const QJsonObject &json, GapsExercise *exercise, QString *error)
{
    return textFromJson(json, exercise, error);
}

QJsonObject gapsToJson(const GapsExercise &exercise)
{
    return {{u"type"_s, u"gaps"_s}, {TextKey, textToJson(exercise)}};
}

bool gapsFromJson(const QJsonObject &json, GapsExercise *exercise, QString *error)
{
    // Only "type" and "text" are allowed at the top level, so a record holding any other member is
    // refused before its text is read.
    if (!native::onlyKnownKeys(json, {u"type"_s, TextKey}, QString(), error))
        return false;
    return textFromJson(json, exercise, error);
}

} // namespace qv
