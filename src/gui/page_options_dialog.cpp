/*
 * Builds the "Options de la page" dialog from a PageOptions value and reads one back from its
 * controls: check boxes, a spin box and two combo boxes, in the frames "Déroulement" and
 * "Correction". The combo boxes are filled from the constant tables comparisonChoices and
 * chronometerChoices, and options() maps the current index back through the same table, so each
 * list's order and its table's order are one and the same. options() only reads the controls; the
 * dialog itself stores nothing else.
 */
#include "gui/page_options_dialog.h"

#include "gui/widgets/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace qv::ui {

namespace {

// The comparison modes in the order of the list, with what each tells the teacher.
struct ComparisonChoice {
    text::Comparison mode;
    const char16_t *caption;
};
// options() indexes this array by the combo box's index, so a mode missing from it can be neither
// shown nor chosen.
constexpr ComparisonChoice comparisonChoices[] = {
    {text::Comparison::Exact, u"exacte"},
    {text::Comparison::IgnoringCapitals, u"sans tenir compte des majuscules"},
    {text::Comparison::IgnoringAccents,
     u"sans tenir compte des majuscules, des accents, des esprits et du iota souscrit"},
};

// The chronometer: unset is what the type's page always did.
struct ChronometerChoice {
    std::optional<bool> shown;
    const char16_t *caption;
};
// An unset optional equals only an unset chronometer, so each of the three states of
// options.chronometer selects exactly one entry.
const ChronometerChoice chronometerChoices[] = {
    {std::nullopt, u"comme la page habituelle de l'exercice"},
    {true, u"affiché"},
    {false, u"masqué"},
};

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

PageOptionsDialog::PageOptionsDialog(const PageOptions &options, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("pageOptions"));
    setWindowTitle(QStringLiteral("Options de la page"));
    // The colours of the editors' forms: pale yellow, blue frame captions.
    setStyleSheet(QStringLiteral("#pageOptions, QGroupBox { background:rgb(255,255,192); } QGroupBox { color:rgb(0,0,192); }"));

    QGroupBox *course = frame(this, QStringLiteral("courseFrame"), QStringLiteral("Déroulement\u00a0:"), 9.75);
    m_shuffle = checkBox(course, QStringLiteral("shuffle"),
                         QStringLiteral("&Mélanger les questions, les choix et les mots du marché à chaque début"),
                         options.shuffle);
    auto *shuffleNote = new QLabel(QStringLiteral("(sans effet sur le texte à trous, dont le texte garde son ordre)"), course);
    shuffleNote->setObjectName(QStringLiteral("shuffleNote"));
    shuffleNote->setIndent(20);
    m_retry = checkBox(course, QStringLiteral("retry"), QStringLiteral("Permettre de «\u00a0&Recommencer\u00a0»"), options.retry);
    m_solution = checkBox(course, QStringLiteral("solution"), QStringLiteral("Permettre de «\u00a0&Voir la solution\u00a0»"),
                          options.solution);
    m_chronometer = new QComboBox(course);
    m_chronometer->setObjectName(QStringLiteral("chronometer"));
    for (const ChronometerChoice &choice : chronometerChoices) {
        m_chronometer->addItem(QString::fromUtf16(choice.caption));
        // When no entry matches, the combo box keeps index 0, which the first addItem made
        // current.
        if (choice.shown == options.chronometer)
            m_chronometer->setCurrentIndex(m_chronometer->count() - 1);
    }
    auto *chronometerLabel = new QLabel(QStringLiteral("C&hronomètre\u00a0:"), course);
    chronometerLabel->setBuddy(m_chronometer);
    auto *courseLayout = new QGridLayout(course);
    courseLayout->addWidget(m_shuffle, 0, 0, 1, 2);
    courseLayout->addWidget(shuffleNote, 1, 0, 1, 2);
    courseLayout->addWidget(m_retry, 2, 0, 1, 2);
    courseLayout->addWidget(m_solution, 3, 0, 1, 2);
    courseLayout->addWidget(chronometerLabel, 4, 0);
    courseLayout->addWidget(m_chronometer, 4, 1);
    courseLayout->setColumnStretch(1, 1);

    QGroupBox *marking = frame(this, QStringLiteral("markingFrame"), QStringLiteral("Correction\u00a0:"), 9.75);
    m_comparison = new QComboBox(marking);
    m_comparison->setObjectName(QStringLiteral("comparison"));
    for (const ComparisonChoice &choice : comparisonChoices) {
        m_comparison->addItem(QString::fromUtf16(choice.caption));
        // A mode missing from the table likewise leaves the first entry, "exacte", selected.
        if (choice.mode == options.comparison)
            m_comparison->setCurrentIndex(m_comparison->count() - 1);
    }
    auto *comparisonLabel = new QLabel(QStringLiteral("&Comparaison des réponses\u00a0:"), marking);
    comparisonLabel->setBuddy(m_comparison);
    m_passMark = new QSpinBox(marking);
    m_passMark->setObjectName(QStringLiteral("passMark"));
    // QSpinBox clamps setValue to this range, so a stored pass mark above 100 shows as 100.
    m_passMark->setRange(0, 100);
    m_passMark->setSuffix(QStringLiteral(" %"));
    m_passMark->setValue(options.passMark);
    auto *passMarkLabel = new QLabel(QStringLiteral("&Seuil de réussite\u00a0:"), marking);
    passMarkLabel->setBuddy(m_passMark);
    m_letterHints = checkBox(marking, QStringLiteral("letterHints"), QStringLiteral("&Indice\u00a0: lettre suivante"),
                             options.letterHints);
    m_letterHints->setToolTip(QStringLiteral("Un bouton à côté de chaque réponse à taper donne la lettre juste qui "
                                             "suit\u00a0; une réponse ainsi aidée compte moins."));
    auto *markingLayout = new QGridLayout(marking);
    markingLayout->addWidget(comparisonLabel, 0, 0);
    markingLayout->addWidget(m_comparison, 0, 1);
    markingLayout->addWidget(passMarkLabel, 1, 0);
    markingLayout->addWidget(m_passMark, 1, 1, Qt::AlignLeft);
    markingLayout->addWidget(m_letterHints, 2, 0, 1, 2);
    markingLayout->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The controls in the dialog's own font, under the frames' captions.
    for (QGroupBox *box : {course, marking}) {
        // findChildren searches at every depth, so labels and controls in nested widgets also get
        // the dialog's font, and only the frames' own captions keep the larger one.
        for (QWidget *control : box->findChildren<QWidget *>())
            control->setFont(font());
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(course);
    layout->addWidget(marking);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // The tab order follows the layout, so this runs after every widget has been added.
    setTabOrderFromLayout(layout);
}

PageOptions PageOptionsDialog::options() const
{
    PageOptions options;
    options.shuffle = m_shuffle->isChecked();
    options.retry = m_retry->isChecked();
    options.solution = m_solution->isChecked();
    // max(0, …) maps the index -1 of a combo box with no current item to the first entry instead
    // of reading outside the array.
    options.comparison = comparisonChoices[std::max(0, m_comparison->currentIndex())].mode;
    options.passMark = m_passMark->value();
    // The same guard; index 0 here means an unset chronometer.
    options.chronometer = chronometerChoices[std::max(0, m_chronometer->currentIndex())].shown;
    options.letterHints = m_letterHints->isChecked();
    return options;
}

} // namespace qv::ui
