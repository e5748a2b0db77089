// "Vérifier l'exercice": what in each kind of exercise would trip a student.
// Each expected line is "place|words": the problem must start with the place
// ("Ligne 2 : ", "Case B6 : ") and hold the words; the lines come in order and
// nothing else is reported.
#include "core/choice/choice_exercise.h"
#include "core/types/exercise_types.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/market/market_exercise.h"
#include "core/path/path_exercise.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv;

// QTest::addColumn and QFETCH can only carry types registered as metatypes, so each exercise type
// used in a data column below needs one of these lines.
Q_DECLARE_METATYPE(qv::PuzzleExercise)
Q_DECLARE_METATYPE(qv::ChoiceExercise)
Q_DECLARE_METATYPE(qv::MarketExercise)
Q_DECLARE_METATYPE(qv::PathExercise)

namespace {

// Default source text of the puzzle rows: an answer counts as present only if it occurs here as
// written, so «ὁ λόγος» passes and «ὁ θεός» does not.
const QString Source = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν.");
// Fields holding this text must draw an NFC problem, while the same word typed precomposed draws
// none.
const QString Decomposed = QStringLiteral("λο\u0301γος"); // the accent as a combining mark

// Fills only row index 1, which the checker reports as "Ligne 2" because places are counted from
// one.
PuzzleExercise puzzle(const QString &segment, const QString &answer, const QString &source = Source)
{
    PuzzleExercise e;
    e.rows[1] = {segment, answer};
    e.sourceText = source;
    return e;
}

// Fills only question index 3, reported as "Question 4"; c1 goes both in the second field and
// first among the choices, which are compared in pairs.
ChoiceExercise choice(const QString &c1, const QString &c2, const QString &c3, const QString &question = QStringLiteral("Quel cas ?"))
{
    ChoiceExercise e;
    e.questions[3] = {question, c1, {c1, c2, c3}};
    return e;
}

// Puts the row at index 2, so its problems read "Ligne 3"; words of the list are checked apart and
// reported by word, not by line.
MarketExercise market(const MarketRow &row, const QStringList &words = {})
{
    MarketExercise e;
    e.rows[2] = row;
    e.words = words;
    return e;
}

// Cell 0 always holds "A", which draws no problem, and the letter under test goes at cell; the
// place takes the tens as a letter and the units from one, so 10 gives "Case B1" and 20 gives
// "Case C1".
PathExercise path(int cell, const QString &letter, const QString &horizontal = QString())
{
    PathExercise e;
    e.cells[0] = QStringLiteral("A");
    e.cells[cell] = letter;
    e.horizontal = horizontal;
    return e;
}

// Matches the checker's list against the expected "place|words" lines one by one and in order, so
// a missing, extra or reordered problem fails.
void compareProblems(const QStringList &problems, const QStringList &expected)
{
    // Prints every reported problem before the count comparison stops the check, so a failing run
    // shows what was actually found.
    if (problems.size() != expected.size())
        qWarning().noquote() << problems.join(u'\n');
    QCOMPARE(problems.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QStringList parts = expected[i].split(u'|');
        // The place must be followed by a no-break space and a colon, which also keeps "Ligne 20"
        // from passing for "Ligne 2".
        QVERIFY2(problems[i].startsWith(parts[0] + QStringLiteral("\u00a0: ")), qPrintable(problems[i]));
        // The words need only occur somewhere in the message, so each expected line holds a short
        // telling part, not the whole text.
        QVERIFY2(problems[i].contains(parts[1]), qPrintable(problems[i]));
    }
}

} // namespace

class ChecksTest : public QObject
{
    Q_OBJECT
private slots:
    void puzzle_data();
    void puzzle();
    void choice_data();
    void choice();
    void market_data();
    void market();
    void path_data();
    void path();
    void scriptForTheClassicPage_data();
    void scriptForTheClassicPage();
};

void ChecksTest::puzzle_data()
{
    QTest::addColumn<PuzzleExercise>("exercise");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty exercise") << PuzzleExercise() << QStringList();
    // «ὁ λόγος» occurs in Source exactly, so nothing is reported.
    QTest::newRow("answer in the source") << ::puzzle(QStringLiteral("Au commencement était"), QStringLiteral("ὁ λόγος"))
                                          << QStringList();
    // The reader ends every cell with one space: that one is not the teacher's.
    QTest::newRow("answer as read from a file") << ::puzzle(QStringLiteral("phrase "), QStringLiteral("πρὸς τὸν θεόν "))
                                                << QStringList();
    // The missing answer is quoted back between guillemets with no-break spaces inside them.
    QTest::newRow("answer missing from the source")
        << ::puzzle(QStringLiteral("phrase"), QStringLiteral("ὁ θεός")) << QStringList{QStringLiteral("Ligne 2|«\u00a0ὁ θεός\u00a0»")};
    // Differs from the source only by the accent, and because the count must match, this draws
    // only the accent message, not the missing-answer one as well.
    QTest::newRow("answer with another accent")
        << ::puzzle(QStringLiteral("phrase"), QStringLiteral("ὁ λογος")) << QStringList{QStringLiteral("Ligne 2|glissée")};
    // Two leading spaces are flagged, unlike the single trailing space of the row read from a
    // file.
    QTest::newRow("leading spaces dropped by the page")
        << ::puzzle(QStringLiteral("phrase"), QStringLiteral("  ὁ λόγος")) << QStringList{QStringLiteral("Ligne 2|espaces")};
    // Three trailing spaces are flagged too; only the one ending space of the file reader goes
    // unreported.
    QTest::newRow("trailing spaces dropped by the page")
        << ::puzzle(QStringLiteral("phrase"), QStringLiteral("ὁ λόγος   ")) << QStringList{QStringLiteral("Ligne 2|espaces")};
    // The last word has a Latin o among Greek letters: the place names the field, "phrase", and
    // the message quotes only that word, while the answer, found in Source, adds nothing.
    QTest::newRow("Latin o in a Greek segment")
        << ::puzzle(QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος καὶ ὁ λoγος"), QStringLiteral("ὁ λόγος"))
        << QStringList{QStringLiteral("Ligne 2, phrase|«\u00a0λoγος\u00a0»")};
    // Two lines, the answer's before the source's, and no missing-answer line, since the
    // decomposed answer occurs in the decomposed source as it stands.
    QTest::newRow("decomposed accent in answer and source")
        << ::puzzle(QStringLiteral("phrase"), Decomposed, QStringLiteral("ὁ ") + Decomposed)
        << QStringList{QStringLiteral("Ligne 2, réponse|NFC"), QStringLiteral("Texte source|NFC")};
    // U+037E is canonically ";": in form C the Greek question mark is ";" itself.
    QTest::newRow("Greek question mark as U+037E")
        << ::puzzle(QStringLiteral("τί ἐστιν\u037E"), QString()) << QStringList{QStringLiteral("Ligne 2, phrase|NFC")};
    // The same sentence written with ";" is already in form C and passes.
    QTest::newRow("question mark in form C") << ::puzzle(QStringLiteral("τί ἐστιν;"), QString()) << QStringList();
    // French accented letters beside a separate Greek word are not a mix of alphabets, and «ἀρχῇ»
    // is found in Source.
    QTest::newRow("French with accents, Greek apart")
        << ::puzzle(QStringLiteral("Déjà l'ἀρχή était là"), QStringLiteral("ἀρχῇ")) << QStringList();
}

void ChecksTest::puzzle()
{
    QFETCH(PuzzleExercise, exercise);
    QFETCH(QStringList, expected);
    compareProblems(checkPuzzleExercise(exercise), expected);
}

void ChecksTest::choice_data()
{
    QTest::addColumn<ChoiceExercise>("exercise");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty exercise") << ChoiceExercise() << QStringList();
    QTest::newRow("three different choices") << ::choice(QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ"))
                                             << QStringList();
    // A duplicate is named by the two choice positions, counted from one.
    QTest::newRow("choices 1 and 3 identical")
        << ::choice(QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγος"))
        << QStringList{QStringLiteral("Question 4|choix 1 et 3")};
    // Three equal choices report every pair, in the order 1 and 2, 1 and 3, 2 and 3.
    QTest::newRow("all three identical")
        << ::choice(QStringLiteral("rosa"), QStringLiteral("rosa"), QStringLiteral("rosa"))
        << QStringList{QStringLiteral("Question 4|choix 1 et 2"), QStringLiteral("Question 4|choix 1 et 3"),
                       QStringLiteral("Question 4|choix 2 et 3")};
    // The page collapses white space: these two read the same.
    QTest::newRow("identical but for spaces")
        << ::choice(QStringLiteral("ὁ λόγος"), QStringLiteral(" ὁ  λόγος "), QStringLiteral("ὁ θεός"))
        << QStringList{QStringLiteral("Question 4|choix 1 et 2")};
    // Comparison keeps letter case, so «Rosa» and «rosa» count as different.
    QTest::newRow("letter case differs") << ::choice(QStringLiteral("Rosa"), QStringLiteral("rosa"), QStringLiteral("rosam"))
                                         << QStringList();
    // Empty choices are not reported as equal to each other.
    QTest::newRow("two empty choices") << ::choice(QStringLiteral("rosa"), QString(), QString()) << QStringList();
    // The place adds the field, "choix 2", and the message quotes the mixed word.
    QTest::newRow("Latin letter in a Greek choice")
        << ::choice(QStringLiteral("λόγος"), QStringLiteral("λόγoυ"), QStringLiteral("λόγῳ"))
        << QStringList{QStringLiteral("Question 4, choix 2|«\u00a0λόγoυ\u00a0»")};
    // Only the question is decomposed, so the place ends with "question".
    QTest::newRow("decomposed question") << ::choice(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), Decomposed)
                                         << QStringList{QStringLiteral("Question 4, question|NFC")};
}

void ChecksTest::choice()
{
    QFETCH(ChoiceExercise, exercise);
    QFETCH(QStringList, expected);
    compareProblems(checkChoiceExercise(exercise), expected);
}

void ChecksTest::market_data()
{
    QTest::addColumn<MarketExercise>("exercise");
    QTest::addColumn<QStringList>("expected");
    const QString start = QStringLiteral("ὁ ἄνθρωπος");
    const QString end = QStringLiteral("λέγει.");
    const QString french = QStringLiteral("le discours");
    QTest::newRow("empty exercise") << MarketExercise() << QStringList();
    // A row with all four parts filled draws nothing.
    QTest::newRow("sentence with its answer") << ::market({start, french, end, QStringLiteral("λόγον")}) << QStringList();
    // A sentence whose fourth part, the answer, is empty is reported by its line.
    QTest::newRow("no answer") << ::market({start, french, end, QString()})
                               << QStringList{QStringLiteral("Ligne 3|réponse exacte")};
    // Even a row holding only the end of the sentence needs an answer.
    QTest::newRow("end of sentence only, no answer") << ::market({QString(), QString(), end, QString()})
                                                     << QStringList{QStringLiteral("Ligne 3|réponse exacte")};
    // A row of blanks counts as empty and needs no answer.
    QTest::newRow("blank sentence, no answer") << ::market({QStringLiteral("  "), QString(), QString(), QString()})
                                               << QStringList();
    QTest::newRow("Latin letter in the answer")
        << ::market({start, french, end, QStringLiteral("λόγoν")}) << QStringList{QStringLiteral("Ligne 3, réponse exacte|«\u00a0λόγoν\u00a0»")};
    // A list word is reported by the word itself, quoted, not by a line; «θεoς» carries a Latin o.
    QTest::newRow("word of the list mixing alphabets")
        << ::market({start, french, end, QStringLiteral("λόγον")}, {QStringLiteral("θεόν"), QStringLiteral("θεoς")})
        << QStringList{QStringLiteral("Mot «\u00a0θεoς\u00a0»|mêle")};
}

void ChecksTest::market()
{
    QFETCH(MarketExercise, exercise);
    QFETCH(QStringList, expected);
    compareProblems(checkMarketExercise(exercise), expected);
}

void ChecksTest::path_data()
{
    QTest::addColumn<PathExercise>("exercise");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty exercise") << PathExercise() << QStringList();
    // Small letters pass, here at cell 99.
    QTest::newRow("capital and small letters") << ::path(99, QStringLiteral("z")) << QStringList();
    // Letters beyond "A" to "Z" have buttons of their own on the page.
    QTest::newRow("accented letter") << ::path(15, QStringLiteral("é")) << QStringList();
    QTest::newRow("Greek letter") << ::path(99, QStringLiteral("ω")) << QStringList();
    QTest::newRow("digit") << ::path(9, QStringLiteral("7")) << QStringList();
    // A space is refused with a message naming the range from «A» to «Z».
    QTest::newRow("space") << ::path(10, QStringLiteral(" ")) << QStringList{QStringLiteral("Case B1|«\u00a0A\u00a0» à «\u00a0Z\u00a0»")};
    QTest::newRow("two letters") << ::path(20, QStringLiteral("AB")) << QStringList{QStringLiteral("Case C1|plus d'un caractère")};
    // A letter followed by a combining accent counts as two characters, although it shows as one.
    QTest::newRow("letter and combining accent")
        << ::path(20, QStringLiteral("e\u0301")) << QStringList{QStringLiteral("Case C1|plus d'un caractère")};
    // The page's own upper-casing turns these into a button's letter.
    QTest::newRow("dotless i") << ::path(30, QStringLiteral("ı")) << QStringList();
    QTest::newRow("sharp s") << ::path(30, QStringLiteral("ß")) << QStringList();
    // A mixed word in a clue is reported under "Horizontalement" and quoted alone, not the whole
    // clue text.
    QTest::newRow("clue mixing alphabets")
        << ::path(1, QStringLiteral("B"), QStringLiteral("1. rosa\r\n2. λόγoς"))
        << QStringList{QStringLiteral("Horizontalement|«\u00a0λόγoς\u00a0»")};
}

void ChecksTest::path()
{
    QFETCH(PathExercise, exercise);
    QFETCH(QStringList, expected);
    compareProblems(checkPathExercise(exercise), expected);
}

// Each record of the file named by QV_SCRIPT_CASES gives a row name, an exercise record and the
// expected scripts, each with a place and the kinds found there.
void ChecksTest::scriptForTheClassicPage_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QList<ScriptInText>>("scripts");
    QFile file(QStringLiteral(QV_SCRIPT_CASES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A missing or malformed file yields an empty array, which the next check turns into a failure
    // rather than a run with no rows.
    const QJsonArray records = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("records")).toArray();
    QVERIFY(!records.isEmpty());
    for (const QJsonValue &value : records) {
        const QJsonObject c = value.toObject();
        QList<ScriptInText> scripts;
        for (const QJsonValue &s : c.value(QLatin1String("scripts")).toArray()) {
            QStringList found;
            for (const QJsonValue &kind : s.toObject().value(QLatin1String("found")).toArray())
                found.append(kind.toString());
            scripts.append({s.toObject().value(QLatin1String("place")).toString(), found});
        }
        // The exercise object is turned back into JSON bytes, the form exerciseFromJson reads.
        QTest::newRow(qPrintable(c.value(QLatin1String("name")).toString()))
            << QJsonDocument(c.value(QLatin1String("record")).toObject()).toJson() << scripts;
    }
}

// A text that the classic page would run as a script is named by its place,
// with what it holds, as the last lines of the check, after the type's own.
void ChecksTest::scriptForTheClassicPage()
{
    QFETCH(QByteArray, record);
    QFETCH(QList<ScriptInText>, scripts);
    AnyExercise exercise;
    QString error;
    // Parsing must succeed; otherwise its error text is shown.
    QVERIFY2(exerciseFromJson(record, &exercise, &error), qPrintable(error));
    // The structured list must match the record's expected scripts in content and in order.
    QCOMPARE(scriptsInClassicPage(exercise), scripts);

    const QStringList warnings = classicPageScriptWarnings(exercise);
    // One warning per script and in the same order, so warning i is checked against script i.
    QCOMPARE(warnings.size(), scripts.size());
    for (qsizetype i = 0; i < scripts.size(); ++i) {
        // Each warning opens with its place, a no-break space, a colon and "du script (".
        QVERIFY2(warnings[i].startsWith(scripts[i].place + QStringLiteral("\u00a0: du script (")), qPrintable(warnings[i]));
        for (const QString &kind : scripts[i].found)
            QVERIFY2(warnings[i].contains(QStringLiteral("«\u00a0%1\u00a0»").arg(kind)), qPrintable(warnings[i]));
        // Every warning also mentions the modern page.
        QVERIFY2(warnings[i].contains(QStringLiteral("page moderne")), qPrintable(warnings[i]));
        // Each warning stays on one line.
        QVERIFY(!warnings[i].contains(u'\n'));
    }
    // The warnings must equal the tail of checkExercise's full list, taken at the same length.
    const QStringList all = checkExercise(exercise);
    QCOMPARE(all.mid(all.size() - warnings.size()), warnings);
}

QTEST_GUILESS_MAIN(ChecksTest)
#include "tst_checks.moc"
