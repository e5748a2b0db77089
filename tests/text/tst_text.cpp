/*
 * Tests the text layer: Windows-1252 and UTF-16 encoding, the 8-bit exercise file format with its
 * fall-back to a UTF-8 mark, line splitting and line-end rewriting, escaping for HTML and for
 * script strings, and reading and writing whole files with French error messages. Each `_data`
 * function fills rows that the test function of the same name fetches. The file tests build real
 * folders, symbolic links, devices and named pipes inside a temporary folder, and compare both the
 * result and what is left on disk. The ownership test runs only as root and is skipped otherwise.
 */
#include "core/text/encoding.h"
#include "core/text/escaping.h"
#include "core/text/file_io.h"
#include "core/text/lines.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace qv::text;

class TextTest : public QObject
{
    Q_OBJECT
private slots:
    void utf16();
    void windows1252_data();
    void windows1252();
    void windows1252MatchesSystemCodec();
    void eightBitFile_data();
    void eightBitFile();
    void eightBitFileReading_data();
    void eightBitFileReading();
    void readLines_data();
    void readLines();
    void lineBreaksToSpaces();
    void lineBreaksToCrLf();
    void escaping_data();
    void escaping();
    void writeFileBytes_data();
    void writeFileBytes();
    void replacedFileKeepsItsOwner();
    void readFileBytesErrors_data();
    void readFileBytesErrors();
    void readFileBytesReadsToTheEnd();
    void looksLikeText_data();
    void looksLikeText();
};

// FF FE is the little-endian mark, and each UTF-16 unit follows low byte first. The emoji, outside
// the BMP, takes two units and so four bytes.
void TextTest::utf16()
{
    const QString text = QStringLiteral("Ἂ\r\n😀");
    const QByteArray bytes = encodeUtf16LeWithBom(text);
    QCOMPARE(bytes, QByteArray("\xFF\xFE\x0A\x1F\x0D\x00\x0A\x00\x3D\xD8\x00\xDE", 12));
    QCOMPARE(decodeUtf16Le(bytes.mid(2)), text);
    // Decoding stops at the last whole two-byte unit.
    QCOMPARE(decodeUtf16Le(bytes.mid(2) + 'x'), text); // an odd last byte is ignored
}

// "outside" lists each character that the code page cannot hold. Each such character becomes one
// "?". A character beyond the BMP counts once, though it takes two UTF-16 units. NUL is kept as
// the byte 0.
void TextTest::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outside");
    QTest::newRow("ascii") << QStringLiteral("abc") << QByteArray("abc") << QString();
    QTest::newRow("french") << QStringLiteral("éèçàœ€") << QByteArray("\xE9\xE8\xE7\xE0\x9C\x80") << QString();
    QTest::newRow("greek, one ? per character")
        << QStringLiteral("ἀλφα") << QByteArray("????") << QStringLiteral("ἀλφα");
    QTest::newRow("outside the BMP is one character") << QStringLiteral("a😀b") << QByteArray("a?b") << QStringLiteral("😀");
    // U+FEFF inside a text is a character like another, not a byte-order mark.
    QTest::newRow("zero-width no-break space")
        << (QStringLiteral("a") + QChar(0) + QChar(0xFEFF) + QStringLiteral("b")) << QByteArray("a\0?b", 4)
        << QString(QChar(0xFEFF));
    // The check against the system codec treats a 0x1A byte given for any other character as "?".
    // This row pins down that SUB itself still maps to 0x1A.
    QTest::newRow("SUB of its own is kept") << QStringLiteral("\x1A") << QByteArray("\x1A") << QString();
}

void TextTest::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outside);
    QCOMPARE(encodeWindows1252(text), bytes);
    QCOMPARE(charactersOutsideWindows1252(text), outside);
    QCOMPARE(fitsWindows1252(text), outside.isEmpty());
    // Decoding is checked only when every character fits, since a "?" cannot decode back to what
    // it replaced.
    if (outside.isEmpty())
        QCOMPARE(decodeWindows1252(bytes), text);
}

// The code page's own table, every character of the BMP and every byte, against
// the system's codec; what the codec cannot hold is one "?".
void TextTest::windows1252MatchesSystemCodec()
{
    // Each BMP code point from U+0001, surrogates excluded, is compared with the system codec. Any
    // codec error, any output other than one byte, and any 0x1A given for a character other than
    // SUB all count as "?".
    for (char32_t codePoint = 1; codePoint <= 0xFFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        const QString one{QChar(char16_t(codePoint))};
        // A new encoder for each character keeps the error flag of one character from carrying
        // over to the next.
        QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
        QByteArray expected = encoder.encode(one);
        if (encoder.hasError() || expected.size() != 1 || (expected == "\x1A" && codePoint != 0x1A))
            expected = "?";
        // On a mismatch the failure names the code point as U+ followed by four hex digits.
        if (encodeWindows1252(one) != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QLatin1Char('0'))));
    }
    // All 256 bytes, NUL included, must decode as the system codec decodes them.
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
        QCOMPARE(decodeWindows1252(one), decoder.decode(one));
    }
    // Lone surrogates are one "?" each, a pair is one "?" in all.
    const char16_t units[] = {u'a', 0x2019, 0xD800, u'b', 0xDC00, 0xD83D, 0xDE00};
    // Traced unit by unit: a, then U+2019 as 0x92, a lone high half "?", b, a lone low half "?",
    // and the pair as a single "?". That makes six bytes.
    QCOMPARE(encodeWindows1252(QString::fromUtf16(units, 7)), QByteArray("a\x92?b??"));
}

void TextTest::eightBitFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray mark("\xEF\xBB\xBF");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("fits: Windows-1252, byte for byte")
        << QStringLiteral("Hé œ€’\r\n\x81") << QByteArray("H\xE9 \x9C\x80\x92\r\n\x81");
    QTest::newRow("Greek: the mark, then UTF-8") << QStringLiteral("ἀλφα\r\n") << mark + QStringLiteral("ἀλφα\r\n").toUtf8();
    QTest::newRow("Greek, Cyrillic, an emoji and œ€’, all in UTF-8")
        << QStringLiteral("λόγος слово 😀 œ€’\r\n") << mark + QByteArray("\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 "
                                                                        "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE "
                                                                        "\xF0\x9F\x98\x80 \xC5\x93\xE2\x82\xAC\xE2\x80\x99\r\n");
    // U+0080 has no byte of its own, so the whole text goes into UTF-8 after the mark.
    QTest::newRow("a C1 control the code page lacks") << QStringLiteral("a\u0080") << mark + QByteArray("a\xC2\x80");
    // In Windows-1252 these three letters are the bytes of the mark: the file
    // would then read as UTF-8.
    QTest::newRow("fits, but begins like the mark") << QStringLiteral("ï»¿x") << mark + QStringLiteral("ï»¿x").toUtf8();
    QTest::newRow("begins like the mark later on") << QStringLiteral("xï»¿") << QByteArray("x\xEF\xBB\xBF");
    // A leading U+FEFF is a character: the mark, then its own three UTF-8 bytes. The reader
    // removes only the first mark.
    QTest::newRow("a text beginning with U+FEFF keeps it") << QStringLiteral("\uFEFFλ") << mark + mark + QByteArray("\xCE\xBB");
}

// The writer of the 8-bit exercise files and its reader: each text back as it was.
void TextTest::eightBitFile()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Each text must survive the round trip, and every written file must pass as 8-bit text.
    QCOMPARE(encodeEightBitFile(text), bytes);
    QCOMPARE(decodeEightBitFile(bytes), text);
    QVERIFY(looksLikeEightBitText(bytes));
}

void TextTest::eightBitFileReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Without the mark, even bytes that are valid UTF-8 read as Windows-1252, one character per
    // byte: CE BB 80 gives three characters.
    QTest::newRow("no mark: Windows-1252") << QByteArray("\xCE\xBB\x80") << QStringLiteral("Î»€");
    // After the mark, each invalid byte and a sequence cut off at the end become U+FFFD.
    QTest::newRow("invalid after the mark: U+FFFD")
        << QByteArray("\xEF\xBB\xBF" "a\xFF" "b") << QStringLiteral("a\uFFFDb");
    QTest::newRow("cut sequence at the end") << QByteArray("\xEF\xBB\xBF" "a\xCE") << QStringLiteral("a\uFFFD");
    // The writer turns a lone surrogate into U+FFFD, so U+FFFD is what is read back.
    QTest::newRow("half a surrogate pair is written as U+FFFD")
        << encodeEightBitFile(QStringLiteral("a") + QChar(0xD800)) << QStringLiteral("a\uFFFD");
}

void TextTest::eightBitFileReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeEightBitFile(bytes), text);
}

// CRLF, a lone CR and a lone LF each end a line. A line end at the very end does not add an empty
// line.
void TextTest::readLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("last line without end") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone cr and lf") << QStringLiteral("a\rb\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("empty lines") << QStringLiteral("\r\n\n\r") << QStringList{"", "", ""};
    QTest::newRow("lf cr is two line ends") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
}

void TextTest::readLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(qv::text::readLines(text), lines);
}

void TextTest::lineBreaksToSpaces()
{
    // Each break becomes one space; "\r\n\r\n" gives two spaces between d and e.
    QCOMPARE(qv::text::lineBreaksToSpaces(QStringLiteral("a\r\nb\rc\nd\r\n\r\ne")), QStringLiteral("a b c d  e"));
}

void TextTest::lineBreaksToCrLf()
{
    // After d come LF, CR and CRLF, three line ends and so three CRLFs. The final lone CR becomes
    // CRLF as well.
    QCOMPARE(qv::text::lineBreaksToCrLf(QStringLiteral("a\r\nb\rc\nd\n\r\r\ne\r")),
             QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n\r\ne\r\n"));
}

// The columns give the three escapings of the same text: references for the characters outside
// Windows-1252, a script string inside an attribute, and a script string inside a script element.
void TextTest::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("references");
    QTest::addColumn<QString>("inAttribute");
    QTest::addColumn<QString>("inScript");
    QTest::newRow("markup") << QStringLiteral("<b>é</b> &") << QStringLiteral("<b>é</b> &") << QStringLiteral("<b>é</b> &")
                            << QStringLiteral("<b>é<\\/b> &");
    // In a script element "</script" ends the element, and "<!--" then
    // "<script" makes the browser read on past its end.
    QTest::newRow("end of the script") << QStringLiteral("</script><!--<script>") << QStringLiteral("</script><!--<script>")
                                       << QStringLiteral("</script><!--<script>")
                                       << QStringLiteral("<\\/script><\\!--<script>");
    // A "<" followed by neither "/" nor "!" is left as it is.
    QTest::newRow("a lone <") << QStringLiteral("a < b <") << QStringLiteral("a < b <") << QStringLiteral("a < b <")
                              << QStringLiteral("a < b <");
    // In an attribute the browser decodes the references before the script
    // reads the string: those of an apostrophe or a backslash are escaped,
    // those of a line break become \n or \r.
    const QString references =
        QStringLiteral("&#39; &#039; &#x27; &#X0027; &apos; &#39x &#92; &#x5c; &bsol; &#10; &#xA; &NewLine; &#13;");
    QTest::newRow("references to quotes and line breaks")
        << references << references
        << QStringLiteral("\\&#39; \\&#039; \\&#x27; \\&#X0027; \\&apos; \\&#39x \\&#92; \\&#x5c; \\&bsol; \\n \\n \\n \\r")
        << references;
    // These are kept in all three forms: other code points, names other than those of an
    // apostrophe, a backslash or a line break, names without their semicolon, and references cut
    // short. A numeric reference needs no semicolon, so "&#39x" in the row above is escaped.
    const QString harmless = QStringLiteral("&#391; &#x270; &#34; &quot; &aposx &apos &amp; &#; &#x; &#xZ; &# 39; &#65; &");
    QTest::newRow("other references") << harmless << harmless << harmless << harmless;
    // In the attribute, the apostrophe gets a backslash, the double quote becomes &quot; and the
    // backslash is doubled. In the script, the double quote and the backslash get a backslash, and
    // the apostrophe is kept.
    QTest::newRow("quotes") << QStringLiteral("l'\"a\"\\") << QStringLiteral("l'\"a\"\\")
                            << QStringLiteral("l\\'&quot;a&quot;\\\\") << QStringLiteral("l'\\\"a\\\"\\\\");
    QTest::newRow("greek") << QStringLiteral("ἀ😀") << QStringLiteral("&#7936;&#128512;") << QStringLiteral("&#7936;&#128512;")
                           << QStringLiteral("\\u1f00\\ud83d\\ude00");
}

void TextTest::escaping()
{
    QFETCH(QString, text);
    QTEST(windows1252CharacterReferences(text), "references");
    QTEST(scriptStringInAttribute(text), "inAttribute");
    QTEST(scriptStringInScript(text), "inScript");
    // The same check on every row: a double quote and a character outside the code page both
    // become references.
    QCOMPARE(attributeValue(QStringLiteral("a\"ἀ")), QStringLiteral("a&quot;&#7936;"));
}

void TextTest::writeFileBytes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Durability>("durability");
    QTest::addColumn<QString>("reason"); // in French
    // Each case runs twice, once for each durability.
    const std::pair<const char *, Durability> durabilities[] = {{"synced", Durability::Synced},
                                                                {"unsynced", Durability::Unsynced}};
    for (const auto &[name, durability] : durabilities) {
        // %1 is replaced by the temporary folder in the test. /dev/full accepts opening but fails
        // every write.
        QTest::addRow("new file, %s", name) << QStringLiteral("%1/nouveau.txt") << true << durability << QString();
        QTest::addRow("replace, %s", name) << QStringLiteral("%1/ancien.txt") << true << durability << QString();
        QTest::addRow("through a link, %s", name) << QStringLiteral("%1/lien.txt") << true << durability << QString();
        QTest::addRow("full disk, %s", name) << QStringLiteral("/dev/full") << false << durability
                                             << QStringLiteral("le disque est plein");
        QTest::addRow("under a regular file, %s", name) << QStringLiteral("%1/ancien.txt/x") << false << durability
                                                        << QStringLiteral("une partie du chemin n'est pas un dossier");
        QTest::addRow("a folder, %s", name) << QStringLiteral("%1/dossier") << false << durability
                                            << QStringLiteral("un dossier porte déjà ce nom");
        QTest::addRow("missing folder, %s", name) << QStringLiteral("%1/absent/x.txt") << false << durability
                                                  << QStringLiteral("le dossier ou le fichier n'existe pas");
        QTest::addRow("a loop of links, %s", name) << QStringLiteral("%1/boucle.txt") << false << durability
                                                   << QStringLiteral("le chemin passe par une boucle de liens symboliques");
    }
}

// A failed write leaves the old file whole and reports why; devices are never
// replaced. A replaced file keeps its permissions; a link stays a link.
void TextTest::writeFileBytes()
{
    QFETCH(QString, target);
    QFETCH(bool, ok);
    QFETCH(Durability, durability);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    target = target.arg(dir.path());
    // The setup: ancien.txt holds "ancien" with owner read-write and group read. lien.txt points
    // to it. There is a folder "dossier", and boucle.txt and boucle2.txt point at each other.
    QFile old(dir.filePath(QStringLiteral("ancien.txt")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("ancien");
    old.close();
    const auto oldPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(old.setPermissions(oldPermissions));
    QVERIFY(QFile::link(old.fileName(), dir.filePath(QStringLiteral("lien.txt"))));
    QDir(dir.path()).mkdir(QStringLiteral("dossier"));
    // boucle2.txt does not exist yet; the link is made dangling and is closed into a loop by the
    // next line.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("boucle2.txt")), dir.filePath(QStringLiteral("boucle.txt"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("boucle.txt")), dir.filePath(QStringLiteral("boucle2.txt"))));

    QString error;
    // The same 70000 bytes for every row.
    QCOMPARE(qv::text::writeFileBytes(target, QByteArray(70000, 'x'), &error, durability), ok);
    QCOMPARE(error, reason);
    QByteArray back;
    // Any successful write other than to nouveau.txt reaches ancien.txt. A write through lien.txt
    // therefore replaces the file it points to, not the link.
    const bool replaced = ok && target != dir.filePath(QStringLiteral("nouveau.txt"));
    QVERIFY(readFileBytes(old.fileName(), &back, &error));
    QCOMPARE(back, replaced ? QByteArray(70000, 'x') : QByteArray("ancien"));
    // The mask 0x7077 keeps QFileDevice's owner, group and other bits and drops its User bits,
    // which depend on who runs the test.
    QCOMPARE(QFileInfo(old.fileName()).permissions() & 0x7077, oldPermissions); // owner, group, others
    // Each link is still a link afterwards, whether the write succeeded or failed.
    for (const char *link : {"lien.txt", "boucle.txt", "boucle2.txt"})
        QVERIFY(QFileInfo(dir.filePath(QString::fromLatin1(link))).isSymLink());
    if (target.endsWith(QLatin1String("nouveau.txt"))) {
        QVERIFY(readFileBytes(target, &back, &error));
        QCOMPARE(back, QByteArray(70000, 'x'));
    }
    // The write to /dev/full must not have put a regular file in place of the device.
    QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists() && !QFileInfo(QStringLiteral("/dev/full")).isFile());
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.size() <= 3, qPrintable(left.join(u','))); // no temporary file left behind
}

// Root replacing a teacher's file (a package installed as root, a script)
// leaves it the teacher's.
void TextTest::replacedFileKeepsItsOwner()
{
    // Changing a file's owner needs root, so this test is skipped for any other user.
    if (::geteuid() != 0)
        QSKIP("only root may give a file to another user");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exercice.QVB"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("ancien") == 6);
    file.close();
    const QByteArray name = QFile::encodeName(path);
    // The file is given to user and group 65534 with mode 0640 before writing. After each write,
    // with either durability, the owner, the group and the mode must be as before.
    QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    for (const Durability durability : {Durability::Synced, Durability::Unsynced}) {
        QString error;
        QVERIFY2(qv::text::writeFileBytes(path, "nouveau", &error, durability), qPrintable(error));
        struct stat status;
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(65534));
        QCOMPARE(status.st_gid, gid_t(65534));
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
    }
}

void TextTest::readFileBytesErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("absent") << QStringLiteral("absent") << QStringLiteral("le fichier n'existe pas");
    QTest::newRow("a folder") << QStringLiteral("dossier") << QStringLiteral("c'est un dossier, pas un fichier");
    // For reading, a path through a regular file is reported as missing; writing reports it as a
    // part that is not a folder.
    QTest::newRow("under a regular file") << QStringLiteral("enorme/x") << QStringLiteral("le fichier n'existe pas");
    QTest::newRow("a loop of links") << QStringLiteral("boucle") << QStringLiteral("le chemin passe par une boucle de liens symboliques");
    // Read, a device would never end and a pipe would wait for a writer.
    QTest::newRow("a device") << QStringLiteral("zero") << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("a named pipe") << QStringLiteral("tube") << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("too large") << QStringLiteral("enorme") << QStringLiteral("le fichier est trop gros (256 Mo, au plus 256 Mo)");
}

void TextTest::readFileBytesErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier")));
    // "zero" is a link to /dev/zero, so the check must look past the link at what it points to.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("boucle")), dir.filePath(QStringLiteral("boucle"))));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tube"))).constData(), 0600), 0);
    QFile large(dir.filePath(QStringLiteral("enorme")));
    // One byte over MaxReadSize. The message in the row states both the size and the limit.
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MaxReadSize + 1)); // sparse: no disk taken
    large.close();

    // On failure the output buffer keeps its earlier contents.
    QByteArray bytes("inchangé");
    QString error;
    QVERIFY(!readFileBytes(dir.filePath(name), &bytes, &error));
    QCOMPARE(error, reason);
    QCOMPARE(bytes, QByteArray("inchangé"));
}

// A file's size is only a hint: files under /proc say 0 and still have text,
// and reading goes on to the end.
void TextTest::readFileBytesReadsToTheEnd()
{
    QByteArray bytes;
    QString error;
    // /proc/self/status gives 0 as its size, so this passes only if reading goes on until the end
    // of the data.
    QVERIFY2(readFileBytes(QStringLiteral("/proc/self/status"), &bytes, &error), qPrintable(error));
    QVERIFY(bytes.startsWith("Name:"));
    QVERIFY(bytes.contains("\nPid:"));
}

void TextTest::looksLikeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("eightBit");
    QTest::addColumn<bool>("utf16");
    // Empty bytes pass as both kinds of text.
    QTest::newRow("empty") << QByteArray() << true << true;
    QTest::newRow("8-bit text, every byte but NUL")
        << [] { QByteArray b; for (int c = 1; c < 256; ++c) b += char(c); return b; }() << true << false;
    // The NUL bytes of the picture's header rule it out as either kind of text.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false << false;
    QTest::newRow("UTF-16 text") << encodeUtf16LeWithBom(QStringLiteral("Ἂν\r\n😀")) << false << true;
    // Without its mark, UTF-16 is not recognised as UTF-16. These bytes hold no NUL, so they pass
    // as 8-bit text; the same holds for the odd length.
    QTest::newRow("UTF-16 without its mark") << encodeUtf16LeWithBom(QStringLiteral("λόγος")).mid(2) << true << false;
    QTest::newRow("UTF-16 of odd length") << encodeUtf16LeWithBom(QStringLiteral("λόγος")) + 'x' << true << false;
    // A NUL unit is refused as UTF-16, and its zero bytes are refused as 8-bit text.
    QTest::newRow("UTF-16 with a NUL") << encodeUtf16LeWithBom(QStringLiteral("λ")) + QByteArray(2, '\0') << false << false;
    // A high half followed by a non-surrogate, or at the very end, makes the bytes neither kind.
    QTest::newRow("UTF-16 with half a pair") << encodeUtf16LeWithBom(QStringLiteral("a")) + QByteArray("\x3D\xD8\x41\x00", 4)
                                             << false << false;
    QTest::newRow("UTF-16 ending with half a pair") << encodeUtf16LeWithBom(QStringLiteral("a")) + QByteArray("\x3D\xD8", 2)
                                                    << false << false;
    const QByteArray mark("\xEF\xBB\xBF");
    QTest::newRow("UTF-8 after its mark") << mark + QStringLiteral("ἀλφα 😀\r\n").toUtf8() << true << false;
    QTest::newRow("the mark alone") << mark << true << false;
    // After the UTF-8 mark the rest must be strict UTF-8: no invalid or lone continuation bytes,
    // no cut sequence, no encoded surrogate, no overlong form, and no NUL.
    QTest::newRow("after the mark, a byte no UTF-8 holds") << mark + "a\xFF" << false << false;
    QTest::newRow("after the mark, a lone continuation byte") << mark + "\x80" << false << false;
    QTest::newRow("after the mark, a cut sequence") << mark + "\xCE" << false << false;
    QTest::newRow("after the mark, an encoded surrogate") << mark + "\xED\xA0\x80" << false << false;
    QTest::newRow("after the mark, an overlong slash") << mark + "\xC0\xAF" << false << false;
    QTest::newRow("after the mark, a NUL") << mark + QByteArray("a\0", 2) << false << false;
    // Without the mark, bytes that are not valid UTF-8 are still 8-bit text.
    QTest::newRow("Windows-1252 that is not UTF-8, without the mark") << QByteArray("\xE9\xFF") << true << false;
}

// Whether a file can hold an exercise's text: what no text holds, only that.
void TextTest::looksLikeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, eightBit);
    QFETCH(bool, utf16);
    QCOMPARE(looksLikeEightBitText(bytes), eightBit);
    QCOMPARE(looksLikeUtf16Text(bytes), utf16);
}

QTEST_GUILESS_MAIN(TextTest)
#include "tst_text.moc"
