// Timing the editors' windows: the helpers the editor benchmarks share.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace qv::bench {

// Lays out and paints the whole window now.
inline void paint(QWidget *window)
{
    QApplication::processEvents();
    window->repaint();
}

inline qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

inline double medianMs(QList<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return nanoseconds.at(nanoseconds.size() / 2) / 1e6;
}

} // namespace qv::bench
