/*
 * Builds every name the desktop and the dialogs give exercise files by walking exerciseKinds() in
 * the list's order, keeping only kinds that have a classic file, and then adding the Quorvane file
 * and, for the desktop, the caller's other types. The dialog patterns, the shared-mime-info XML,
 * the desktop entry list and the bash completion all use the same hasClassicFile filter and the
 * same order. The four outputs therefore stay in step whenever the list of types changes.
 */
#include "core/types/exercise_files.h"

#include "core/types/quorvane_file.h"

namespace qv {

QStringList exerciseFilePatterns(std::optional<ExerciseKind> kind)
{
    // The native pattern is "*" plus the Quorvane extension as it stands. Classic patterns are "*"
    // plus extensionOf, which already begins with its dot.
    const QString native = u'*' + QuorvaneFileExtension.toString();
    // With a kind given, the Quorvane pattern comes first, so a kind without a classic file gets
    // that pattern alone. Without a kind, the classic patterns come first and the Quorvane pattern
    // last.
    if (kind)
        return hasClassicFile(*kind) ? QStringList{native, u'*' + extensionOf(*kind)} : QStringList{native};
    QStringList patterns;
    for (const ExerciseKind each : exerciseKinds()) {
        if (hasClassicFile(each))
            patterns.append(u'*' + extensionOf(each));
    }
    patterns.append(native);
    return patterns;
}

QString mimeTypeOf(ExerciseKind kind)
{
    // The kind's jsonName is appended to a fixed prefix, so a kind named "puzzle" gives
    // "application/x-quorvane-puzzle".
    return QStringLiteral("application/x-quorvane-") + typeInfo(kind).jsonName.toString();
}

QString quorvaneFileMimeType()
{
    return QStringLiteral("application/x-quorvane-exercise");
}

namespace {

QString xmlText(QStringView text)
{
    // toHtmlEscaped turns &, <, > and " into entities, which is enough for element text and for
    // the double-quoted attributes below.
    return text.toString().toHtmlEscaped();
}

// A MIME type of the description: its comments, parent, icon and globs.
QString mimeTypeXml(const QString &type, QStringView comment, QStringView commentFr, const QString &parent,
                    const QStringList &globs, const QString &magic = QString())
{
    QString xml = QStringLiteral("  <mime-type type=\"%1\">\n").arg(type);
    xml += QStringLiteral("    <comment>%1</comment>\n").arg(xmlText(comment));
    xml += QStringLiteral("    <comment xml:lang=\"fr\">%1</comment>\n").arg(xmlText(commentFr));
    xml += QStringLiteral("    <sub-class-of type=\"%1\"/>\n").arg(parent);
    // The icon name is the type with its slash turned into a dash:
    // "application/x-quorvane-exercise" gives "application-x-quorvane-exercise".
    xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(QString(type).replace(u'/', u'-'));
    for (const QString &glob : globs)
        xml += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(xmlText(glob));
    // A string near the start of the file, whatever its name.
    if (!magic.isEmpty())
        xml += QStringLiteral("    <magic priority=\"60\">\n      <match type=\"string\" value=\"%1\" offset=\"0:64\"/>\n"
                              "    </magic>\n")
                   .arg(xmlText(magic));
    xml += QStringLiteral("  </mime-type>\n");
    return xml;
}

} // namespace

QByteArray exerciseMimeTypesXml(const QList<OtherFileType> &others)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- The Quorvane exercise files, so that a file manager shows their icons\n"
        "     and opens them with the editor. Written by the build from the list of\n"
        "     exercise types. -->\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const ExerciseKind kind : exerciseKinds()) {
        if (!hasClassicFile(kind))
            continue; // kept in the Quorvane file alone: its MIME type is that file's
        const ExerciseTypeInfo &info = typeInfo(kind);
        // mid(1) drops the leading dot, so ".QVD" gives "QVD". From it the globs "*.qvd" and
        // "*.QVD" are made, so either case of file name matches.
        const QString extension = extensionOf(kind).mid(1);
        xml += mimeTypeXml(mimeTypeOf(kind), info.mimeComment, info.mimeCommentFr, QStringLiteral("text/plain"),
                           {QStringLiteral("*.") + extension.toLower(), QStringLiteral("*.") + extension.toUpper()});
    }
    // The Quorvane exercise file, of every type.
    xml += mimeTypeXml(quorvaneFileMimeType(), u"Quorvane exercise", u"Exercice Quorvane", QStringLiteral("application/json"),
                       {u'*' + QuorvaneFileExtension.toString()});
    for (const OtherFileType &other : others)
        xml += mimeTypeXml(other.mimeType, other.comment, other.commentFr, other.parent, other.globs, other.magic);
    xml += QStringLiteral("</mime-info>\n");
    // The XML declaration states UTF-8, so the text is encoded as UTF-8 to agree with it.
    return xml.toUtf8();
}

QString exerciseMimeTypeList(const QList<OtherFileType> &others)
{
    QString list;
    for (const ExerciseKind kind : exerciseKinds()) {
        if (hasClassicFile(kind))
            list += mimeTypeOf(kind) + u';';
    }
    // Every entry ends in a semicolon, the last one included, as desktop entry lists are written.
    list += quorvaneFileMimeType() + u';';
    for (const OtherFileType &other : others)
        list += other.mimeType + u';';
    return list;
}

QString exerciseCompletionPatterns()
{
    QStringList patterns;
    for (const ExerciseKind kind : exerciseKinds()) {
        if (!hasClassicFile(kind))
            continue;
        const QString extension = extensionOf(kind).mid(1);
        patterns << extension.toLower() << extension.toUpper();
    }
    // The Quorvane extension is added once, without an upper-case copy. mid(1) drops its dot.
    patterns << QuorvaneFileExtension.mid(1).toString();
    // The patterns are joined with "|" so the result fits inside a bash extended glob such as
    // "@(…)".
    return patterns.join(u'|');
}

} // namespace qv
