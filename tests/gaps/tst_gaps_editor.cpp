// The text with gaps' editor: a gap made from selected words (Ctrl+T), its
// panel applied, a gap removed, typing and Beta Code in the text, each a step
// of the history that Ctrl+Z takes back; saved as a Quorvane file through the
// scripted dialog service.

#include "core/gaps/gaps_exercise.h"
#include "core/types/quorvane_file.h"
#include "gui/gaps/gaps_editor.h"
#include "support/editors.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QUndoStack>

using namespace qv;
using namespace qv::test;

namespace {

// Selects `words` in the text (their first occurrence).
void select(GapsEditor *editor, const QString &words)
{
    QTextEdit *text = editor->textEdit();
    const int at = int(text->toPlainText().indexOf(words));
    QVERIFY(at >= 0);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + int(words.size()), QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
}

void placeCursor(GapsEditor *editor, int position)
{
    QTextCursor cursor = editor->textEdit()->textCursor();
    cursor.setPosition(position);
    editor->textEdit()->setTextCursor(cursor);
}

GapsExercise shown(GapsEditor *editor)
{
    return editor->exercise();
}

GapsExercise startingText()
{
    GapsExercise e;
    e.pieces = {QStringLiteral("ὁ λόγος, τοῦ λόγου, τῷ λόγῳ.")};
    return e;
}

} // namespace

class TstGapsEditor : public QObject
{
    Q_OBJECT
private slots:
    void everyStepUndoes();
    void gapEndsWhereItsWordsDo();
    void gapToolsAboveTheText();
    void savedAsQuorvaneFile();
};

void TstGapsEditor::everyStepUndoes()
{
    ui::ScopedScriptedDialogs dialogs;
    GapsEditor editor;
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.showExercise(startingText());
    QUndoStack *stack = editor.undoStack();
    const GapsExercise start = shown(&editor);

    // Ctrl+T on the selected words (the spaces around them stay text).
    select(&editor, QStringLiteral(" λόγου"));
    editor.textEdit()->setFocus();
    QTest::keyClick(editor.textEdit(), Qt::Key_T, Qt::ControlModifier);
    const GapsExercise oneGap = shown(&editor);
    QCOMPARE(oneGap.pieces.size(), 3);
    QCOMPARE(std::get<QString>(oneGap.pieces[0]), QStringLiteral("ὁ λόγος, τοῦ "));
    QCOMPARE(std::get<TextGap>(oneGap.pieces[1]).answers, QStringList{QStringLiteral("λόγου")});
    QCOMPARE(stack->undoText(), QStringLiteral("Faire un trou de «\u00a0λόγου\u00a0»"));
    QCOMPARE(editor.currentGap(), 1);

    // The panel: a second answer in Beta Code converted (Ctrl+G), a hint, an explanation.
    editor.answersEdit()->setPlainText(QStringLiteral("λόγου\nlo/goio"));
    QTextCursor answerCursor = editor.answersEdit()->textCursor();
    answerCursor.movePosition(QTextCursor::End);
    answerCursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    editor.answersEdit()->setTextCursor(answerCursor);
    editor.answersEdit()->setFocus();
    editor.convertBetaCode();
    QCOMPARE(editor.answersEdit()->toPlainText(), QStringLiteral("λόγου\nλόγοιο"));
    editor.hintEdit()->setText(QStringLiteral("génitif"));
    editor.explanationEdit()->setPlainText(QStringLiteral("Deuxième déclinaison."));
    editor.applyButton()->click();
    const GapsExercise applied = shown(&editor);
    QCOMPARE(std::get<TextGap>(applied.pieces[1]),
             (TextGap{{QStringLiteral("λόγου"), QStringLiteral("λόγοιο")}, QStringLiteral("génitif"), QStringLiteral("Deuxième déclinaison.")}));
    QCOMPARE(stack->undoText(), QStringLiteral("Modifier le trou 1"));

    // A second gap, then Beta Code typed in the text and converted there.
    select(&editor, QStringLiteral("λόγῳ"));
    editor.makeGapAction()->trigger();
    QCOMPARE(gapCount(shown(&editor)), 2);
    const GapsExercise twoGaps = shown(&editor);
    placeCursor(&editor, int(editor.textEdit()->toPlainText().size()));
    editor.textEdit()->setFocus();
    typeKeys(editor.textEdit(), QStringLiteral(" kai\\"));
    QVERIFY(editor.textEdit()->toPlainText().endsWith(QStringLiteral(". kai\\")));
    const GapsExercise typed = shown(&editor);
    select(&editor, QStringLiteral("kai\\"));
    editor.convertBetaCode();
    QVERIFY2(editor.textEdit()->toPlainText().endsWith(QStringLiteral(". καὶ")), qPrintable(editor.textEdit()->toPlainText()));
    const GapsExercise converted = shown(&editor);
    QCOMPARE(gapCount(converted), 2);

    // Removing the first gap: its words stay as text.
    placeCursor(&editor, int(editor.textEdit()->toPlainText().indexOf(QStringLiteral("λόγου"))) + 2);
    QCOMPARE(editor.currentGap(), 1);
    editor.removeGapAction()->trigger();
    QCOMPARE(gapCount(shown(&editor)), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Supprimer le trou 1"));
    QVERIFY(editor.textEdit()->toPlainText().startsWith(QStringLiteral("ὁ λόγος, τοῦ λόγου, τῷ λόγῳ")));

    // Back step by step to the start, then forward again.
    const QList<GapsExercise> states{start, oneGap, applied, twoGaps, typed, converted};
    for (qsizetype n = states.size() - 1; n >= 0; --n) {
        stack->undo();
        QVERIFY2(shown(&editor) == states.at(n), qPrintable(QStringLiteral("undo to state %1").arg(n)));
    }
    QVERIFY(!stack->canUndo());
    for (qsizetype n = 1; n < states.size(); ++n) {
        stack->redo();
        QVERIFY2(shown(&editor) == states.at(n), qPrintable(QStringLiteral("redo to state %1").arg(n)));
    }
    QCOMPARE(dialogs.unexpected, 0);
}

void TstGapsEditor::gapEndsWhereItsWordsDo()
{
    GapsEditor editor;
    editor.show();
    editor.showExercise(startingText());
    select(&editor, QStringLiteral("λόγου"));
    editor.makeGap();
    // Typing right after the gap is text, not more of the gap.
    editor.textEdit()->setFocus();
    placeCursor(&editor, int(editor.textEdit()->toPlainText().indexOf(QStringLiteral("λόγου")) + 5));
    typeKeys(editor.textEdit(), QStringLiteral("x"));
    const GapsExercise e = shown(&editor);
    QCOMPARE(std::get<TextGap>(e.pieces[1]).answers, QStringList{QStringLiteral("λόγου")});
    QCOMPARE(std::get<QString>(e.pieces[2]), QStringLiteral("x, τῷ λόγῳ."));
    // Nothing selected: no gap.
    editor.makeGap();
    QCOMPARE(gapCount(shown(&editor)), 1);
}

// The text says how to make a gap while it is empty; the bar above it makes
// one of the words selected (Ctrl+T too) and removes the one under the cursor.
void TstGapsEditor::gapToolsAboveTheText()
{
    GapsEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QCOMPARE(editor.textEdit()->placeholderText(),
             QStringLiteral("Tapez le texte, sélectionnez des mots et cliquez sur «\u00a0Faire un trou\u00a0»"));
    auto *tools = editor.findChild<QToolBar *>(QStringLiteral("gapTools"));
    QVERIFY(tools && tools->isVisible());
    QCOMPARE(tools->actions(), (QList<QAction *>{editor.makeGapAction(), editor.removeGapAction()}));
    QCOMPARE(editor.makeGapAction()->text().remove(u'&'), QStringLiteral("Faire un trou"));
    QVERIFY(tools->geometry().bottom() < editor.textEdit()->geometry().top());

    editor.showExercise(startingText());
    placeCursor(&editor, 0);
    QVERIFY(!editor.makeGapAction()->isEnabled());
    select(&editor, QStringLiteral("λόγου"));
    QVERIFY(editor.makeGapAction()->isEnabled());
    editor.textEdit()->setFocus();
    QTest::keyClick(editor.textEdit(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(gapCount(shown(&editor)), 1);
    placeCursor(&editor, int(editor.textEdit()->toPlainText().indexOf(QStringLiteral("λόγου")) + 2));
    QVERIFY(editor.removeGapAction()->isEnabled());
    QTest::mouseClick(tools->widgetForAction(editor.removeGapAction()), Qt::LeftButton);
    QCOMPARE(gapCount(shown(&editor)), 0);
    editor.setModified(false);
}

void TstGapsEditor::savedAsQuorvaneFile()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    GapsEditor editor;
    editor.showExercise(startingText());
    select(&editor, QStringLiteral("λόγου"));
    editor.makeGap();
    const QString path = dir.filePath(QStringLiteral("genitif.quorvane"));
    dialogs.setNextFileName(path);
    QVERIFY(editor.save());
    QVERIFY(dialogs.scriptUsedUp());
    // The dialog offered Quorvane files only.
    const auto saveDialog = std::find_if(dialogs.shown.begin(), dialogs.shown.end(),
                                         [](const auto &shown) { return shown.kind == QLatin1String("save"); });
    QVERIFY(saveDialog != dialogs.shown.end());
    QVERIFY2(saveDialog->text.contains(QStringLiteral("*.quorvane")), qPrintable(saveDialog->text));
    AnyExercise read;
    QString error;
    QVERIFY2(parseQuorvaneFile(contents(path), &read, &error), qPrintable(error));
    QVERIFY(std::get<GapsExercise>(read) == shown(&editor));
    QVERIFY(!editor.isModified());

    // "Conversion HTML" writes its modern page: it has no other, nor the classic page's items.
    for (const char *item : {"pageClassique", "apercuClassique"})
        QVERIFY(!editor.fileMenu()->findChild<QAction *>(QString::fromLatin1(item))->isVisible());
    const QString page = dir.filePath(QStringLiteral("genitif.html"));
    dialogs.setNextFileName(page);
    editor.convertToHtml();
    QVERIFY(dialogs.scriptUsedUp());
    const QString html = QString::fromUtf8(contents(page));
    // The gap's place in the text; its field is built from the data block, Greek.
    QVERIFY2(html.contains(QStringLiteral("<span class=\"gap\"></span>")), qPrintable(html.left(200)));
    QVERIFY(html.contains(QStringLiteral("\"answers\":[\"λόγου\"],\"lang\":\"grc\"")));
}

QTEST_MAIN(TstGapsEditor)
#include "tst_gaps_editor.moc"
