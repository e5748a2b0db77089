// quorvane-convert export: an exercise file as a Quorvane exercise file (JSON) on the standard output.
#include "cli/command_line.h"


#include <cstdio>

namespace qv::cli {

int runExport(const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    AnyExercise exercise;
    QString reason;
    if (!readExerciseFile(args.at(0), &exercise, &reason)) {
        fail(args.at(0), reason);
        return 1;
    }
    const QByteArray json = quorvaneFileBytes(exercise);
    if (fwrite(json.constData(), 1, size_t(json.size()), stdout) != size_t(json.size()) || fflush(stdout) != 0) {
        fail(QString(), QStringLiteral("impossible d'écrire sur la sortie standard"));
        return 1;
    }
    return 0;
}

} // namespace qv::cli
