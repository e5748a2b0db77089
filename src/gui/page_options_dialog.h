#pragma once

#include "core/page_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace qv::ui {

// "Options de la page": how the exercise's page behaves (the common part's
// PageOptions): the order of its items, "Recommencer" and "Voir la
// solution", how typed answers are compared, the pass mark, the hints of
// typed answers and the chronometer. Shown by the dialog service.
class PageOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PageOptionsDialog(const PageOptions &options, QWidget *parent = nullptr);

    // The options as the dialog shows them.
    PageOptions options() const;

private:
    QCheckBox *m_shuffle;
    QCheckBox *m_retry;
    QCheckBox *m_solution;
    QComboBox *m_comparison;
    QSpinBox *m_passMark;
    QComboBox *m_chronometer;
    QCheckBox *m_letterHints;
};

} // namespace qv::ui
