// Writes, at build time, the desktop files that name the exercise types, from
// the list of types itself (core/types/exercise_types.h):
//   quorvane-type-files mime OUTPUT FOLDER...   the MIME types (shared-mime-info XML); FOLDER...
//                                              are the names of the type folders, whose icons the
//                                              build installs: they must be the types' own names
//   quorvane-type-files fill TEMPLATE OUTPUT    TEMPLATE with @MIME_TYPES@ (the desktop entry's
//                                              list) and @EXERCISE_PATTERNS@ (the extensions in
//                                              both cases, for bash: qvd|QVD|qvb|…)
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

using namespace qv;

QString mimeType(ExerciseKind kind)
{
    return QStringLiteral("application/x-quorvane-") + typeInfo(kind).jsonName.toString();
}

// The Quorvane exercise file's own type.
const QString NativeMimeType = QStringLiteral("application/x-quorvane-exercise");

QString xmlText(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

QByteArray mimeXml()
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- The Quorvane exercise files, so that a file manager shows their icons\n"
        "     and opens them with the editor. Written by the build from the list of\n"
        "     exercise types. -->\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const ExerciseKind kind : exerciseKinds()) {
        const ExerciseTypeInfo &info = typeInfo(kind);
        if (!hasClassicFile(kind))
            continue; // kept in the Quorvane file alone: its MIME type is that file's
        const QString extension = extensionOf(kind).mid(1);
        xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(mimeType(kind));
        xml += QStringLiteral("    <comment>%1</comment>\n").arg(xmlText(info.mimeComment));
        xml += QStringLiteral("    <comment xml:lang=\"fr\">%1</comment>\n").arg(xmlText(info.mimeCommentFr));
        xml += QStringLiteral("    <sub-class-of type=\"text/plain\"/>\n");
        xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(QString(mimeType(kind)).replace(u'/', u'-'));
        xml += QStringLiteral("    <glob pattern=\"*.%1\"/>\n").arg(extension.toLower());
        xml += QStringLiteral("    <glob pattern=\"*.%1\"/>\n").arg(extension.toUpper());
        xml += QStringLiteral("  </mime-type>\n");
    }
    // The Quorvane exercise file, of every type.
    xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(NativeMimeType);
    xml += QStringLiteral("    <comment>Quorvane exercise</comment>\n");
    xml += QStringLiteral("    <comment xml:lang=\"fr\">Exercice Quorvane</comment>\n");
    xml += QStringLiteral("    <sub-class-of type=\"application/json\"/>\n");
    xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(QString(NativeMimeType).replace(u'/', u'-'));
    xml += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(QuorvaneFileExtension);
    xml += QStringLiteral("  </mime-type>\n");
    xml += QStringLiteral("</mime-info>\n");
    return xml.toUtf8();
}

QByteArray filled(QString text)
{
    QStringList mimeTypes;
    QStringList patterns;
    for (const ExerciseKind kind : exerciseKinds()) {
        if (!hasClassicFile(kind))
            continue;
        mimeTypes.append(mimeType(kind) + u';');
        const QString extension = extensionOf(kind).mid(1);
        patterns << extension.toLower() << extension.toUpper();
    }
    mimeTypes.append(NativeMimeType + u';');
    patterns << QuorvaneFileExtension.mid(1).toString();
    text.replace(QStringLiteral("@MIME_TYPES@"), mimeTypes.join(QString()));
    text.replace(QStringLiteral("@EXERCISE_PATTERNS@"), patterns.join(u'|'));
    return text.toUtf8();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// Whether the type folders are the list's types, by name.
bool sameTypes(const QStringList &folders)
{
    QSet<QString> names;
    for (const ExerciseKind kind : exerciseKinds())
        names.insert(typeInfo(kind).jsonName.toString());
    return QSet<QString>(folders.cbegin(), folders.cend()) == names && folders.size() == names.size();
}

int fail(const QString &message)
{
    std::fprintf(stderr, "quorvane-type-files: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString command = args.value(0);
    if (command == u"mime" && args.size() >= 2) {
        if (!sameTypes(args.mid(2)))
            return fail(QStringLiteral("the type folders (%1) are not the exercise types: a type's folder is named "
                                       "after its JSON name")
                            .arg(args.mid(2).join(u' ')));
        return write(args.at(1), mimeXml()) ? 0 : fail(QStringLiteral("cannot write ") + args.at(1));
    }
    if (command == u"fill" && args.size() == 3) {
        QFile input(args.at(1));
        if (!input.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + args.at(1));
        return write(args.at(2), filled(QString::fromUtf8(input.readAll()))) ? 0 : fail(QStringLiteral("cannot write ") + args.at(2));
    }
    return fail(QStringLiteral("usage: quorvane-type-files mime OUTPUT FOLDER... | fill TEMPLATE OUTPUT"));
}
