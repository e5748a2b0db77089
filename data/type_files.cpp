// Writes, at build time, the desktop files that name the exercise types, from
// the list of types itself (core/types/exercise_files.h):
//   quorvane-type-files mime OUTPUT FOLDER...   the MIME types (shared-mime-info XML), the lesson file's
//                                              too; FOLDER...
//                                              are the names of the type folders, whose icons the
//                                              build installs: they must be the types' own names
//   quorvane-type-files fill TEMPLATE OUTPUT    TEMPLATE with @MEDIA_TYPES@ (the metadata's
//                                              <mediatype> lines), @MIME_TYPES@ (the desktop entry's
//                                              list) and @EXERCISE_PATTERNS@ (the extensions in
//                                              both cases, for bash: qvd|QVD|qvb|…)
#include "core/lesson/lesson_file.h"
#include "core/text/file_io.h"
#include "core/types/exercise_files.h"

#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

using namespace qv;

QByteArray filled(QString text)
{
    text.replace(QStringLiteral("@MIME_TYPES@"), exerciseMimeTypeList({lessonFileType()}));
    text.replace(QStringLiteral("@EXERCISE_PATTERNS@"), exerciseCompletionPatterns());
    // The metadata's <provides>: one <mediatype> line for each of the same types.
    QStringList mediaTypes;
    for (const QString &type : exerciseMimeTypeList({lessonFileType()}).split(u';', Qt::SkipEmptyParts))
        mediaTypes.append(QStringLiteral("    <mediatype>%1</mediatype>").arg(type));
    text.replace(QStringLiteral("@MEDIA_TYPES@"), mediaTypes.join(u'\n'));
    return text.toUtf8();
}

// Whether the type folders are the list's types, by name.
bool sameTypes(const QStringList &folders)
{
    QSet<QString> names;
    for (const ExerciseKind kind : exerciseKinds())
        names.insert(typeInfo(kind).jsonName.toString());
    return QSet<QString>(folders.cbegin(), folders.cend()) == names && folders.size() == names.size();
}

// Writes the file whole or not at all; false with the reason said.
bool write(const QString &path, const QByteArray &bytes)
{
    QString error;
    if (text::writeFileBytes(path, bytes, &error))
        return true;
    std::fprintf(stderr, "quorvane-type-files: %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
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
        return write(args.at(1), exerciseMimeTypesXml({lessonFileType()})) ? 0 : 1;
    }
    if (command == u"fill" && args.size() == 3) {
        QByteArray input;
        QString error;
        if (!text::readFileBytes(args.at(1), &input, &error))
            return fail(args.at(1) + QStringLiteral(": ") + error);
        return write(args.at(2), filled(QString::fromUtf8(input))) ? 0 : 1;
    }
    return fail(QStringLiteral("usage: quorvane-type-files mime OUTPUT FOLDER... | fill TEMPLATE OUTPUT"));
}
