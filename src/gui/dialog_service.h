#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace qv::ui {

// The file dialogs and message boxes that the windows use, behind one
// interface so that tests can script "the user picks this file, answers No".
class DialogService
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService() = default;

    // `filter` is "Description (*.EXT)|*.EXT" (or "Description (*.A *.B)|*.A;*.B").
    // Both return "" when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &filter, const QString &current) = 0;
    // Several files at once; by default the one of openFileName.
    virtual QStringList openFileNames(QWidget *parent, const QString &filter, const QString &current);
    // The save dialog never asks about overwriting: the caller asks its own question.
    virtual QString saveFileName(QWidget *parent, const QString &filter, const QString &current) = 0;

    // A message with an OK button and the program's default title.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A question with Yes and No (and Cancel when `withCancel`); an empty title
    // gives the program's default title.
    virtual Answer question(QWidget *parent, const QString &title, const QString &text, bool withCancel = false) = 0;
    // Opens a page in the default browser; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;

    static DialogService &instance();
    // Replaces the service (tests); nullptr restores the real dialogs. Not owned.
    static void setInstance(DialogService *service);
};

inline DialogService &dialogs() { return DialogService::instance(); }

// The program's default message-box title.
QString defaultMessageTitle();

// Real Qt dialogs.
class QtDialogService : public DialogService
{
public:
    QString openFileName(QWidget *parent, const QString &filter, const QString &current) override;
    QStringList openFileNames(QWidget *parent, const QString &filter, const QString &current) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &current) override;
    void information(QWidget *parent, const QString &text) override;
    Answer question(QWidget *parent, const QString &title, const QString &text, bool withCancel) override;
    bool openUrl(const QUrl &url) override;
};

// Scripted answers for tests. Every dialog and message is logged; a dialog or
// question with nothing scripted counts as cancelled and is logged as unexpected.
class ScriptedDialogService : public DialogService
{
public:
    struct Shown {
        QString kind; // "open", "save", "information", "question"
        QString title;
        QString text;  // message text, or the dialog's filter
        QString current; // the dialog's starting file name
    };

    void setNextFileName(const QString &path) { m_fileNames.append(path); }
    void setNextAnswer(Answer answer) { m_answers.append(answer); }

    QList<Shown> shown;
    QList<QUrl> openedUrls;
    int unexpected = 0;

    QStringList messages() const; // texts of the information messages and questions, in order
    bool scriptUsedUp() const { return m_fileNames.isEmpty() && m_answers.isEmpty(); }
    void clear();

    QString openFileName(QWidget *parent, const QString &filter, const QString &current) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &current) override;
    void information(QWidget *parent, const QString &text) override;
    Answer question(QWidget *parent, const QString &title, const QString &text, bool withCancel) override;
    bool openUrl(const QUrl &url) override;

private:
    QString nextFileName();
    QStringList m_fileNames;
    QList<Answer> m_answers;
};

// Installs a scripted service for the lifetime of the object.
class ScopedScriptedDialogs : public ScriptedDialogService
{
public:
    ScopedScriptedDialogs() { DialogService::setInstance(this); }
    ~ScopedScriptedDialogs() override { DialogService::setInstance(nullptr); }
};

} // namespace qv::ui
