#pragma once

#include "core/choice/choice_exercise.h"
#include "core/deployment_settings.h"
#include "core/exercise_type.h"
#include "core/gaps/gaps_exercise.h"
#include "core/market/market_exercise.h"
#include "core/modern_page.h"
#include "core/paradigm/paradigm_exercise.h"
#include "core/path/path_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/text/file_io.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>

namespace qv {

// The list of exercise types, in the order of the main window and of the
// messages that name them. Each type is described once, in its own folder,
// by exerciseType(std::type_identity<Record>) (see exercise_type.h).
using AnyExercise =
    std::variant<PuzzleExercise, ChoiceExercise, MarketExercise, PathExercise, GapsExercise, ParadigmExercise>;

inline constexpr std::size_t ExerciseTypeCount = std::variant_size_v<AnyExercise>;

// A type of the list, by its place in it.
enum class ExerciseKind : std::size_t {};

namespace detail {
template <typename Record, typename List>
struct PlaceInList;
template <typename Record, typename... Records>
struct PlaceInList<Record, std::variant<Records...>> {
    static constexpr std::size_t value = [] {
        constexpr bool same[] = {std::is_same_v<Record, Records>...};
        std::size_t place = 0;
        while (place < sizeof...(Records) && !same[place])
            ++place;
        return place;
    }();
    static_assert(value < sizeof...(Records), "a record of the list of exercise types");
};
} // namespace detail

template <typename Record>
constexpr ExerciseKind kindOf()
{
    return ExerciseKind(detail::PlaceInList<Record, AnyExercise>::value);
}
inline ExerciseKind kindOf(const AnyExercise &exercise)
{
    return ExerciseKind(exercise.index());
}

// Every kind, in the list's order.
constexpr std::array<ExerciseKind, ExerciseTypeCount> exerciseKinds()
{
    std::array<ExerciseKind, ExerciseTypeCount> kinds{};
    for (std::size_t place = 0; place < ExerciseTypeCount; ++place)
        kinds[place] = ExerciseKind(place);
    return kinds;
}

// The description of a record's type.
template <typename Record>
const ExerciseType<Record> &typeOf(const Record &)
{
    return exerciseType(std::type_identity<Record>());
}
// The rows of a type of the list as a table of texts, and their columns.
template <typename Record>
const RowTable<Record> &rowTableOf()
{
    return *exerciseType(std::type_identity<Record>()).rows;
}
// The file of a record of a type of the list: read (any content), or written
// (see parseExerciseBytes and exerciseFileBytes).
template <typename Record>
bool readRecordFile(const QString &path, Record *record, QString *error);
template <typename Record>
bool writeRecordFile(const QString &path, const Record &record, QString *error);

// The names of a kind.
const ExerciseTypeInfo &typeInfo(ExerciseKind kind);

// Whether the kind has a classic file; a kind without one is kept in the
// Quorvane file alone.
bool hasClassicFile(ExerciseKind kind);
// Whether the kind has a classic page.
bool hasClassicPage(ExerciseKind kind);

// The exercise type of a file name by its classic extension (.QVD .QVB .QVA
// .QVC, any case).
std::optional<ExerciseKind> kindFromFileName(const QString &path);
// ".QVD" ...; empty for a kind without a classic file.
QString extensionOf(ExerciseKind kind);
// The classic extensions of the list, for messages: ".QVD, .QVB, .QVA, .QVC".
QString extensionList();

// Reads the bytes of an exercise file of the kind (any content).
AnyExercise parseExerciseBytes(ExerciseKind kind, const QByteArray &bytes);
// False when the bytes are clearly not the text of the kind's files (8-bit
// text, or UTF-16 text for the types whose files are UTF-16).
bool looksLikeExerciseText(ExerciseKind kind, const QByteArray &bytes);
// Reads an exercise file of the type its extension names. A file that clearly
// holds no text (see looksLikeExerciseText) is refused.
bool readExerciseFile(const QString &path, AnyExercise *exercise, QString *error);
// The bytes of the exercise's classic file; for a type without one, of its
// Quorvane file.
QByteArray exerciseFileBytes(const AnyExercise &exercise);
// The classic page; empty for a type without one (see hasClassicPage).
QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings);
// Whether the exercise's type has a classic page.
bool hasClassicPage(const AnyExercise &exercise);
// What of the record its type's classic file cannot hold besides the common
// part, one French line each; none for a type without a classic file (see
// hasClassicFile).
QStringList recordClassicMisfits(const AnyExercise &exercise);

// The two styles of student page: the classic page of "Conversion HTML", and
// the "moderne" one (HTML5 in UTF-8, for phones, the keyboard and screen
// readers).
enum class PageStyle { Classic, Modern };
// The page file of that style.
QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings, PageStyle style,
                         const ModernPageOptions &options = {});
// What in the exercise would trip a student, one line each, and each text
// that would run a script in the classic page (classicPageScriptWarnings).
QStringList checkExercise(const AnyExercise &exercise);

// A text of the exercise that the classic page would run as a script in every
// student's browser (the classic page shows the teacher's text as markup): where
// it is, as the editor names it ("Ligne 3, réponse"), and what it holds
// ("<script>", "onerror=", "javascript:", …; see text::scriptsInMarkup).
struct ScriptInText {
    QString place;
    QStringList found;
    bool operator==(const ScriptInText &) const = default;
};
QList<ScriptInText> scriptsInClassicPage(const AnyExercise &exercise);
// The same as one French line per text, to be said before the classic page is
// written: "Ligne 3, réponse : du script (« onerror= ») s'exécuterait …".
QStringList classicPageScriptWarnings(const AnyExercise &exercise);
// "« <script> », « onerror= »"
QString quotedScriptKinds(const QStringList &found);

QJsonObject exerciseToJson(const AnyExercise &exercise);
// Reads a JSON record ({"type": "puzzle" | "choice" | "market" | "path", ...}).
bool exerciseFromJson(const QByteArray &json, AnyExercise *exercise, QString *error);

template <typename Record>
bool readRecordFile(const QString &path, Record *record, QString *error)
{
    QByteArray bytes;
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    *record = std::get<Record>(parseExerciseBytes(kindOf<Record>(), bytes));
    return true;
}
template <typename Record>
bool writeRecordFile(const QString &path, const Record &record, QString *error)
{
    return text::writeFileBytes(path, exerciseFileBytes(AnyExercise(record)), error);
}

} // namespace qv
