#pragma once

// The dialog service of the window tests.
#include "gui/dialog_service.h"

#include <functional>
#include <optional>

namespace qv::ui {

// Scripted answers for tests. Every dialog and message is logged; a dialog or
// question with nothing scripted counts as cancelled and is logged as unexpected.
class ScriptedDialogService : public DialogService
{
public:
    struct Shown {
        QString kind; // "open", "save", "information", "question", "choice", "options", "preferences", "progress"
        QString title;
        QString text;  // message text, or the dialog's filter
        QString current; // the dialog's starting file name
        QStringList buttons = {}; // a choice's or a question's buttons, the default first
        int escape = -1;          // the button a choice's Escape gives
        std::optional<PageOptions> options = {}; // the options a dialog of options showed
        std::optional<TeacherPreferences> preferences = {}; // what "Préférences" showed
    };

    void setNextFileName(const QString &path) { m_fileNames.append(path); }
    void setNextAnswer(Answer answer) { m_answers.append(answer); }
    // The button chosen in the next choice, by its text.
    void setNextChoice(const QString &button) { m_choices.append(button); }
    // The next dialog of options: OK with these options, or Cancel (nullopt).
    void setNextPageOptions(std::optional<PageOptions> options) { m_options.append(options); }
    // The next "Préférences": OK with these, or Cancel (nullopt).
    void setNextPreferences(std::optional<TeacherPreferences> preferences) { m_preferences.append(preferences); }
    // The next wait is cancelled ("Annuler") as soon as `ready` says so
    // (asked at each turn of the event loop while the job runs).
    void setNextWaitCancelledWhen(std::function<bool()> ready) { m_cancelledWaits.append(std::move(ready)); }

    QList<Shown> shown;
    QList<QUrl> openedUrls;
    bool urlsOpen = true; // what openUrl answers
    int unexpected = 0;

    QStringList messages() const; // texts of the information messages, questions and choices, in order
    bool scriptUsedUp() const
    {
        return m_fileNames.isEmpty() && m_answers.isEmpty() && m_choices.isEmpty() && m_options.isEmpty()
            && m_preferences.isEmpty() && m_cancelledWaits.isEmpty();
    }
    void clear();

    QString openFileName(QWidget *parent, const QString &filter, const QString &current) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &current) override;
    void information(QWidget *parent, const QString &text) override;
    // Logged as an information with its actions as buttons; chooses the
    // action scripted next by setNextChoice when it is one of them, else OK.
    int informationWithActions(QWidget *parent, const QString &text, const QStringList &actions) override;
    Answer question(QWidget *parent, const QString &title, const QString &text, bool withCancel, bool yesByDefault) override;
    // A choice with nothing scripted, or scripted with a button it does not
    // have, counts as Escape and is logged as unexpected.
    int choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
               int escape) override;
    // A dialog of options with nothing scripted counts as cancelled and is
    // logged as unexpected.
    bool pageOptions(QWidget *parent, PageOptions *options) override;
    // Likewise for "Préférences".
    bool teacherPreferences(QWidget *parent, TeacherPreferences *preferences) override;
    bool openUrl(const QUrl &url) override;
    // Logged as a "progress" with its text and "Annuler"; runs the event loop
    // until the job ends, or cancels it as scripted.
    bool waitFor(QWidget *parent, const QString &text, AsyncJob *job) override;

private:
    QString nextFileName();
    QStringList m_fileNames;
    QList<Answer> m_answers;
    QStringList m_choices;
    QList<std::optional<PageOptions>> m_options;
    QList<std::optional<TeacherPreferences>> m_preferences;
    QList<std::function<bool()>> m_cancelledWaits;
};

// Installs a scripted service for the lifetime of the object.
class ScopedScriptedDialogs : public ScriptedDialogService
{
public:
    ScopedScriptedDialogs() { DialogService::setInstance(this); }
    ~ScopedScriptedDialogs() override { DialogService::setInstance(nullptr); }
};

} // namespace qv::ui
