#pragma once

#include "core/deployment_settings.h"

#include <QDialog>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace qv {

// The About window: the product title, its version, the credits and a button that
// starts the system's information program. One window for the whole program.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    // Shows the one About window (creating it if needed) and returns it.
    static AboutWindow *showAbout();
    static AboutWindow *current();

    // The licence line of the credits.
    static QString licenceText();
    // The line that names the deployment settings file in use ("" for the
    // built-in settings), within `width` pixels of that font.
    static QString settingsFileText(const QString &file, const QFontMetrics &metrics, int width);
    // The teacher's line of the credits: the name and school the pages show.
    static QString teacherText(const DeploymentSettings &settings);
    // Shows the settings now in force in the open About window, if any.
    static void settingsChanged();

public slots:
    void closeAbout();
    void startSystemInfo();

private:
    explicit AboutWindow(QWidget *parent = nullptr);
    void showSettings();
    QPushButton *m_okButton = nullptr;
    QPushButton *m_systemInfoButton = nullptr;
};

} // namespace qv
