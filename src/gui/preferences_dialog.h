#pragma once

#include "core/teacher_preferences.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace qv::ui {

// "Préférences": the teacher's name, school and e-mail, the banner's line and
// the links that the pages show. OK keeps them only when every link is
// whole (a text and an http(s) or mailto address); else it says what is wrong
// and stays open. Shown by the dialog service.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(const TeacherPreferences &preferences, QWidget *parent = nullptr);

    TeacherPreferences preferences() const;
    void accept() override;

private:
    QLineEdit *m_name;
    QLineEdit *m_school;
    QLineEdit *m_mail;
    QLineEdit *m_banner;
    std::array<QLineEdit *, 6> m_linkLabels{};
    std::array<QLineEdit *, 6> m_linkTargets{};
    QLabel *m_problem;
};

// "Fichier › Préférences…": asks the dialog service for the preferences and
// writes them to the user's settings file, keeping what else it holds; the
// pages and the About window use them at once. A failed write is said, and
// the settings in force stay as they were. True when they were written.
bool editPreferences(QWidget *parent);

} // namespace qv::ui
