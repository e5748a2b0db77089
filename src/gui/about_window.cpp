#include "gui/about_window.h"

#include "gui/app_context.h"
#include "core/system_info.h"
#include "gui/dialog_service.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSvgWidget>

namespace qv {

using ui::twipsRect;

namespace {

QPointer<AboutWindow> instance;

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QFont times(qreal points, bool bold = true)
{
    return ui::times(points, bold);
}

} // namespace

AboutWindow *AboutWindow::current()
{
    return instance;
}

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
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Quorvane - A propos de "));
    setFixedSize(ui::twips(7455), ui::twips(4380));
    const DeploymentSettings &s = deploymentSettings();

    auto *band = label(this, QStringLiteral("Label1"), QStringLiteral("Vesmaline"), twipsRect(120, 120, 7215, 615));
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background:#8080FF;"));
    band->setFont(times(26.25));
    band->setAlignment(Qt::AlignCenter);

    auto *version = label(this, QStringLiteral("lblVersion"), QStringLiteral("Version 1.0"), twipsRect(3360, 1080, 2805, 375));
    version->setFont(times(14.25));
    version->setStyleSheet(QStringLiteral("color:blue;"));
    version->setAlignment(Qt::AlignCenter);

    for (int y : {960, 1560}) {
        auto *rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        rule->setGeometry(twipsRect(2280, y - 15, 7320 - 2280, 45));
    }

    auto *icon = new QSvgWidget(picturePath(QStringLiteral("logo")), this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setGeometry(twipsRect(120, 1080, 1935, 2130));

    auto *credits = new QGroupBox(QStringLiteral("Crédits"), this);
    credits->setObjectName(QStringLiteral("Frame1"));
    credits->setGeometry(twipsRect(2280, 1680, 4815, 2175));
    const QFont creditFont = times(9.75);
    const struct { const char *name; QString text; QRect rect; } lines[] = {
        {"Label4", QStringLiteral("Responsable: "), twipsRect(120, 360, 1095, 225)},
        {"Label5", s.responsible, twipsRect(1320, 360, 1815 + 1500, 225)},
        {"Label3", QStringLiteral("Réalisation :"), twipsRect(120, 600, 1215, 225)},
        {"Label6", s.developer, twipsRect(1320, 600, 1455 + 1500, 225)},
        {"Label7", s.service, twipsRect(360, 840, 2895 + 1500, 255)},
        {"Label8", s.faculty, twipsRect(360, 1080, 2895 + 1500, 225)},
        {"Label9", s.university, twipsRect(360, 1320, 4335, 225)},
        {"Label10", QStringLiteral("Courriel:"), twipsRect(120, 1560, 975, 225)},
        {"Label11", s.contactMail, twipsRect(1320, 1560, 1935 + 1500, 225)},
        {"Label12", QStringLiteral("Site:"), twipsRect(120, 1800, 735, 225)},
        {"Label13", s.website, twipsRect(600, 1800, 4095, 225)},
    };
    for (const auto &line : lines)
        label(credits, QString::fromLatin1(line.name), line.text, line.rect)->setFont(creditFont);

    label(this, QStringLiteral("lblDisclaimer"), QString(), twipsRect(6120, 3960, 1215, 345));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(3000, 3960, 1260, 345));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&Infos système..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twipsRect(4680, 3960, 1245 + 300, 345));
    cmdSysInfo->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AboutWindow::closeAbout);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);
    // Escape closes the window like OK (QDialog's reject).
    connect(this, &QDialog::rejected, this, &AboutWindow::closeAbout);
    cmdOK->setFocus();
}

void AboutWindow::closeAbout()
{
    close();
}

void AboutWindow::startSystemInfo()
{
    SystemInformationEnvironment env;
    env.registry = &systemRegistry();
    env.fileExists = [](const QString &path) { return QFileInfo(path).isFile(); };
    env.startProgram = [](const QString &path) { return QProcess::startDetached(path, {}); };
    env.showMessage = [this](const QString &text) { ui::dialogs().information(this, text); };
    startSystemInformation(env);
}

} // namespace qv
