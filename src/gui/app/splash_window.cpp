/*
 * Builds a frameless, pale-yellow start-up window: shadowed titles, the version and the deployment
 * lines sit beside two pictures, and the window goes away on the first key press, click or 3000 ms
 * timeout. Clicks reach leave() in three ways: a label's clicked signal, a picture's callback, or
 * this widget's own mouseReleaseEvent for clicks that no child handles. leave() is guarded by
 * m_left, so left() is emitted once even when the timer and a click both arrive. After emitting,
 * the window closes and schedules its own deletion, so a pointer to it dangles once control
 * returns to the event loop.
 */
#include "gui/app/splash_window.h"

#include "gui/app_context.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QSvgWidget>
#include <QTimer>

namespace qv {

namespace {

using ui::times;

// A picture that reports clicks like the labels.
class ClickablePicture : public QSvgWidget
{
public:
    // The callback is moved in and called on every left-button release; both pictures here pass a
    // lambda that calls leave().
    ClickablePicture(const QString &file, QWidget *parent, std::function<void()> onClick)
        : QSvgWidget(file, parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only the left button dismisses; releases of other buttons are neither handled nor passed
        // on to the base class.
        if (event->button() == Qt::LeftButton)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

// SplashScreen together with FramelessWindowHint gives a borderless top-level window with no title
// bar.
SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashWindow"));
    setAutoFillBackground(true);
    // The id selectors paint only the two widgets with these object names, so renaming either
    // object loses its yellow background.
    setStyleSheet(QStringLiteral("#splashWindow, #splashFrame { background:#FFFFC0; }"));
    // Strong focus lets the window take keyboard focus, so that keyPressEvent receives the key
    // that dismisses it.
    setFocusPolicy(Qt::StrongFocus);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("splashFrame"));
    frame->setFrameShape(QFrame::Box);

    // Each label either calls leave() when clicked, or ignores the mouse, so that a click on it
    // reaches whatever lies beneath.
    auto addLabel = [this, frame](const QString &name, const QString &text, const QFont &font, bool leaves,
                                  const QString &style = QString()) {
        auto *l = new ui::ClickableLabel(text, frame);
        l->setObjectName(name);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        if (!style.isEmpty())
            l->setStyleSheet(style);
        if (leaves)
            connect(l, &ui::ClickableLabel::clicked, this, &SplashWindow::leave);
        else
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    // A text over its shadow, two pixels down and right (the shadow takes the clicks).
    auto *texts = new QGridLayout;
    texts->setVerticalSpacing(ui::twips(120));
    int row = 0;
    // Both labels share one grid cell, and the one added later is drawn on top. The opposite
    // two-pixel margins offset the shadow down and right; the shown text ignores the mouse, so the
    // shadow under it takes the click and leaves.
    auto addShadowed = [&](const QString &name, const QString &text, const QFont &font, const QString &color) {
        QLabel *shadow = addLabel(name + QStringLiteral("Shadow"), text, font, true, QStringLiteral("color:#808080;"));
        QLabel *shown = addLabel(name, text, font, false, color);
        shadow->setContentsMargins(2, 2, 0, 0);
        shown->setContentsMargins(0, 0, 2, 2);
        texts->addWidget(shadow, row, 0);
        texts->addWidget(shown, row, 0);
        ++row;
    };
    const DeploymentSettings &s = deploymentSettings();
    addShadowed(QStringLiteral("productTitle"), QStringLiteral("QUORVANE"), times(24, true), QStringLiteral("color:#000080;"));
    addShadowed(QStringLiteral("institutionTitle"), QStringLiteral("Vesmaline"), times(18, true), QStringLiteral("color:#C00000;"));
    texts->addWidget(addLabel(QStringLiteral("versionLabel"), QStringLiteral("Version ") + programVersion(), times(12, true), true), row++, 0);
    texts->addWidget(addLabel(QStringLiteral("systemLabel"), s.systemLine, times(10, false), true, QStringLiteral("color:red;")), row++, 0);
    texts->addWidget(addLabel(QStringLiteral("institutionLabel"), s.institution, times(10, false), true), row++, 0);
    // The date label ignores the mouse, so a click on it falls to the frame, which does not handle
    // it, and then on to this window's mouseReleaseEvent, which leaves as well.
    texts->addWidget(addLabel(QStringLiteral("dateLabel"), s.dateLine, times(10, false), false), row++, 0);
    // The stretch row below the last label keeps the texts packed at the top when the frame is
    // taller than they need.
    texts->setRowStretch(row, 1);

    // picturePath registers the compiled pictures on its first call, so building these widgets
    // needs no earlier setup.
    auto *image = new ClickablePicture(picturePath(QStringLiteral("logo")), frame, [this] { leave(); });
    image->setObjectName(QStringLiteral("logoPicture"));
    image->setFixedSize(ui::twips(1875), ui::twips(2070));
    auto *logo = new ClickablePicture(picturePath(QStringLiteral("puzzle")), frame, [this] { leave(); });
    logo->setObjectName(QStringLiteral("puzzlePicture"));
    logo->setFixedSize(ui::twips(900), ui::twips(900));

    // The pictures on the left, the texts beside them.
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(image, 0, Qt::AlignHCenter);
    pictures->addSpacing(ui::twips(330));
    pictures->addWidget(logo, 0, Qt::AlignHCenter);
    pictures->addStretch(1);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(ui::twips(120), ui::twips(240), ui::twips(180), ui::twips(240));
    frameLayout->setSpacing(ui::twips(165));
    frameLayout->addLayout(pictures);
    frameLayout->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::twips(120), ui::twips(60), ui::twips(120), ui::twips(120));
    layout->addWidget(frame);
    // Its first size, or larger where a line of this system needs it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The frame's minimum, converted from twips, is the floor that the fixed-size layout above can
    // only grow from.
    frame->setMinimumSize(ui::twips(7140), ui::twips(4020));

    // The timer is a child of the window and is started here, so the 3000 ms run from construction
    // rather than from the moment the splash is shown.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    m_closeTimer->setInterval(3000);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &SplashWindow::leave);
    m_closeTimer->start();
}

// Stopping the timer keeps a late timeout from arriving during the deferred deletion. left() is
// emitted before close(), so listeners run while the window still exists. deleteLater waits for
// the event loop, which matters because leave() is usually reached from inside this window's own
// handlers or its labels' signals.
void SplashWindow::leave()
{
    if (m_left)
        return;
    m_left = true;
    m_closeTimer->stop();
    emit left();
    close();
    deleteLater();
}

void SplashWindow::keyPressEvent(QKeyEvent *event)
{
    // Any key leaves, and the event is accepted so that it does not travel on to a parent.
    event->accept();
    leave();
}

void SplashWindow::mouseReleaseEvent(QMouseEvent *)
{
    // A click on the frame (or anywhere on the splash).
    leave();
}

} // namespace qv
