#pragma once

#include "core/deployment_settings.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace qv {

// What the teacher sets in "Préférences" and the pages show: the name, school
// and e-mail at the foot, the banner's line, and up to six links. Kept in the
// [deployment] section of the settings file (author1_name, author1_mail,
// institution, subtitle, linkN_label, linkN_target).
struct TeacherPreferences {
    QString name;
    QString school;
    QString mail;       // optional
    QString bannerLine;
    std::array<SiteLink, 6> links;
    bool operator==(const TeacherPreferences &) const = default;
};

// The settings with the built-in values of the classic pages (their example
// links and authors, the neutral banner line and institution) made empty: what
// the teacher did not set is not shown.
DeploymentSettings withoutBuiltInTexts(const DeploymentSettings &settings);

// The preferences that the settings hold (the built-in values left out).
TeacherPreferences teacherPreferences(const DeploymentSettings &settings);
// The settings with these preferences in their place.
DeploymentSettings withTeacherPreferences(DeploymentSettings settings, const TeacherPreferences &preferences);

// A link a student may follow: an http or https address with a host, or a
// mailto address.
bool isAcceptedLinkTarget(const QString &target);
// Why the preferences cannot be kept, in French ("" when they can): a link
// with a label and no address, an address without a label, an address that
// is not http(s) or mailto.
QString preferencesProblem(const TeacherPreferences &preferences);

// The settings text `ini` with the preferences written into its [deployment]
// section: what the text holds besides (other sections, other keys, comments)
// is kept as it is; an empty value removes its key (the built-in value then
// applies). Returns false with a reason when `ini` is not a settings text.
bool writeTeacherPreferences(const QByteArray &ini, const TeacherPreferences &preferences, QByteArray *result,
                             QString *error);

// Writes the preferences into `file` through the checked writer; the file is
// left as it was when anything fails (preferences refused, a file that is not
// a settings text, a write that fails). An absent `file` starts from the text
// of `startFrom` when one is named (the settings file in force), else empty.
bool saveTeacherPreferences(const QString &file, const TeacherPreferences &preferences, QString *error,
                            const QString &startFrom = QString());

// The file the preferences are written to: quorvane.ini in the user's
// configuration folder.
QString teacherPreferencesFile(const SettingsFolders &folders = settingsFolders());

} // namespace qv
