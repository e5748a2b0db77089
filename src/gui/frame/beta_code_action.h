#pragma once

#include <QString>

class QWidget;

namespace qv::ui {

class EditHistory;

// "Convertir le bêta-code": turns Beta Code into Greek in the text control
// `control` (the one with the focus): its selection, or else its whole text
// when all of it reads as Beta Code, as one step of `history` (or of the
// control's own undo in an edit panel); in a grid, each cell selected (the
// current one when none is), as one edit of the grid. Gives what to tell the teacher when
// nothing was converted, else "".
QString convertBetaCodeIn(QWidget *control, EditHistory *history);

} // namespace qv::ui
