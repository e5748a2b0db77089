#pragma once

#include "core/choice/choice_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/deployment_settings.h"
#include "core/market/market_exercise.h"
#include "core/modern_page.h"
#include "core/path/path_exercise.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace qv {

enum class ExerciseKind { Puzzle, Choice, Market, Path };

using AnyExercise = std::variant<PuzzleExercise, ChoiceExercise, MarketExercise, PathExercise>;

// The exercise type of a file name by its extension (.QVD .QVB .QVA .QVC, any case).
std::optional<ExerciseKind> kindFromFileName(const QString &path);
QString extensionOf(ExerciseKind kind); // ".QVD" ...
// The name the teacher knows the type by, as in messages ("Le Puzzle" ...).
QString displayNameOf(ExerciseKind kind);
ExerciseKind kindOf(const AnyExercise &exercise);

// Reads an exercise file of the type its extension names. A file that clearly
// holds no text (see text::looksLikeEightBitText) is refused.
bool readExerciseFile(const QString &path, AnyExercise *exercise, QString *error);
QByteArray exerciseFileBytes(const AnyExercise &exercise);
QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings);

// The two styles of student page: the classic page of "Conversion HTML", and
// the "moderne" one (HTML5 in UTF-8, for phones, the keyboard and screen
// readers).
enum class PageStyle { Classic, Modern };
// The page file of that style.
QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings, PageStyle style,
                         const ModernPageOptions &options = {});
// What in the exercise would trip a student, one line each.
QStringList checkExercise(const AnyExercise &exercise);

QJsonObject exerciseToJson(const AnyExercise &exercise);
// Reads a JSON record ({"type": "puzzle" | "choice" | "market" | "path", ...}).
bool exerciseFromJson(const QByteArray &json, AnyExercise *exercise, QString *error);

} // namespace qv
