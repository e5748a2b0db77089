#pragma once

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qv::ui {

// Gives `window` the size `wanted` (its client size), or less where the free
// area of its screen is smaller, and moves it inside that area.
inline void fitToScreen(QWidget *window, QSize wanted)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame the window system adds (none before the window is shown).
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = free.size() - frame;
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSize()));
    QRect placed = window->frameGeometry();
    placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() - placed.height() + 1)));
    window->move(placed.topLeft());
}

// Brings `window`, at its own size and place (the last one), wholly inside
// the free area of its screen: smaller where the area is smaller, moved no
// more than it must. A window never placed yet goes to the area's middle.
inline void keepOnScreen(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_Moved)) {
        if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
            QRect middle = window->frameGeometry();
            middle.moveCenter(screen->availableGeometry().center());
            window->move(middle.topLeft());
        }
    }
    fitToScreen(window, window->size());
}

} // namespace qv::ui
