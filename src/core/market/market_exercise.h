#pragma once

#include "core/exercise_type.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>

namespace qv {

struct MarketRow {
    QString sentenceStart;
    QString frenchTerm;
    QString sentenceEnd;
    QString exactAnswer;
    bool operator==(const MarketRow &) const = default;
};

struct MarketExercise {
    std::array<MarketRow, 10> rows;
    QStringList words; // kept in the market order (see insertMarketWord)
    bool operator==(const MarketExercise &) const = default;
};

inline constexpr int MarketWordLimit = 35;

// Inserts `word` at its sorted place: ascending, without regard to letter case,
// accents sorted as a French reader expects; after any words equal to it.
void insertMarketWord(QStringList *words, const QString &word);
// Puts `words` in that order, equal words keeping their order: the list that
// inserting them one by one with insertMarketWord gives, in n log n steps.
void sortMarketWords(QStringList *words);

// The bytes of a .QVA file: Windows-1252 when every character fits in it, else UTF-8 after the
// byte-order mark EF BB BF (see text::encodeEightBitFile); 40 field lines then one line per word,
// all ended by CR LF. A line break inside a field or word becomes one space.
QByteArray serializeMarketFile(const MarketExercise &exercise);
// Reads .QVA bytes; never fails. Words are inserted one by one at their sorted place.
MarketExercise parseMarketFile(const QByteArray &bytes);

// What would trip a student, one line each: a row with a sentence but no exact
// answer, text not in normalization form C, words mixing Greek and Latin letters.
QStringList checkMarketExercise(const MarketExercise &exercise);

// The four fields of each row in turn, then the words; and where each is
// ("Ligne 3, terme français", "Mot « λόγος »").
QStringList marketTexts(const MarketExercise &exercise);
QString marketTextPlace(const MarketExercise &exercise, qsizetype n);

// {"type":"market","rows":[{"sentenceStart","frenchTerm","sentenceEnd","exactAnswer"} x10],"words":[...]}
// The JSON's word order is kept as given.
QJsonObject marketToJson(const MarketExercise &exercise);
bool marketFromJson(const QJsonObject &json, MarketExercise *exercise, QString *error);

// The market in the list of exercise types.
const ExerciseType<MarketExercise> &exerciseType(std::type_identity<MarketExercise>);

} // namespace qv
