/*
 * Maps each ExerciseKind, a place in the AnyExercise variant, to its type's description and
 * readers, and routes reading, writing, checking and page building to the type that std::visit
 * finds. A table built once from the variant's alternatives holds, for each kind, its info, a
 * reader of file bytes and a reader of JSON records; the public functions index that table by
 * kind. A type without a classic file falls back on the Quorvane file, both when read (parseAs)
 * and when written (exerciseFileBytes). Errors go in French to the optional error pointer, and the
 * exercise is assigned only when reading succeeds.
 */
#include "core/types/exercise_types.h"

#include "core/types/quorvane_file.h"

#include "core/text/encoding.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/script_markup.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <utility>

namespace qv {

namespace {

// What is done with a kind before its record exists.
struct KindEntry {
    // A copy of the type's description, taken when the table is built.
    ExerciseTypeInfo info;
    // Turns a file's bytes into the kind's record; it gives no error.
    AnyExercise (*parseFile)(const QByteArray &bytes);
    // Reads a JSON record of the earlier format; it returns false and fills error on failure.
    bool (*fromJson)(const QJsonObject &json, AnyExercise *exercise, QString *error);
};

template <typename Record>
AnyExercise parseAs(const QByteArray &bytes)
{
    // When the type has a classic file, its own parser reads the bytes.
    if (const auto &file = exerciseType(std::type_identity<Record>()).classicFile)
        return file->parse(bytes);
    // A type without a classic file is kept in the Quorvane file (see
    // exerciseFileBytes): its bytes are read as one; anything else is the
    // empty exercise, as a classic reader gives for any content.
    AnyExercise read;
    // The result is kept only when the Quorvane file holds this very record type. Broken JSON, or
    // a file of another type, gives a default Record, and the reason is dropped because the error
    // pointer is nullptr.
    if (parseQuorvaneFile(bytes, &read, nullptr) && std::holds_alternative<Record>(read))
        return read;
    return AnyExercise(Record());
}

template <typename Record>
bool fromJsonAs(const QJsonObject &json, AnyExercise *exercise, QString *error)
{
    // The record is built locally, so on failure *exercise keeps its earlier value.
    Record record;
    if (!exerciseType(std::type_identity<Record>()).fromJson(json, &record, error))
        return false;
    *exercise = std::move(record);
    return true;
}

template <std::size_t... Place>
std::array<KindEntry, ExerciseTypeCount> makeEntries(std::index_sequence<Place...>)
{
    // The pack expansion gives one KindEntry per variant alternative, in the variant's order.
    // Entry n therefore describes alternative n, which is ExerciseKind(n).
    return {KindEntry{exerciseType(std::type_identity<std::variant_alternative_t<Place, AnyExercise>>()).info(),
                      &parseAs<std::variant_alternative_t<Place, AnyExercise>>,
                      &fromJsonAs<std::variant_alternative_t<Place, AnyExercise>>}...};
}

const KindEntry &entry(ExerciseKind kind)
{
    // The table is a function-local static, built on the first call only. The kind indexes it
    // directly, so it must be below ExerciseTypeCount.
    static const std::array<KindEntry, ExerciseTypeCount> entries = makeEntries(std::make_index_sequence<ExerciseTypeCount>());
    return entries[std::size_t(kind)];
}

} // namespace

const ExerciseTypeInfo &typeInfo(ExerciseKind kind)
{
    return entry(kind).info;
}

bool hasClassicFile(ExerciseKind kind)
{
    return typeInfo(kind).classicFile.has_value();
}

bool hasClassicPage(ExerciseKind kind)
{
    return typeInfo(kind).classicPage;
}

std::optional<ExerciseKind> kindFromFileName(const QString &path)
{
    // QFileInfo::suffix is the text after the last dot, so the dot is put back to compare with
    // extensions such as ".QVD". For example, "a.qvd" gives ".qvd", which matches ".QVD"
    // case-insensitively.
    const QString suffix = QStringLiteral(".") + QFileInfo(path).suffix();
    // The first kind in the list's order whose extension matches wins.
    for (ExerciseKind kind : exerciseKinds()) {
        if (hasClassicFile(kind) && suffix.compare(extensionOf(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

QString extensionOf(ExerciseKind kind)
{
    const auto &file = typeInfo(kind).classicFile;
    // A kind without a classic file gives an empty string, so callers filter kinds with
    // hasClassicFile before using it.
    return file ? file->extension.toString() : QString();
}

QString extensionList()
{
    QStringList extensions;
    for (ExerciseKind kind : exerciseKinds()) {
        if (hasClassicFile(kind))
            extensions.append(extensionOf(kind));
    }
    return extensions.join(QStringLiteral(", "));
}

AnyExercise parseExerciseBytes(ExerciseKind kind, const QByteArray &bytes)
{
    // The bytes go straight to the kind's reader from the table, with no test of their content
    // here (see looksLikeExerciseText).
    return entry(kind).parseFile(bytes);
}

bool looksLikeExerciseText(ExerciseKind kind, const QByteArray &bytes)
{
    // A type without a classic file reads the Quorvane file, UTF-8 text.
    const auto &file = typeInfo(kind).classicFile;
    // && binds tighter than ?:, so the UTF-16 test applies only to a classic file marked utf16.
    // Every other case, including a kind without a classic file, takes the eight-bit test.
    return file && file->utf16 ? text::looksLikeUtf16Text(bytes) : text::looksLikeEightBitText(bytes);
}

bool readExerciseFile(const QString &path, AnyExercise *exercise, QString *error)
{
    // A Quorvane file is tested first and read as JSON, so its type comes from its own content,
    // not from its name.
    if (isQuorvaneFileName(path)) {
        QByteArray bytes;
        return text::readFileBytes(path, &bytes, error) && parseQuorvaneFile(bytes, exercise, error);
    }
    // Otherwise the classic extension names the kind. An unknown extension gives an error that
    // lists both the classic extensions and the Quorvane one.
    const auto kind = kindFromFileName(path);
    if (!kind) {
        if (error)
            *error = QStringLiteral("type de fichier inconnu (extensions reconnues\u00a0: %1, %2)")
                         .arg(extensionList(), QuorvaneFileExtension);
        return false;
    }
    QByteArray bytes;
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    // The readers take any content, but a picture or a document renamed with an
    // exercise's extension would give a page of noise: it is refused, as the
    // editors' open question defaults to not opening it.
    if (!looksLikeExerciseText(*kind, bytes)) {
        if (error)
            *error = QStringLiteral("le fichier ne ressemble pas à un exercice\u00a0: il contient des données qui ne sont pas du texte");
        return false;
    }
    *exercise = parseExerciseBytes(*kind, bytes);
    return true;
}

QByteArray exerciseFileBytes(const AnyExercise &exercise)
{
    // A type without a classic file is kept in the Quorvane file.
    return std::visit(
        [&](const auto &e) {
            // typeOf resolves at compile time for each alternative, and both branches yield a
            // QByteArray.
            const auto &file = typeOf(e).classicFile;
            // quorvaneFileBytes takes the whole variant, not the record e alone.
            return file ? file->write(e) : quorvaneFileBytes(exercise);
        },
        exercise);
}

bool hasClassicPage(const AnyExercise &exercise)
{
    return hasClassicPage(kindOf(exercise));
}

QStringList recordClassicMisfits(const AnyExercise &exercise)
{
    return std::visit(
        [](const auto &e) {
            const auto &file = typeOf(e).classicFile;
            // A type without a classic file has no misfits of its own; classicFileMisfits reports
            // the whole exercise for it instead.
            return file ? file->misfits(e) : QStringList();
        },
        exercise);
}

QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings)
{
    return std::visit(
        [&](const auto &e) {
            const auto &page = typeOf(e).classicPage;
            // A type without a classic page gives empty bytes.
            return page ? page->build(e, settings) : QByteArray();
        },
        exercise);
}

QByteArray pageFileBytes(const AnyExercise &exercise, const DeploymentSettings &settings, PageStyle style,
                         const ModernPageOptions &options)
{
    // Classic delegates to the two-argument overload. The modern page is built by every type's
    // buildModernPage.
    if (style == PageStyle::Classic)
        return pageFileBytes(exercise, settings);
    return std::visit([&](const auto &e) { return typeOf(e).buildModernPage(e, settings, options); }, exercise);
}

QStringList checkExercise(const AnyExercise &exercise)
{
    // The type's own checks come first, then the script warnings, which are empty for a type
    // without a classic page.
    return std::visit([](const auto &e) { return typeOf(e).check(e); }, exercise) + classicPageScriptWarnings(exercise);
}

QList<ScriptInText> scriptsInClassicPage(const AnyExercise &exercise)
{
    if (!hasClassicPage(exercise))
        return {};
    return std::visit(
        [](const auto &e) {
            const auto &type = typeOf(e);
            // texts(e) and textPlace(e, n) share the index n, so the n-th place names where the
            // n-th text sits in the editor.
            const QStringList texts = type.texts(e);
            QList<ScriptInText> scripts;
            for (qsizetype n = 0; n < texts.size(); ++n) {
                // Only a text in which scriptsInMarkup finds something gives an entry.
                if (QStringList found = text::scriptsInMarkup(texts.at(n)); !found.isEmpty())
                    scripts.append({type.textPlace(e, n), std::move(found)});
            }
            return scripts;
        },
        exercise);
}

QString quotedScriptKinds(const QStringList &found)
{
    QStringList quoted;
    for (const QString &kind : found)
        quoted.append(QStringLiteral("«\u00a0%1\u00a0»").arg(kind));
    return quoted.join(QStringLiteral(", "));
}

QStringList classicPageScriptWarnings(const AnyExercise &exercise)
{
    QStringList lines;
    for (const ScriptInText &script : scriptsInClassicPage(exercise))
        lines.append(QStringLiteral("%1\u00a0: du script (%2) s'exécuterait chez chaque élève dans la page classique\u00a0; "
                                    "la page moderne («\u00a0Conversion HTML moderne\u00a0») l'affiche sans l'exécuter.")
                         .arg(script.place, quotedScriptKinds(script.found)));
    return lines;
}

QJsonObject exerciseToJson(const AnyExercise &exercise)
{
    return std::visit([](const auto &e) { return typeOf(e).toJson(e); }, exercise);
}

namespace {

// Qt's reasons for a JSON text it cannot read, in French.
QString jsonErrorInFrench(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::NoError:
        break;
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("objet non terminé");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("«\u00a0:\u00a0» manquant après un nom");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("tableau non terminé");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("«\u00a0,\u00a0» manquante entre deux valeurs");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valeur non valide");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("le texte s'arrête dans un nombre");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("nombre non valide");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("séquence d'échappement non valide");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("texte qui n'est pas de l'UTF-8 valide");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("chaîne non terminée");
    case QJsonParseError::MissingObject:
        return QStringLiteral("un objet était attendu");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("imbrication trop profonde");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("document trop grand");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("texte en trop après la fin");
    }
    // Reached for NoError, through its break, and for any code not listed above; it gives the
    // code's number.
    return QStringLiteral("erreur n° %1").arg(int(error));
}

} // namespace

bool exerciseFromJson(const QByteArray &json, AnyExercise *exercise, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = text::jsonDocumentFromUtf8(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("JSON invalide à la position %1\u00a0: %2").arg(parseError.offset).arg(jsonErrorInFrench(parseError.error));
        return false;
    }
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("le JSON doit être un objet");
        return false;
    }
    const QJsonObject object = document.object();
    // A Quorvane exercise file, or a record of the earlier JSON.
    if (isQuorvaneJson(object))
        return parseQuorvaneFile(json, exercise, error);
    const QString type = object.value(QLatin1String("type")).toString();
    // The "type" string is compared with each kind's jsonName in the list's order.
    for (ExerciseKind kind : exerciseKinds()) {
        if (type == typeInfo(kind).jsonName)
            return entry(kind).fromJson(object, exercise, error);
    }
    if (error) {
        // « type » doit valoir "puzzle", "choice", "market" ou "path"
        QString names;
        // A separator goes before every name but the first, and " ou " before the last. Three
        // names give "a", "b" ou "c".
        for (std::size_t place = 0; place < ExerciseTypeCount; ++place) {
            if (place > 0)
                names += place + 1 == ExerciseTypeCount ? QStringLiteral(" ou ") : QStringLiteral(", ");
            names += u'"' + typeInfo(ExerciseKind(place)).jsonName.toString() + u'"';
        }
        *error = QStringLiteral("«\u00a0type\u00a0» doit valoir ") + names;
    }
    return false;
}

} // namespace qv
