#pragma once

#include "core/types/exercise_types.h"

#include <QString>
#include <QTime>

#include <optional>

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

// The open dialog's filter: of every exercise file (the main window's), or of
// a kind's (its editor's: its Quorvane files and its classic files),
// "Fichiers exercices (*.quorvane *.QVB)|*.quorvane;*.QVB".
QString exerciseOpenFilter(std::optional<ExerciseKind> kind = std::nullopt);
// The save dialog's filters: the Quorvane file and, for a kind that has one,
// its classic file, the classic one first when `classicFirst`:
// "Exercices Quorvane (*.quorvane)|*.quorvane|Fichiers exercices (*.QVD)|*.QVD".
QString exerciseSaveFilters(ExerciseKind kind, bool classicFirst);
// What the classic file `path` cannot hold, in a list, and the offer of the
// Quorvane file `native` beside it.
QString classicMisfitsQuestion(const QString &path, const QStringList &misfits, const QString &native);
// The dialogs' filter of the lesson files: "Séances Quorvane (*.quorvane-lesson)|*.quorvane-lesson".
QString lessonFileFilter();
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
