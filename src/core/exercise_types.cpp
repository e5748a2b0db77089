/*
 * Carries the program's operations across the four exercise kinds held in AnyExercise: matching
 * file extensions, kinds and display names, reading and writing classic files, building classic or
 * modern pages, checking records and converting them to and from JSON. Operations on a record go
 * through std::visit with an Overloaded set holding one lambda per alternative, so every
 * alternative of the variant must have its lambda. Operations that start from a file name or a
 * JSON "type" string first settle the kind, then call that kind's reader. readExerciseFile depends
 * on kindFromFileName, and the styled pageFileBytes hands the classic style to the unstyled one.
 */
#include "core/exercise_types.h"

#include "core/choice/choice_modern_page.h"
#include "core/choice/choice_page.h"
#include "core/puzzle/puzzle_modern_page.h"
#include "core/puzzle/puzzle_page.h"
#include "core/text/encoding.h"
#include "core/text/file_io.h"
#include "core/market/market_modern_page.h"
#include "core/market/market_page.h"
#include "core/path/path_modern_page.h"
#include "core/path/path_page.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace qv {

namespace {
// Overloaded inherits every lambda's operator(), so overload resolution picks the lambda whose
// parameter matches the variant's held type; the deduction guide below lets Overloaded{...} take
// its Ts from the lambdas given.
template<class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template<class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

std::optional<ExerciseKind> kindFromFileName(const QString &path)
{
    // QFileInfo::suffix gives what follows the last dot, so "t.b.qvd" gives "QVD" once
    // upper-cased; a name with no dot gives "" and reaches nullopt.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == u"QVD")
        return ExerciseKind::Puzzle;
    if (suffix == u"QVB")
        return ExerciseKind::Choice;
    if (suffix == u"QVA")
        return ExerciseKind::Market;
    if (suffix == u"QVC")
        return ExerciseKind::Path;
    return std::nullopt;
}

QString extensionOf(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Puzzle: return QStringLiteral(".QVD");
    case ExerciseKind::Choice: return QStringLiteral(".QVB");
    case ExerciseKind::Market: return QStringLiteral(".QVA");
    case ExerciseKind::Path: return QStringLiteral(".QVC");
    }
    // Each case returns, so this is reached only for a value outside the four enumerators, and it
    // gives an empty string.
    return {};
}

QString displayNameOf(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Puzzle: return QStringLiteral("Le Puzzle");
    case ExerciseKind::Choice: return QStringLiteral("Choix multiple");
    case ExerciseKind::Market: return QStringLiteral("Emporium, le marché des mots");
    case ExerciseKind::Path: return QStringLiteral("Mots sur sentier");
    }
    return {};
}

ExerciseKind kindOf(const AnyExercise &exercise)
{
    return std::visit(Overloaded{
        [](const PuzzleExercise &) { return ExerciseKind::Puzzle; },
        [](const ChoiceExercise &) { return ExerciseKind::Choice; },
        [](const MarketExercise &) { return ExerciseKind::Market; },
        [](const PathExercise &) { return ExerciseKind::Path; },
    }, exercise);
}

bool readExerciseFile(const QString &path, AnyExercise *exercise, QString *error)
{
    // The kind comes from the extension alone, before any reading, so an unknown extension is
    // refused without opening the file.
    const auto kind = kindFromFileName(path);
    if (!kind) {
        if (error)
            *error = QStringLiteral("type de fichier inconnu (extensions reconnues : .QVD, .QVB, .QVA, .QVC)");
        return false;
    }
    QByteArray bytes;
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    // The readers take any content, but a picture or a document renamed with an
    // exercise's extension would give a page of noise: it is refused, as the
    // editors' open question defaults to not opening it.
    const bool isText = *kind == ExerciseKind::Puzzle ? text::looksLikeUtf16Text(bytes) : text::looksLikeEightBitText(bytes);
    if (!isText) {
        if (error)
            *error = QStringLiteral("le fichier ne ressemble pas à un exercice : il contient des données qui ne sont pas du texte");
        return false;
    }
    // *exercise is written only after both checks pass, so after a false return it holds what it
    // held before.
    switch (*kind) {
    case ExerciseKind::Puzzle: *exercise = parsePuzzleFile(bytes); break;
    case ExerciseKind::Choice: *exercise = parseChoiceFile(bytes); break;
    case ExerciseKind::Market: *exercise = parseMarketFile(bytes); break;
    case ExerciseKind::Path: *exercise = parsePathFile(bytes); break;
    }
    return true;
}

QByteArray exerciseFileBytes(const AnyExercise &exercise)
{
    return std::visit(Overloaded{
        [](const PuzzleExercise &e) { return serializePuzzleFile(e); },
        [](const ChoiceExercise &e) { return serializeChoiceFile(e); },
        [](const MarketExercise &e) { return serializeMarketFile(e); },
        [](const PathExercise &e) { return serializePathFile(e); },
    }, exercise);
}

QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings)
{
    // The Puzzle page is built as a page object and then turned into bytes, while the other kinds
    // each have one call that gives the bytes.
    return std::visit(Overloaded{
        [&](const PuzzleExercise &e) { return puzzlePageFile(BuildPuzzlePage(e, settings)); },
        [&](const ChoiceExercise &e) { return choicePageBytes(e, settings); },
        [&](const MarketExercise &e) { return marketPageBytes(e, settings); },
        [&](const PathExercise &e) { return pathPageBytes(e, settings); },
    }, exercise);
}

QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings, PageStyle style,
                         const ModernPageOptions &options)
{
    // The classic style takes no options, so `options` is used only for the modern page.
    if (style == PageStyle::Classic)
        return pageFileBytes(exercise, settings);
    return std::visit(Overloaded{
        [&](const PuzzleExercise &e) { return buildModernPuzzlePage(e, settings, options); },
        [&](const ChoiceExercise &e) { return buildModernChoicePage(e, settings, options); },
        [&](const MarketExercise &e) { return buildModernMarketPage(e, settings, options); },
        [&](const PathExercise &e) { return buildModernPathPage(e, settings, options); },
    }, exercise);
}

QStringList checkExercise(const AnyExercise &exercise)
{
    return std::visit(Overloaded{
        [](const PuzzleExercise &e) { return checkPuzzleExercise(e); },
        [](const ChoiceExercise &e) { return checkChoiceExercise(e); },
        [](const MarketExercise &e) { return checkMarketExercise(e); },
        [](const PathExercise &e) { return checkPathExercise(e); },
    }, exercise);
}

QJsonObject exerciseToJson(const AnyExercise &exercise)
{
    return std::visit(Overloaded{
        [](const PuzzleExercise &e) { return puzzleToJson(e); },
        [](const ChoiceExercise &e) { return choiceToJson(e); },
        [](const MarketExercise &e) { return marketToJson(e); },
        [](const PathExercise &e) { return pathToJson(e); },
    }, exercise);
}

bool exerciseFromJson(const QByteArray &json, AnyExercise *exercise, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The message gives the byte offset that Qt reports for the parse error, followed by its
    // description.
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("JSON invalide à la position %1 : %2").arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("le JSON doit être un objet");
        return false;
    }
    const QJsonObject object = document.object();
    // A missing or non-string "type" becomes "" through toString, matches no branch and ends in
    // the type message.
    const QString type = object.value(QLatin1String("type")).toString();
    bool ok = false;
    if (type == u"puzzle") {
        // Each branch reads into a fresh record and moves it into *exercise only on success, so a
        // failed read leaves *exercise unchanged; the error text comes from the kind's own reader.
        PuzzleExercise e;
        ok = puzzleFromJson(object, &e, error);
        if (ok)
            *exercise = std::move(e);
    } else if (type == u"choice") {
        ChoiceExercise e;
        ok = choiceFromJson(object, &e, error);
        if (ok)
            *exercise = std::move(e);
    } else if (type == u"market") {
        MarketExercise e;
        ok = marketFromJson(object, &e, error);
        if (ok)
            *exercise = std::move(e);
    } else if (type == u"path") {
        PathExercise e;
        ok = pathFromJson(object, &e, error);
        if (ok)
            *exercise = std::move(e);
    } else if (error) {
        *error = QStringLiteral("« type » doit valoir \"puzzle\", \"choice\", \"market\" ou \"path\"");
    }
    // For an unknown type ok stays false, and the message is written only when `error` is given.
    return ok;
}

} // namespace qv
