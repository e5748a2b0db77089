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

struct ChoiceQuestion {
    QString question;
    QString exactAnswer;
    QStringList choices = QStringList(3); // 2 to 6; the classic file holds 3
    QString explanation;                  // shown after the student answers
    bool operator==(const ChoiceQuestion &) const = default;
};

inline constexpr int MinChoices = 2;
inline constexpr int MaxChoices = 6;

// A question as a row of the editor (the type's row table): the question, the
// exact answer, the first three choices and the number of choices (what the
// grid shows), then the fourth to sixth choices and the explanation (edited in
// the panel alone). A choice beyond the question's number reads as empty.
struct ChoiceRowColumns {
    static constexpr int Question = 0;
    static constexpr int ExactAnswer = 1;
    static constexpr int FirstChoice = 2;
    static constexpr int Count = 5;
    static constexpr int FourthChoice = 6;
    static constexpr int Explanation = 9;
    // The column of choice `choice` (from 0).
    static constexpr int ofChoice(int choice) { return choice < 3 ? FirstChoice + choice : FourthChoice + choice - 3; }
};

struct ChoiceExercise {
    ExerciseCommon common;
    QList<ChoiceQuestion> questions = QList<ChoiceQuestion>(10); // 1 to 500; the classic file holds 10
    bool operator==(const ChoiceExercise &) const = default;
};

// The exercise in the shape of the classic file: its first ten items (empty
// ones added when it has fewer), three choices each. What does not fit is left out:
// classicFileMisfits (core/types) says what.
ChoiceExercise classicCopy(const ChoiceExercise &exercise);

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

// The type's content in a Quorvane exercise file (only what the teacher
// filled; every item written, in its place), and its strict reading.
native::Members choiceToNative(const ChoiceExercise &exercise);
bool choiceFromNative(const QJsonObject &json, ChoiceExercise *exercise, QString *error);

// The choice in the list of exercise types.
const ExerciseType<ChoiceExercise> &exerciseType(std::type_identity<ChoiceExercise>);

} // namespace qv
