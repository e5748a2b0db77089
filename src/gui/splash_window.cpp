/*
 * Builds the start-up splash window from fixed widgets positioned in twips: boxed texts, two of
 * them with offset shadows, the deployment's lines and two pictures. Every way out goes through
 * leave(): a 3000 ms single-shot timer, any key, a click on a text or picture that leaves, and any
 * other click, which reaches the window itself. leave() runs only once: it stops the timer, emits
 * left(), closes the window and schedules its deletion.
 */
#include "gui/splash_window.h"

#include "gui/app_context.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QSvgWidget>
#include <QTimer>

namespace qv {

using ui::twipsRect;

namespace {

using ui::times;

// A picture that reports clicks like the labels.
class ClickablePicture : public QSvgWidget
{
public:
    ClickablePicture(const QString &file, QWidget *parent, std::function<void()> onClick)
        : QSvgWidget(file, parent), m_onClick(std::move(onClick)) {}

protected:
    // Only a left-button release counts; unlike ClickableLabel it does not check that the release
    // is inside the picture.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashWindow"));
    setAutoFillBackground(true);
    // The background colour is set on both the window and the frame by object name, so the frame
    // does not show a different colour.
    setStyleSheet(QStringLiteral("#splashWindow, #Frame1 { background:#FFFFC0; }"));
    setFixedSize(ui::twips(7380), ui::twips(4200));
    // Strong focus lets the window receive the key presses that close it.
    setFocusPolicy(Qt::StrongFocus);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(twipsRect(120, 60, 7140, 4020));

    auto addLabel = [this, frame](const QString &name, const QString &text, const QRect &rect, const QFont &font,
                                  bool leaves, const QString &style = QString()) {
        auto *l = new ui::ClickableLabel(text, frame);
        l->setObjectName(name);
        l->setGeometry(rect);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        if (!style.isEmpty())
            l->setStyleSheet(style);
        // A label that does not leave lets mouse events through, so a click reaches what lies
        // under it: the shadow label, which leaves, or through the frame the window's own
        // mouseReleaseEvent.
        if (leaves)
            connect(l, &ui::ClickableLabel::clicked, this, &SplashWindow::leave);
        else
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    const DeploymentSettings &s = deploymentSettings();
    // Two labels laid over each other give a shadow.
    addLabel(QStringLiteral("Label5"), QStringLiteral("QUORVANE"), twipsRect(2280, 300, 4680, 600), times(24, true), true,
             QStringLiteral("color:#808080;"));
    addLabel(QStringLiteral("Label1"), QStringLiteral("QUORVANE"), twipsRect(2250, 270, 4680, 600), times(24, true), false,
             QStringLiteral("color:#000080;"));
    addLabel(QStringLiteral("Label8"), QStringLiteral("Vesmaline"), twipsRect(2280, 1020, 4680, 480), times(18, true), true,
             QStringLiteral("color:#808080;"));
    addLabel(QStringLiteral("Label6"), QStringLiteral("Vesmaline"), twipsRect(2250, 990, 4680, 480), times(18, true), false,
             QStringLiteral("color:#C00000;"));
    addLabel(QStringLiteral("Label7"), QString(), twipsRect(2280, 1680, 4680, 360), times(12, false), false);
    addLabel(QStringLiteral("Label2"), QStringLiteral("Version ") + programVersion(), twipsRect(2280, 1680, 4680, 360), times(12, true), true);
    addLabel(QStringLiteral("Label3"), s.systemLine, twipsRect(2280, 2160, 4680, 360),
             times(10, false), true, QStringLiteral("color:red;"));
    addLabel(QStringLiteral("Label4"), s.institution, twipsRect(2280, 2640, 4680, 360), times(10, false), true);
    addLabel(QStringLiteral("Label9"), s.dateLine, twipsRect(2280, 3120, 4680, 360), times(10, false), false);

    auto *image = new ClickablePicture(picturePath(QStringLiteral("logo")), frame, [this] { leave(); });
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twipsRect(240, 300, 1875, 2070));
    auto *logo = new ClickablePicture(picturePath(QStringLiteral("puzzle")), frame, [this] { leave(); });
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(twipsRect(600, 2700, 900, 900));

    // Single-shot: the timer fires once, 3000 ms after construction, unless leave() has stopped
    // it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SplashWindow::leave);
    Timer1->start();
}

void SplashWindow::leave()
{
    // The timer, a key and a click can all arrive; the flag keeps left() from being emitted twice
    // and the widget from being closed twice.
    if (m_left)
        return;
    m_left = true;
    Timer1->stop();
    emit left();
    close();
    // The widget deletes itself, so holders of its pointer must stop using it once left() is
    // emitted.
    deleteLater();
}

void SplashWindow::keyPressEvent(QKeyEvent *event)
{
    // Any key closes the splash; accepting it keeps the key from being passed to the parent.
    event->accept();
    leave();
}

void SplashWindow::mouseReleaseEvent(QMouseEvent *)
{
    // A click on the frame (or anywhere on the splash).
    leave();
}

} // namespace qv
