/*
 * Writes and reads the Quorvane exercise file, a JSON object with a format tag, a version, the
 * type's jsonName, the common title, instructions and page options, and then the type's own
 * members. Writing puts those common members first, appends the type's toNative members and then
 * any unknown keys kept from an earlier read, and membersText fixes the order of nested members.
 * Reading checks the format, the version and the type in turn; readAs then lets the type read its
 * members before the common ones. Every key that is neither common nor the type's is kept in
 * unknownKeys, so it is written back unchanged.
 */
#include "core/types/quorvane_file.h"

#include "core/native_fields.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace qv {

namespace {

// commonKeys lists these names; any other key that the type does not know goes to unknownKeys.
const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString TypeKey = QStringLiteral("type");
const QString TitleKey = QStringLiteral("title");
const QString InstructionsKey = QStringLiteral("instructions");
const QString OptionsKey = QStringLiteral("options");

QJsonObject optionsToJson(const PageOptions &options)
{
    // Only options that differ from a default PageOptions are written, so a file with default
    // options has no "options" member at all.
    const PageOptions defaults;
    QJsonObject object;
    if (options.shuffle != defaults.shuffle)
        object.insert(QStringLiteral("shuffle"), options.shuffle);
    if (options.retry != defaults.retry)
        object.insert(QStringLiteral("retry"), options.retry);
    if (options.solution != defaults.solution)
        object.insert(QStringLiteral("solution"), options.solution);
    if (options.comparison != defaults.comparison)
        object.insert(QStringLiteral("comparison"), text::comparisonName(options.comparison));
    if (options.passMark != defaults.passMark)
        object.insert(QStringLiteral("passMark"), options.passMark);
    // The chronometer is written whenever it is set, true or false; when unset it is left out.
    if (options.chronometer)
        object.insert(QStringLiteral("chronometer"), *options.chronometer);
    if (options.letterHints != defaults.letterHints)
        object.insert(QStringLiteral("letterHints"), options.letterHints);
    return object;
}

bool readFlag(const QJsonObject &object, const QString &key, bool *out, QString *error)
{
    const QJsonValue value = object.value(key);
    // An absent key leaves *out unchanged, so the default stays.
    if (value.isUndefined())
        return true;
    if (!value.isBool()) {
        if (error)
            *error = QStringLiteral("options\u00a0: «\u00a0%1\u00a0» doit valoir true ou false").arg(key);
        return false;
    }
    *out = value.toBool();
    return true;
}

bool optionsFromJson(const QJsonValue &value, PageOptions *options, QString *error)
{
    PageOptions result;
    // An absent "options" member gives the default options.
    if (value.isUndefined()) {
        *options = result;
        return true;
    }
    if (!value.isObject()) {
        if (error)
            *error = QStringLiteral("«\u00a0options\u00a0» doit être un objet");
        return false;
    }
    const QJsonObject object = value.toObject();
    static const QStringList keys{QStringLiteral("shuffle"), QStringLiteral("retry"), QStringLiteral("solution"),
                                  QStringLiteral("comparison"), QStringLiteral("passMark"), QStringLiteral("chronometer"),
                                  QStringLiteral("letterHints")};
    // The checks run in order: unexpected keys are refused first, then each flag, then passMark,
    // read as an integer between 0 and 100. Short-circuiting stops at the first failure, so the
    // error names that member.
    if (!native::onlyKnownKeys(object, keys, QStringLiteral("options"), error)
        || !readFlag(object, keys[0], &result.shuffle, error) || !readFlag(object, keys[1], &result.retry, error)
        || !readFlag(object, keys[2], &result.solution, error) || !readFlag(object, keys[6], &result.letterHints, error)
        || !native::readInteger(object, keys[4], QStringLiteral("options"), 0, 100, result.passMark, &result.passMark,
                                error))
        return false;
    if (object.contains(keys[3])) {
        const QString name = object.value(keys[3]).toString();
        bool known = false;
        // The name must equal one of the three comparison names; any other value is refused.
        for (text::Comparison mode :
             {text::Comparison::Exact, text::Comparison::IgnoringCapitals, text::Comparison::IgnoringAccents}) {
            if (name == text::comparisonName(mode)) {
                result.comparison = mode;
                known = true;
            }
        }
        if (!known) {
            if (error)
                *error = QStringLiteral("options\u00a0: «\u00a0comparison\u00a0» doit valoir \"exact\", \"ignoring-capitals\" ou "
                                        "\"ignoring-accents\"");
            return false;
        }
    }
    if (object.contains(keys[5])) {
        // The chronometer is read into a local so that an absent key leaves result.chronometer
        // unset, while a present one sets it to true or false.
        bool shown = false;
        if (!readFlag(object, keys[5], &shown, error))
            return false;
        result.chronometer = shown;
    }
    *options = result;
    return true;
}

const QStringList &commonKeys()
{
    static const QStringList keys{FormatKey, VersionKey, TypeKey, TitleKey, InstructionsKey, OptionsKey};
    return keys;
}

template <typename Record>
bool readAs(const QJsonObject &object, AnyExercise *exercise, QString *error)
{
    const auto &type = exerciseType(std::type_identity<Record>());
    Record record;
    // The type reads its own members first, into a local record, before the common members are
    // read.
    if (!type.fromNative(object, &record, error))
        return false;
    ExerciseCommon &common = record.common;
    if (!native::readText(object, TitleKey, QString(), &common.title, error)
        || !native::readText(object, InstructionsKey, QString(), &common.instructions, error)
        || !optionsFromJson(object.value(OptionsKey), &common.options, error))
        return false;
    // Any key outside the common ones and the type's nativeKeys is kept with its value. A file
    // with members from a later version therefore keeps them when written back.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!commonKeys().contains(it.key()) && !type.nativeKeys->contains(QStringView(it.key())))
            common.unknownKeys.insert(it.key(), it.value());
    }
    *exercise = std::move(record);
    return true;
}

} // namespace

const ExerciseCommon &commonOf(const AnyExercise &exercise)
{
    // Each record type has a common member, and the visit returns a reference to that of the held
    // alternative.
    return std::visit([](const auto &e) -> const ExerciseCommon & { return e.common; }, exercise);
}

ExerciseCommon &commonOf(AnyExercise &exercise)
{
    return std::visit([](auto &e) -> ExerciseCommon & { return e.common; }, exercise);
}

bool isQuorvaneFileName(const QString &path)
{
    // The whole path string is tested for the extension, in any case.
    return path.endsWith(QuorvaneFileExtension, Qt::CaseInsensitive);
}

bool isQuorvaneJson(const QJsonObject &object)
{
    // Only the presence of "format" is checked here; parseQuorvaneFile checks its value.
    return object.contains(FormatKey);
}

QByteArray quorvaneFileBytes(const AnyExercise &exercise)
{
    const ExerciseCommon &common = commonOf(exercise);
    // Format, version and type lead the object. Members is an ordered list of pairs.
    native::Members members{{FormatKey, QuorvaneFileFormat.toString()},
                            {VersionKey, QuorvaneFileVersion},
                            {TypeKey, typeInfo(kindOf(exercise)).jsonName.toString()}};
    native::addText(&members, TitleKey, common.title);
    native::addText(&members, InstructionsKey, common.instructions);
    if (const QJsonObject options = optionsToJson(common.options); !options.isEmpty())
        members.append({OptionsKey, options});
    members += std::visit([](const auto &e) { return typeOf(e).toNative(e); }, exercise);
    for (auto it = common.unknownKeys.begin(); it != common.unknownKeys.end(); ++it) {
        // An unknown key that the type already writes is skipped, so each key appears once.
        const bool taken = std::any_of(members.begin(), members.end(), [&](const auto &m) { return m.first == it.key(); });
        if (!taken)
            members.append({it.key(), it.value()});
    }
    // Inside the items and the options, members in a fixed order too.
    QStringList order{QStringLiteral("shuffle"), QStringLiteral("retry"), QStringLiteral("solution"),
                      QStringLiteral("comparison"), QStringLiteral("passMark"), QStringLiteral("chronometer"),
                                  QStringLiteral("letterHints")};
    // Kept in a variable: a range-for over a member of a temporary would read
    // the temporary after its end.
    const QList<QStringView> itemKeys = *std::visit([](const auto &e) { return typeOf(e).nativeItemKeys; }, exercise);
    // The item keys are appended after the options' keys in the order that membersText follows.
    for (QStringView key : itemKeys)
        order.append(key.toString());
    // The text ends with a newline.
    return native::membersText(members, order) + '\n';
}

bool writeQuorvaneFile(const QString &path, const AnyExercise &exercise, QString *error)
{
    return text::writeFileBytes(path, quorvaneFileBytes(exercise), error);
}

bool parseQuorvaneFile(const QByteArray &bytes, AnyExercise *exercise, QString *error)
{
    // A three-byte UTF-8 byte order mark is stripped before parsing.
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError parseError;
    const QJsonDocument document = text::jsonDocumentFromUtf8(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = text::jsonErrorReason(parseError);
        return false;
    }
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("ce n'est pas un exercice Quorvane (un objet JSON est attendu)");
        return false;
    }
    const QJsonObject object = document.object();
    if (object.value(FormatKey).toString() != QuorvaneFileFormat) {
        if (error)
            *error = QStringLiteral("ce n'est pas un exercice Quorvane («\u00a0format\u00a0» doit valoir \"%1\")")
                         .arg(QuorvaneFileFormat);
        return false;
    }
    const QJsonValue version = object.value(VersionKey);
    // A missing or non-number version gives NaN. The test then requires a JSON number that is
    // whole and at least 1, so 2.5 and 0 are both refused.
    const double v = version.toDouble(std::nan(""));
    if (!version.isDouble() || v != std::floor(v) || v < 1) {
        if (error)
            *error = QStringLiteral("«\u00a0version\u00a0» doit être un nombre entier à partir de 1");
        return false;
    }
    // A newer version is refused. 'g' with 15 digits prints a whole number such as 3 as "3".
    if (v > QuorvaneFileVersion) {
        if (error)
            *error = QStringLiteral("fichier de la version %1 du format, plus récente que celle que lit ce programme "
                                    "(%2)\u00a0: mettez Quorvane à jour")
                         .arg(QString::number(v, 'g', 15))
                         .arg(QuorvaneFileVersion);
        return false;
    }
    const QJsonValue type = object.value(TypeKey);
    for (ExerciseKind kind : exerciseKinds()) {
        if (type.isString() && type.toString() == typeInfo(kind).jsonName) {
            bool read = false;
            // The generic lambda, called at once, expands over every place of the variant. The ||
            // fold stops at the place equal to kind, runs readAs for that alternative and stores
            // its result in read; the comma makes that term true so the fold stops there. This
            // turns a runtime kind into a compile-time record type.
            [&]<std::size_t... Place>(std::index_sequence<Place...>) {
                (void)((std::size_t(kind) == Place
                        && (read = readAs<std::variant_alternative_t<Place, AnyExercise>>(object, exercise, error), true))
                       || ...);
            }(std::make_index_sequence<ExerciseTypeCount>());
            return read;
        }
    }
    if (error) {
        QStringList names;
        for (ExerciseKind kind : exerciseKinds())
            names.append(u'"' + typeInfo(kind).jsonName.toString() + u'"');
        *error = QStringLiteral("type d'exercice inconnu\u00a0: «\u00a0type\u00a0» doit valoir %1").arg(names.join(QStringLiteral(", ")));
    }
    return false;
}

QStringList classicFileMisfits(const AnyExercise &exercise)
{
    const ExerciseCommon &common = commonOf(exercise);
    QStringList lines;
    // The common parts, which no classic file holds, are gathered first.
    if (!common.title.isEmpty())
        lines.append(QStringLiteral("un titre"));
    if (!common.instructions.isEmpty())
        lines.append(QStringLiteral("une consigne"));
    if (!(common.options == PageOptions()))
        lines.append(QStringLiteral("des options de la page"));
    // For a type without a classic file, one line for the whole exercise replaces the lines
    // gathered above.
    if (!hasClassicFile(kindOf(exercise)))
        return {QStringLiteral("tout l'exercice («\u00a0%1\u00a0» n'a pas de fichier classique)").arg(typeInfo(kindOf(exercise)).displayName)};
    lines += recordClassicMisfits(exercise);
    if (!common.unknownKeys.isEmpty()) {
        QStringList keys;
        // Each unknown key is shown through native::shownKey.
        for (const QString &key : common.unknownKeys.keys())
            keys.append(native::shownKey(key));
        lines.append(QStringLiteral("des données d'une version plus récente (%1)").arg(keys.join(QStringLiteral(", "))));
    }
    return lines;
}

QString classicMisfitsLine(const QStringList &misfits)
{
    // The misfits are joined with "; " after a non-breaking space, so "un titre" and "une
    // consigne" give "le fichier classique ne peut pas contenir : un titre ; une consigne".
    return QStringLiteral("le fichier classique ne peut pas contenir\u00a0: %1").arg(misfits.join(QStringLiteral("\u00a0; ")));
}

} // namespace qv
