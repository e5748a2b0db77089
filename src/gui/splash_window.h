#pragma once

#include <QWidget>

class QTimer;

namespace qv {

// frmSplash: shown at start-up until a key, a click on one of its texts or
// pictures, or its 3000 ms timer; then it gives way to the main window once.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);
    QTimer *Timer1 = nullptr;

signals:
    // Emitted once, when the splash is left.
    void left();

public slots:
    void leave();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_left = false;
};

} // namespace qv
