#pragma once

#include <QWidget>

class QTimer;

namespace qv {

// The splash: shown at start-up until a key, a click on one of its texts or
// pictures, or its 3000 ms timer; then it gives way to the main window once.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);
    // Leaves the splash when it runs out.
    QTimer *closeTimer() const { return m_closeTimer; }

signals:
    // Emitted once, when the splash is left.
    void left();

public slots:
    void leave();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QTimer *m_closeTimer = nullptr;
    bool m_left = false;
};

} // namespace qv
