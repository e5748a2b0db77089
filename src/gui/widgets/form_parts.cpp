/*
 * Small helpers that build and size the editors' standard widgets and order their tab focus. The
 * widget makers set an object name and the shared fonts; the sizing helpers derive fixed heights
 * or widths from font metrics and the style. controlsInLayoutOrder walks a layout tree, taking
 * grid cells by row and then column, and setTabOrderFromLayout chains the controls it finds, so
 * the Tab key follows the on-screen order and not the order of creation.
 */
#include "gui/widgets/form_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace qv::ui {

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, qreal points)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setFont(times(points, true));
    return box;
}

QLabel *panelLabel(QWidget *parent, const QString &name, const QString &text, qreal points)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(times(points, true, true));
    label->setStyleSheet(QStringLiteral("color:rgb(192,0,0); background:rgb(192,192,255);"));
    // A fixed vertical size keeps the label at its text's height when the layout has room to
    // spare.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QPlainTextEdit *explanationBox(QWidget *parent, const QFont &font, int lines)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("explanation"));
    box->setFont(font);
    // Tab moves to the next control instead of typing a tab character.
    box->setTabChangesFocus(true);
    box->setToolTip(QStringLiteral("Montrée à l'élève après sa réponse (Maj+Entrée\u00a0: nouvelle ligne)"));
    if (lines <= 1) {
        setOneLineHeight(box); // the view follows the cursor from line to line
        return box;
    }
    const QFontMetrics metrics(font);
    // Example: 3 lines at a line spacing of 16 with a margin of 4 and a frame of 1 give 48 + 8 + 2
    // = 58 pixels.
    box->setFixedHeight(lines * metrics.lineSpacing() + 2 * int(box->document()->documentMargin()) + 2 * box->frameWidth());
    return box;
}

void setOneLineHeight(QPlainTextEdit *box)
{
    // A QLineEdit in the same font is measured so that the box is never shorter than a one-line
    // field beside it.
    QLineEdit line;
    line.setFont(box->font());
    const QFontMetrics metrics(box->font());
    // The line, the document's margins and the frame.
    const int needed = metrics.lineSpacing() + 2 * int(box->document()->documentMargin()) + 2 * box->frameWidth();
    box->setFixedHeight(std::max(line.sizeHint().height(), needed));
    // One line shows whole; the view follows the cursor without scroll bars.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void fitRowNumber(QLineEdit *field)
{
    const QFontMetrics metrics(field->font());
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    // Room for three digits ("100") plus 2 pixels of height; the style then adds its frame and
    // padding.
    const QSize text(metrics.horizontalAdvance(QStringLiteral("100")), metrics.height() + 2);
    field->setFixedSize(field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field));
}

void keepRoomWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // A hidden widget keeps its space in the layout, so the other controls do not move when it is
    // shown or hidden.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

namespace {

void collect(const QLayout *layout, QList<QWidget *> *controls)
{
    QList<QLayoutItem *> items;
    // A grid's item index follows the order of insertion, not the position, so the cells are
    // sorted by row and then column; stable_sort keeps insertion order for items in the same cell.
    if (const auto *grid = qobject_cast<const QGridLayout *>(layout)) {
        struct Placed {
            int row, column;
            QLayoutItem *item;
        };
        QList<Placed> placed;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            placed.append({row, column, grid->itemAt(i)});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Placed &p : placed)
            items.append(p.item);
    } else {
        for (int i = 0; i < layout->count(); ++i)
            items.append(layout->itemAt(i));
    }
    for (QLayoutItem *item : std::as_const(items)) {
        if (const QLayout *inner = item->layout()) {
            collect(inner, controls);
        } else if (QWidget *widget = item->widget()) {
            // A widget taking tab focus is kept as one control; only a container without tab focus
            // is searched through its own layout.
            if (widget->focusPolicy() & Qt::TabFocus)
                controls->append(widget);
            else if (const QLayout *own = widget->layout())
                collect(own, controls);
        }
    }
}

} // namespace

QList<QWidget *> controlsInLayoutOrder(const QLayout *layout)
{
    QList<QWidget *> controls;
    collect(layout, &controls);
    return controls;
}

QPushButton *appendRowButton(QWidget *parent, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("appendRowButton"));
    // Not an auto-default button, so pressing Enter in a field does not trigger it.
    button->setAutoDefault(false);
    return button;
}

QLayout *leftAligned(QWidget *widget)
{
    // The layout has no parent: the caller must add it to another layout, which then owns it.
    auto *line = new QHBoxLayout;
    line->addWidget(widget);
    line->addStretch(1);
    return line;
}

void setTabOrderFromLayout(const QLayout *layout)
{
    const QList<QWidget *> controls = controlsInLayoutOrder(layout);
    // Each control is chained after the one before it; with fewer than two controls nothing
    // changes.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

} // namespace qv::ui
