#pragma once

#include "gui/widgets/fonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>

namespace qv::ui {

// A named frame at its place, its caption in bold Times New Roman.
inline QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect, qreal points)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(times(points, true));
    return box;
}

// A label of an edit panel: bold italic dark red on light blue.
inline QLabel *panelLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect, qreal points)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(times(points, true, true));
    label->setStyleSheet(QStringLiteral("color:rgb(192,0,0); background:rgb(192,192,255);"));
    return label;
}

} // namespace qv::ui
