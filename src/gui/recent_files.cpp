/*
 * Keeps the list of recently used exercise files in the user's settings and builds a menu from it.
 * Every read goes through files(), which drops empty entries and caps the list at Limit; every
 * write goes through setFiles(), which emits changed(). attachRecentFilesMenu rebuilds its menu on
 * each changed(), so add() or remove() from any window updates every attached menu. Paths are
 * stored absolute and cleaned, so one file never appears twice under two spellings.
 */
#include "gui/recent_files.h"

#include "gui/dialog_service.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSettings>

namespace qv::ui {

namespace {

const QString Key = QStringLiteral("recentFiles");

// A fresh QSettings object is made on each call instead of being kept, so every read sees what the
// last write stored.
QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

// Resolves a relative path against the current directory and removes "." and ".." parts, so
// "./a/../b.qvd" and "b.qvd" give the same entry.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// Function-local static, made on first use with no parent: one list object for the whole process.
RecentFiles &RecentFiles::instance()
{
    static RecentFiles recent;
    return recent;
}

QStringList RecentFiles::files() const
{
    QStringList list = settings().value(Key).toStringList();
    list.removeAll(QString());
    if (list.size() > Limit)
        list.resize(Limit);
    return list;
}

void RecentFiles::setFiles(const QStringList &list)
{
    {
        // The inner scope destroys the QSettings before changed() is emitted, so its value is
        // written before listeners read it back through files().
        QSettings s = settings();
        s.setValue(Key, list);
    }
    emit changed();
}

void RecentFiles::add(const QString &path)
{
    // Example: with [a, b] stored, adding b gives [b, a], and a ninth distinct file pushes out the
    // oldest.
    const QString file = absolute(path);
    QStringList list = files();
    list.removeAll(file);
    list.prepend(file);
    if (list.size() > Limit)
        list.resize(Limit);
    setFiles(list);
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = files();
    // Written, and changed() emitted, only when the absolute path was actually in the list.
    if (list.removeAll(absolute(path)) > 0)
        setFiles(list);
}

QString missingRecentFileMessage(const QString &path)
{
    return QStringLiteral("Le fichier %1 n'existe plus\u00a0: il est retiré de la liste des fichiers récents.").arg(path);
}

void attachRecentFilesMenu(QMenu *menu, QWidget *parent, std::function<void(const QString &)> open)
{
    // The lambda is run once now and again on every changed(); it captures copies, so it does not
    // depend on the caller's variables.
    auto fill = [menu, parent, open] {
        // The action being chosen may be the one that changed the list: the
        // old entries go once it has finished.
        for (QAction *old : menu->actions()) {
            menu->removeAction(old);
            old->deleteLater();
        }
        const QStringList files = RecentFiles::instance().files();
        int number = 0;
        for (const QString &file : files) {
            ++number;
            // "&1 exercice.QVD", the full path as the tooltip and status tip.
            QString shown = QFileInfo(file).fileName();
            // A single "&" in a menu text marks a shortcut letter; doubling it shows it as
            // written.
            shown.replace(u'&', QStringLiteral("&&"));
            // Entries 1 to 9 get a numbered shortcut; later ones would show the bare name.
            QAction *action = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(shown) : shown);
            action->setData(file);
            action->setToolTip(file);
            action->setStatusTip(file);
            QObject::connect(action, &QAction::triggered, parent, [parent, file, open] {
                if (!QFileInfo::exists(file)) {
                    dialogs().information(parent, missingRecentFileMessage(file));
                    // Taking the entry off emits changed(), which rebuilds this menu while the
                    // chosen action is still running; that is why the old actions are deleted
                    // later and not at once.
                    RecentFiles::instance().remove(file);
                    return;
                }
                open(file);
            });
        }
        menu->menuAction()->setEnabled(!files.isEmpty());
    };
    fill();
    // The menu is the context object, so the connection ends when the menu is destroyed.
    QObject::connect(&RecentFiles::instance(), &RecentFiles::changed, menu, fill);
}

} // namespace qv::ui
