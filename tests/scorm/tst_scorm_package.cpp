// SCORM packages: the manifest, the names of the pages, the archive as other
// tools read it (Info-ZIP's unzip, xmllint) and writing it to a file.
#include "core/scorm/scorm_package.h"
#include "package_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace qv::scorm;

namespace {

// Builds a small HTML page whose title carries the marker and whose body holds Greek. This lets
// pages be told apart and checks that non-ASCII bytes come through the archive unchanged.
QByteArray page(const char *marker)
{
    return QByteArray("<!DOCTYPE html><html lang=\"fr\"><meta charset=\"utf-8\"><title>") + marker
        + "</title><p>ἄνθρωπος</p></html>";
}

// exitCode stays -1 when the process cannot be waited for or does not exit normally.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    Run r;
    // waitForFinished(-1) waits without a time limit. It also returns false when the program could
    // not start, which leaves exitCode at -1 and out and err empty.
    if (!p.waitForFinished(-1))
        return r;
    // After a crash the exit status is not NormalExit, so the exit code is ignored and -1 is
    // stored instead.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class ScormPackageTest : public QObject
{
    Q_OBJECT
private slots:
    void pageFileNames_data();
    void pageFileNames();
    void manifestDescribesEveryPage_data();
    void manifestDescribesEveryPage();
    void archiveHoldsManifestAndPages();
    void writtenPackagePassesUnzipAndXmllint();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
};

void ScormPackageTest::pageFileNames_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << QStringList{QStringLiteral("declinaison-1")} << QStringList{QStringLiteral("declinaison-1.html")};
    // Surrounding spaces are trimmed and accents become plain ASCII letters. Each run of spaces
    // and punctuation becomes one underscore, with none left at either end: "  Leçon 3 : l'aoriste
    // (révision)  " becomes Lecon_3_l_aoriste_revision.
    QTest::newRow("spaces and punctuation")
        << QStringList{QStringLiteral("  Leçon 3 : l'aoriste (révision)  ")} << QStringList{QStringLiteral("Lecon_3_l_aoriste_revision.html")};
    // A title with nothing ASCII left, or an empty title, falls back to exercice, and the second
    // such page becomes exercice-2.
    QTest::newRow("nothing ASCII") << QStringList{QStringLiteral("λόγος"), QString()}
                                   << QStringList{QStringLiteral("exercice.html"), QStringLiteral("exercice-2.html")};
    // Names clash regardless of case. EXO after exo takes -2; the third title, exo, finds exo-2
    // taken as EXO-2 and takes -3. The literal title exo-2 then clashes with EXO-2 and becomes
    // exo-2-2.
    QTest::newRow("same name in any case")
        << QStringList{QStringLiteral("exo"), QStringLiteral("EXO"), QStringLiteral("exo"), QStringLiteral("exo-2")}
        << QStringList{QStringLiteral("exo.html"), QStringLiteral("EXO-2.html"), QStringLiteral("exo-3.html"), QStringLiteral("exo-2-2.html")};
    // Slashes, backslashes and dots become underscores, and leading ones disappear, so page names
    // carry no folder part: ../../etc/passwd gives etc_passwd.
    QTest::newRow("path separators, dots")
        << QStringList{QStringLiteral("../../etc/passwd"), QStringLiteral("a\\b.c")}
        << QStringList{QStringLiteral("etc_passwd.html"), QStringLiteral("a_b_c.html")};
    // A title equal to the manifest's name cannot produce imsmanifest.xml, because its dot becomes
    // an underscore before .html is added.
    QTest::newRow("the manifest's name") << QStringList{QStringLiteral("imsmanifest.xml")} << QStringList{QStringLiteral("imsmanifest_xml.html")};
    // The name is cut to 60 characters before the extension: 200 letters a give 60 letters a plus
    // .html.
    QTest::newRow("long") << QStringList{QString(200, u'a')} << QStringList{QString(60, u'a') + QStringLiteral(".html")};
}

void ScormPackageTest::pageFileNames()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, names);
    QList<PackagePage> pages;
    for (const QString &title : titles)
        pages.append({title, page("x")});
    QStringList got;
    // packageEntries returns one entry per page in page order, so got.size() minus one is the
    // index of the current title.
    for (const PackageEntry &entry : packageEntries(pages)) {
        got.append(entry.fileName);
        QCOMPARE(entry.title, titles.at(got.size() - 1)); // the title itself is kept whole
    }
    QCOMPARE(got, names);
}

void ScormPackageTest::manifestDescribesEveryPage_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("expectedTitle"); // as a platform reads it
    QTest::newRow("one page") << QStringLiteral("declinaison") << QStringList{QStringLiteral("declinaison")} << QStringLiteral("declinaison");
    QTest::newRow("four pages, one name twice")
        << QStringLiteral("Révisions")
        << QStringList{QStringLiteral("puzzle"), QStringLiteral("choix"), QStringLiteral("marché"), QStringLiteral("choix")}
        << QStringLiteral("Révisions");
    // Markup, both kinds of quote and a CDATA terminator must be escaped so that the title reads
    // back unchanged.
    QTest::newRow("markup and quotes") << QStringLiteral("<b>A & B</b> \"c\" 'd' ]]>") << QStringList{QStringLiteral("x < y & \"z\"")}
                                       << QStringLiteral("<b>A & B</b> \"c\" 'd' ]]>");
    QTest::newRow("polytonic Greek") << QStringLiteral("ἡ ὁδός") << QStringList{QStringLiteral("ἄνθρωπος")} << QStringLiteral("ἡ ὁδός");
    // Control characters and a lone surrogate cannot be held in XML 1.0, and each becomes one
    // space. a, \x01, b, U+D800, c, \x1f therefore reads back as "a b c ".
    QTest::newRow("characters XML cannot hold")
        << QStringLiteral("a\x01" "b") + QChar(0xD800) + QStringLiteral("c\x1f")
        << QStringList{QStringLiteral("d\x0b" "e")} << QStringLiteral("a b c ");
}

void ScormPackageTest::manifestDescribesEveryPage()
{
    QFETCH(QString, title);
    QFETCH(QStringList, titles);
    QFETCH(QString, expectedTitle);
    QList<PackagePage> pages;
    // Each page's marker is its own title, so the page bytes differ whenever the titles do.
    for (const QString &t : titles)
        pages.append({t, page(t.toUtf8().constData())});
    const QList<PackageEntry> entries = packageEntries(pages);
    const QByteArray xml = manifest(title, entries);
    const ReadManifest m = readManifest(xml);
    QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
    // The XML declaration must come first and name UTF-8.
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The manifest must declare the schema ADL SCORM at version 1.2.
    QCOMPARE(m.schema, QStringLiteral("ADL SCORM"));
    QCOMPARE(m.schemaVersion, QStringLiteral("1.2"));
    QVERIFY(!m.organizationId.isEmpty());
    // The default organization must refer to the manifest's one organization.
    QCOMPARE(m.defaultOrganization, m.organizationId);
    QCOMPARE(m.organizationTitle, expectedTitle);

    QCOMPARE(m.itemTitles.size(), titles.size());
    QCOMPARE(m.resourceIds.size(), titles.size());
    QSet<QString> listed;
    for (qsizetype n = 0; n < titles.size(); ++n) {
        QString shownTitle = titles.at(n);
        // The vertical tab in the item title is expected to read back as a space, just like the
        // characters the organization title loses.
        shownTitle.replace(u'\x0b', u' ');
        QCOMPARE(m.itemTitles.at(n), shownTitle);
        // Every item is expected to carry the mastery score 50.
        QCOMPARE(m.masteryScores.at(n), QStringLiteral("50"));
        // The item leads to its own resource, a SCO whose only file is the page.
        const qsizetype resource = m.resourceIds.indexOf(m.itemRefs.at(n));
        QVERIFY2(resource >= 0, qPrintable(m.itemRefs.at(n)));
        QCOMPARE(m.resourceTypes.at(resource), QStringLiteral("sco"));
        QCOMPARE(m.resourceHrefs.at(resource), entries.at(n).fileName);
        QCOMPARE(m.resourceFiles.at(resource), QStringList{entries.at(n).fileName});
        listed.insert(entries.at(n).fileName);
    }
    // File names and resource identifiers must each be distinct, one per page, even when titles
    // repeat.
    QCOMPARE(listed.size(), titles.size());
    QCOMPARE(QSet<QString>(m.resourceIds.begin(), m.resourceIds.end()).size(), titles.size());
}

void ScormPackageTest::archiveHoldsManifestAndPages()
{
    // Two pages share the title un, so the third page must go to un-2.html.
    const QList<PackagePage> pages{{QStringLiteral("un"), page("1")}, {QStringLiteral("deux"), page("2")}, {QStringLiteral("un"), page("3")}};
    QByteArray zip;
    QString error;
    QVERIFY2(packageBytes(QStringLiteral("Paquet"), pages, &zip, &error), qPrintable(error));
    const QMap<QString, QByteArray> files = unpack(zip);
    // QMap returns its keys sorted, which fixes the order compared here.
    QCOMPARE(files.keys(), (QStringList{QStringLiteral("deux.html"), QStringLiteral("imsmanifest.xml"), QStringLiteral("un-2.html"),
                                        QStringLiteral("un.html")}));
    QCOMPARE(files.value(QStringLiteral("un.html")), page("1"));
    QCOMPARE(files.value(QStringLiteral("deux.html")), page("2"));
    QCOMPARE(files.value(QStringLiteral("un-2.html")), page("3"));
    // The archived manifest holds exactly what manifest() returns for the same title and entries.
    QCOMPARE(files.value(QStringLiteral("imsmanifest.xml")), manifest(QStringLiteral("Paquet"), packageEntries(pages)));

    // The same package twice has the same manifest; another one another identifier.
    QByteArray again;
    QVERIFY(packageBytes(QStringLiteral("Paquet"), pages, &again, &error));
    QCOMPARE(unpack(again).value(QStringLiteral("imsmanifest.xml")), files.value(QStringLiteral("imsmanifest.xml")));
    // Only the title differs from the package above, so the title alone must change the manifest
    // bytes.
    QVERIFY(manifest(QStringLiteral("Autre"), packageEntries(pages)) != files.value(QStringLiteral("imsmanifest.xml")));
}

void ScormPackageTest::writtenPackagePassesUnzipAndXmllint()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("paquet.zip"));
    QFile old(path);
    // An older file already sits at the target, so the write must replace it.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
    old.close();
    QList<PackagePage> pages;
    for (const char *t : {"puzzle", "choix", "marché", "sentier"})
        pages.append({QString::fromUtf8(t), page(t)});
    QString error;
    QVERIFY2(writePackage(path, QStringLiteral("Révisions <1>"), pages, &error), qPrintable(error));
    // Afterwards the folder holds only the package: the old file was replaced and no temporary
    // file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("paquet.zip")});

    // unzip -t checks every entry and prints No errors detected when all pass.
    const Run test = run(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
    QVERIFY2(test.exitCode == 0, test.out + test.err);
    QVERIFY(test.out.contains("No errors detected"));

    // -Z1 lists only the entry names, one per line.
    const Run listing = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    QCOMPARE(listing.exitCode, 0);
    const QStringList inArchive = QString::fromUtf8(listing.out).split(u'\n', Qt::SkipEmptyParts);

    // The archive is extracted into x so that xmllint can read the manifest as a file; --noout
    // prints nothing and only reports parse errors.
    const Run unpacked = run(QStringLiteral("unzip"), {QStringLiteral("-q"), path, QStringLiteral("-d"), dir.filePath(QStringLiteral("x"))});
    QCOMPARE(unpacked.exitCode, 0);
    const QString manifestPath = dir.filePath(QStringLiteral("x/imsmanifest.xml"));
    const Run lint = run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), manifestPath});
    QVERIFY2(lint.exitCode == 0, lint.err);

    // Every file of the archive but the manifest is listed by the manifest, and every listed file is there.
    QFile manifestFile(manifestPath);
    QVERIFY(manifestFile.open(QIODevice::ReadOnly));
    const ReadManifest m = readManifest(manifestFile.readAll());
    QStringList listed;
    // Collects the files of every resource before the manifest itself is added.
    for (const QStringList &files : m.resourceFiles)
        listed.append(files);
    listed.append(QStringLiteral("imsmanifest.xml"));
    listed.sort();
    QStringList archived = inArchive;
    archived.sort();
    // Both lists are sorted so that order plays no part in the comparison.
    QCOMPARE(archived, listed);
    // The < in the title must survive escaping and read back as written.
    QCOMPARE(m.organizationTitle, QStringLiteral("Révisions <1>"));
    QCOMPARE(m.itemTitles, (QStringList{QStringLiteral("puzzle"), QStringLiteral("choix"), QStringLiteral("marché"), QStringLiteral("sentier")}));
}

void ScormPackageTest::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("where"); // relative to a fresh folder holding "file" and "folder/"
    QTest::newRow("under a regular file") << QStringLiteral("file/paquet.zip");
    QTest::newRow("a folder at the path") << QStringLiteral("folder");
    QTest::newRow("missing folder") << QStringLiteral("nowhere/paquet.zip");
    // /dev/full accepts the open but fails the writes.
    QTest::newRow("full device") << QStringLiteral("/dev/full");
}

void ScormPackageTest::failedWriteLeavesNothing()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("file")));
    // The file holds kept, so it can be checked byte for byte at the end.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Absolute targets such as /dev/full are used as given; the others go under the new folder.
    const QString path = where.startsWith(u'/') ? where : dir.filePath(where);
    QString error;
    // The package has a single page, and the failure must come with a non-empty message.
    QVERIFY(!writePackage(path, QStringLiteral("t"), {{QStringLiteral("p"), page("p")}}, &error));
    QVERIFY(!error.isEmpty());
    // Only file and folder may remain: no partial package and no temporary file beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("file"), QStringLiteral("folder")}));
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

QTEST_GUILESS_MAIN(ScormPackageTest)
#include "tst_scorm_package.moc"
