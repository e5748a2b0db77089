/*
 * Helpers that drive an editor window the way a test needs to. They build a window from the editor
 * list, read a field's text and cursor, and type into fields or a path's squares key by key.
 * Typing always goes through key events, so the widgets react as they would to real keys. Reading
 * goes straight to the widget or to the path's letters.
 */
#include "support/editors.h"

#include "gui/choice/choice_editor.h"
#include "gui/editors/editor_list.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

namespace qv::test {

bool saidSaved(const QMainWindow *window, const QString &path)
{
    const QString said = window->statusBar()->currentMessage();
    // The message must read "Enregistré", a no-break space, a name, then an hour and a minute. For
    // example, "(14 h 02)" matches, but "(25 h 02)" only passes the pattern and then fails the
    // check against 24 below.
    const QRegularExpression time(QStringLiteral("^Enregistré\u00a0: (.+) \\(([0-9]{1,2}) h ([0-9]{2})\\)$"));
    const QRegularExpressionMatch match = time.match(said);
    // Only QFileInfo(path).fileName() is compared with the captured name, so the folder part of
    // `path` plays no part.
    return match.hasMatch() && match.captured(1) == QFileInfo(path).fileName() && match.captured(2).toInt() < 24
           && match.captured(3).toInt() < 60;
}

std::unique_ptr<EditorWindow> makeEditor(ExerciseKind kind)
{
    // The window that the entry's make() returns is owned by the returned pointer from here on.
    return std::unique_ptr<EditorWindow>(editorEntry(kind).make());
}

AnyExercise shownExercise(EditorWindow *editor)
{
    return editor->shownExercise();
}

QString fieldText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    // A grid's text is that of its current cell, read through Qt::EditRole; any other field is
    // taken as a QPlainTextEdit.
    if (const auto *grid = qobject_cast<const ui::GridView *>(field))
        return grid->currentIndex().data(Qt::EditRole).toString();
    return qobject_cast<const QPlainTextEdit *>(field)->toPlainText();
}

int cursorOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->cursorPosition();
    return qobject_cast<const QPlainTextEdit *>(field)->textCursor().position();
}

void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // ASCII characters go through QTest::keyClicks. Any other character, such as "ἀ", is sent
        // straight to the widget as a press and a release with Qt::Key_unknown and the character
        // as the event's text.
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void typeOver(QWidget *field, const QString &text)
{
    // Selecting everything first makes the typed text replace the whole content rather than go in
    // at the cursor.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else
        qobject_cast<QPlainTextEdit *>(field)->selectAll();
    typeKeys(field, text);
}

void typeInSquares(PathEditor *editor, int square, const QString &text)
{
    // Squares are numbered row by row: with 5 columns, square 7 is row 1, column 2.
    const int columns = editor->letters()->columns();
    editor->grid()->setCurrentCell(square / columns, square % columns);
    // Each character is a separate click on the grid, so whatever the grid does after a letter
    // runs between them.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, editor->grid(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString squareText(const PathEditor *editor, int square)
{
    // Read from the letters' cells, not from what the grid displays.
    return editor->letters()->cells().value(square);
}

} // namespace qv::test
