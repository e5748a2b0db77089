/*
 * Builds the dialog that edits the teacher's preferences and the function that runs it and saves
 * the result. The constructor fills one line edit per field from the preferences it is given.
 * preferences() reads them back trimmed. accept() checks that result with preferencesProblem and
 * keeps the dialog open with the message shown while any problem remains. editPreferences starts
 * the dialog service from the settings in force, writes the choice to the teacher's file, then
 * makes the merged settings current and refreshes the About window.
 */
#include "gui/preferences_dialog.h"

#include "gui/about_window.h"
#include "gui/app_context.h"
#include "gui/dialog_service.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qv::ui {

namespace {

QLineEdit *lineEdit(QWidget *parent, const QString &name, const QString &text, const QString &placeholder = QString())
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    // At least about eighteen 'M's wide in the edit's own font, so an empty field still offers
    // room to type.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(u'M') * 18);
    return edit;
}

} // namespace

PreferencesDialog::PreferencesDialog(const TeacherPreferences &preferences, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"preferences"_s);
    setWindowTitle(u"Préférences"_s);

    auto *who = new QGroupBox(u"Au pied des pages"_s, this);
    auto *form = new QFormLayout(who);
    m_name = lineEdit(who, u"nameEdit"_s, preferences.name);
    m_school = lineEdit(who, u"schoolEdit"_s, preferences.school);
    m_mail = lineEdit(who, u"mailEdit"_s, preferences.mail, u"nom@etablissement.fr"_s);
    m_banner = lineEdit(who, u"bannerEdit"_s, preferences.bannerLine);
    form->addRow(u"&Nom de l'enseignant\u00a0:"_s, m_name);
    form->addRow(u"É&tablissement\u00a0:"_s, m_school);
    form->addRow(u"&Courriel (facultatif)\u00a0:"_s, m_mail);
    form->addRow(u"Ligne du &bandeau\u00a0:"_s, m_banner);

    auto *links = new QGroupBox(u"Liens"_s, this);
    auto *grid = new QGridLayout(links);
    grid->addWidget(new QLabel(u"Texte du lien"_s, links), 0, 1);
    grid->addWidget(new QLabel(u"Adresse (https://… ou mailto:…)"_s, links), 0, 2);
    // The loop runs over the label edits, and preferences.links is indexed with the same k, so
    // that list needs at least as many entries as m_linkLabels (six).
    for (int k = 0; k < int(m_linkLabels.size()); ++k) {
        auto *caption = new QLabel(u"Lien %1\u00a0:"_s.arg(k + 1), links);
        m_linkLabels[k] = lineEdit(links, u"linkLabel%1"_s.arg(k + 1), preferences.links[k].label);
        m_linkTargets[k] = lineEdit(links, u"linkTarget%1"_s.arg(k + 1), preferences.links[k].target);
        caption->setBuddy(m_linkLabels[k]);
        // Each field gets its own accessible name, because the column headings above it are plain
        // labels not tied to it.
        m_linkLabels[k]->setAccessibleName(u"Texte du lien %1"_s.arg(k + 1));
        m_linkTargets[k]->setAccessibleName(u"Adresse du lien %1"_s.arg(k + 1));
        grid->addWidget(caption, k + 1, 0);
        grid->addWidget(m_linkLabels[k], k + 1, 1);
        grid->addWidget(m_linkTargets[k], k + 1, 2);
    }
    grid->setColumnStretch(2, 1);

    m_problem = new QLabel(this);
    m_problem->setObjectName(u"problemLabel"_s);
    m_problem->setStyleSheet(u"color:#a00000;"_s);
    m_problem->setWordWrap(true);
    // Hidden until accept finds a problem; after that it stays shown with the latest message until
    // an OK passes.
    m_problem->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Annuler"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addWidget(links);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

TeacherPreferences PreferencesDialog::preferences() const
{
    TeacherPreferences p;
    p.name = m_name->text().trimmed();
    p.school = m_school->text().trimmed();
    p.mail = m_mail->text().trimmed();
    p.bannerLine = m_banner->text().trimmed();
    for (int k = 0; k < int(p.links.size()); ++k)
        p.links[k] = {m_linkTargets[k]->text().trimmed(), m_linkLabels[k]->text().trimmed()};
    return p;
}

void PreferencesDialog::accept()
{
    // The check runs on the same trimmed values a caller later reads from preferences(); an empty
    // text means they are valid.
    const QString problem = preferencesProblem(preferences());
    if (!problem.isEmpty()) {
        m_problem->setText(problem);
        m_problem->show();
        return;
    }
    QDialog::accept();
}

bool editPreferences(QWidget *parent)
{
    // A cancel returns false with nothing written.
    TeacherPreferences chosen = teacherPreferences(deploymentSettings());
    if (!dialogs().teacherPreferences(parent, &chosen))
        return false;
    const QString file = teacherPreferencesFile();
    // A first preferences file starts from the settings in force, so that
    // what they hold is not hidden behind it.
    const QString inForce = deploymentSettingsFile();
    // Set only when the teacher's file does not exist yet and a settings file is in force; that
    // file then seeds the new one.
    const QString startFrom = !QFileInfo::exists(file) && !inForce.isEmpty() ? inForce : QString();
    QString reason;
    if (!saveTeacherPreferences(file, chosen, &reason, startFrom)) {
        dialogs().information(parent, u"Les préférences n'ont pas été enregistrées dans %1\u00a0: %2"_s
                                          .arg(QDir::toNativeSeparators(file), reason));
        return false;
    }
    // The teacher's file becomes the one in force when no settings file was in force or when it
    // was just seeded; otherwise the old file stays in force.
    setDeploymentSettings(withTeacherPreferences(deploymentSettings(), chosen),
                          inForce.isEmpty() || !startFrom.isEmpty() ? file : inForce);
    AboutWindow::settingsChanged();
    return true;
}

} // namespace qv::ui
