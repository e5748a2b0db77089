#pragma once

#include "core/types/exercise_types.h"

#include <QString>
#include <QTime>

namespace qv {

// What differs between the editors' frames: the type of their exercises, the
// window caption, and the captions of the file menu's items (whose access keys
// differ from one editor to another).
struct EditorFrameTexts {
    ExerciseKind kind{};
    QString caption; // the window caption: "Quorvane - Le Puzzle"
    QString openCaption = QStringLiteral("Modifier un exercice");
    QString saveCaption = QStringLiteral("Enregistrer");
    QString saveAsCaption = QStringLiteral("Enregistrer sous...");
    QString convertCaption = QStringLiteral("Conversion HTML");
    QString closeCaption = QStringLiteral("Fermer");
};
// The frame texts of a type's editor, its caption naming the type.
EditorFrameTexts editorFrameTexts(ExerciseKind kind);

// The exercise dialogs' filter of a kind: "Fichiers exercices (*.QVD)|*.QVD".
QString exerciseFileFilter(ExerciseKind kind);
// The open dialog's filter of a kind: its Quorvane files and its classic files.
QString exerciseOpenFilter(ExerciseKind kind);
// The save dialog's filters: the Quorvane file and the classic file of the
// kind, the classic one first when `classicFirst`.
QString exerciseSaveFilters(ExerciseKind kind, bool classicFirst);
// The filter of Quorvane files: "Exercices Quorvane (*.quorvane)|*.quorvane".
QString quorvaneFileFilter();
// What the classic file `path` cannot hold, in a list, and the offer of the
// Quorvane file `native` beside it.
QString classicMisfitsQuestion(const QString &path, const QStringList &misfits, const QString &native);
inline const QString HtmlFilter = QStringLiteral("Fichiers HTML (*.HTML)|*.HTML");
inline const QString ScormPackageFilter = QStringLiteral("Paquets SCORM (*.zip)|*.zip");

// The message after a page is written to `path`, naming where.
QString pageWrittenMessage(const QString &path);

// What the status bar says once the exercise is written to `path` at `time`:
// "Enregistré : NOM.quorvane (14 h 02)".
QString savedMessage(const QString &path, const QTime &time);

// The overwrite question's text for `path`.
QString overwriteQuestion(const QString &path);
// The question before opening `path`, which does not hold text.
QString notTextQuestion(const QString &path);
// The question before opening, in its own editor, a file of the type `kind`.
QString anotherEditorQuestion(ExerciseKind kind);

} // namespace qv
