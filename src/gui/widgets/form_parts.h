#pragma once

#include "gui/widgets/fonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QString>

class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace qv::ui {

// A named frame, its caption in bold Times New Roman.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, qreal points);

// A label of an edit panel: bold italic dark red on light blue.
QLabel *panelLabel(QWidget *parent, const QString &name, const QString &text, qreal points);

// A text box of one line's height (the panels' sentence fields), as tall as a line edit of its font.
void setOneLineHeight(QPlainTextEdit *box);

// An edit panel's explanation box ("explanation"), in `font`, `lines` lines
// high: the text shown to the student after the answer, where Shift+Enter
// breaks the line.
QPlainTextEdit *explanationBox(QWidget *parent, const QFont &font, int lines);

// The read-only field that shows the panel's row number: as wide as "10" needs.
void fitRowNumber(QLineEdit *field);

// The button under a grid that adds a row at its end ("Ajouter une question"),
// and the line that holds it, at the left.
QPushButton *appendRowButton(QWidget *parent, const QString &caption);
QLayout *leftAligned(QWidget *widget);

// A widget that keeps its room in the layout while it is hidden (the edit panels).
void keepRoomWhenHidden(QWidget *widget);

// The controls that Tab reaches under `layout`, in the layout's order: a box
// layout's items in turn, a grid's row by row, and the controls laid out in
// a widget's own layout (a frame) in their place.
QList<QWidget *> controlsInLayoutOrder(const QLayout *layout);

// Sets Tab's order to the order of the controls in `layout`.
void setTabOrderFromLayout(const QLayout *layout);

} // namespace qv::ui
