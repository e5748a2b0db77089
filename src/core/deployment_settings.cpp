/*
 * Supplies the deployment settings that the pages' banners and credits print, along with where
 * they come from. The defaults are filled in first; an INI file, found by an explicit path or else
 * by searching the user, system and program folders in that order, then overrides only the keys of
 * its [deployment] section. Parsing works on a copy and writes back only on success, so a failed
 * load leaves the caller's settings as they were.
 */
#include "core/deployment_settings.h"

#include "core/text/file_io.h"
#include "core/text/lines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace qv {

namespace {

// The systems a build of this kind runs on.
QString buildSystems()
{
#if defined(Q_OS_WIN)
    // The string is picked at compile time; only one branch is ever built.
    return QStringLiteral("Windows 10 & 11");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("GNU/Linux");
#else
    return QStringLiteral("Unix");
#endif
}

// "Décembre 2026": the month of the release, as the splash shows it.
QString releaseMonth()
{
    static const char *const months[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin",
                                         "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"};
    // Keeps the index below in range at compile time; month 12 gives months[11], "Décembre".
    static_assert(QUORVANE_RELEASE_MONTH >= 1 && QUORVANE_RELEASE_MONTH <= 12);
    return QString::fromUtf8(months[QUORVANE_RELEASE_MONTH - 1]) + u' ' + QString::number(QUORVANE_RELEASE_YEAR);
}

} // namespace

QString programVersion()
{
    return QStringLiteral(QUORVANE_VERSION);
}

DeploymentSettings defaultDeploymentSettings()
{
    DeploymentSettings s;
    s.subtitle = QStringLiteral("Exercices interactifs");
    // All six links get numbered placeholders, although the classic choice page's footer uses only
    // the first four.
    for (int k = 0; k < 6; ++k) {
        s.links[k].target = QStringLiteral("https://example.org/lien%1").arg(k + 1);
        s.links[k].label = QStringLiteral("Lien %1").arg(k + 1);
    }
    s.authors[0] = {QStringLiteral("Auteur 1"), QStringLiteral("auteur1@example.org")};
    s.authors[1] = {QStringLiteral("Auteur 2"), QStringLiteral("auteur2@example.org")};
    s.institution = QStringLiteral("Établissement d'enseignement");
    s.systemLine = buildSystems();
    s.dateLine = releaseMonth();
    s.responsible = QStringLiteral("Responsable du projet");
    s.developer = QStringLiteral("Équipe de développement");
    s.service = QStringLiteral("Service informatique");
    s.faculty = QStringLiteral("Faculté");
    s.university = QStringLiteral("Université");
    s.contactMail = QStringLiteral("contact@example.org");
    s.website = QStringLiteral("https://example.org/");
    return s;
}

namespace {

// Maps an INI key to the settings field it sets, for example "link3_label" to links[2].label; an
// unknown key gives nullptr and is skipped by the caller.
QString *fieldFor(DeploymentSettings *s, const QString &key)
{
    if (key == u"subtitle")
        return &s->subtitle;
    for (int k = 0; k < 6; ++k) {
        if (key == QStringLiteral("link%1_target").arg(k + 1))
            return &s->links[k].target;
        if (key == QStringLiteral("link%1_label").arg(k + 1))
            return &s->links[k].label;
    }
    for (int k = 0; k < 2; ++k) {
        if (key == QStringLiteral("author%1_name").arg(k + 1))
            return &s->authors[k].name;
        if (key == QStringLiteral("author%1_mail").arg(k + 1))
            return &s->authors[k].mail;
    }
    if (key == u"institution")
        return &s->institution;
    if (key == u"system_line")
        return &s->systemLine;
    if (key == u"date_line")
        return &s->dateLine;
    if (key == u"responsible")
        return &s->responsible;
    if (key == u"developer")
        return &s->developer;
    if (key == u"service")
        return &s->service;
    if (key == u"faculty")
        return &s->faculty;
    if (key == u"university")
        return &s->university;
    if (key == u"contact_mail")
        return &s->contactMail;
    if (key == u"website")
        return &s->website;
    return nullptr;
}

// A value may be written between double quotes to keep its outer spaces.
QString unquote(QString value)
{
    value = value.trimmed();
    // For example, "  a  " between quotes keeps its spaces, while a lone quote character (size 1)
    // stays as it is.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

bool parseDeploymentSettings(const QByteArray &ini, DeploymentSettings *settings, QString *error)
{
    // Any byte that is not valid UTF-8 rejects the whole file instead of being replaced.
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(ini);
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("le fichier n'est pas en UTF-8");
        return false;
    }
    // A leading byte-order mark would otherwise stick to the first key or section name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // The file's values go onto a copy of the given settings, so keys it does not mention keep
    // their earlier values, and an error part way through changes nothing.
    DeploymentSettings result = *settings;
    bool inDeployment = false;
    int number = 0;
    for (const QString &raw : text::readLines(text)) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                if (error)
                    *error = QStringLiteral("ligne %1\u00a0: section mal formée").arg(number);
                return false;
            }
            // Any other section name switches reading off until the next header; the name may have
            // spaces inside the brackets.
            inDeployment = line.mid(1, line.size() - 2).trimmed() == u"deployment";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no "=" or with an empty key is an error in any section, not only in
        // [deployment].
        if (equals <= 0) {
            if (error)
                *error = QStringLiteral("ligne %1\u00a0: «\u00a0clé = valeur\u00a0» attendu").arg(number);
            return false;
        }
        if (!inDeployment)
            continue;
        // The key and the value are both trimmed; the last occurrence of a repeated key wins.
        if (QString *field = fieldFor(&result, line.left(equals).trimmed()))
            *field = unquote(line.mid(equals + 1));
    }
    *settings = result;
    return true;
}

SettingsFolders settingsFolders()
{
    SettingsFolders folders;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The user's configuration folder: $XDG_CONFIG_HOME when it is set to an
    // absolute path (a relative one is to be ignored), else ~/.config.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME unset or relative, this becomes ~/.config/quorvane.
    folders.user = QDir(!configHome.isEmpty() && QDir::isAbsolutePath(configHome) ? configHome
                                                                                   : QDir::homePath() + QStringLiteral("/.config"))
                       .filePath(QStringLiteral("quorvane"));
    folders.system = QStringLiteral("/etc/quorvane");
#else
    // On these systems there is no system folder, so only the user and program folders are
    // searched.
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!configHome.isEmpty())
        folders.user = QDir(configHome).filePath(QStringLiteral("quorvane"));
#endif
    // applicationDirPath needs the application object; without it the program folder stays empty
    // and is skipped.
    if (QCoreApplication::instance())
        folders.program = QCoreApplication::applicationDirPath();
    return folders;
}

QStringList deploymentSettingsCandidates(const SettingsFolders &folders)
{
    QStringList files;
    // The order sets priority: the user's file hides the system's, and the system's hides the one
    // beside the program.
    for (const QString &folder : {folders.user, folders.system, folders.program}) {
        if (!folder.isEmpty())
            files.append(QDir(folder).filePath(QStringLiteral("quorvane.ini")));
    }
    return files;
}

QString findDeploymentSettings(const QString &named, const SettingsFolders &folders)
{
    // A named file is returned without checking that it exists, so a missing one fails later when
    // it is read.
    if (!named.isEmpty())
        return named;
    for (const QString &file : deploymentSettingsCandidates(folders)) {
        if (QFileInfo::exists(file))
            return file;
    }
    return QString();
}

bool loadDeploymentSettings(const QString &path, DeploymentSettings *settings, QString *error, QString *usedFile)
{
    const QString file = findDeploymentSettings(path);
    if (usedFile)
        *usedFile = file;
    // No file anywhere is not an error: the settings keep the values they had.
    if (file.isEmpty())
        return true;
    QByteArray bytes;
    QString reason;
    // A read error and a parse error both come back through reason, and usedFile still names the
    // file that failed.
    if (!text::readFileBytes(file, &bytes, &reason) || !parseDeploymentSettings(bytes, settings, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

} // namespace qv
