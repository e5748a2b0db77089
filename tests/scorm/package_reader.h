/*
 * Reads a SCORM package the way a platform would: it unpacks an archive into memory and pulls the
 * fields a platform checks out of the manifest XML. readManifest walks the XML with a stream
 * reader. It keeps the current element path as a list of local names and fills ReadManifest when
 * the joined path matches a known location. unpack maps every archive entry name to its bytes. The
 * two functions share no state.
 */
#pragma once

// Reads a SCORM package back as a platform does: the files of the archive
// (with libzip) and what the manifest says.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

// Only schema, schemaversion, masteryscore and scormtype are matched by namespace; every other
// element matches by local name alone.
inline const QString Cp = QStringLiteral("http://www.imsproject.org/xsd/imscp_rootv1p1p2");
inline const QString Adl = QStringLiteral("http://www.adlnet.org/xsd/adlcp_rootv1p2");

// What a platform reads in a manifest.
struct ReadManifest {
    QString error; // empty when the XML is well-formed
    QString organizationTitle;
    QString defaultOrganization, organizationId;
    QStringList itemTitles, itemRefs, masteryScores;
    // These three lists and resourceFiles are parallel: index i describes the same resource
    // element.
    QStringList resourceIds, resourceTypes, resourceHrefs;
    QList<QStringList> resourceFiles;
    QString schema, schemaVersion;
};

inline ReadManifest readManifest(const QByteArray &xml)
{
    ReadManifest m;
    QXmlStreamReader r(xml);
    QStringList path;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            path.removeLast();
            continue;
        }
        if (!r.isStartElement())
            continue;
        // Local names ignore prefixes, so nested manifest, resources and resource elements give
        // the path "manifest/resources/resource".
        path.append(r.name().toString());
        const QString where = path.join(u'/');
        const auto attr = [&](const QString &ns, const char *name) { return r.attributes().value(ns, QLatin1String(name)).toString(); };
        const auto attrNoNs = [&](const char *name) { return r.attributes().value(QLatin1String(name)).toString(); };
        // readElementText consumes the closing tag, so the end-element branch never sees it. The
        // path entry is popped here to keep path in step.
        if (r.namespaceUri() == Cp && where == u"manifest/metadata/schema")
            m.schema = r.readElementText(), path.removeLast();
        else if (r.namespaceUri() == Cp && where == u"manifest/metadata/schemaversion")
            m.schemaVersion = r.readElementText(), path.removeLast();
        else if (where == u"manifest/organizations")
            m.defaultOrganization = attrNoNs("default");
        else if (where == u"manifest/organizations/organization")
            m.organizationId = attrNoNs("identifier");
        else if (where == u"manifest/organizations/organization/title")
            m.organizationTitle = r.readElementText(), path.removeLast();
        else if (where == u"manifest/organizations/organization/item")
            m.itemRefs.append(attrNoNs("identifierref"));
        else if (where == u"manifest/organizations/organization/item/title")
            m.itemTitles.append(r.readElementText()), path.removeLast();
        else if (r.namespaceUri() == Adl && where == u"manifest/organizations/organization/item/masteryscore")
            m.masteryScores.append(r.readElementText()), path.removeLast();
        else if (where == u"manifest/resources/resource") {
            m.resourceIds.append(attrNoNs("identifier"));
            m.resourceTypes.append(attr(Adl, "scormtype"));
            m.resourceHrefs.append(attrNoNs("href"));
            // An empty list is added per resource so that the file elements that follow append to
            // this resource's entry via last().
            m.resourceFiles.append(QStringList());
        } else if (where == u"manifest/resources/resource/file")
            m.resourceFiles.last().append(attrNoNs("href"));
    }
    // On a parse error atEnd becomes true, so fields read before the error stay filled and error
    // is set.
    if (r.hasError())
        m.error = r.errorString();
    return m;
}

// The files of an archive and their bytes, read with libzip.
inline QMap<QString, QByteArray> unpack(const QByteArray &zipBytes)
{
    QMap<QString, QByteArray> files;
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0 the source does not free zipBytes, which outlives the archive within this call.
    zip_source_t *source = zip_source_buffer_create(zipBytes.constData(), zip_uint64_t(zipBytes.size()), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive, which zip_close releases.
        if (source)
            zip_source_free(source);
        return files;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // A short read stores a marker instead of the entry's bytes and carries on with the
        // remaining entries.
        if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes = "<unreadable>";
        zip_fclose(file);
        // Names are decoded as UTF-8; a repeated name overwrites the earlier entry in the map.
        files.insert(QString::fromUtf8(stat.name), bytes);
    }
    zip_close(archive);
    return files;
}
