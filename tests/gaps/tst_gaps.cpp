// The text with gaps: its record in the Quorvane file (round trips, refusals),
// its checks, the example that ships with the program, its modern page and
// the command line.

#include "core/gaps/gaps_exercise.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/html_fragment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace qv::test;

// Registers GapsExercise with the meta-type system, so that QTest::addColumn and QFETCH can carry
// whole exercises in the data-driven tests below.
Q_DECLARE_METATYPE(qv::GapsExercise)

namespace {

// Builds a TextGap with its fields in the order answers, hint, explanation; hint and explanation
// default to empty strings, so gap({}) is a gap with no answer, hint or explanation.
TextGap gap(const QStringList &answers, const QString &hint = {}, const QString &explanation = {})
{
    return TextGap{answers, hint, explanation};
}

// Wraps a list of pieces in an exercise whose common fields (title, instructions, options) keep
// their defaults, so the cases compare only the text.
GapsExercise textOf(const QList<GapPiece> &pieces)
{
    GapsExercise e;
    e.pieces = pieces;
    return e;
}

// Alternates a text run and a one-answer gap count times, giving 2 × count pieces and count gaps;
// the run embeds n, so no two runs are equal. For example, manyGaps(2) is "ὁ λόγος 0, τοῦ ", gap,
// "ὁ λόγος 1, τοῦ ", gap.
GapsExercise manyGaps(int count)
{
    GapsExercise e;
    for (int n = 0; n < count; ++n) {
        e.pieces.append(QStringLiteral("ὁ λόγος %1, τοῦ ").arg(n));
        e.pieces.append(gap({QStringLiteral("λόγου")}));
    }
    return e;
}

using Run = test::ConvertRun;
using test::convert;

// Reads the shipped example file named by QV_EXAMPLE; qFatal stops the whole test binary if it
// does not read or is not a gaps exercise, because several tests count on its twelve gaps.
GapsExercise example()
{
    AnyExercise read;
    QString error;
    if (!readExerciseFile(QStringLiteral(QV_EXAMPLE), &read, &error) || !std::holds_alternative<GapsExercise>(read))
        qFatal("the example does not read: %s", qPrintable(error));
    return std::get<GapsExercise>(read);
}

} // namespace

// Data-driven slots come in pairs: QTest runs each X_data to build rows, then X once per row,
// taking the values back with QFETCH.
class TstGaps : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void checks_data();
    void checks();
    void textPlaces();
    void exampleShipped();
    void modernPage();
    void pageSizes_data();
    void pageSizes();
    void noClassicFileOrPage();
    void commandLine();
};

// Each row targets an edge of the writer and reader: no pieces, a gap with an empty answer list,
// an empty run between adjacent gaps, tab, quotes and backslash, an empty answer kept inside a
// list, the 500-gap ceiling, and unpaired surrogates.
void TstGaps::roundTrip_data()
{
    QTest::addColumn<GapsExercise>("exercise");
    QTest::addRow("empty") << GapsExercise();
    QTest::addRow("text alone") << textOf({QStringLiteral("ὁ λόγος")});
    QTest::addRow("gap alone, no answer") << textOf({gap({})});
    QTest::addRow("runs with line breaks, empty run, adjacent gaps")
        << textOf({QStringLiteral("Ligne 1\nLigne 2\n\n"), gap({QStringLiteral("α")}), gap({QStringLiteral("β")}),
                   QString(), QStringLiteral("\ttab « ἀρχή » \"cité\" \\")});
    QTest::addRow("several answers, an empty one kept, hint and explanation")
        << textOf({QStringLiteral("τοῦ "),
                   gap({QStringLiteral("λόγου"), QString(), QStringLiteral("λογου")}, QStringLiteral("génitif"),
                       QStringLiteral("<b>-ου</b>\nDeuxième déclinaison."))});
    // 500 is the most gaps the file accepts (refused_data rejects 501); this row also sets every
    // common option, so the options travel through the record as well.
    GapsExercise common = manyGaps(500);
    common.common.title = QStringLiteral("Déclinaisons");
    common.common.instructions = QStringLiteral("Écrivez.\nAvec les accents.");
    common.common.options.comparison = text::Comparison::IgnoringAccents;
    common.common.options.retry = true;
    common.common.options.passMark = 70;
    QTest::addRow("500 gaps and every common field") << common;
    // QChar(0xD800) is an unpaired high surrogate and QChar(0xDC00) an unpaired low one; the row
    // expects both to come back unchanged, next to a well-formed astral character.
    QTest::addRow("astral and lone surrogates")
        << textOf({QStringLiteral("😀 ") + QChar(0xD800), gap({QStringLiteral("x") + QChar(0xDC00)})});
}

// Write, read, compare, then write again: the second write must match the first byte for byte, so
// serialisation of the same exercise is deterministic.
void TstGaps::roundTrip()
{
    QFETCH(GapsExercise, exercise);
    const QByteArray bytes = quorvaneFileBytes(exercise);
    AnyExercise read;
    QString error;
    QVERIFY2(parseQuorvaneFile(bytes, &read, &error), qPrintable(error));
    QVERIFY(std::holds_alternative<GapsExercise>(read));
    QVERIFY(std::get<GapsExercise>(read) == exercise);
    // Serialises the AnyExercise just read, not the original; equal bytes show the read value
    // carries everything the writer uses.
    QCOMPARE(quorvaneFileBytes(read), bytes);
    // The record JSON of "export" reads back the same text.
    GapsExercise fromRecord;
    QVERIFY2(gapsFromJson(gapsToJson(exercise), &fromRecord, &error), qPrintable(error));
    // Only the pieces are compared: this path checks the text of the record JSON, not the common
    // fields.
    QVERIFY(fromRecord.pieces == exercise.pieces);
}

// The text column is a JSON fragment spliced after the "type" member; an empty array means the
// file has no "text" member at all. The reason column only has to be a substring of the error.
void TstGaps::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QTest::addRow("no text") << QByteArray() << QStringLiteral("«\u00a0text\u00a0» doit être une liste");
    QTest::addRow("text as a string") << QByteArray(R"(, "text": "ὁ λόγος")") << QStringLiteral("«\u00a0text\u00a0» doit être une liste");
    QTest::addRow("a number in the text") << QByteArray(R"(, "text": ["a", 3])") << QStringLiteral("l'élément 2");
    QTest::addRow("unknown member of a gap") << QByteArray(R"(, "text": [{"answers": ["a"], "color": "red"}])")
                                             << QStringLiteral("trou 1\u00a0: «\u00a0color\u00a0» n'est pas un champ connu");
    QTest::addRow("answer not a string") << QByteArray(R"(, "text": ["a", {"answers": [1]}])") << QStringLiteral("trou 1");
    QTest::addRow("hint not a string") << QByteArray(R"(, "text": [{"hint": true}])") << QStringLiteral("trou 1");
    // Builds 501 empty gap objects, with ", " before every one but the first: "{}, {}, …, {}" and
    // then the closing bracket.
    QByteArray tooMany = R"(, "text": [)";
    for (int n = 0; n < 501; ++n)
        tooMany += n ? ", {}" : "{}";
    QTest::addRow("501 gaps") << tooMany + "]" << QStringLiteral("plus de 500 trous");
}

// Starts from a one-gap exercise and expects it unchanged after the refusal, so a failed parse
// must leave the output argument as it was.
void TstGaps::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    // For the "text as a string" row this yields {"format": "quorvane-exercise", "version": 1,
    // "type": "gaps", "text": "ὁ λόγος"}.
    const QByteArray file = R"({"format": "quorvane-exercise", "version": 1, "type": "gaps")" + text + "}";
    AnyExercise exercise = manyGaps(1);
    const AnyExercise before = exercise;
    QString error;
    QVERIFY(!parseQuorvaneFile(file, &exercise, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(exercise == before);
}

// The lines column lists the expected warnings in order; an empty list means the check finds
// nothing to report.
void TstGaps::checks_data()
{
    QTest::addColumn<GapsExercise>("exercise");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("a sound text") << textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου"), QStringLiteral("λόγοιο")})})
                                  << QStringList();
    // An empty exercise gets two lines, the empty text first and the missing gap second; the order
    // is part of what is compared.
    QTest::addRow("empty") << GapsExercise()
                           << QStringList{QStringLiteral("Le texte est vide\u00a0: écrivez le texte autour des trous."),
                                          QStringLiteral("Le texte n'a aucun trou\u00a0: sélectionnez des mots et faites-en un trou "
                                                         "(«\u00a0Trou\u00a0», Ctrl+T).")};
    // Runs holding only spaces and a newline count as empty text, yet the gap present means the
    // no-gap line is not given.
    QTest::addRow("gaps but only spaces around")
        << textOf({QStringLiteral("  \n"), gap({QStringLiteral("α")})})
        << QStringList{QStringLiteral("Le texte est vide\u00a0: écrivez le texte autour des trous.")};
    // The answer "  " is blank, so it counts as none; gaps are numbered from 1 among gaps only, so
    // the gap at piece index 3 is "Trou 2".
    QTest::addRow("a gap without an answer (blank answers are none)")
        << textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου")}), QStringLiteral(" et "), gap({QStringLiteral("  ")})})
        << QStringList{QStringLiteral("Trou 2\u00a0: aucune réponse acceptée\u00a0; aucune réponse de l'élève ne pourra être juste.")};
    QTest::addRow("the same answer twice")
        << textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου"), QStringLiteral("λόγου")})})
        << QStringList{QStringLiteral("Trou 1\u00a0: la réponse «\u00a0λόγου\u00a0» est donnée deux fois.")};
    // Two ways of writing the same letters are the same answer in every mode.
    QTest::addRow("the same answer, decomposed")
        << textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου"), QStringLiteral("λο\u0301γου")})})
        << QStringList{QStringLiteral("Trou 1\u00a0: la réponse «\u00a0λο\u0301γου\u00a0» est donnée deux fois.")};
    // Under the default comparison an accent difference keeps two distinct answers, so no line is
    // expected.
    QTest::addRow("accents differ, exact comparison: two answers")
        << textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου"), QStringLiteral("λογου")})}) << QStringList();
    GapsExercise accents = textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου"), QStringLiteral("Λογου")})});
    accents.common.options.comparison = text::Comparison::IgnoringAccents;
    QTest::addRow("accents and capitals ignored")
        << accents
        << QStringList{QStringLiteral("Trou 1\u00a0: «\u00a0λόγου\u00a0» et «\u00a0Λογου\u00a0» ne diffèrent que par les accents et les majuscules, "
                                      "que la comparaison choisie ignore\u00a0: pour la page, c'est une seule réponse.")};
    // With capitals ignored but accents counted, λόγου and Λόγου merge while λογου stays distinct,
    // so exactly one line names the first pair.
    GapsExercise capitals = textOf({QStringLiteral("τοῦ "), gap({QStringLiteral("λόγου"), QStringLiteral("Λόγου"), QStringLiteral("λογου")})});
    capitals.common.options.comparison = text::Comparison::IgnoringCapitals;
    QTest::addRow("capitals ignored, accents counted")
        << capitals
        << QStringList{QStringLiteral("Trou 1\u00a0: «\u00a0λόγου\u00a0» et «\u00a0Λόγου\u00a0» ne diffèrent que par les majuscules, que la comparaison "
                                      "choisie ignore\u00a0: pour la page, c'est une seule réponse.")};
    // The check warns about 501 gaps held in memory, while reading a file with 501 is refused
    // outright (see refused_data).
    QTest::addRow("501 gaps") << manyGaps(501) << QStringList{QStringLiteral("501 trous\u00a0: la page en prend 500 au plus.")};
}

void TstGaps::checks()
{
    QFETCH(GapsExercise, exercise);
    QFETCH(QStringList, lines);
    QCOMPARE(checkGapsExercise(exercise), lines);
}

// gapsTexts flattens the pieces in order: a run gives its text; a gap gives each answer, then its
// hint, then its explanation, the last two even when empty. The second gap has no answers, so it
// adds only two entries; gapsTextPlace names each index.
void TstGaps::textPlaces()
{
    const GapsExercise e = textOf({QStringLiteral("a"), gap({QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("h")),
                                   QStringLiteral("d"), gap({}, {}, QStringLiteral("x"))});
    const QStringList texts = gapsTexts(e);
    const QStringList expected{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("h"), QString(),
                               QStringLiteral("d"), QString(), QStringLiteral("x")};
    QCOMPARE(texts, expected);
    const QStringList places{QStringLiteral("Texte, passage 1"), QStringLiteral("Trou 1, réponse 1"),
                             QStringLiteral("Trou 1, réponse 2"), QStringLiteral("Trou 1, indice"),
                             QStringLiteral("Trou 1, explication"), QStringLiteral("Texte, passage 2"),
                             QStringLiteral("Trou 2, indice"), QStringLiteral("Trou 2, explication")};
    for (qsizetype n = 0; n < texts.size(); ++n)
        QCOMPARE(gapsTextPlace(e, n), places.at(n));
    // Markup that would run a script is no warning here: there is no classic
    // page, and the modern one shows it.
    GapsExercise script = e;
    // pieces[3] is the second gap: index 0 is "a", 1 the first gap, 2 "d" and 3 the gap with only
    // an explanation.
    std::get<TextGap>(script.pieces[3]).hint = QStringLiteral("<img src=x onerror=alert(1)>");
    QVERIFY(scriptsInClassicPage(script).isEmpty());
    // Joins every warning into one string, so no line of the full check may mention the classic
    // page.
    QVERIFY(!checkExercise(script).join(u'\n').contains(QStringLiteral("classique")));
}

// Comparing with the file's own bytes shows the shipped example is exactly what quorvaneFileBytes
// writes for it.
void TstGaps::exampleShipped()
{
    // Written as the program writes it, and sound: twelve Greek gaps.
    const GapsExercise e = example();
    QCOMPARE(gapCount(e), 12);
    QCOMPARE(quorvaneFileBytes(e), contents(QStringLiteral(QV_EXAMPLE)));
    QCOMPARE(checkExercise(e), QStringList());
    QVERIFY(!e.common.title.isEmpty());
    QVERIFY(!e.common.instructions.isEmpty());
    // Every gap of the example has at least one answer and a non-empty hint.
    for (const TextGap &g : gapsOf(e))
        QVERIFY(!g.answers.isEmpty() && !g.hint.isEmpty());
}

void TstGaps::modernPage()
{
    GapsExercise e = example();
    // A French gap among the Greek ones, and markup in the text, shown not run.
    e.pieces.append(QStringLiteral(" <script>alert(1)</script> Traduisez : "));
    e.pieces.append(gap({QStringLiteral("la parole"), QStringLiteral("le discours")}, QStringLiteral("français")));
    const QString html = QString::fromUtf8(pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Modern));
    QVERIFY(!html.contains(QStringLiteral("<script>alert")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // Each gap an empty place in the text, built by the page's script from
    // the data block: every gap's answers, the width of its field (its
    // longest answer and room for two more letters), the Greek ones marked,
    // the hint and the explanation as runs (text and parsed emphasis).
    QCOMPARE(html.count(QStringLiteral("<span class=\"gap\"></span>")), 13);
    // The static HTML holds no input element: the fields exist only once the page's script has
    // built them.
    QVERIFY(!html.contains(QStringLiteral("<input")));
    QVERIFY(html.contains(QStringLiteral("<button type=\"button\" id=\"validate\">Valider</button>")));
    const QJsonArray gaps = test::pageData(html).value(QStringLiteral("gaps")).toArray();
    // 13 entries are the example's 12 gaps plus the French one appended above, in text order, so
    // index 12 is the French gap.
    QCOMPARE(gaps.size(), 13);
    int greek = 0;
    int explained = 0;
    for (const QJsonValue &g : gaps) {
        greek += g.toObject().value(QStringLiteral("lang")).toString() == QStringLiteral("grc") ? 1 : 0;
        explained += g.toObject().contains(QStringLiteral("explanation")) ? 1 : 0;
    }
    QCOMPARE(greek, 12);
    // Only gaps whose entry holds an "explanation" key are counted; 8 of the 13 have one, while
    // the 12 Greek ones carry lang "grc".
    QCOMPARE(explained, 8);
    QCOMPARE(gaps.at(0).toObject().value(QStringLiteral("answers")).toArray(), QJsonArray{QStringLiteral("λόγου")});
    // λόγου has 5 letters; adding room for two more gives a field size of 5 + 2 = 7.
    QCOMPARE(gaps.at(0).toObject().value(QStringLiteral("size")).toInt(), 7);   // λόγου: its accent not counted
    // The longest French answer, "le discours", is 11 characters with its space (la parole has 9),
    // so 11 + 2 = 13.
    QCOMPARE(gaps.at(12).toObject().value(QStringLiteral("size")).toInt(), 13); // le discours
    QCOMPARE(gaps.at(0).toObject().value(QStringLiteral("hint")).toString(), QStringLiteral("génitif"));
    QVERIFY(!gaps.at(12).toObject().contains(QStringLiteral("lang")));
    QCOMPARE(gaps.at(12).toObject().value(QStringLiteral("answers")).toArray().size(), 2);
    const QJsonValue explanation = gaps.at(0).toObject().value(QStringLiteral("explanation"));
    // The explanation is stored as a structure of runs, not a plain string; wrapping it in an
    // array and printing it as JSON lets a substring search find its text.
    QVERIFY(QString::fromUtf8(QJsonDocument(QJsonArray{explanation}).toJson()).contains(QStringLiteral("génitif singulier")));
    // The Beta Code converter rides along with the page's script.
    QVERIFY(html.contains(QStringLiteral("function betaCodeToGreek(")));
}

// Each row pairs a gap count with a page-size ceiling in bytes.
void TstGaps::pageSizes_data()
{
    QTest::addColumn<int>("gaps");
    QTest::addColumn<int>("limit");
    // What each gap repeats is its place in the text and its entry in the
    // data block; the keypad and the gaps' fields come from the script. A
    // small page is mostly the scripts and styles (the printed sheets'
    // included).
    QTest::addRow("10 gaps under 48 KB") << 10 << 48 * 1024;
    QTest::addRow("500 gaps under 200 KB") << 500 << 200 * 1024;
}

void TstGaps::pageSizes()
{
    QFETCH(int, gaps);
    QFETCH(int, limit);
    // Each gap with two answers, a hint and an explanation, as a teacher fills them.
    GapsExercise e;
    for (int n = 0; n < gaps; ++n) {
        // Every fifth run (n = 0, 5, 10, …) starts with a newline and each run is numbered from 1;
        // for n = 0 the run is "\n1. ὁ λόγος, τοῦ ".
        e.pieces.append(QStringLiteral("%1%2. ὁ λόγος, τοῦ ").arg(n % 5 == 0 ? QStringLiteral("\n") : QString()).arg(n + 1));
        e.pieces.append(gap({QStringLiteral("λόγου"), QStringLiteral("λογου")}, QStringLiteral("génitif"),
                            QStringLiteral("Deuxième déclinaison, <b>-ου</b> (%1).").arg(n + 1)));
    }
    const QByteArray page = pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Modern);
    // Confirms every gap reached the data block before the size is judged, so a small page cannot
    // pass by dropping gaps.
    QCOMPARE(test::pageData(QString::fromUtf8(page)).value(QStringLiteral("gaps")).toArray().size(), gaps);
    // On failure the message gives the actual size in bytes.
    QVERIFY2(page.size() < limit, qPrintable(QString::number(page.size())));
}

void TstGaps::noClassicFileOrPage()
{
    const GapsExercise record = example();
    const AnyExercise e = record;
    const ExerciseKind kind = kindOf<GapsExercise>();
    QVERIFY(!hasClassicFile(kind));
    QVERIFY(!hasClassicPage(kind));
    QVERIFY(!hasClassicPage(e));
    // With its default style argument, pageFileBytes also returns nothing for this kind.
    QVERIFY(pageFileBytes(e, defaultDeploymentSettings()).isEmpty());
    QVERIFY(pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Classic).isEmpty());
    QVERIFY(recordClassicMisfits(e).isEmpty());
    // Only the classic file misfits list names something, and it names the whole exercise as a
    // single item.
    QCOMPARE(classicFileMisfits(e), QStringList{QStringLiteral("tout l'exercice («\u00a0Texte à trous\u00a0» n'a pas de fichier classique)")});
    // Its file is the Quorvane file, read back whole; no extension of its own is looked up.
    QCOMPARE(exerciseFileBytes(e), quorvaneFileBytes(e));
    QVERIFY(looksLikeExerciseText(kind, exerciseFileBytes(e)));
    QCOMPARE(parseExerciseBytes(kind, exerciseFileBytes(e)), e);
    // Bytes that are not an exercise give a default GapsExercise, not an error or an empty
    // variant.
    QCOMPARE(parseExerciseBytes(kind, QByteArrayLiteral("pas un exercice")), AnyExercise(GapsExercise()));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("declinaisons.quorvane"));
    QString error;
    QVERIFY2(writeRecordFile(file, record, &error), qPrintable(error));
    GapsExercise back;
    QVERIFY2(readRecordFile(file, &back, &error), qPrintable(error));
    QCOMPARE(back, record);
    QVERIFY(extensionOf(kind).isEmpty());
    // The kind's extension is empty, so a name ending in a bare dot must not be taken as a gaps
    // file.
    QVERIFY(!kindFromFileName(QStringLiteral("exercice.")));
    // The empty extension must leave no blank entry, either inside the list or at its end.
    QVERIFY(!extensionList().contains(QStringLiteral(", ,")));
    QVERIFY(!extensionList().endsWith(QStringLiteral(", ")));
}

void TstGaps::commandLine()
{
    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("declinaisons.quorvane"));
    // Copies the example's bytes as they are, so export and import can be compared with them.
    writeRaw(native, contents(QStringLiteral(QV_EXAMPLE)));

    // The classic page: refused with one line, nothing written.
    const Run classic = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), native});
    QCOMPARE(classic.status, 1);
    // After trimming, the error holds no newline: the refusal is exactly one line.
    QCOMPARE(classic.err.trimmed().count(u'\n'), 0);
    QVERIFY2(classic.err.contains(QStringLiteral("«\u00a0Texte à trous\u00a0» n'a pas de page classique\u00a0: écrivez sa page moderne, sans --style classic")),
             qPrintable(classic.err));
    // declinaisons.HTML is the name the modern run below writes, so its absence here shows the
    // classic run wrote nothing.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("declinaisons.HTML"))));
    // Nor a classic file.
    const Run toClassic = convert({QStringLiteral("import"), native, dir.filePath(QStringLiteral("d.QVD"))});
    QCOMPARE(toClassic.status, 1);
    QVERIFY2(toClassic.err.contains(QStringLiteral("n'a pas de fichier classique")), qPrintable(toClassic.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("d.QVD"))));

    // The modern page, the package, the export.
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), native}).status, 0);
    const QString page = QString::fromUtf8(contents(dir.filePath(QStringLiteral("declinaisons.HTML"))));
    QCOMPARE(test::pageData(page).value(QStringLiteral("gaps")).toArray().size(), 12);
    QCOMPARE(convert({QStringLiteral("scorm"), native, QStringLiteral("-o"), dir.filePath(QStringLiteral("paquet.zip"))}).status, 0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("paquet.zip"))));
    const Run exported = convert({QStringLiteral("export"), native});
    QCOMPARE(exported.status, 0);
    // Export prints the Quorvane file on standard output; since the example is already in written
    // form, it equals the input bytes.
    QCOMPARE(exported.out, contents(native));
    const QString copy = dir.filePath(QStringLiteral("copie.quorvane"));
    QCOMPARE(convert({QStringLiteral("import"), native, copy}).status, 0);
    // Importing to a .quorvane name rewrites the same record, byte for byte.
    QCOMPARE(contents(copy), contents(native));
}

// Runs the tests without a GUI application, since none of them creates a widget.
QTEST_GUILESS_MAIN(TstGaps)
#include "tst_gaps.moc"
