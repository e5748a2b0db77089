// quorvane-convert html before it writes: a classic page that would run the
// teacher's script is refused unless --allow-script, and the deployment
// settings come from the first quorvane.ini found (the user's, the machine's,
// the program's folder).
#include "core/types/exercise_types.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/samples.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using test::contents;
using test::sample;
using test::writeRaw;

namespace {

using Run = test::ConvertRun;

// The command run with XDG_CONFIG_HOME set to `configHome`.
Run convert(const QStringList &args, const QString &configHome)
{
    test::ConvertSetting setting;
    setting.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return test::convert(args, setting);
}

// A multiple-choice exercise whose second question runs a script.
ChoiceExercise withScript()
{
    ChoiceExercise e = std::get<ChoiceExercise>(sample(kindOf<ChoiceExercise>()));
    e.questions[1].question = QStringLiteral("Quel cas ?<SCRIPT>document.title = 'pris'</SCRIPT>");
    return e;
}

QStringList lines(const QString &err)
{
    return err.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class ConvertChecksTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid() && m_config.isValid()); }
    void classicPageWithScript_data();
    void classicPageWithScript();
    void batchWritesTheOtherPages();
    void settingsFromTheUsersFolder();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QTemporaryDir m_config; // an empty configuration folder
};

void ConvertChecksTest::classicPageWithScript_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("link"); // the page is a link to a page: written by the main thread, not a worker
    QTest::newRow("beside the input") << QStringList() << false;
    QTest::newRow("-o") << QStringList{QStringLiteral("-o"), QStringLiteral("%1/sortie.HTML")} << false;
    QTest::newRow("-d") << QStringList{QStringLiteral("-d"), QStringLiteral("%1/pages")} << false;
    QTest::newRow("through a link") << QStringList{QStringLiteral("-o"), QStringLiteral("%1/lien.HTML")} << true;
}

// One line names the file, the question and the field, and says what to do;
// the page is written only with --allow-script, and then as it always was.
// The modern page shows the text inert: no line.
void ConvertChecksTest::classicPageWithScript()
{
    QFETCH(QStringList, options);
    QFETCH(bool, link);
    QDir(m_dir.path()).mkpath(QStringLiteral("pages"));
    for (QString &option : options)
        option = option.arg(m_dir.path());
    const QString input = path(QStringLiteral("exo.QVB"));
    writeRaw(input, exerciseFileBytes(AnyExercise(withScript())));
    QString page = options.isEmpty() ? path(QStringLiteral("exo.HTML")) : options.last();
    if (options.contains(QStringLiteral("-d")))
        page += QStringLiteral("/exo.HTML");
    QString written = page;
    if (link) {
        written = path(QStringLiteral("vraie.HTML"));
        QVERIFY(QFile::link(written, page));
    }

    Run run = convert(QStringList{QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input} + options, m_config.path());
    QCOMPARE(run.status, 1);
    QCOMPARE(lines(run.err).size(), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("quorvane-convert: %1: la page classique exécuterait du script chez chaque élève\u00a0: "
                                               "Question 2, question («\u00a0<script>\u00a0»)\u00a0; page non écrite (").arg(input)),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("la page moderne, sans --style classic")) && run.err.contains(QStringLiteral("--allow-script")),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(written));

    run = convert(QStringList{QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), QStringLiteral("--allow-script"), input} + options, m_config.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(lines(run.err).size(), 1);
    QVERIFY2(run.err.contains(QStringLiteral("Question 2, question («\u00a0<script>\u00a0»)\u00a0; page écrite quand même (--allow-script)")),
             qPrintable(run.err));
    AnyExercise read;
    QString error;
    QVERIFY(readExerciseFile(input, &read, &error));
    QCOMPARE(contents(written), pageFileBytes(read, defaultDeploymentSettings()));

    run = convert(QStringList{QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), input} + options,
                  m_config.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(contents(written), pageFileBytes(read, defaultDeploymentSettings(), PageStyle::Modern));
}

// In a batch the refused page is one failure among the others, said in the
// inputs' order; the other pages are written.
void ConvertChecksTest::batchWritesTheOtherPages()
{
    const QString folder = path(QStringLiteral("exos"));
    QDir().mkpath(folder);
    writeRaw(folder + QStringLiteral("/a.QVB"), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    PathExercise clue = std::get<PathExercise>(sample(kindOf<PathExercise>()));
    clue.vertical = QStringLiteral("1. <a href=\"java&#x09;script:alert(1)\">voir</a>");
    writeRaw(folder + QStringLiteral("/b.json"), QJsonDocument(pathToJson(clue)).toJson());
    writeRaw(folder + QStringLiteral("/c.QVD"), exerciseFileBytes(sample(kindOf<PuzzleExercise>())));

    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), folder + QStringLiteral("/a.QVB"), folder + QStringLiteral("/b.json"),
                             folder + QStringLiteral("/c.QVD")},
                            m_config.path());
    QCOMPARE(run.status, 1);
    const QStringList said = lines(run.err);
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].startsWith(QStringLiteral("quorvane-convert: %1/b.json: la page classique exécuterait du script chez chaque élève\u00a0: "
                                               "Verticalement («\u00a0javascript:\u00a0»)").arg(folder)),
             qPrintable(said[0]));
    QCOMPARE(said[1], QStringLiteral("2 page(s) écrite(s), 1 échec(s)"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/a.HTML")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/b.HTML")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/c.HTML")));
}

// Without --settings, quorvane.ini of the user's configuration folder is read,
// and no page may replace it; a broken one is said, naming it.
void ConvertChecksTest::settingsFromTheUsersFolder()
{
    const QString input = path(QStringLiteral("s.QVA"));
    writeRaw(input, exerciseFileBytes(sample(kindOf<MarketExercise>())));
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input}, m_config.path()).status, 0);
    QVERIFY(contents(path(QStringLiteral("s.HTML"))).contains("<i>Exercices interactifs</i>"));

    QVERIFY(QDir(m_config.path()).mkpath(QStringLiteral("quorvane")));
    const QString ini = m_config.filePath(QStringLiteral("quorvane/quorvane.ini"));
    writeRaw(ini, "[deployment]\nsubtitle=Réglages de l'utilisateur\n");
    Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input}, m_config.path());
    QCOMPARE(run.status, 0);
    QVERIFY(contents(path(QStringLiteral("s.HTML"))).contains("<i>R\xE9glages de l'utilisateur</i>"));

    run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input, QStringLiteral("-o"), ini}, m_config.path());
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("remplacerait une des entrées")), qPrintable(run.err));
    QCOMPARE(contents(ini), QByteArray("[deployment]\nsubtitle=Réglages de l'utilisateur\n"));

    writeRaw(ini, "pas un fichier de réglages\n");
    run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input}, m_config.path());
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("quorvane-convert: %1: ligne 1").arg(ini)), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(ConvertChecksTest)
#include "tst_convert_checks.moc"
