#pragma once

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

} // namespace qv::ui
