#pragma once

#include "core/exercise_type.h"
#include "core/native_fields.h"
#include "core/page_options.h"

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
    QString explanation; // shown after the student answers
    bool operator==(const MarketRow &) const = default;
};

struct MarketExercise {
    ExerciseCommon common;
    QList<MarketRow> rows = QList<MarketRow>(10); // 1 to 500; the classic file holds 10
    QStringList words; // kept in the market order (see insertMarketWord)
    bool operator==(const MarketExercise &) const = default;
};

inline constexpr int MarketWordLimit = 35; // what the classic file and page hold
inline constexpr int MaxMarketWords = 5000; // what a Quorvane file may hold

// Inserts `word` at its sorted place: ascending, without regard to letter case,
// accents sorted as a French reader expects; after any words equal to it.
void insertMarketWord(QStringList *words, const QString &word);
// Puts `words` in that order, equal words keeping their order: the list that
// inserting them one by one with insertMarketWord gives, in n log n steps.
void sortMarketWords(QStringList *words);

// The exercise in the shape of the classic file: its first ten items (empty
// ones added when it has fewer). What does not fit is left out:
// classicFileMisfits (core/types) says what.
MarketExercise classicCopy(const MarketExercise &exercise);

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

// The type's content in a Quorvane exercise file (only what the teacher
// filled; every item written, in its place), and its strict reading.
native::Members marketToNative(const MarketExercise &exercise);
bool marketFromNative(const QJsonObject &json, MarketExercise *exercise, QString *error);

// The market in the list of exercise types.
const ExerciseType<MarketExercise> &exerciseType(std::type_identity<MarketExercise>);

} // namespace qv
