/*
 * Reads, writes and checks lesson files: a JSON object with a format tag, a whole version number,
 * a title, an introduction and a list of exercise paths. lessonFileBytes writes the known members
 * in a fixed order and then the unknown ones that parseLessonFile kept, so reading and writing
 * back loses nothing. parseLessonFile checks each member in turn and fills the caller's Lesson
 * only once every check has passed. Paths are judged twice: lessonPathFault by their text alone
 * (absolute, or holding ".."), lessonLinkFault by the real file once links are resolved;
 * lessonEntryFor applies both.
 */
#include "core/lesson/lesson_file.h"

#include "core/native_fields.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

const QString FormatKey = u"format"_s;
const QString VersionKey = u"version"_s;
const QString TitleKey = u"title"_s;
const QString IntroductionKey = u"introduction"_s;
const QString ExercisesKey = u"exercises"_s;

// The members this code reads and writes itself; any other top-level member goes through
// Lesson::unknownKeys.
const QStringList &knownKeys()
{
    static const QStringList keys{FormatKey, VersionKey, TitleKey, IntroductionKey, ExercisesKey};
    return keys;
}

QByteArray withoutMark(const QByteArray &bytes)
{
    // Drops a leading UTF-8 byte-order mark, so bytes that start with one parse the same as bytes
    // without it.
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

// Sets `error` only when it is given, and always returns false, so that each check ends in one
// `return refuse(...)`.
bool refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool isLessonFileName(const QString &path)
{
    return path.endsWith(LessonFileExtension, Qt::CaseInsensitive);
}

bool looksLikeLessonFile(const QByteArray &bytes)
{
    // A quick look first: a file of another kind (a picture, a page) is not parsed.
    const QByteArray json = withoutMark(bytes);
    // A substring test before any parsing: bytes that do not even hold the format's name are
    // turned down without building a JSON document.
    if (!json.contains("quorvane-lesson"))
        return false;
    const QJsonDocument document = text::jsonDocumentFromUtf8(json);
    // Only "format" is looked at here; the version and the other members are left to
    // parseLessonFile.
    return document.isObject() && document.object().value(FormatKey).toString() == LessonFileFormat;
}

QStringList lessonFilePatterns()
{
    return {u'*' + LessonFileExtension.toString()};
}

OtherFileType lessonFileType()
{
    // The last value is the content pattern: the format member as it appears in the text, e.g.
    // "format": "quorvane-lesson".
    return {u"application/x-quorvane-lesson"_s, u"Quorvane lesson"_s, u"Séance Quorvane"_s, u"application/json"_s,
            lessonFilePatterns(), u"\"%1\": \"%2\""_s.arg(FormatKey, LessonFileFormat)};
}

QString lessonPathFault(const QString &path)
{
    if (path.trimmed().isEmpty())
        return u"chemin vide"_s;
    // Either separator: a lesson made on Windows names its files with "\".
    const QString slashed = QString(path).replace(u'\\', u'/');
    // Drive letters are checked by hand, so that "C:\Docs\a.qv" (slashed to "C:/Docs/a.qv": a
    // letter, then ':') is refused on every system, not only where QDir treats it as absolute.
    const bool drive = slashed.size() >= 2 && slashed[1] == u':' && slashed[0].isLetter();
    // After the slashing, a network path "\\server\share" becomes "//server/share" and is caught
    // by the leading '/'.
    if (slashed.startsWith(u'/') || drive || QDir::isAbsolutePath(path))
        return u"«\u00a0%1\u00a0» est un chemin absolu\u00a0; une séance ne nomme que des fichiers de son dossier "
               "ou de ses sous-dossiers"_s.arg(path);
    // No ".." at all: a path that climbs out and back in names nothing more.
    if (slashed.split(u'/').contains(u".."_s))
        return u"«\u00a0%1\u00a0» sort du dossier de la séance («\u00a0..\u00a0»)\u00a0; une séance ne nomme que des "
               "fichiers de son dossier ou de ses sous-dossiers"_s.arg(path);
    // An empty result means the path may stand in a lesson; "a/./b" and "a//b" pass, since only
    // ".." as a whole segment is refused.
    return QString();
}

QByteArray lessonFileBytes(const Lesson &lesson)
{
    QJsonArray exercises;
    for (const QString &entry : lesson.exercises)
        exercises.append(entry);
    // The order of this list is the order of the file; the version written is always the current
    // one.
    native::Members members{{FormatKey, LessonFileFormat.toString()},
                            {VersionKey, LessonFileVersion},
                            {TitleKey, lesson.title},
                            {IntroductionKey, lesson.introduction},
                            {ExercisesKey, exercises}};
    // Unknown members follow the known ones; the knownKeys filter stops a known key held in
    // unknownKeys from being written twice.
    for (auto it = lesson.unknownKeys.begin(); it != lesson.unknownKeys.end(); ++it) {
        if (!knownKeys().contains(it.key()))
            members.append({it.key(), it.value()});
    }
    return native::membersText(members) + '\n';
}

bool writeLessonFile(const QString &path, const Lesson &lesson, QString *error)
{
    return text::writeFileBytes(path, lessonFileBytes(lesson), error);
}

bool parseLessonFile(const QByteArray &bytes, Lesson *lesson, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = text::jsonDocumentFromUtf8(withoutMark(bytes), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refuse(error, text::jsonErrorReason(parseError));
    if (!document.isObject())
        return refuse(error, u"ce n'est pas une séance Quorvane (un objet JSON est attendu)"_s);
    const QJsonObject object = document.object();
    if (object.value(FormatKey).toString() != LessonFileFormat)
        return refuse(error, u"ce n'est pas une séance Quorvane («\u00a0format\u00a0» doit valoir \"%1\")"_s
                                 .arg(LessonFileFormat));
    const QJsonValue version = object.value(VersionKey);
    // A value that is not a number reads as NaN here, but isDouble turns it down first: "1" (a
    // string) is refused, 1.5 fails the floor test, 0 and -3 fail v < 1, and 1 passes.
    const double v = version.toDouble(std::nan(""));
    if (!version.isDouble() || v != std::floor(v) || v < 1)
        return refuse(error, u"«\u00a0version\u00a0» doit être un nombre entier à partir de 1"_s);
    // A later version is refused whole rather than read in part; with 'g' and 15 digits, 2 prints
    // as "2" and 1e20 as "1e+20".
    if (v > LessonFileVersion)
        return refuse(error, u"séance de la version %1 du format, plus récente que celle que lit ce programme "
                             "(%2)\u00a0: mettez Quorvane à jour"_s
                                 .arg(QString::number(v, 'g', 15))
                                 .arg(LessonFileVersion));
    // Everything is read into this local Lesson, so the caller's lesson stays as it was on any
    // refusal.
    Lesson read;
    // Only the title and the exercises must be present; the introduction is not in this list.
    for (const QString &key : {TitleKey, ExercisesKey}) {
        if (!object.contains(key))
            return refuse(error, u"il manque «\u00a0%1\u00a0»"_s.arg(key));
    }
    QString reason;
    if (!text::jsonString(object, TitleKey, &read.title, &reason)
        || !text::jsonString(object, IntroductionKey, &read.introduction, &reason))
        return refuse(error, reason);
    const QJsonValue exercises = object.value(ExercisesKey);
    if (!exercises.isArray())
        return refuse(error, u"«\u00a0%1\u00a0» doit être un tableau de chemins"_s.arg(ExercisesKey));
    const QJsonArray entries = exercises.toArray();
    // The first bad entry stops the reading; its number is 1-based, so entries[0] is named
    // "exercice 1".
    for (qsizetype n = 0; n < entries.size(); ++n) {
        if (!entries[n].isString())
            return refuse(error, u"exercice %1\u00a0: son chemin doit être une chaîne de caractères"_s.arg(n + 1));
        const QString entry = entries[n].toString();
        if (const QString fault = lessonPathFault(entry); !fault.isEmpty())
            return refuse(error, u"exercice %1\u00a0: %2"_s.arg(n + 1).arg(fault));
        read.exercises.append(entry);
    }
    // Every member other than the five known ones is kept with its value, for lessonFileBytes to
    // write back.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!knownKeys().contains(it.key()))
            read.unknownKeys.insert(it.key(), it.value());
    }
    *lesson = std::move(read);
    return true;
}

bool readLessonFile(const QString &path, Lesson *lesson, QString *error)
{
    QByteArray bytes;
    // The bytes are parsed only if reading succeeded; `error` holds the reason from whichever step
    // failed.
    return text::readFileBytes(path, &bytes, error) && parseLessonFile(bytes, lesson, error);
}

QString lessonExercisePath(const QString &lessonPath, const QString &entry)
{
    // Backslashes become '/' and cleanPath folds the result: lesson "/home/t/l.quorvane-lesson"
    // with entry "sub\a.qv" gives "/home/t/sub/a.qv".
    return QDir::cleanPath(QFileInfo(lessonPath).absolutePath() + u'/' + QString(entry).replace(u'\\', u'/'));
}

QString lessonLinkFault(const QString &lessonPath, const QString &exercisePath)
{
    // canonicalFilePath resolves symbolic links and is empty when the file does not exist.
    const QString real = QFileInfo(exercisePath).canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(lessonPath).absolutePath()).canonicalFilePath();
    // A missing file or folder is not a fault here; reading the file reports it.
    if (real.isEmpty() || folder.isEmpty())
        return QString();
    // The '/' added after the folder stops "/home/t/lesson2/x.qv" from passing for the folder
    // "/home/t/lesson"; a folder that already ends in '/' (the root) is used as it stands.
    if (real.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'))
        return QString();
    return u"c'est un lien vers un fichier hors du dossier de la séance («\u00a0%1\u00a0»)\u00a0; une séance ne nomme que "
           "des fichiers de son dossier ou de ses sous-dossiers"_s.arg(real);
}

QString lessonEntryFor(const QString &lessonPath, const QString &exercisePath, QString *fault)
{
    const QString absolute = QFileInfo(exercisePath).absoluteFilePath();
    // A file above the lesson's folder gives an entry that starts with "..", which lessonPathFault
    // then refuses.
    const QString entry = QDir(QFileInfo(lessonPath).absolutePath()).relativeFilePath(absolute);
    QString reason = lessonPathFault(entry);
    // The link check runs only when the text of the path is accepted, so the reason given is the
    // first of the two faults.
    if (reason.isEmpty())
        reason = lessonLinkFault(lessonPath, absolute);
    if (!reason.isEmpty()) {
        if (fault)
            *fault = reason;
        return QString();
    }
    return entry;
}

} // namespace qv
