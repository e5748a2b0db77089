/*
 * Moves the teacher's details (name, mail, institution, banner line, links) between
 * DeploymentSettings, a TeacherPreferences record and the [deployment] section of an ini file.
 * teacherPreferences blanks each setting still equal to its default, and withTeacherPreferences
 * turns blanks back into defaults. saveTeacherPreferences checks with preferencesProblem, reads
 * the file (or startFrom while the file is absent), rewrites it with writeTeacherPreferences and
 * writes it back. The rewrite keeps every other line, comment, line ending and byte-order mark.
 */
#include "core/teacher_preferences.h"

#include "core/text/file_io.h"
#include "core/text/lines.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// One line of a value: a line break would end the key.
QString oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (c == u'\n' || c == u'\r')
            c = u' ';
    // "a\r\nb" becomes "a  b"; the ends are then trimmed.
    return line.trimmed();
}

// A value written so that the reader gives it back: quoted when it would lose
// its quotes.
QString iniValue(const QString &value)
{
    // `"Lycée"` with its quotes is written as `""Lycée""`; a lone `"` is too short and goes as it
    // is.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return u'"' + value + u'"';
    return value;
}

// The keys of the preferences, with their values.
QList<std::pair<QString, QString>> preferenceKeys(const TeacherPreferences &p)
{
    QList<std::pair<QString, QString>> keys = {
        {u"author1_name"_s, oneLine(p.name)},
        {u"author1_mail"_s, oneLine(p.mail)},
        {u"institution"_s, oneLine(p.school)},
        {u"subtitle"_s, oneLine(p.bannerLine)},
    };
    // Key names count links from 1: links[0] gives link1_label and link1_target.
    for (int k = 0; k < int(p.links.size()); ++k) {
        keys.append({u"link%1_label"_s.arg(k + 1), oneLine(p.links[k].label)});
        keys.append({u"link%1_target"_s.arg(k + 1), oneLine(p.links[k].target)});
    }
    return keys;
}

} // namespace

DeploymentSettings withoutBuiltInTexts(const DeploymentSettings &settings)
{
    static const DeploymentSettings builtIn = defaultDeploymentSettings();
    DeploymentSettings shown = settings;
    // Only an exact match with the default is cleared, so a default typed back in by hand is
    // cleared too; links and authors compare with the default at the same position.
    if (shown.subtitle == builtIn.subtitle)
        shown.subtitle.clear();
    if (shown.institution == builtIn.institution)
        shown.institution.clear();
    for (size_t k = 0; k < shown.links.size(); ++k) {
        if (shown.links[k].label == builtIn.links[k].label)
            shown.links[k].label.clear();
        if (shown.links[k].target == builtIn.links[k].target)
            shown.links[k].target.clear();
    }
    for (size_t k = 0; k < shown.authors.size(); ++k) {
        if (shown.authors[k].name == builtIn.authors[k].name)
            shown.authors[k].name.clear();
        if (shown.authors[k].mail == builtIn.authors[k].mail)
            shown.authors[k].mail.clear();
    }
    if (shown.contactMail == builtIn.contactMail)
        shown.contactMail.clear();
    if (shown.website == builtIn.website)
        shown.website.clear();
    return shown;
}

TeacherPreferences teacherPreferences(const DeploymentSettings &settings)
{
    const DeploymentSettings shown = withoutBuiltInTexts(settings);
    TeacherPreferences p;
    // Only the first author is carried.
    p.name = shown.authors[0].name;
    p.mail = shown.authors[0].mail;
    p.school = shown.institution;
    p.bannerLine = shown.subtitle;
    p.links = shown.links;
    return p;
}

DeploymentSettings withTeacherPreferences(DeploymentSettings settings, const TeacherPreferences &preferences)
{
    // As the file reads back: an empty value is the built-in one.
    const DeploymentSettings builtIn = defaultDeploymentSettings();
    const auto value = [](const QString &given, const QString &otherwise) {
        // A value of only spaces or line breaks trims to empty and takes the default.
        const QString line = oneLine(given);
        return line.isEmpty() ? otherwise : line;
    };
    settings.authors[0].name = value(preferences.name, builtIn.authors[0].name);
    settings.authors[0].mail = value(preferences.mail, builtIn.authors[0].mail);
    settings.institution = value(preferences.school, builtIn.institution);
    settings.subtitle = value(preferences.bannerLine, builtIn.subtitle);
    for (size_t k = 0; k < settings.links.size(); ++k) {
        settings.links[k].label = value(preferences.links[k].label, builtIn.links[k].label);
        settings.links[k].target = value(preferences.links[k].target, builtIn.links[k].target);
    }
    return settings;
}

bool isAcceptedLinkTarget(const QString &target)
{
    const QString text = target.trimmed();
    // Surrounding spaces are trimmed first; a space anywhere inside is refused.
    if (text.isEmpty() || text.contains(u' '))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    if (scheme == u"mailto") {
        const QString address = url.path();
        const qsizetype at = address.indexOf(u'@');
        // Needs text on both sides of the first "@": "a@b" passes, "@b" (at 0) and "a@" (at 1,
        // size minus one 1) fail.
        return at > 0 && at < address.size() - 1;
    }
    return false;
}

QString preferencesProblem(const TeacherPreferences &preferences)
{
    // Returns only the first problem, links in order before the mail; an empty string means none,
    // and a link blank in both parts passes.
    for (int k = 0; k < int(preferences.links.size()); ++k) {
        const SiteLink &link = preferences.links[k];
        const bool label = !isBlank(link.label);
        const bool target = !isBlank(link.target);
        if (label && !target)
            return u"Lien %1\u00a0: l'adresse manque."_s.arg(k + 1);
        if (target && !label)
            return u"Lien %1\u00a0: le texte du lien manque."_s.arg(k + 1);
        if (target && !isAcceptedLinkTarget(link.target))
            return u"Lien %1\u00a0: l'adresse doit commencer par «\u00a0https://\u00a0», «\u00a0http://\u00a0» ou «\u00a0mailto:\u00a0»."_s
                .arg(k + 1);
    }
    // The mail is checked as a mailto: target, so it needs text on both sides of its "@".
    if (!isBlank(preferences.mail) && !isAcceptedLinkTarget(u"mailto:"_s + preferences.mail.trimmed()))
        return u"Le courriel n'est pas une adresse valide."_s;
    return QString();
}

bool writeTeacherPreferences(const QByteArray &ini, const TeacherPreferences &preferences, QByteArray *result,
                             QString *error)
{
    // Refuse what the reader would refuse: the file is not ours to rewrite.
    DeploymentSettings check;
    // On a parse failure *error holds the parser's message and *result is untouched.
    if (!parseDeploymentSettings(ini, &check, error))
        return false;
    QString text = QString::fromUtf8(ini);
    const bool bom = text.startsWith(QChar(0xFEFF));
    if (bom)
        text.remove(0, 1);
    // Any CRLF in the file makes every written line end with CRLF.
    const QString eol = text.contains(u"\r\n"_s) ? u"\r\n"_s : u"\n"_s;
    QStringList lines = text::readLines(text);
    // Drops the empty entry that stands only for the final line break, since eol is appended again
    // after the join.
    if (!lines.isEmpty() && lines.constLast().isEmpty() && (text.endsWith(u'\n') || text.endsWith(u'\r')))
        lines.removeLast();

    const QList<std::pair<QString, QString>> keys = preferenceKeys(preferences);
    const auto keyIndex = [&](const QString &key) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (keys[i].first == key)
                return i;
        return qsizetype(-1);
    };
    QList<bool> written(keys.size(), false);
    QStringList out;
    bool inDeployment = false;
    int deploymentSections = 0;
    qsizetype sectionEnd = -1; // in `out`: after the last line of the first [deployment] that is not blank
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Any header resets inDeployment; new keys go only into the first [deployment], but
            // keys in later ones are still rewritten or dropped.
            inDeployment = line.mid(1, line.size() - 2).trimmed() == u"deployment";
            // sectionEnd starts just after the header line appended below.
            if (inDeployment && ++deploymentSections == 1)
                sectionEnd = out.size() + 1;
            out.append(raw);
            continue;
        }
        if (inDeployment && !line.isEmpty() && !line.startsWith(u';') && !line.startsWith(u'#')) {
            // The key is the text before "="; a line without "=" counts whole as its key.
            const qsizetype n = keyIndex(line.left(line.indexOf(u'=')).trimmed());
            // The first line of a key takes the new value; the others go.
            if (n < 0)
                out.append(raw);
            else if (!written[n] && !keys[n].second.isEmpty())
                out.append(keys[n].first + u" = "_s + iniValue(keys[n].second));
            // A key given an empty value loses every line and is not added back, so the file holds
            // no line for it.
            if (n >= 0)
                written[n] = true;
        } else {
            out.append(raw);
        }
        // Trailing blank lines do not move sectionEnd, so added keys follow the section's last
        // entry.
        if (inDeployment && deploymentSections == 1 && !line.isEmpty())
            sectionEnd = out.size();
    }
    QStringList added;
    for (qsizetype n = 0; n < keys.size(); ++n)
        if (!written[n] && !keys[n].second.isEmpty())
            added.append(keys[n].first + u" = "_s + iniValue(keys[n].second));
    if (!added.isEmpty()) {
        // No [deployment] section: one is appended at the end, after a blank line unless the file
        // already ends blank.
        if (sectionEnd < 0) {
            if (!out.isEmpty() && !out.constLast().trimmed().isEmpty())
                out.append(QString());
            out.append(u"[deployment]"_s);
            out += added;
        } else {
            // Inserted in key order at sectionEnd, before any blank lines and the next header.
            for (qsizetype i = 0; i < added.size(); ++i)
                out.insert(sectionEnd + i, added[i]);
        }
    }
    QString joined = out.join(eol);
    // Output ends with a line break; empty output stays empty, keeping only a byte-order mark if
    // there was one.
    if (!out.isEmpty())
        joined += eol;
    *result = (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + joined.toUtf8();
    return true;
}

bool saveTeacherPreferences(const QString &file, const TeacherPreferences &preferences, QString *error,
                            const QString &startFrom)
{
    const QString problem = preferencesProblem(preferences);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QByteArray old;
    QString reason;
    // startFrom is read only while file does not exist; the result always goes to file.
    const QString source = QFileInfo::exists(file) || startFrom.isEmpty() ? file : startFrom;
    // With no source on disk, old stays empty and the output is built from an empty file.
    if (QFileInfo::exists(source) && !text::readFileBytes(source, &old, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    QByteArray bytes;
    if (!writeTeacherPreferences(old, preferences, &bytes, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = u"le dossier %1 ne peut pas être créé"_s.arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return text::writeFileBytes(file, bytes, error);
}

QString teacherPreferencesFile(const SettingsFolders &folders)
{
    return QDir(folders.user).filePath(u"quorvane.ini"_s);
}

} // namespace qv
