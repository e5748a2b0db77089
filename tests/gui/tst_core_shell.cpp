// Deployment settings and the system-information lookup of the About window.
#include "core/deployment_settings.h"
#include "core/system_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace qv;

namespace {

// A registry holding the values a test gives it, and noting which keys were opened.
class FakeRegistry : public Registry
{
public:
    // One stored value: its registry type and the raw bytes a query hands back.
    struct Value {
        quint32 type;
        QByteArray data;
    };
    // Values by subkey name, then by value name; only subkeys present here can be opened.
    QMap<QString, QMap<QString, Value>> keys;
    // Every subkey an open was asked for, in order and including failed opens; a handle is the
    // 1-based position of its entry here.
    QStringList opened;
    // Opens minus closes of real handles; tests expect it back at zero after each lookup.
    int openHandles = 0;

    // Succeeds only for the LocalMachine root, the one access mask it accepts and a subkey present
    // in keys; any other call fails and hands out no handle.
    long RegOpenKeyExA(Handle root, const QString &subKey, quint32, quint32 access, Handle *result) override
    {
        opened.append(subKey);
        if (root != LocalMachine || access != 0x2003F || !keys.contains(subKey))
            return 2;
        *result = Handle(opened.size());
        // Counted only on success, so a failed open needs no close.
        ++openHandles;
        return ERROR_SUCCESS;
    }
    long RegQueryValueExA(Handle key, const QString &valueName, quint32 *type, QByteArray *data, quint32 *size) override
    {
        // The handle indexes opened: the first open attempt gives handle 1 and reads the subkey at
        // opened[0].
        const auto &values = keys[opened.at(int(key) - 1)];
        if (!values.contains(valueName))
            return 2;
        const Value &v = values[valueName];
        // A value longer than the caller's size is refused with an error code and nothing is
        // written.
        if (quint32(v.data.size()) > *size)
            return 234;
        // Overwrites the front of the caller's buffer; type and size then report what was stored,
        // e.g. 16 bytes for a path with its terminating zero.
        data->replace(0, v.data.size(), v.data);
        *type = v.type;
        *size = quint32(v.data.size());
        return ERROR_SUCCESS;
    }
    long RegCloseKey(Handle key) override
    {
        // A null handle is not counted, so closing one leaves the count unchanged.
        if (key)
            --openHandles;
        return ERROR_SUCCESS;
    }
};

// The two keys searched for the system-information program: the first holds its full path under
// PATH, the second a folder under MSINFO.
const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString LocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

} // namespace

class CoreShellTest : public QObject
{
    Q_OBJECT
private slots:
    void settingsFromIni();
    void splashLinesFromBuild();
    void settingsErrors_data();
    void settingsErrors();
    void settingsFile();
    void settingsSearchOrder_data();
    void settingsSearchOrder();
    void settingsUserFolder_data();
    void settingsUserFolder();
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
};

void CoreShellTest::settingsFromIni()
{
    // Starts from the defaults so fields the file leaves out can be checked as kept.
    DeploymentSettings s = defaultDeploymentSettings();
    // Mixes a byte-order mark, a comment, a foreign section, CRLF endings, spaces around "=", a
    // quoted value and an unknown key; the parse must still succeed.
    const QByteArray ini = "\xEF\xBB\xBF; réglages\n[autre]\nsubtitle=ignoré\n[deployment]\r\n"
                           "subtitle = Grec ancien — exercices\nlink6_target=https://exemple.fr/6\nlink6_label=\"  Six  \"\n"
                           "author2_name=Ἀριστοτέλης\nauthor2_mail=a@exemple.fr\ninconnu=x\n"
                           "system_line = Windows, macOS & Linux\ndate_line=Rentrée 2027\n"
                           "author1_name=\xEF\xBB\xBF" "A\n"; // a U+FEFF past the file's mark is a character
    QString error;
    QVERIFY2(parseDeploymentSettings(ini, &s, &error), qPrintable(error));
    // Only [deployment] counts: the subtitle of [autre] is ignored, and spaces around the value
    // are trimmed.
    QCOMPARE(s.subtitle, QStringLiteral("Grec ancien — exercices"));
    // Numbered keys count from one: link6 fills links[5].
    QCOMPARE(s.links[5].target, QStringLiteral("https://exemple.fr/6"));
    // Quotes are stripped but the spaces inside them are kept.
    QCOMPARE(s.links[5].label, QStringLiteral("  Six  "));
    QCOMPARE(s.authors[1].name, QStringLiteral("Ἀριστοτέλης"));
    // Link 1, absent from the file, keeps its default.
    QCOMPARE(s.links[0], defaultDeploymentSettings().links[0]);
    QCOMPARE(s.systemLine, QStringLiteral("Windows, macOS & Linux"));
    QCOMPARE(s.dateLine, QStringLiteral("Rentrée 2027"));
    // Only the mark at the very start of the file is dropped; this later one stays in the value.
    QCOMPARE(s.authors[0].name, QStringLiteral("\uFEFFA"));
}

// Without settings, the splash names this build's system and the month of
// its release, not a system and a date of twenty years ago.
void CoreShellTest::splashLinesFromBuild()
{
    // Built-in defaults only, with no settings file read.
    const DeploymentSettings s = defaultDeploymentSettings();
#ifdef Q_OS_LINUX
    QCOMPARE(s.systemLine, QStringLiteral("GNU/Linux"));
#endif
    // On every platform, the system line must not contain "98".
    QVERIFY(!s.systemLine.contains(QStringLiteral("98")));
    // A French month name and a year, such as "Septembre 2026"; the year is bounded further below.
    static const QRegularExpression month(QStringLiteral(
        "^(Janvier|Février|Mars|Avril|Mai|Juin|Juillet|Août|Septembre|Octobre|Novembre|Décembre) (20[2-9][0-9])$"));
    const QRegularExpressionMatch m = month.match(s.dateLine);
    QVERIFY2(m.hasMatch(), qPrintable(s.dateLine));
    // The pattern allows 2020 to 2099, and this narrows it to 2025 or later.
    QVERIFY(m.captured(2).toInt() >= 2025);
    // The version is fixed here, so a new version means updating this line.
    QCOMPARE(programVersion(), QStringLiteral("1.0"));
}

void CoreShellTest::settingsErrors_data()
{
    QTest::addColumn<QByteArray>("ini");
    // The high bytes in this value are not valid UTF-8, so the whole file is refused.
    QTest::newRow("not utf-8") << QByteArray("[deployment]\nsubtitle=\xE9t\xE9\n");
    // A line without "=" inside the section is an error, not an empty value.
    QTest::newRow("not key = value") << QByteArray("[deployment]\nsubtitle\n");
    // A section header without its closing bracket.
    QTest::newRow("bad section") << QByteArray("[deployment\n");
}

void CoreShellTest::settingsErrors()
{
    QFETCH(QByteArray, ini);
    DeploymentSettings s = defaultDeploymentSettings();
    QString error;
    // Each malformed file fails and leaves an error message.
    QVERIFY(!parseDeploymentSettings(ini, &s, &error));
    QVERIFY(!error.isEmpty());
    // A failed parse leaves the settings passed in unchanged.
    QCOMPARE(s, defaultDeploymentSettings());
}

void CoreShellTest::settingsFile()
{
    QTemporaryDir dir;
    DeploymentSettings s = defaultDeploymentSettings();
    QString error;
    // A file that does not exist fails with a message.
    QVERIFY(!loadDeploymentSettings(dir.filePath(QStringLiteral("absent.ini")), &s, &error));
    QVERIFY(!error.isEmpty());
}

void CoreShellTest::settingsSearchOrder_data()
{
    QTest::addColumn<QStringList>("present"); // the folders holding a quorvane.ini
    QTest::addColumn<QString>("named");       // --settings
    QTest::addColumn<QString>("read");        // the folder whose file is read, "" for none
    // With no file anywhere the search finds nothing, and the built-in settings stand.
    QTest::newRow("none: the built-in settings") << QStringList() << QString() << QString();
    QTest::newRow("the user's first") << QStringList{"user", "system", "program"} << QString() << QStringLiteral("user");
    QTest::newRow("then the machine's") << QStringList{"system", "program"} << QString() << QStringLiteral("system");
    QTest::newRow("then the program's folder") << QStringList{"program"} << QString() << QStringLiteral("program");
    QTest::newRow("the user's over the program's") << QStringList{"user", "program"} << QString() << QStringLiteral("user");
    // A file named by --settings wins even when all three folders hold one.
    QTest::newRow("--settings over all") << QStringList{"user", "system", "program"} << QStringLiteral("named") << QStringLiteral("named");
}

// The first quorvane.ini found is the one read, each folder given to the search.
void CoreShellTest::settingsSearchOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, named);
    QFETCH(QString, read);
    QTemporaryDir dir;
    SettingsFolders folders;
    folders.user = dir.filePath(QStringLiteral("user/quorvane"));
    folders.system = dir.filePath(QStringLiteral("system/quorvane"));
    folders.program = dir.filePath(QStringLiteral("program"));
    const QMap<QString, QString> folderOf{{QStringLiteral("user"), folders.user},
                                          {QStringLiteral("system"), folders.system},
                                          {QStringLiteral("program"), folders.program},
                                          {QStringLiteral("named"), dir.filePath(QStringLiteral("named"))}};
    // Writes a file in each listed folder and in the named one, if any; a row without --settings
    // has an empty name, which is skipped.
    for (const QString &name : present + QStringList{named}) {
        if (name.isEmpty())
            continue;
        QVERIFY(QDir().mkpath(folderOf[name]));
        QFile file{QDir(folderOf[name]).filePath(QStringLiteral("quorvane.ini"))};
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each file's subtitle is its folder's name, so the subtitle read back tells which file
        // was used.
        file.write("[deployment]\nsubtitle=" + name.toUtf8() + "\n");
    }
    // The candidate list is the same three paths in the same order, whichever files exist.
    QCOMPARE(deploymentSettingsCandidates(folders),
             (QStringList{folders.user + QStringLiteral("/quorvane.ini"), folders.system + QStringLiteral("/quorvane.ini"),
                          folders.program + QStringLiteral("/quorvane.ini")}));
    // An empty name stands for no --settings.
    const QString namedFile = named.isEmpty() ? QString() : QDir(folderOf[named]).filePath(QStringLiteral("quorvane.ini"));
    const QString found = findDeploymentSettings(namedFile, folders);
    // An empty result means no file was found.
    QCOMPARE(found, read.isEmpty() ? QString() : QDir(folderOf[read]).filePath(QStringLiteral("quorvane.ini")));
    if (!found.isEmpty()) {
        DeploymentSettings s = defaultDeploymentSettings();
        QString error;
        QString used;
        // used reports the path actually read, which must be the one found.
        QVERIFY(loadDeploymentSettings(found, &s, &error, &used));
        QCOMPARE(used, found);
        QCOMPARE(s.subtitle, read);
    }
}

void CoreShellTest::settingsUserFolder_data()
{
    QTest::addColumn<QByteArray>("configHome"); // XDG_CONFIG_HOME
    QTest::addColumn<QString>("user");          // the user's folder, from HOME=/home/prof
    QTest::newRow("set") << QByteArray("/srv/config") << QStringLiteral("/srv/config/quorvane");
    QTest::newRow("unset") << QByteArray() << QStringLiteral("/home/prof/.config/quorvane");
    QTest::newRow("relative: ignored") << QByteArray("config") << QStringLiteral("/home/prof/.config/quorvane");
}

// The user's folder follows the XDG base directories: $XDG_CONFIG_HOME when it
// is an absolute path, else ~/.config; then /etc/quorvane.
void CoreShellTest::settingsUserFolder()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QFETCH(QByteArray, configHome);
    QFETCH(QString, user);
    // Saves HOME and XDG_CONFIG_HOME; hadConfig is kept apart because qgetenv gives an empty value
    // both when the variable is unset and when it is set but empty.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/prof");
    // A null configHome means the variable is unset, unlike an empty one that is set.
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    // Reads the folders, then restores the environment before any comparison, since a failing
    // QCOMPARE returns at once and would leave it changed for later tests.
    const SettingsFolders folders = settingsFolders();
    qputenv("HOME", oldHome);
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folders.user, user);
    // The machine's folder is fixed, whatever the environment.
    QCOMPARE(folders.system, QStringLiteral("/etc/quorvane"));
    // The program's folder is the one holding the running binary.
    QCOMPARE(folders.program, QCoreApplication::applicationDirPath());
#else
    QSKIP("the XDG folders are those of Linux and the BSDs");
#endif
}

void CoreShellTest::getKeyValue_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    // 16 bytes: the 15 characters of the path and its terminating zero, which the text drops.
    QTest::newRow("string with its zero") << Registry::REG_SZ << QByteArray("C:\\MSINFO32.EXE", 16) << QStringLiteral("C:\\MSINFO32.EXE");
    // A string may also come without its zero.
    QTest::newRow("string without zero") << Registry::REG_SZ << QByteArray("abc") << QStringLiteral("abc");
    // The kept bytes, from the last to the first, in hexadecimal without leading zeros.
    QTest::newRow("dword") << Registry::REG_DWORD << QByteArray("\x2A\x01\x00\x10", 4) << QStringLiteral("&h10012A");
    // Worked through: the previous row's bytes 2A 01 00 10 read backwards give 10, 0, 1, 2A, hence
    // &h10012A; here four bytes yield only three digits, so the final zero byte is not kept.
    QTest::newRow("dword ending with zero") << Registry::REG_DWORD << QByteArray("\x01\x00\x00\x00", 4) << QStringLiteral("&h001");
    // A type that is not handled still succeeds but leaves the text as the caller set it.
    QTest::newRow("other type keeps the caller's text") << quint32(3) << QByteArray("\x01\x02", 2) << QStringLiteral("avant");
}

void CoreShellTest::getKeyValue()
{
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    FakeRegistry registry;
    // Only PATH under the first key exists.
    registry.keys[MsinfoKey][QStringLiteral("PATH")] = {type, data};
    // Preset so that a row can show when the text is left untouched.
    QString text = QStringLiteral("avant");
    QVERIFY(readRegistryValue(registry, Registry::LocalMachine, MsinfoKey, QStringLiteral("PATH"), &text));
    // QTEST compares against the row's "text" column.
    QTEST(text, "text");
    // The key opened for the read was closed again.
    QCOMPARE(registry.openHandles, 0);

    // A missing value fails and clears the text.
    QVERIFY(!readRegistryValue(registry, Registry::LocalMachine, MsinfoKey, QStringLiteral("ABSENT"), &text));
    QCOMPARE(text, QString());
    // A missing key fails too, and neither failure leaves a handle open.
    QVERIFY(!readRegistryValue(registry, Registry::LocalMachine, LocationKey, QStringLiteral("MSINFO"), &text));
    QCOMPARE(registry.openHandles, 0);
}

void CoreShellTest::startSysInfo_data()
{
    // Whether the first key, the second key and the program file under the second key's folder
    // exist, then whether starting succeeds, the path expected to be started and the subkeys
    // opened in order.
    QTest::addColumn<bool>("firstKey");
    QTest::addColumn<bool>("secondKey");
    QTest::addColumn<bool>("programFile");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QStringList>("opened");
    const QStringList both{MsinfoKey, LocationKey};
    // With the first key, its PATH is started as it is, and the second key is never opened.
    QTest::newRow("first key") << true << true << true << true << QStringLiteral("C:\\Outils\\msinfo32.exe") << QStringList{MsinfoKey};
    // Without it, the program in the second key's folder is started, after both keys were tried.
    QTest::newRow("second key") << false << true << true << true << QStringLiteral("C:\\Partage\\MSINFO32.EXE") << both;
    // The second key's folder is used only if the program file is there.
    QTest::newRow("second key without the program") << false << true << false << true << QString() << both;
    QTest::newRow("no key") << false << false << false << true << QString() << both;
    // A start that fails still shows the message.
    QTest::newRow("program does not start") << true << false << false << false << QStringLiteral("C:\\Outils\\msinfo32.exe")
                                            << QStringList{MsinfoKey};
}

void CoreShellTest::startSysInfo()
{
    QFETCH(bool, firstKey);
    QFETCH(bool, secondKey);
    QFETCH(bool, programFile);
    QFETCH(bool, starts);
    QFETCH(QString, started);
    FakeRegistry registry;
    // The byte counts include each path's terminating zero: 22 characters plus one here, 10 plus
    // one below.
    if (firstKey)
        registry.keys[MsinfoKey][QStringLiteral("PATH")] = {Registry::REG_SZ, QByteArray("C:\\Outils\\msinfo32.exe", 23)};
    if (secondKey)
        registry.keys[LocationKey][QStringLiteral("MSINFO")] = {Registry::REG_SZ, QByteArray("C:\\Partage", 11)};
    QString startedPath;
    QStringList messages;
    SystemInformationEnvironment env;
    env.registry = &registry;
    // Only the program in the second key's folder is ever found on disk, and only when the row
    // says it exists.
    env.fileExists = [&](const QString &path) { return programFile && path == u"C:\\Partage\\MSINFO32.EXE"; };
    // Records the path instead of starting anything; the row's flag decides success.
    env.startProgram = [&](const QString &path) { startedPath = path; return starts; };
    env.showMessage = [&](const QString &text) { messages.append(text); };
    startSystemInformation(env);
    QCOMPARE(startedPath, started);
    QTEST(registry.opened, "opened");
    // The message is expected when nothing was started or the start failed, and in no other case.
    const bool shown = started.isEmpty() || !starts;
    QCOMPARE(messages, shown ? QStringList{QStringLiteral("Les informations système ne sont pas disponibles actuellement")} : QStringList());
}

QTEST_GUILESS_MAIN(CoreShellTest)
#include "tst_core_shell.moc"
