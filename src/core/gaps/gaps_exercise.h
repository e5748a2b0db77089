#pragma once

// The text with gaps: a text (several paragraphs, Greek, French or both) in
// which the teacher made gaps; the student types each gap's answer.

#include "core/exercise_type.h"
#include "core/native_fields.h"
#include "core/page_options.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace qv {

// A gap of the text: the answers it accepts (one or more), what the student
// sees beside it to help, and what the page explains once it is answered.
struct TextGap {
    QStringList answers;
    QString hint;
    QString explanation;
    bool operator==(const TextGap &) const = default;
};

// A piece of the text: a run of the teacher's text (line breaks kept), or a gap.
using GapPiece = std::variant<QString, TextGap>;

struct GapsExercise {
    ExerciseCommon common;
    QList<GapPiece> pieces; // in the text's order; up to MaxItems gaps
    bool operator==(const GapsExercise &) const = default;
};

// The gaps of the exercise, in the text's order.
QList<TextGap> gapsOf(const GapsExercise &exercise);
qsizetype gapCount(const GapsExercise &exercise);

// What would trip a student, one line each: an empty text, no gap or more
// than the page takes, a gap without an answer, an answer given twice, two
// answers that the chosen comparison takes for one.
QStringList checkGapsExercise(const GapsExercise &exercise);

// The runs of text, and each gap's answers, hint and explanation, in the
// text's order; and where each is ("Texte, passage 2", "Trou 3, réponse 1").
QStringList gapsTexts(const GapsExercise &exercise);
QString gapsTextPlace(const GapsExercise &exercise, qsizetype n);

// In a Quorvane file: "text", an array of strings (runs) and objects (gaps:
// {"answers": [...], "hint", "explanation"}, only what the teacher filled).
native::Members gapsToNative(const GapsExercise &exercise);
bool gapsFromNative(const QJsonObject &json, GapsExercise *exercise, QString *error);
// The JSON record of `quorvane-convert export`: {"type": "gaps", "text": [...]}.
QJsonObject gapsToJson(const GapsExercise &exercise);
bool gapsFromJson(const QJsonObject &json, GapsExercise *exercise, QString *error);

// The text with gaps in the list of exercise types.
const ExerciseType<GapsExercise> &exerciseType(std::type_identity<GapsExercise>);

} // namespace qv
