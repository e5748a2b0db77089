#pragma once

#include <QString>

class QWidget;

namespace qv::ui {

// Where each kind of window was last closed (its size, place and maximised
// state), kept with QSettings under `key` ("editeurs/choice").
//
// Restores the window's last place, brought wholly inside the free area of
// its screen; false (the window untouched) when none was kept or it is unreadable.
bool restoreWindowPlace(QWidget *window, const QString &key);
// Keeps the window's place for the next time.
void keepWindowPlace(const QWidget *window, const QString &key);
// Forgets every place kept: the windows open at their first size again.
void forgetWindowPlaces();

} // namespace qv::ui
