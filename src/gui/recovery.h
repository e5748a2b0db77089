#pragma once

#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace qv {

// Recovery copies: while an editor holds unsaved changes it keeps a copy of its
// exercise (the lesson's window, of its lesson), so that a crash or a power cut loses at most the last interval of
// work. Each copy is one file in the per-user data folder (never beside the
// teacher's file), replaced atomically, and named for its process and editor:
// two editors, in one process or in two, never share one.

// The folder of the copies (AppLocalDataLocation/recovery).
QString recoveryFolder();
// How long after a change its copy is written, in milliseconds: 30 seconds,
// or the value of QUORVANE_RECOVERY_INTERVAL_MS.
int recoveryInterval();

// The copy of one editor.
class RecoveryCopy
{
public:
    RecoveryCopy();
    RecoveryCopy(const RecoveryCopy &) = delete;
    RecoveryCopy &operator=(const RecoveryCopy &) = delete;

    QString path() const { return m_path; }
    // Replaces the copy by `bytes`, the file of the exercise of type `kind`
    // whose own file is `fileName` ("" when never saved).
    bool write(ExerciseKind kind, const QString &fileName, const QByteArray &bytes, QString *error);
    // The same for a lesson: `bytes` its lesson file.
    bool writeLesson(const QString &fileName, const QByteArray &bytes, QString *error);
    // Removes the copy (the changes were saved or dropped).
    void remove();

private:
    // `type`: the file's extension, or an exercise type's name.
    bool writeTyped(const QString &type, const QString &fileName, const QByteArray &bytes, QString *error);
    QString m_path;
};

// A copy left by a process that has ended without saving or dropping it.
struct RecoveredWork {
    QString copyPath;
    ExerciseKind kind{};
    bool lesson = false; // a lesson's (`kind` then says nothing)
    QString fileName; // the exercise's own file, "" when never saved
    QByteArray bytes; // the exercise's file, or the lesson's
    QDateTime written; // when the copy was made (invalid when unknown)
};

// The copies whose process is gone (ended, killed, or from before the last
// start of the machine), oldest first. A copy that cannot be read is left alone.
QList<RecoveredWork> orphanedRecoveryCopies();

// "Des modifications non enregistrées de «file» ont été retrouvées (copie du
// «date» à «time»). Les restaurer ?", and what the buttons do.
QString recoveryQuestion(const RecoveredWork &work);

// The buttons of that question, in order: restore (the default), keep the
// copy for the next start (Escape), delete the copy.
enum class RecoveryAnswer { Restore, Later, Delete };
QStringList recoveryButtons();

} // namespace qv
