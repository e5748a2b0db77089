#include "gui/frame/beta_code_action.h"

#include "core/text/beta_code.h"
#include "gui/frame/edit_history.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextCursor>

namespace qv::ui {

namespace {

const QString BetaCodeStep = QStringLiteral("Convertir le bêta-code");
const QString NothingToConvert =
    QStringLiteral("Rien à convertir\u00a0: sélectionnez le bêta-code, ou tapez un champ entier en bêta-code.");

// A text box: a QPlainTextEdit, or a QTextEdit (the text with gaps, whose
// editor records the change as its own step).
template <typename Box>
QString convertInBox(Box *box, EditHistory *history)
{
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection()) {
        if (!text::readsAsBetaCode(box->toPlainText()))
            return NothingToConvert;
        cursor.select(QTextCursor::Document);
    }
    const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    const QString greek = text::betaCodeToGreek(selected);
    if (greek == selected)
        return NothingToConvert;
    // One step of the undo: the history's, or the box's own.
    history->asOwnStep(BetaCodeStep, [&] { cursor.insertText(greek); });
    return QString();
}

QString convertInField(QLineEdit *field, EditHistory *history)
{
    if (!field->hasSelectedText()) {
        if (!text::readsAsBetaCode(field->text()))
            return NothingToConvert;
        field->selectAll();
    }
    const int start = field->selectionStart();
    const QString selected = field->selectedText();
    const QString greek = text::betaCodeToGreek(selected);
    if (greek == selected)
        return NothingToConvert;
    const int length = int(field->text().size() - selected.size() + greek.size());
    if (length > field->maxLength()) {
        field->setMaxLength(length); // drops the selection
        field->setSelection(start, int(selected.size()));
    }
    // One step of the field's own undo; a tracked field makes it one step of the history's.
    history->asOwnStep(BetaCodeStep, [&] {
        field->insert(greek);
        field->setSelection(start, int(greek.size()));
        // As if typed: the window's handlers of typing see the new text.
        emit field->textEdited(field->text());
    });
    return QString();
}

// The cells selected in a grid (else its current cell), the teacher's
// selection, each converted whole, as one edit.
QString convertInGrid(GridView *grid)
{
    GridModel *cells = grid->gridModel();
    QModelIndexList chosen = grid->selectionModel() ? grid->selectionModel()->selectedIndexes() : QModelIndexList();
    if (chosen.isEmpty() && grid->currentIndex().isValid())
        chosen.append(grid->currentIndex());
    QList<CellEdit> edits;
    for (const QModelIndex &cell : std::as_const(chosen)) {
        const QString text = cells->text(cell.row(), cell.column());
        edits.append(CellEdit{cell.row(), cell.column(), text::betaCodeToGreek(text)});
    }
    return cells->edit(edits, BetaCodeStep) ? QString() : NothingToConvert;
}

} // namespace

QString convertBetaCodeIn(QWidget *control, EditHistory *history)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(control); box && !box->isReadOnly())
        return convertInBox(box, history);
    if (auto *field = qobject_cast<QLineEdit *>(control); field && !field->isReadOnly())
        return convertInField(field, history);
    if (auto *box = qobject_cast<QTextEdit *>(control); box && !box->isReadOnly())
        return convertInBox(box, history);
    if (auto *grid = qobject_cast<GridView *>(control); grid && grid->gridModel())
        return convertInGrid(grid);
    return QStringLiteral("Rien à convertir\u00a0: placez le curseur dans un champ de texte.");
}

} // namespace qv::ui
