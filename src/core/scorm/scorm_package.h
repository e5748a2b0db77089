#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv::scorm {

// One page of a package, a SCO of its own: the platform lists it by `title`.
struct PackagePage {
    QString title;
    QByteArray html;
    int passMark = 50; // per cent: the mastery score, "passed" from here on
};

// A page as the package holds it.
struct PackageEntry {
    QString title;
    QString fileName; // at the package's root
    QByteArray html;
    int passMark = 50;
};

// The pages with their file names in the package: the title reduced to ASCII
// letters, digits, '-' and '_' (platforms differ in how they serve other
// names), with ".html", made unique without regard to case.
QList<PackageEntry> packageEntries(const QList<PackagePage> &pages);

// imsmanifest.xml of a SCORM 1.2 package (IMS Content Packaging 1.1.2 with the
// ADL extensions): one organisation titled `title`, one item per page, each
// pointing to a resource of scormtype "sco" that lists its file.
QByteArray manifest(const QString &title, const QList<PackageEntry> &entries);

// The zip archive of the package: the manifest and the pages. False, with a
// reason in French, when the archive cannot be made.
bool packageBytes(const QString &title, const QList<PackagePage> &pages, QByteArray *zip, QString *error);

// Writes the package to `path`: complete, or not at all (the old file, if
// any, stays as it was).
bool writePackage(const QString &path, const QString &title, const QList<PackagePage> &pages, QString *error);

} // namespace qv::scorm
