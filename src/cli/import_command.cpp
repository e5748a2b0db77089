// quorvane-convert import: a Quorvane exercise file or a JSON record written as
// an exercise file: a classic one when the exercise fits in it, or a Quorvane file.
#include "cli/command_line.h"
#include "core/text/file_io.h"

namespace qv::cli {

int runImport(const QStringList &args)
{
    // Exactly two arguments; no options are parsed.
    if (args.size() != 2)
        return usage();
    const QString &input = args.at(0);
    const QString &output = args.at(1);
    QByteArray json;
    AnyExercise exercise;
    QString reason;
    // The input is always parsed by exerciseFromJson, whatever its extension.
    if (!text::readFileBytes(input, &json, &reason) || !exerciseFromJson(json, &exercise, &reason)) {
        fail(input, reason);
        return 1;
    }
    const bool quorvaneFile = isQuorvaneFileName(output);
    const auto kind = kindFromFileName(output);
    // A Quorvane output takes any exercise. Otherwise three checks must pass in turn: the kind has
    // a classic file, the extension matches the kind, and the content fits the classic format.
    if (!quorvaneFile && !hasClassicFile(kindOf(exercise))) {
        fail(output, QStringLiteral("l'extension de la sortie doit être %1\u00a0: «\u00a0%2\u00a0» n'a pas de fichier classique")
                         .arg(QuorvaneFileExtension, typeInfo(kindOf(exercise)).displayName));
        return 1;
    }
    if (!quorvaneFile && (!kind || *kind != kindOf(exercise))) {
        fail(output, QStringLiteral("l'extension de la sortie doit être %1 ou %2 pour ce type d'exercice")
                         .arg(extensionOf(kindOf(exercise)), QuorvaneFileExtension));
        return 1;
    }
    if (const QStringList misfits = classicFileMisfits(exercise); !quorvaneFile && !misfits.isEmpty()) {
        fail(output, classicMisfitsLine(misfits) + QStringLiteral(" (écrivez un fichier %1)").arg(QuorvaneFileExtension));
        return 1;
    }
    // Compared by canonical paths, so two spellings of the same file are caught before anything is
    // written.
    if (canonical(output) == canonical(input)) {
        fail(output, QStringLiteral("la sortie remplacerait l'entrée"));
        return 1;
    }
    // The extension check above picks the format of the bytes.
    const QByteArray bytes = quorvaneFile ? quorvaneFileBytes(exercise) : exerciseFileBytes(exercise);
    if (!text::writeFileBytes(output, bytes, &reason)) {
        fail(output, reason);
        return 1;
    }
    return 0;
}

} // namespace qv::cli
