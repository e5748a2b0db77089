#pragma once

#include <QHash>
#include <QString>

class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

namespace qv::ui {

// The editor's text controls and the values far longer than any exercise
// holds (a file of megabytes read into one field), which would keep Qt's text
// controls busy for minutes. Such a value is shown cut, read-only, and kept
// whole: keptText gives it back until the control is given another value.
class LongTexts
{
public:
    static constexpr qsizetype LongLineEditText = 32767; // a line edit's own maximum
    static constexpr qsizetype LongText = 1000000;
    static constexpr qsizetype LongTextLine = 10000;
    static constexpr qsizetype ShownOfLongText = 10000;

    // Gives the control `value`, shown cut when it is too long. A box's text
    // is set with its signals blocked.
    void setText(QLineEdit *field, const QString &value);
    void setText(QPlainTextEdit *box, const QString &value);
    // Either of the two.
    void setText(QWidget *control, const QString &value);
    // The whole value of a control that shows it cut, else nothing.
    const QString *keptText(const QObject *control) const;
    // The value to store from a control: the kept value of one shown cut,
    // else `shown` with each line break as one space (a line break would
    // split the value in the exercise file).
    QString oneLineValue(const QObject *control, const QString &shown) const;

private:
    void keep(QWidget *control, const QString &value);
    void release(QWidget *control);

    QHash<const QObject *, QString> m_kept;
};

// The text typed in a line edit or a box, a box's line breaks as "\n". A
// box's raw text keeps no-break spaces, which its plain-text view would turn
// into spaces.
QString shownText(const QWidget *control);

} // namespace qv::ui
