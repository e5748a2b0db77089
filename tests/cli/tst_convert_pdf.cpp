// quorvane-convert html --style modern --pdf: the worksheet and its answer key
// beside the page, printed by the installed Chromium, read back as text with
// pdftotext and counted in pages with pdfinfo; and what happens without
// Chromium or when a file cannot be written (both PDFs or neither).
#include "support/converter.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

using Run = qv::test::ConvertRun;

Run convert(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    qv::test::ConvertSetting setting;
    setting.environment = env;
    return qv::test::convert(args, setting);
}

// The text of a PDF, its runs of white space made one space (pdftotext breaks
// lines where the page does).
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext a échoué>");
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_C).simplified();
}

// The number of pages of a PDF, as pdfinfo counts them (0 when it cannot).
int pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(p.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QString fixture(const QString &name)
{
    return QStringLiteral(QV_EXERCISES "/") + name;
}

// Each question of a multiple-choice fixture as its answer key gives it:
// "n. the question — its right answer", the question without its markup (a
// question longer than a line, by its number alone).
QStringList keyLines(const QString &name)
{
    const QJsonArray questions = QJsonDocument::fromJson(qv::test::contents(fixture(name))).object()
                                     .value(QStringLiteral("questions")).toArray();
    QStringList lines;
    for (qsizetype n = 1; n <= questions.size(); ++n) {
        const QJsonObject question = questions.at(n - 1).toObject();
        QString text = question.value(QStringLiteral("question")).toString();
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        const QString answer = question.value(QStringLiteral("exactAnswer")).toString();
        lines.append(text.size() > 80 ? QStringLiteral("%1. %2").arg(n).arg(answer)
                                      : QStringLiteral("%1. %2 — %3").arg(n).arg(text, answer));
    }
    return lines;
}

} // namespace

class ConvertPdfTest : public QObject
{
    Q_OBJECT
private slots:
    // Each test in a folder of its own.
    void init()
    {
        m_folder.emplace();
        QVERIFY(m_folder->isValid());
    }
    void worksheetAndAnswerKey_data();
    void worksheetAndAnswerKey();
    void withoutChromium_data();
    void withoutChromium();
    void bothOrNeither();
    void onlyTheModernPage();
    void lessonSheets();
    void lessonWithoutPdfUnite_data();
    void lessonWithoutPdfUnite();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    // A lesson of three exercises copied beside it: the long multiple choice
    // (two sheets), the text with gaps and the path.
    QString writeLesson() const;
    std::optional<QTemporaryDir> m_folder;

};

void ConvertPdfTest::worksheetAndAnswerKey_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QStringList>("onBoth");      // the title, the instructions, the items numbered
    QTest::addColumn<QStringList>("onKeyOnly");   // the right answers, on the answer key alone
    QTest::addColumn<QStringList>("onSheetOnly"); // what the student fills in, on the worksheet alone
    QTest::addColumn<QStringList>("offPaper");    // the page's controls and counters
    QTest::addColumn<int>("sheetPages");
    QTest::addColumn<int>("keyPages");
    QTest::newRow("puzzle") << QStringLiteral("puzzle.quorvane")
                            << QStringList{QStringLiteral("Le prologue de Jean"), QStringLiteral("Placez chaque morceau"),
                                           QStringLiteral("1. Au commencement"), QStringLiteral("3. auprès de Dieu")}
                            << QStringList{QStringLiteral("1. Au commencement — Ἐν ἀρχῇ"),
                                           QStringLiteral("3. auprès de Dieu — πρὸς τὸν θεόν"),
                                           QStringLiteral("Datif de temps : ἐν + datif.")}
                            << QStringList{QStringLiteral("καὶ ὁ λόγος ἦν πρὸς")}
                            << QStringList{QStringLiteral("Placer la sélection"), QStringLiteral("Réponse 1"),
                                           QStringLiteral("Sélectionnez un morceau")}
                            << 1 << 1;
    QTest::newRow("choice") << QStringLiteral("choice.quorvane")
                            << QStringList{QStringLiteral("Le génitif"), QStringLiteral("Choisissez la bonne forme"),
                                           QStringLiteral("1. Génitif singulier de λόγος"),
                                           QStringLiteral("2. Génitif pluriel de χώρα")}
                            << keyLines(QStringLiteral("choice.quorvane")) + QStringList{QStringLiteral("Deuxième déclinaison")}
                            << QStringList{QStringLiteral("λόγῳ"), QStringLiteral("πόλιν")}
                            << QStringList{QStringLiteral("Résultat final")}
                            << 1 << 1;
    QTest::newRow("twelve questions")
        << QStringLiteral("choice12.quorvane")
        << QStringList{QStringLiteral("Douze formes à reconnaître"), QStringLiteral("cochez la forme juste"),
                       QStringLiteral("1. Génitif singulier de λόγος"), QStringLiteral("7. Datif pluriel de δῶρον"),
                       QStringLiteral("12. Vocatif singulier de ἄνθρωπος")}
        << keyLines(QStringLiteral("choice12.quorvane")) + QStringList{QStringLiteral("Le génitif de χώρα se termine ainsi.")}
        << QStringList{QStringLiteral("ἀνθρώπου"), QStringLiteral("θάλασσαν")}
        << QStringList{QStringLiteral("Valider"), QStringLiteral("Résultat final")}
        << 1 << 1;
    QTest::newRow("twelve long questions")
        << QStringLiteral("choice12-long.quorvane")
        << QStringList{QStringLiteral("Douze phrases à analyser"), QStringLiteral("cochez la forme du nom")}
        << keyLines(QStringLiteral("choice12-long.quorvane"))
        << QStringList{QStringLiteral("1. Dans la phrase « ὁ ἄνθρωπος"), QStringLiteral("12. Dans la phrase « τῷ βασιλεῖ"),
                       QStringLiteral("βασιλεύς")}
        << QStringList{QStringLiteral("Valider")}
        << 2 << 1;
    QTest::newRow("market") << QStringLiteral("market.quorvane")
                            << QStringList{QStringLiteral("Au marché des mots"), QStringLiteral("Achetez le mot grec"),
                                           QStringLiteral("court dans la plaine"), QStringLiteral("se lève")}
                            << QStringList{QStringLiteral("1. Le ἵππος (cheval) court dans la plaine."),
                                           QStringLiteral("3. Le ἥλιος (soleil) se lève."), QStringLiteral("Comme dans héliotrope.")}
                            << QStringList{QStringLiteral("Les phrases"), QStringLiteral("σελήνη")}
                            << QStringList{QStringLiteral("Valider"), QStringLiteral("Gains"), QStringLiteral("Total des dépenses")}
                            << 1 << 1;
    QTest::newRow("path") << QStringLiteral("path.quorvane")
                          << QStringList{QStringLiteral("Mots croisés grecs"), QStringLiteral("Remplissez la grille"),
                                         QStringLiteral("La parole"), QStringLiteral("La pierre")}
                          << QStringList{QStringLiteral("Θ")}
                          << QStringList()
                          << QStringList{QStringLiteral("Vérification"), QStringLiteral("Nbre d'essai"),
                                         QStringLiteral("lettre donnée")}
                          << 1 << 1;
    QTest::newRow("gaps") << QStringLiteral("gaps.quorvane")
                          << QStringList{QStringLiteral("Les articles"), QStringLiteral("Complétez chaque phrase"),
                                         QStringLiteral("ἵππον καὶ"), QStringLiteral("παισίν")}
                          << QStringList{QStringLiteral("βλέπει 1 τὸν ἵππον"), QStringLiteral("2 τὴν ou τήν θάλασσαν"),
                                         QStringLiteral("Λέγει 3 τοῖς παισίν"),
                                         QStringLiteral("1. τὸν : Accusatif singulier de ὁ.")}
                          << QStringList{QStringLiteral("(accusatif masculin)"), QStringLiteral("(datif pluriel)")}
                          << QStringList{QStringLiteral("Valider"), QStringLiteral("β→α"), QStringLiteral("bêta-code"),
                                         QStringLiteral("Clavier grec"), QStringLiteral("Écrivez dans chaque trou")}
                          << 1 << 1;
    // The worksheet, the cells to find empty, the given one shown; the key, every form.
    QTest::newRow("paradigm") << QStringLiteral("paradigm.quorvane")
                              << QStringList{QStringLiteral("La deuxième déclinaison"), QStringLiteral("Déclinez λόγος"),
                                             QStringLiteral("singulier"), QStringLiteral("pluriel"), QStringLiteral("nominatif"),
                                             QStringLiteral("datif")}
                              << QStringList{QStringLiteral("λόγου"), QStringLiteral("λόγῳ"), QStringLiteral("λόγοις"),
                                             QStringLiteral("Deuxième déclinaison : génitif singulier en -ου.")}
                              << QStringList()
                              << QStringList{QStringLiteral("Valider"), QStringLiteral("β→α"), QStringLiteral("bêta-code"),
                                             QStringLiteral("Clavier grec"), QStringLiteral("Écrivez dans chaque case")}
                              << 1 << 1;
}

// Each type's sheets hold the teacher's title, instructions and items,
// numbered; the worksheet has the line for the student's name, class and
// date and what the student fills in; only the answer key says "Corrigé" and
// holds the right answers written out. Neither holds a control of the page,
// its counters, its footer nor "réponse donnée"; each fits its pages.
void ConvertPdfTest::worksheetAndAnswerKey()
{
    QFETCH(QString, exercise);
    QFETCH(QStringList, onBoth);
    QFETCH(QStringList, onKeyOnly);
    QFETCH(QStringList, onSheetOnly);
    QFETCH(QStringList, offPaper);
    QFETCH(int, sheetPages);
    QFETCH(int, keyPages);
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), QStringLiteral("--pdf"),
                             fixture(exercise), QStringLiteral("-o"), path(QStringLiteral("exo.html"))});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(QFile::exists(path(QStringLiteral("exo.html"))));
    const QString worksheet = path(QStringLiteral("exo.fiche.pdf"));
    const QString key = path(QStringLiteral("exo.corrige.pdf"));
    QVERIFY(qv::test::contents(worksheet).startsWith("%PDF-"));
    QVERIFY(qv::test::contents(key).startsWith("%PDF-"));
    QCOMPARE(pdfPages(worksheet), sheetPages);
    QCOMPARE(pdfPages(key), keyPages);
    const QString sheetText = pdfText(worksheet);
    const QString keyText = pdfText(key);
    for (const QString &expected : onBoth) {
        QVERIFY2(sheetText.contains(expected), qPrintable(expected + QStringLiteral(" | fiche : ") + sheetText));
        QVERIFY2(keyText.contains(expected), qPrintable(expected + QStringLiteral(" | corrigé : ") + keyText));
    }
    for (const QString &expected : onKeyOnly) {
        QVERIFY2(keyText.contains(expected), qPrintable(expected + QStringLiteral(" | corrigé : ") + keyText));
        QVERIFY2(!sheetText.contains(expected), qPrintable(expected + QStringLiteral(" | fiche : ") + sheetText));
    }
    const QStringList studentLine{QStringLiteral("Nom : ……"), QStringLiteral("Classe : ……"), QStringLiteral("Date : ……")};
    for (const QString &expected : onSheetOnly + studentLine) {
        QVERIFY2(sheetText.contains(expected), qPrintable(expected + QStringLiteral(" | fiche : ") + sheetText));
        QVERIFY2(!keyText.contains(expected), qPrintable(expected + QStringLiteral(" | corrigé : ") + keyText));
    }
    QVERIFY2(keyText.contains(QStringLiteral("Corrigé")), qPrintable(keyText));
    QVERIFY2(!sheetText.contains(QStringLiteral("Corrigé")), qPrintable(sheetText));
    const QStringList neverOnPaper = offPaper + QStringList{QStringLiteral("réponse donnée"), QStringLiteral("Voir la solution"),
                                                            QStringLiteral("Recommencer"), QStringLiteral("chronomètre"),
                                                            QStringLiteral("Fait avec Quorvane")};
    for (const QString &text : {sheetText, keyText}) {
        for (const QString &unwanted : neverOnPaper)
            QVERIFY2(!text.contains(unwanted, Qt::CaseInsensitive), qPrintable(unwanted + QStringLiteral(" | ") + text));
    }
    // Nothing else is left in the folder (no temporary file, no profile).
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("exo.corrige.pdf"), QStringLiteral("exo.fiche.pdf"), QStringLiteral("exo.html")}));
}

void ConvertPdfTest::withoutChromium_data()
{
    QTest::addColumn<QString>("chromium"); // QUORVANE_CHROMIUM, or unset with a PATH that leads nowhere
    QTest::addColumn<QString>("reason");
    QTest::newRow("none on the PATH") << QString() << QStringLiteral("Chromium n'est pas installé");
    QTest::newRow("named, missing") << QStringLiteral("/nulle-part/chromium") << QStringLiteral("Chromium n'est pas installé");
    QTest::newRow("fails") << QStringLiteral("/bin/false") << QStringLiteral("a échoué en imprimant");
}

// Without a Chromium that prints, the command fails with one French line and
// writes no PDF (and, when there is no Chromium at all, not even the page).
void ConvertPdfTest::withoutChromium()
{
    QFETCH(QString, chromium);
    QFETCH(QString, reason);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (chromium.isEmpty()) {
        env.remove(QStringLiteral("QUORVANE_CHROMIUM"));
        env.insert(QStringLiteral("PATH"), path(QStringLiteral("nowhere")));
    } else {
        env.insert(QStringLiteral("QUORVANE_CHROMIUM"), chromium);
    }
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), QStringLiteral("--pdf"),
                             fixture(QStringLiteral("choice.quorvane")), QStringLiteral("-d"), m_folder->path()},
                            env);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    const QStringList left = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, chromium == u"/bin/false" ? QStringList{QStringLiteral("choice.HTML")} : QStringList());
}

// The answer key cannot be written (a folder has its name): the worksheet
// printed with it is not left alone either, and the command fails.
void ConvertPdfTest::bothOrNeither()
{
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("choice.corrige.pdf")));
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), QStringLiteral("--pdf"),
                             fixture(QStringLiteral("choice.quorvane")), QStringLiteral("-d"), m_folder->path()});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("choice.corrige.pdf")) && run.err.contains(QStringLiteral("un dossier porte déjà ce nom")),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(path(QStringLiteral("choice.fiche.pdf"))));
    QVERIFY(QFile::exists(path(QStringLiteral("choice.HTML"))));
}

// The classic page is not what prints: --pdf refuses the classic style.
void ConvertPdfTest::onlyTheModernPage()
{
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), QStringLiteral("--pdf"), fixture(QStringLiteral("choice.quorvane")),
                             QStringLiteral("-d"), m_folder->path()});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("retirez --style classic")), qPrintable(run.err));
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

QString ConvertPdfTest::writeLesson() const
{
    for (const QString &name : {QStringLiteral("choice12-long.quorvane"), QStringLiteral("gaps.quorvane"), QStringLiteral("path.quorvane")}) {
        if (!QFile::copy(fixture(name), path(name)))
            return QString();
    }
    const QString lesson = path(QStringLiteral("séance.quorvane-lesson"));
    QFile file(lesson);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(R"({"format": "quorvane-lesson", "version": 1, "title": "Révisions",
                   "exercises": ["choice12-long.quorvane", "gaps.quorvane", "path.quorvane"]})");
    return lesson;
}

// A lesson's sheets: every exercise's worksheet in one PDF, in the lesson's
// order, each from a page of its own, and every answer key in another.
void ConvertPdfTest::lessonSheets()
{
    const QString lesson = writeLesson();
    QVERIFY(!lesson.isEmpty());
    const Run run = convert({QStringLiteral("lesson"), QStringLiteral("--pdf"), lesson});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(QFile::exists(path(QStringLiteral("séance.html"))));
    const QString worksheet = path(QStringLiteral("séance.fiche.pdf"));
    const QString key = path(QStringLiteral("séance.corrige.pdf"));
    QCOMPARE(pdfPages(worksheet), 2 + 1 + 1);
    QCOMPARE(pdfPages(key), 1 + 1 + 1);
    const QStringList titles{QStringLiteral("Douze phrases à analyser"), QStringLiteral("Les articles"),
                             QStringLiteral("Mots croisés grecs")};
    const QString sheetText = pdfText(worksheet);
    const QString keyText = pdfText(key);
    for (const QString &text : {sheetText, keyText}) {
        qsizetype last = -1;
        for (const QString &title : titles) {
            const qsizetype at = text.indexOf(title);
            QVERIFY2(at > last, qPrintable(title + QStringLiteral(" | ") + text));
            last = at;
        }
    }
    QCOMPARE(sheetText.count(QStringLiteral("Nom : ……")), 3);
    QVERIFY(!sheetText.contains(QStringLiteral("Corrigé")));
    QCOMPARE(keyText.count(QStringLiteral("Corrigé")), 3);
    for (const QString &answer : keyLines(QStringLiteral("choice12-long.quorvane")) + QStringList{QStringLiteral("Λέγει 3 τοῖς παισίν")})
        QVERIFY2(keyText.contains(answer), qPrintable(answer + QStringLiteral(" | ") + keyText));
}

void ConvertPdfTest::lessonWithoutPdfUnite_data()
{
    QTest::addColumn<QString>("pdfunite"); // QUORVANE_PDFUNITE
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("pageWritten");
    QTest::newRow("missing") << QStringLiteral("/nulle-part/pdfunite") << QStringLiteral("pdfunite n'est pas installé") << false;
    QTest::newRow("fails") << QStringLiteral("/bin/false") << QStringLiteral("a échoué en réunissant les fiches") << true;
}

// Without a pdfunite that joins them, the lesson's sheets are not written:
// one French line; when there is none at all, not even the page.
void ConvertPdfTest::lessonWithoutPdfUnite()
{
    QFETCH(QString, pdfunite);
    QFETCH(QString, reason);
    QFETCH(bool, pageWritten);
    const QString lesson = writeLesson();
    QVERIFY(!lesson.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_PDFUNITE"), pdfunite);
    const Run run = convert({QStringLiteral("lesson"), QStringLiteral("--pdf"), lesson}, env);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(QFile::exists(path(QStringLiteral("séance.html"))), pageWritten);
    QVERIFY(!QFile::exists(path(QStringLiteral("séance.fiche.pdf"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("séance.corrige.pdf"))));
}

QTEST_GUILESS_MAIN(ConvertPdfTest)
#include "tst_convert_pdf.moc"
