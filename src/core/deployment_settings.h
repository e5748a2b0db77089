#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <type_traits>
#include <utility>

namespace qv {

struct SiteLink {
    QString target;
    QString label;
    bool operator==(const SiteLink &) const = default;
};

struct Author {
    QString name;
    QString mail;
    bool operator==(const Author &) const = default;
};

// The texts that each deployment supplies: the page banner's subtitle, the
// credits footer of every page, and the credits of the splash and About windows.
struct DeploymentSettings {
    QString subtitle;
    std::array<SiteLink, 6> links; // the puzzle page uses all six, the other pages the first four
    std::array<Author, 2> authors;
    QString institution;           // splash window's institution line
    QString systemLine;            // splash window: the systems the program runs on
    QString dateLine;              // splash window: the month of the release
    QString responsible;           // About: person responsible
    QString developer;             // About: developer
    QString service;               // About: computing service
    QString faculty;               // About: faculty
    QString university;            // About: university and town
    QString contactMail;           // About: contact mail address
    QString website;               // About: product web site
    bool operator==(const DeploymentSettings &) const = default;
};

// What `make` gives for these settings, made again only when the settings
// change: a batch builds every page with the same settings, and the parts of
// a page that depend on nothing else are made once. One value per thread and
// per call site (each lambda is a type of its own).
template <typename Make>
const std::invoke_result_t<Make> &keptForSettings(const DeploymentSettings &settings, Make make)
{
    static thread_local std::optional<std::pair<DeploymentSettings, std::invoke_result_t<Make>>> kept;
    if (!kept || !(kept->first == settings))
        kept.emplace(settings, make());
    return kept->second;
}

// Neutral built-in values: no real institution or person; the splash names
// the systems this build runs on and the month of its release.
DeploymentSettings defaultDeploymentSettings();

// The program's version ("1.0").
QString programVersion();

// Reads an INI text in UTF-8, section [deployment], over the defaults.
// Unknown keys and other sections are ignored. Returns false with a reason
// for text that is not an INI file of this form (bad UTF-8, a line that is
// neither a section, a key = value pair, a comment nor blank).
bool parseDeploymentSettings(const QByteArray &ini, DeploymentSettings *settings, QString *error);

// Where the settings file quorvane.ini is looked for when none is named, in
// this order, the first one found being read: the user's configuration
// folder, the machine's, then the program's own folder (a portable copy).
struct SettingsFolders {
    QString user;    // $XDG_CONFIG_HOME/quorvane, by default ~/.config/quorvane
    QString system;  // /etc/quorvane (none on Windows)
    QString program; // the folder of the running executable
};
// The folders of this run, from the environment.
SettingsFolders settingsFolders();
// quorvane.ini in each folder, in the order of the search (empty folders left out).
QStringList deploymentSettingsCandidates(const SettingsFolders &folders);
// The settings file to read: `named` when given (--settings FILE), else the
// first candidate that exists; "" when there is none (the built-in settings).
QString findDeploymentSettings(const QString &named, const SettingsFolders &folders = settingsFolders());

// Reads FILE over the settings (or, with an empty path, the file that
// findDeploymentSettings finds, if any). `usedFile`, when given, receives the
// file read or tried ("" for the built-in settings), for the messages and the
// About window.
bool loadDeploymentSettings(const QString &path, DeploymentSettings *settings, QString *error, QString *usedFile = nullptr);

} // namespace qv
