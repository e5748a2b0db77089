// quorvane-convert import: a JSON record written as an exercise file.
#include "cli/command_line.h"
#include "core/text/file_io.h"

namespace qv::cli {

int runImport(const QStringList &args)
{
    if (args.size() != 2)
        return usage();
    const QString &input = args.at(0);
    const QString &output = args.at(1);
    QByteArray bytes;
    AnyExercise exercise;
    QString reason;
    if (!text::readFileBytes(input, &bytes, &reason) || !exerciseFromJson(bytes, &exercise, &reason)) {
        fail(input, reason);
        return 1;
    }
    const auto kind = kindFromFileName(output);
    if (!kind || *kind != kindOf(exercise)) {
        fail(output, QStringLiteral("l'extension de la sortie doit être %1 pour ce type d'exercice")
                         .arg(extensionOf(kindOf(exercise))));
        return 1;
    }
    if (canonical(output) == canonical(input)) {
        fail(output, QStringLiteral("la sortie remplacerait l'entrée"));
        return 1;
    }
    if (!text::writeFileBytes(output, exerciseFileBytes(exercise), &reason)) {
        fail(output, reason);
        return 1;
    }
    return 0;
}

} // namespace qv::cli
