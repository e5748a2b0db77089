#pragma once

#include "core/exercise_type.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>

namespace qv {

struct ChoiceQuestion {
    QString question;
    QString exactAnswer;
    QString choice1;
    QString choice2;
    QString choice3;
    bool operator==(const ChoiceQuestion &) const = default;
};

struct ChoiceExercise {
    std::array<ChoiceQuestion, 10> questions;
    bool operator==(const ChoiceExercise &) const = default;
};

// The bytes of a .QVB file: Windows-1252 when every character fits in it, else UTF-8 after the
// byte-order mark EF BB BF (see text::encodeEightBitFile); exactly 50 lines ended by CR LF.
// A line break inside a field becomes one space.
QByteArray serializeChoiceFile(const ChoiceExercise &exercise);
// Reads .QVB bytes; never fails (short files leave fields empty, extra lines are ignored).
ChoiceExercise parseChoiceFile(const QByteArray &bytes);

// What would trip a student, one line each: two choices of a question that
// read the same on the page (white space and canonical equivalence aside),
// text not in normalization form C, words mixing Greek and Latin letters.
QStringList checkChoiceExercise(const ChoiceExercise &exercise);

// The five fields of each question in turn; and where each is
// ("Question 2, choix 1").
QStringList choiceTexts(const ChoiceExercise &exercise);
QString choiceTextPlace(const ChoiceExercise &exercise, qsizetype n);

// {"type":"choice","questions":[{"question","exactAnswer","choice1","choice2","choice3"} x10]}
QJsonObject choiceToJson(const ChoiceExercise &exercise);
bool choiceFromJson(const QJsonObject &json, ChoiceExercise *exercise, QString *error);

// The choice in the list of exercise types.
const ExerciseType<ChoiceExercise> &exerciseType(std::type_identity<ChoiceExercise>);

} // namespace qv
