#pragma once

#include <QObject>

#include <functional>
#include <QStringList>

class QMenu;
class QWidget;

namespace qv::ui {

// The last exercise files opened or saved, of any type, most recent first,
// kept with QSettings and shared by every window of the program.
class RecentFiles : public QObject
{
    Q_OBJECT
public:
    static constexpr int Limit = 8;

    static RecentFiles &instance();

    QStringList files() const;
    // Puts `path` (made absolute) first.
    void add(const QString &path);
    void remove(const QString &path);
    // Replaces the whole list.
    void setFiles(const QStringList &files);

signals:
    void changed();

private:
    RecentFiles() = default;
};

// Fills `menu` ("Fichiers récents") with the recent files and keeps it up to
// date. Choosing an entry calls `open` with its path; an entry whose file is
// gone is said (to `parent`) and taken off the list.
void attachRecentFilesMenu(QMenu *menu, QWidget *parent, std::function<void(const QString &)> open);

// The message for a recent file that no longer exists.
QString missingRecentFileMessage(const QString &path);

} // namespace qv::ui
