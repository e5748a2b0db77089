// The teacher's emphasis in the modern pages: the cases of
// tests/markup_cases.json, which the browser tests put into a page for the Nu
// checker and the browsers (tests/browser/teacher-markup.test.mjs), and what
// must hold for any text: well-formed HTML of a few elements, showing the text
// that teacherMarkupText gives; and the same markup as the data block carries
// it, parsed into runs that the page builds node by node.
#include "core/modern_page.h"
#include "core/teacher_markup.h"
#include "support/html_fragment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace qv::modern;

Q_DECLARE_METATYPE(qv::modern::LineBreaks)

namespace {

// The HTML that the page's script builds from runs (teacherNodes of
// modern_page.js); false in *ok when a run is not one the page accepts.
QString htmlOfRuns(const QJsonValue &runs, bool *ok)
{
    static const QStringList tags = {QStringLiteral("b"),   QStringLiteral("i"),   QStringLiteral("u"),
                                     QStringLiteral("em"),  QStringLiteral("strong"), QStringLiteral("sup"),
                                     QStringLiteral("sub"), QStringLiteral("br"),  QStringLiteral("grc")};
    if (runs.isString())
        return escapeHtml(runs.toString());
    if (!runs.isArray()) {
        *ok = false;
        return {};
    }
    QString html;
    for (const QJsonValue &run : runs.toArray()) {
        if (run.isString()) {
            html += escapeHtml(run.toString());
            continue;
        }
        const QJsonArray element = run.toArray();
        const QString tag = element.isEmpty() ? QString() : element.first().toString();
        if (!run.isArray() || !tags.contains(tag) || (tag == QStringLiteral("br") && element.size() != 1)) {
            *ok = false;
            return {};
        }
        if (tag == QStringLiteral("br")) {
            html += QStringLiteral("<br>");
            continue;
        }
        QJsonArray rest = element;
        rest.removeFirst();
        const QString children = htmlOfRuns(rest, ok);
        html += tag == QStringLiteral("grc") ? QStringLiteral("<span lang=\"grc\">") + children + QStringLiteral("</span>")
                                             : u'<' + tag + u'>' + children + QStringLiteral("</") + tag + u'>';
    }
    return html;
}

// Checks that the HTML of `text` is well formed and shows teacherMarkupText(text),
// and that its runs build the very same HTML (a plain text being one string).
void checkMarkupOf(const QString &text, LineBreaks lineBreaks)
{
    const QString html = teacherMarkup(text, lineBreaks);
    QString shown, why;
    const QChar br = lineBreaks == LineBreaks::AsBreaks ? QChar(u'\n') : QChar(u' ');
    QVERIFY2(qv::test::shownTextOfMarkup(html, br, &shown, &why), qPrintable(why));
    QCOMPARE(shown, teacherMarkupText(text, lineBreaks));
    const QJsonValue runs = teacherMarkupRuns(text, lineBreaks);
    bool ok = true;
    QCOMPARE(htmlOfRuns(runs, &ok), html);
    QVERIFY2(ok, qPrintable(QString::fromUtf8(QJsonDocument(QJsonArray{runs}).toJson(QJsonDocument::Compact))));
    QCOMPARE(runs.isString(), !html.contains(u'<'));
}

// Pieces of teacher texts, good and bad, that random texts are made of.
const QStringList &pieces()
{
    static const QStringList list = {
        QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<I>"), QStringLiteral("</i>"),
        QStringLiteral("<em>"), QStringLiteral("</EM>"), QStringLiteral("<strong>"), QStringLiteral("</strong>"),
        QStringLiteral("<sup>"), QStringLiteral("</sub>"), QStringLiteral("<u>"), QStringLiteral("</u >"),
        QStringLiteral("<br>"), QStringLiteral("<br />"), QStringLiteral("</br>"), QStringLiteral("<b"),
        QStringLiteral("</"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"),
        QStringLiteral("&amp;"), QStringLiteral("&#0;"), QStringLiteral("&#x41;"), QStringLiteral("&alpha;"),
        QStringLiteral("&lt;b&gt;"), QStringLiteral("&#xD800;"), QStringLiteral("&#150;"), QStringLiteral("&#10;"),
        QStringLiteral("λόγος"), QStringLiteral("ὁ"), QStringLiteral(" "), QStringLiteral("a"),
        QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\u2028"),
        QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("<script>"), QStringLiteral("</script>"),
        QStringLiteral("<!--"), QStringLiteral("-->"), QString(QChar(0)), QStringLiteral("\u0301"),
        QStringLiteral("😀"), QString(QChar(0xD800)), QString(QChar(0xDC00)), QStringLiteral("<b onclick=x>"),
        QStringLiteral("\t"), QStringLiteral("é"), QString(QChar(0xFFFF)), QStringLiteral("\x7f"),
    };
    return list;
}

} // namespace

class TeacherMarkupTest : public QObject
{
    Q_OBJECT
private slots:
    void sharedCases_data();
    void sharedCases();
    void halvesOfSurrogatePairs_data();
    void halvesOfSurrogatePairs();
    void anyTextIsWellFormed();
    void longText();
};

void TeacherMarkupTest::sharedCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LineBreaks>("lineBreaks");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QFile file(QStringLiteral(QV_MARKUP_CASES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
    QVERIFY(!cases.isEmpty());
    for (const QJsonValue &value : cases) {
        const QJsonObject c = value.toObject();
        const bool breaks = c.value(QLatin1String("lineBreaks")).toString() == QLatin1String("breaks");
        QTest::newRow(qPrintable(c.value(QLatin1String("case")).toString()))
            << c.value(QLatin1String("text")).toString() << (breaks ? LineBreaks::AsBreaks : LineBreaks::AsSpaces)
            << c.value(QLatin1String("html")).toString() << c.value(QLatin1String("plain")).toString();
    }
}

void TeacherMarkupTest::sharedCases()
{
    QFETCH(QString, text);
    QFETCH(LineBreaks, lineBreaks);
    QTEST(teacherMarkup(text, lineBreaks), "html");
    QTEST(teacherMarkupText(text, lineBreaks), "plain");
    checkMarkupOf(text, lineBreaks);
}

// Qt's JSON reader makes U+FFFD of half a surrogate pair: these are written here.
void TeacherMarkupTest::halvesOfSurrogatePairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    const QChar high(0xD83D), low(0xDE00);
    QTest::newRow("a high half, then a low half")
        << QString(u'a') + high + u'b' + low + u'c' << QStringLiteral("a\uFFFDb\uFFFDc");
    QTest::newRow("the halves the wrong way round") << QString(low) + high << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("a high half at the end") << QStringLiteral("<b>x") + high << QStringLiteral("<b>x\uFFFD</b>");
    QTest::newRow("a high half before a tag") << QString(high) + QStringLiteral("<i>y</i>")
                                              << QStringLiteral("\uFFFD<i>y</i>");
}

void TeacherMarkupTest::halvesOfSurrogatePairs()
{
    QFETCH(QString, text);
    QTEST(teacherMarkup(text), "html");
    checkMarkupOf(text, LineBreaks::AsSpaces);
}

// Random texts made of the pieces above: whatever the teacher writes, the
// page gets well-formed markup that shows the plain text.
void TeacherMarkupTest::anyTextIsWellFormed()
{
    QRandomGenerator random(24);
    const QStringList &list = pieces();
    for (int n = 0; n < 3000; ++n) {
        QString text;
        const int count = random.bounded(1, 40);
        for (int k = 0; k < count; ++k)
            text += list.at(random.bounded(int(list.size())));
        for (LineBreaks lineBreaks : {LineBreaks::AsSpaces, LineBreaks::AsBreaks}) {
            checkMarkupOf(text, lineBreaks);
            if (QTest::currentTestFailed()) {
                qWarning() << "text:" << text;
                return;
            }
        }
    }
}

// A text of 100,000 characters of nested, mis-nested and hostile markup: well
// formed, and its HTML no more than a fixed number of times as long (closing
// and reopening elements never grows with the length of the text). The time
// it takes is measured in bench/ (TeacherMarkup), not here.
void TeacherMarkupTest::longText()
{
    const QString unit = QStringLiteral("<b><i><strong>ὁ λόγος</b> & \"x\" <sup>&#233;</i></strong><script>\n");
    QString text;
    while (text.size() < 100000)
        text += unit;
    text.truncate(100000);
    for (LineBreaks lineBreaks : {LineBreaks::AsSpaces, LineBreaks::AsBreaks}) {
        checkMarkupOf(text, lineBreaks);
        QVERIFY(teacherMarkup(text, lineBreaks).size() < 8 * text.size());
    }
    // Elements opened over others that are each closed first: the others are
    // closed and opened again each time (as often as the cap allows).
    const QString deep = QStringLiteral("<b>").repeated(2000) + QStringLiteral("<i>").repeated(2000)
        + QStringLiteral("</b>").repeated(2000);
    checkMarkupOf(deep, LineBreaks::AsSpaces);
    QVERIFY(teacherMarkup(deep).size() < 40 * deep.size());
}

QTEST_GUILESS_MAIN(TeacherMarkupTest)
#include "tst_teacher_markup.moc"
