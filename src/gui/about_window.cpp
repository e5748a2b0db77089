/*
 * Builds and runs the single About dialog: the static showAbout creates it on first call and only
 * raises it later, and a file-scope QPointer tracks it, so it reads null again once the dialog,
 * which deletes itself on close, is gone. The constructor lays out the title band, logo, version,
 * credits grid and buttons, giving each label an object name. showSettings then finds those labels
 * by name to fill in the credit texts, which lets settingsChanged refresh an open window in place.
 * The system-information button hands startSystemInformation a set of callbacks for file checks,
 * starting a program and showing messages.
 */
#include "gui/about_window.h"

#include "gui/app_context.h"
#include "core/system_info.h"
#include "core/teacher_preferences.h"
#include "gui/dialog_service.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/twips.h"

#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Null when no About window exists; current() and settingsChanged() rely on that to do nothing.
QPointer<AboutWindow> instance;

// The object name is how showSettings finds the label later, so each name must be unique within
// the window.
QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Bold unless asked otherwise, unlike the ui::times it forwards to, which needs the flag spelled
// out.
QFont times(qreal points, bool bold = true)
{
    return ui::times(points, bold);
}

} // namespace

QString AboutWindow::licenceText()
{
    return QStringLiteral("Quorvane est un logiciel libre, sous licence\n"
                          "publique générale GNU (GPL) version 3 ou ultérieure,\n"
                          "sans aucune garantie. Il utilise les bibliothèques\n"
                          "Qt, sous licence LGPL version 3.");
}

// The path gets the width left after the caption. For example, a 480-pixel width with a caption
// 150 pixels wide leaves 330 pixels for the path, and its middle is cut to fit. Without a file the
// caption line is returned whole, with no eliding.
QString AboutWindow::settingsFileText(const QString &file, const QFontMetrics &metrics, int width)
{
    if (file.isEmpty())
        return QStringLiteral("Réglages de déploiement\u00a0: valeurs intégrées (aucun fichier quorvane.ini trouvé).");
    const QString caption = QStringLiteral("Réglages de déploiement\u00a0: ");
    // A long path loses its middle (the whole of it is in the tooltip).
    return caption + metrics.elidedText(QDir::toNativeSeparators(file), Qt::ElideMiddle, width - metrics.horizontalAdvance(caption));
}

// The name comes first and the school after a comma. With only a school, no leading comma is
// added. With neither, the line points the teacher to the preferences dialog instead.
QString AboutWindow::teacherText(const DeploymentSettings &settings)
{
    const TeacherPreferences p = teacherPreferences(settings);
    QString who = p.name;
    if (!p.school.isEmpty())
        who += (who.isEmpty() ? QString() : QStringLiteral(", ")) + p.school;
    if (who.isEmpty())
        return QStringLiteral("Enseignant\u00a0: à indiquer dans Fichier › Préférences…");
    return QStringLiteral("Enseignant\u00a0: ") + who;
}

void AboutWindow::settingsChanged()
{
    if (instance)
        instance->showSettings();
}

// The texts that come from the settings, shown again when they change.
void AboutWindow::showSettings()
{
    // Mail and website come from this copy, so built-in values never show. The other rows come
    // from the full settings in `built`.
    const DeploymentSettings s = withoutBuiltInTexts(deploymentSettings());
    const DeploymentSettings built = deploymentSettings();
    const struct { const char *name; QString value; const char *caption; } values[] = {
        {"responsibleLabel", built.responsible, nullptr},
        {"developerLabel", built.developer, nullptr},
        {"serviceLabel", built.service, nullptr},
        {"facultyLabel", built.faculty, nullptr},
        {"universityLabel", built.university, nullptr},
        // Rows of an address: shown only when the settings give one.
        {"mailLabel", s.contactMail, "mailCaption"},
        {"websiteLabel", s.website, "websiteCaption"},
        {"teacherLabel", teacherText(built), nullptr},
    };
    // A label not found by its name is skipped. A row with a caption shows or hides the caption
    // together with its value, so an empty address leaves no bare caption behind.
    for (const auto &v : values) {
        auto *value = findChild<QLabel *>(QString::fromLatin1(v.name));
        if (!value)
            continue;
        value->setText(v.value);
        if (v.caption) {
            value->setVisible(!v.value.isEmpty());
            if (auto *caption = findChild<QLabel *>(QString::fromLatin1(v.caption)))
                caption->setVisible(!v.value.isEmpty());
        }
    }
    if (auto *settingsLine = findChild<QLabel *>(QStringLiteral("settingsFileLabel"))) {
        // The width given here is the room the layout sets aside under the band. The full path
        // stays in the tooltip, which is cleared when the built-in settings are in use.
        settingsLine->setText(settingsFileText(deploymentSettingsFile(), settingsLine->fontMetrics(), ui::twips(7215)));
        settingsLine->setToolTip(deploymentSettingsFile().isEmpty() ? QString() : QDir::toNativeSeparators(deploymentSettingsFile()));
    }
}

AboutWindow *AboutWindow::current()
{
    return instance;
}

// Hides no state: a second call shows the same window and brings it to the front instead of
// opening another.
AboutWindow *AboutWindow::showAbout()
{
    if (!instance)
        instance = new AboutWindow;
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutWindow"));
    // With deletion on close, the QPointer `instance` becomes null, so the next showAbout builds a
    // fresh window with the settings then in force.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("À propos de Quorvane"));
    const DeploymentSettings &s = deploymentSettings();

    auto *band = label(this, QStringLiteral("titleBand"), QStringLiteral("Vesmaline"));
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background:#8080FF;"));
    band->setFont(times(26.25));
    band->setAlignment(Qt::AlignCenter);
    band->setMinimumHeight(ui::twips(615));

    auto *version = label(this, QStringLiteral("versionLabel"), QStringLiteral("Version 1.0"));
    version->setFont(times(14.25));
    version->setStyleSheet(QStringLiteral("color:blue;"));
    version->setAlignment(Qt::AlignCenter);

    auto rule = [this] {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    };

    auto *icon = new QSvgWidget(picturePath(QStringLiteral("logo")), this);
    icon->setObjectName(QStringLiteral("logoPicture"));
    icon->setFixedSize(ui::twips(1935), ui::twips(2130));

    auto *credits = new QGroupBox(QStringLiteral("Crédits"), this);
    credits->setObjectName(QStringLiteral("creditsFrame"));
    const QFont creditFont = times(9.75);
    // A caption and its value on a line, or a value alone, indented.
    const struct { const char *captionName; QString caption; const char *valueName; QString value; } lines[] = {
        {"responsibleCaption", QStringLiteral("Responsable\u00a0: "), "responsibleLabel", s.responsible},
        {"developerCaption", QStringLiteral("Réalisation\u00a0:"), "developerLabel", s.developer},
        {nullptr, QString(), "serviceLabel", s.service},
        {nullptr, QString(), "facultyLabel", s.faculty},
        {nullptr, QString(), "universityLabel", s.university},
        {"mailCaption", QStringLiteral("Courriel\u00a0:"), "mailLabel", s.contactMail},
        {"websiteCaption", QStringLiteral("Site\u00a0:"), "websiteLabel", s.website},
        {nullptr, QString(), "teacherLabel", QString()},
    };
    auto *creditsLayout = new QGridLayout(credits);
    creditsLayout->setVerticalSpacing(2);
    int row = 0;
    for (const auto &line : lines) {
        // The teacher row starts empty; showSettings at the end of the constructor fills it.
        QLabel *value = label(credits, QString::fromLatin1(line.valueName), line.value);
        value->setFont(creditFont);
        if (line.captionName) {
            QLabel *caption = label(credits, QString::fromLatin1(line.captionName), line.caption);
            caption->setFont(creditFont);
            creditsLayout->addWidget(caption, row, 0);
            creditsLayout->addWidget(value, row, 1);
        } else {
            // A value with no caption spans both columns, indented so it sits under the captioned
            // values.
            creditsLayout->addWidget(value, row, 0, 1, 2);
            value->setIndent(ui::twips(240));
        }
        ++row;
    }
    // The program's licence, and that of the Qt libraries it is built on.
    auto *licence = label(credits, QStringLiteral("licenceLabel"), licenceText());
    creditsLayout->addWidget(licence, row++, 0, 1, 2);
    creditsLayout->setColumnStretch(1, 1);
    // The stretch row under the licence keeps the credit lines packed at the top of the group box.
    creditsLayout->setRowStretch(row, 1);

    // Where the deployment settings of these credits and of the pages come from,
    // on one line under the band's width.
    auto *settingsLine = label(this, QStringLiteral("settingsFileLabel"), QString());

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_systemInfoButton = new QPushButton(QStringLiteral("&Infos système..."), this);
    m_systemInfoButton->setObjectName(QStringLiteral("systemInfoButton"));
    m_systemInfoButton->setAutoDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &AboutWindow::closeAbout);
    connect(m_systemInfoButton, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);
    // Escape closes the window like OK (QDialog's reject).
    connect(this, &QDialog::rejected, this, &AboutWindow::closeAbout);

    // The band over the logo and, beside it, the version between two rules over the credits; the buttons under them.
    auto *texts = new QVBoxLayout;
    texts->addWidget(rule());
    texts->addWidget(version);
    texts->addWidget(rule());
    texts->addWidget(credits, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addSpacing(ui::twips(225));
    body->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    // The stretch factors 3000, 420 and 1200 set where the two buttons sit across the row: most of
    // the free space goes to the left, a small gap between them, and the rest to the right.
    buttons->addStretch(3000);
    buttons->addWidget(m_okButton);
    buttons->addStretch(420);
    buttons->addWidget(m_systemInfoButton);
    buttons->addStretch(1200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::twips(120), ui::twips(120), ui::twips(120), ui::twips(75));
    layout->addWidget(band);
    layout->addLayout(body, 1);
    layout->addWidget(settingsLine);
    layout->addLayout(buttons);
    ui::setTabOrderFromLayout(layout);
    // The window never starts smaller than its contents need, even if the preset size is smaller.
    resize(QSize(ui::twips(7455), ui::twips(4380)).expandedTo(minimumSizeHint()));
    // This must come after every label exists, since it looks them up by object name.
    showSettings();
    m_okButton->setFocus();
}

void AboutWindow::closeAbout()
{
    close();
}

void AboutWindow::startSystemInfo()
{
    // Each callback is what startSystemInformation uses to reach the system. A file counts only
    // when it is a regular file. The program is started detached with no arguments, and messages
    // appear as dialogs over this window.
    SystemInformationEnvironment env;
    env.registry = &systemRegistry();
    env.fileExists = [](const QString &path) { return QFileInfo(path).isFile(); };
    env.startProgram = [](const QString &path) { return QProcess::startDetached(path, {}); };
    env.showMessage = [this](const QString &text) { ui::dialogs().information(this, text); };
    startSystemInformation(env);
}

} // namespace qv
