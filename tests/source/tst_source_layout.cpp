// The layout of the source tree, read from the files themselves: the folders
// depend on one another in one direction only, the editor frame's parts and
// the grid-row editor do not reach up into the window, and the pages' style
// sheets and scripts live in their own files, not inside C++ strings.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString Sources = QStringLiteral(QV_SOURCE_DIR "/src");

// Every C++ file under src/, by its path from src/ ("gui/frame/editor_window.cpp").
QStringList cppFiles()
{
    QStringList files;
    QDirIterator it(Sources, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(Sources).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QString contents(const QString &relative)
{
    QFile file(Sources + u'/' + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The project's headers that a file includes ("core/text/lines.h").
QStringList includesOf(const QString &relative)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = include.globalMatch(contents(relative)); it.hasNext();) {
        const QString header = it.next().captured(1);
        if (QFileInfo::exists(Sources + u'/' + header))
            found.append(header);
    }
    return found;
}

QString folderOf(const QString &relative)
{
    return QFileInfo(relative).path();
}

} // namespace

class SourceLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void foldersDependInOneDirection();
    void partsDoNotIncludeTheWindow_data();
    void partsDoNotIncludeTheWindow();
    void noStyleOrScriptInCpp();
};

// A folder that includes another (directly, or through the folders that one
// includes) is never included back by it.
void SourceLayoutTest::foldersDependInOneDirection()
{
    QHash<QString, QSet<QString>> uses; // folder -> the other folders it includes
    for (const QString &file : cppFiles()) {
        for (const QString &header : includesOf(file)) {
            if (folderOf(header) != folderOf(file))
                uses[folderOf(file)].insert(folderOf(header));
        }
    }
    QVERIFY(uses.contains(QStringLiteral("gui/frame")));  // the tree was read
    QVERIFY(uses.contains(QStringLiteral("core/types")));
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        // Everything the folder reaches, with the way there.
        QHash<QString, QString> reached;
        QStringList toVisit{it.key()};
        while (!toVisit.isEmpty()) {
            const QString from = toVisit.takeFirst();
            for (const QString &to : uses.value(from)) {
                if (reached.contains(to))
                    continue;
                reached.insert(to, reached.value(from, it.key()) + QStringLiteral(" -> ") + to);
                toVisit.append(to);
            }
        }
        if (reached.contains(it.key()))
            QFAIL(qPrintable(QStringLiteral("include cycle: ") + reached.value(it.key())));
    }
}

void SourceLayoutTest::partsDoNotIncludeTheWindow_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : cppFiles()) {
        if (folderOf(file) == u"gui/frame" && !QFileInfo(file).completeBaseName().startsWith(u"editor_window"))
            QTest::newRow(qPrintable(file)) << file;
    }
}

// The parts of the frame (the edit history, the page actions, the long texts,
// the grid-row editor…) are reached from the window, never the other way.
void SourceLayoutTest::partsDoNotIncludeTheWindow()
{
    QFETCH(QString, file);
    QVERIFY2(!includesOf(file).contains(QStringLiteral("gui/frame/editor_window.h")), qPrintable(file));
}

// The modern pages' CSS and JavaScript are files of their own (linted, and
// compiled in by the build), not raw strings of C++.
void SourceLayoutTest::noStyleOrScriptInCpp()
{
    static const QRegularExpression rawStyleOrScript(QStringLiteral("R\"(js|css)\\("));
    for (const QString &file : cppFiles())
        QVERIFY2(!rawStyleOrScript.match(contents(file)).hasMatch(), qPrintable(file));
}

QTEST_APPLESS_MAIN(SourceLayoutTest)
#include "tst_source_layout.moc"
