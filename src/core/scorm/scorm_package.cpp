/*
 * Builds a SCORM 1.2 package entirely in memory. packageEntries gives each page a unique ASCII
 * file name, and manifest writes imsmanifest.xml with an identifier derived from the content.
 * packageBytes zips the manifest and the pages with libzip into a buffer source, then reads the
 * finished archive back out of it. writePackage passes those bytes to text::writeFileBytes. Every
 * failure returns false, with a French reason in *error.
 */
#include "core/scorm/scorm_package.h"

#include "core/text/file_io.h"

#include <QCryptographicHash>
#include <QSet>
#include <QXmlStreamWriter>

#include <zip.h>

#include <memory>

namespace qv::scorm {

namespace {

// Put into the taken names before any page, so that no page file can take the manifest's name.
const QString ManifestName = QStringLiteral("imsmanifest.xml");

// The title as XML 1.0 can hold it: characters it cannot hold (control
// characters, lone surrogates) become spaces.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is copied whole, and i steps over its low half. A lone half falls
        // through to the next branch and becomes a space.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (c.isSurrogate() || (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                   || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            // For example "A\x01B" becomes "A B"; tab, LF and CR are kept.
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

// Decomposes the title (NFD) so that an accented letter becomes its base letter plus a combining
// mark, which is then dropped. Each run of other characters becomes one underscore, never a
// leading one. For example "Élève 2 !" gives "Eleve_2". A title with nothing kept, such as "?!",
// gives "exercice".
QString fileStem(const QString &title)
{
    QString stem;
    for (const QChar c : title.normalized(QString::NormalizationForm_D)) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_')
            stem.append(c);
        else if (c.category() == QChar::Mark_NonSpacing)
            continue; // the accent of a letter kept without it
        else if (!stem.isEmpty() && !stem.endsWith(u'_'))
            stem.append(u'_');
    }
    while (stem.endsWith(u'_'))
        stem.chop(1);
    stem.truncate(60);
    return stem.isEmpty() ? QStringLiteral("exercice") : stem;
}

// Discards the archive on scope exit unless the pointer was cleared, so an early return drops an
// unfinished archive. packageBytes clears it after a successful zip_close.
struct ZipArchive {
    zip_t *archive = nullptr;
    ~ZipArchive()
    {
        if (archive)
            zip_discard(archive);
    }
};

// Holds the reference taken by zip_source_keep and releases it on scope exit, after the bytes have
// been read.
struct ZipSource {
    zip_source_t *source = nullptr;
    ~ZipSource()
    {
        if (source)
            zip_source_free(source);
    }
};

// libzip's reasons are in English: its error's number is given instead. The
// archive is made in memory, so that only a lack of memory can fail it.
QString zipReason(zip_error_t *error)
{
    // zip_error_code_zip is libzip's own error number, not a system error.
    return QStringLiteral("erreur de libzip n° %1").arg(zip_error_code_zip(error));
}

QString zipReason(zip_t *archive)
{
    return zipReason(zip_get_error(archive));
}

} // namespace

QList<PackageEntry> packageEntries(const QList<PackagePage> &pages)
{
    QList<PackageEntry> entries;
    QSet<QString> taken{ManifestName};
    for (const PackagePage &page : pages) {
        const QString stem = fileStem(page.title);
        QString name = stem + QStringLiteral(".html");
        // Names are compared in lower case, so for "Test" after "test" the second page becomes
        // "Test-2.html" and a third becomes "Test-3.html". Titles that reduce to the same stem,
        // such as "Été" and "Ete", collide in the same way.
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = QStringLiteral("%1-%2.html").arg(stem).arg(n);
        taken.insert(name.toLower());
        entries.append({page.title, name, page.html, page.passMark});
    }
    return entries;
}

QByteArray manifest(const QString &title, const QList<PackageEntry> &entries)
{
    // The same package gives the same identifier.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Hashes the package title, then each entry's title and html, each preceded by a NUL byte, so
    // that text moved from one field to the next changes the hash. File names and pass marks are
    // not hashed.
    hash.addData(title.toUtf8());
    for (const PackageEntry &entry : entries) {
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(entry.title.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(entry.html);
    }
    // Keeps the first 20 hex digits of the SHA-1, in upper case, after the prefix.
    const QString identifier = QStringLiteral("QUORVANE-") + QString::fromLatin1(hash.result().toHex().left(20)).toUpper();

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    // Declared before the root element so that it lands on "manifest" and the adlcp-prefixed names
    // written below resolve.
    w.writeNamespace(QStringLiteral("http://www.adlnet.org/xsd/adlcp_rootv1p2"), QStringLiteral("adlcp"));
    w.writeDefaultNamespace(QStringLiteral("http://www.imsproject.org/xsd/imscp_rootv1p1p2"));
    w.writeStartElement(QStringLiteral("manifest"));
    w.writeAttribute(QStringLiteral("identifier"), identifier);
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));

    w.writeStartElement(QStringLiteral("metadata"));
    w.writeTextElement(QStringLiteral("schema"), QStringLiteral("ADL SCORM"));
    w.writeTextElement(QStringLiteral("schemaversion"), QStringLiteral("1.2"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("organizations"));
    w.writeAttribute(QStringLiteral("default"), QStringLiteral("ORG-1"));
    w.writeStartElement(QStringLiteral("organization"));
    w.writeAttribute(QStringLiteral("identifier"), QStringLiteral("ORG-1"));
    w.writeTextElement(QStringLiteral("title"), xmlText(title));
    // Items and resources are paired by number, counted from one: ITEM-1 refers to RES-1, and so
    // on.
    for (qsizetype n = 0; n < entries.size(); ++n) {
        w.writeStartElement(QStringLiteral("item"));
        w.writeAttribute(QStringLiteral("identifier"), QStringLiteral("ITEM-%1").arg(n + 1));
        w.writeAttribute(QStringLiteral("identifierref"), QStringLiteral("RES-%1").arg(n + 1));
        w.writeAttribute(QStringLiteral("isvisible"), QStringLiteral("true"));
        w.writeTextElement(QStringLiteral("title"), xmlText(entries.at(n).title));
        // The exercise's pass mark: the page reports "passed" from there on
        // (it reads it back from the platform), and the platform judges alike.
        w.writeTextElement(QStringLiteral("adlcp:masteryscore"), QString::number(entries.at(n).passMark));
        w.writeEndElement();
    }
    w.writeEndElement(); // organization
    w.writeEndElement(); // organizations

    w.writeStartElement(QStringLiteral("resources"));
    for (qsizetype n = 0; n < entries.size(); ++n) {
        w.writeStartElement(QStringLiteral("resource"));
        w.writeAttribute(QStringLiteral("identifier"), QStringLiteral("RES-%1").arg(n + 1));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("webcontent"));
        w.writeAttribute(QStringLiteral("adlcp:scormtype"), QStringLiteral("sco"));
        // The resource's href is the page launched, and its single file element lists that same
        // name.
        w.writeAttribute(QStringLiteral("href"), entries.at(n).fileName);
        w.writeEmptyElement(QStringLiteral("file"));
        w.writeAttribute(QStringLiteral("href"), entries.at(n).fileName);
        w.writeEndElement();
    }
    w.writeEndElement(); // resources
    w.writeEndElement(); // manifest
    w.writeEndDocument();
    return xml;
}

bool packageBytes(const QString &title, const QList<PackagePage> &pages, QByteArray *zip, QString *error)
{
    const QList<PackageEntry> entries = packageEntries(pages);
    // The manifest is the archive's first file, with the pages after it in their given order.
    QList<QPair<QString, QByteArray>> files{{ManifestName, manifest(title, entries)}};
    for (const PackageEntry &entry : entries)
        files.append({entry.fileName, entry.html});

    // The archive is made in memory; the source stays alive after the
    // archive is closed, holding its bytes.
    zip_error_t zipError;
    zip_error_init(&zipError);
    // An empty buffer source that grows as the archive is written into it.
    ZipSource buffer{zip_source_buffer_create(nullptr, 0, 0, &zipError)};
    if (!buffer.source) {
        *error = QStringLiteral("impossible de préparer l'archive\u00a0: %1").arg(zipReason(&zipError));
        zip_error_fini(&zipError);
        return false;
    }
    // The archive takes over one reference and drops it on close; this extra one keeps the source
    // and its bytes alive afterwards.
    zip_source_keep(buffer.source);
    // ZIP_TRUNCATE starts from an empty archive.
    ZipArchive archive{zip_open_from_source(buffer.source, ZIP_TRUNCATE, &zipError)};
    if (!archive.archive) {
        *error = QStringLiteral("impossible de préparer l'archive\u00a0: %1").arg(zipReason(&zipError));
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);

    for (const auto &[name, bytes] : std::as_const(files)) {
        // libzip reads the data when the archive is closed: `files` outlives it.
        zip_source_t *data = zip_source_buffer(archive.archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!data) {
            *error = QStringLiteral("impossible d'ajouter %1 à l'archive\u00a0: %2").arg(name, zipReason(archive.archive));
            return false;
        }
        if (zip_file_add(archive.archive, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add rejected is still the caller's, so it is freed here; once
            // added, the archive owns it.
            zip_source_free(data);
            *error = QStringLiteral("impossible d'ajouter %1 à l'archive\u00a0: %2").arg(name, zipReason(archive.archive));
            return false;
        }
    }
    // zip_close writes everything into the buffer and frees the archive on success. On failure the
    // archive is left for ZipArchive to discard.
    if (zip_close(archive.archive) != 0) {
        *error = QStringLiteral("impossible de terminer l'archive\u00a0: %1").arg(zipReason(archive.archive));
        return false;
    }
    // Cleared so that the destructor does not discard an archive already freed by zip_close.
    archive.archive = nullptr;

    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is known only from the stat, and the source must be opened before it can be read.
    if (zip_source_stat(buffer.source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.source) != 0) {
        *error = QStringLiteral("impossible de lire l'archive préparée\u00a0: %1").arg(zipReason(zip_source_error(buffer.source)));
        return false;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    // One read of the whole size; anything shorter counts as a failure.
    const zip_int64_t read = zip_source_read(buffer.source, bytes.data(), stat.size);
    zip_source_close(buffer.source);
    if (read != zip_int64_t(stat.size)) {
        *error = QStringLiteral("impossible de lire l'archive préparée\u00a0: %1").arg(zipReason(zip_source_error(buffer.source)));
        return false;
    }
    *zip = std::move(bytes);
    return true;
}

bool writePackage(const QString &path, const QString &title, const QList<PackagePage> &pages, QString *error)
{
    QByteArray zip;
    // Thanks to &&, nothing is written when the archive could not be made.
    return packageBytes(title, pages, &zip, error) && text::writeFileBytes(path, zip, error);
}

} // namespace qv::scorm
