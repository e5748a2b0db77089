// The editor as the recovery test runs it in a process of its own.
//   recovery_child edit FILE   opens FILE (a .QVC) as the program opens a file
//                              given to it, types "λ" into its first square as
//                              the teacher would, says so on standard output,
//                              and goes on until it is killed.
//   recovery_child restore     starts as the program does after a crash: the
//                              recovery questions (answered Yes), then prints
//                              what the path editor holds as JSON, and closes
//                              it dropping the changes.
#include "core/types/exercise_types.h"
#include "gui/dialog_service.h"
#include "gui/frame/editor_window.h"
#include "gui/app/main_window.h"
#include "gui/path/path_editor.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

using namespace qv;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    const QStringList args = app.arguments().mid(1);
    MainWindow main;
    if (args.size() == 2 && args.at(0) == u"edit") {
        if (main.openFiles({args.at(1)}) != 1)
            return 2;
        auto *editor = qobject_cast<PathEditor *>(main.editor(kindOf<PathExercise>()));
        if (!editor)
            return 2;
        qv::test::typeInSquares(editor, 0, QStringLiteral("λ"));
        std::printf("%s\n", editor->isModified() ? "modifié" : "inchangé");
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() == 1 && args.at(0) == u"restore") {
        ui::ScopedScriptedDialogs dialogs;
        for (int n = 0; n < 10; ++n)
            dialogs.setNextChoice(QStringLiteral("Restaurer"));
        const int restored = main.offerRecoveredWork();
        QJsonObject report{{QStringLiteral("restored"), restored},
                           {QStringLiteral("questions"), QJsonArray::fromStringList(dialogs.messages())}};
        if (auto *editor = qobject_cast<PathEditor *>(main.editor(kindOf<PathExercise>()))) {
            report.insert(QStringLiteral("file"), editor->exerciseFileName());
            report.insert(QStringLiteral("modified"), editor->isModified());
            report.insert(QStringLiteral("title"), editor->windowTitle());
            report.insert(QStringLiteral("exercise"), exerciseToJson(editor->exercise()));
            report.insert(QStringLiteral("ownCopy"), QFile::exists(editor->recoveryCopyPath()));
            dialogs.clear();
            dialogs.setNextAnswer(ui::DialogService::Answer::No); // drop the changes
            editor->close();
            report.insert(QStringLiteral("copyAfterClose"), QFile::exists(editor->recoveryCopyPath()));
        }
        std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
        return 0;
    }
    return 2;
}
