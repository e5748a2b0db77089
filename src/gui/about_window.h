#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace qv {

// frmAbout: the product title, its version, the credits and a button that
// starts the system's information program. One window for the whole program.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    // Shows the one About window (creating it if needed) and returns it.
    static AboutWindow *showAbout();
    static AboutWindow *current();

public slots:
    void closeAbout();
    void startSystemInfo();

private:
    explicit AboutWindow(QWidget *parent = nullptr);
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
};

} // namespace qv
