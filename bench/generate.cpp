// bench-generate: writes a collection of full exercise files for the batch run.
//   bench-generate DIR [COUNT]   COUNT exercises of each of the four types (2500 by default)
#include "sample_exercises.h"

#include "core/choice/choice_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/market/market_exercise.h"
#include "core/path/path_exercise.h"
#include "core/text/encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace qv;

namespace {

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fprintf(stderr, "bench-generate: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = true;
    const int count = args.size() > 1 ? args.at(1).toInt(&ok) : 2500;
    if (args.isEmpty() || args.size() > 2 || !ok || count < 1) {
        fprintf(stderr, "usage: bench-generate DOSSIER [NOMBRE_PAR_TYPE]\n");
        return 2;
    }
    const QDir dir(args.at(0));
    if (!QDir().mkpath(dir.path())) {
        fprintf(stderr, "bench-generate: %s: impossible de créer le dossier\n", qPrintable(dir.path()));
        return 1;
    }
    // The 8-bit files measured are the Windows-1252 ones: the texts must fit in
    // that code page, or their files would be written in UTF-8.
    if (text::startsWithUtf8Bom(serializeChoiceFile(bench::fullChoice()))
        || text::startsWithUtf8Bom(serializeMarketFile(bench::fullMarket()))
        || text::startsWithUtf8Bom(serializePathFile(bench::fullPath()))) {
        fprintf(stderr, "bench-generate: caractères hors de Windows-1252\n");
        return 1;
    }
    for (int n = 0; n < count; ++n) {
        const QString number = QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
        ok = writeRaw(dir.filePath(QStringLiteral("puzzle-%1.QVD").arg(number)), serializePuzzleFile(bench::fullPuzzle(n)))
            && writeRaw(dir.filePath(QStringLiteral("choix-%1.QVB").arg(number)), serializeChoiceFile(bench::fullChoice(n)))
            && writeRaw(dir.filePath(QStringLiteral("marche-%1.QVA").arg(number)), serializeMarketFile(bench::fullMarket(n)))
            && writeRaw(dir.filePath(QStringLiteral("sentier-%1.QVC").arg(number)), serializePathFile(bench::fullPath(n)));
        if (!ok)
            return 1;
    }
    return 0;
}
