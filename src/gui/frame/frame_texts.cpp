/*
 * Builds the French texts of the editors' frame: each type's window caption, the file dialogs'
 * filters, and the questions and messages of opening, saving and writing pages. Every filter has
 * the form description (patterns)|patterns, and several are joined by further bars.
 */
#include "gui/frame/frame_texts.h"

#include "core/lesson/lesson_file.h"
#include "core/types/exercise_files.h"
#include "core/types/quorvane_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qv {

EditorFrameTexts editorFrameTexts(ExerciseKind kind)
{
    EditorFrameTexts texts;
    texts.kind = kind;
    // The type's display name follows the program's name, as in "Quorvane - Le Puzzle".
    texts.caption = QStringLiteral("Quorvane - %1").arg(typeInfo(kind).displayName);
    return texts;
}

namespace {

// A dialog's filter of the files that match the patterns:
// "Fichiers exercices (*.quorvane *.QVB)|*.quorvane;*.QVB".
QString filterOf(const QString &description, const QStringList &patterns)
{
    // Patterns are joined by spaces in the description and by semicolons after the bar: {"*.a",
    // "*.b"} gives "D (*.a *.b)|*.a;*.b".
    return QStringLiteral("%1 (%2)|%3").arg(description, patterns.join(u' '), patterns.join(u';'));
}

} // namespace

QString exerciseOpenFilter(std::optional<ExerciseKind> kind)
{
    return filterOf(QStringLiteral("Fichiers exercices"), exerciseFilePatterns(kind));
}

QString lessonFileFilter()
{
    return filterOf(QStringLiteral("Séances Quorvane"), lessonFilePatterns());
}

QString exerciseSaveFilters(ExerciseKind kind, bool classicFirst)
{
    // One filter per file: the Quorvane file (the first pattern), then the classic one.
    const QStringList patterns = exerciseFilePatterns(kind);
    // The list needs at least one pattern; the first one is the Quorvane file's.
    QStringList filters{filterOf(QStringLiteral("Exercices Quorvane"), {patterns.constFirst()})};
    for (const QString &pattern : patterns.mid(1))
        filters.append(filterOf(QStringLiteral("Fichiers exercices"), {pattern}));
    if (classicFirst)
        std::reverse(filters.begin(), filters.end());
    return filters.join(u'|');
}

QString classicMisfitsQuestion(const QString &path, const QStringList &misfits, const QString &native)
{
    QString list;
    for (const QString &misfit : misfits)
        list += QStringLiteral("\n  – ") + misfit;
    return QStringLiteral("Le fichier classique %1 ne peut pas contenir\u00a0:%2\n\n"
                          "Enregistrer l'exercice au format Quorvane, dans %3\u00a0? Le fichier classique reste tel qu'il est.")
        .arg(path, list, native);
}

QString overwriteQuestion(const QString &path)
{
    return path + QStringLiteral(" existe.\r\nDésirez-vous l'écraser\u00a0?");
}

QString notTextQuestion(const QString &path)
{
    return QStringLiteral("Le fichier %1 ne ressemble pas à un exercice\u00a0: il contient des données qui ne sont pas du texte.\n"
                          "Voulez-vous l'ouvrir quand même\u00a0?")
        .arg(path);
}

QString pageWrittenMessage(const QString &path)
{
    return QStringLiteral("La conversion est terminée.\nLa page est écrite ici\u00a0: %1").arg(QDir::toNativeSeparators(path));
}

QString savedMessage(const QString &path, const QTime &time)
{
    // Only the file's name, without its folder; "H' h 'mm" writes 14:02 as "14 h 02" and 9:05 as
    // "9 h 05".
    return QStringLiteral("Enregistré\u00a0: %1 (%2)").arg(QFileInfo(path).fileName(), time.toString(QStringLiteral("H' h 'mm")));
}

QString anotherEditorQuestion(ExerciseKind kind)
{
    return QStringLiteral("Ce fichier est un exercice «\u00a0%1\u00a0». L'ouvrir dans son éditeur\u00a0?").arg(typeInfo(kind).displayName);
}

} // namespace qv
