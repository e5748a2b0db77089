// The .QVD reader on any bytes, then the writer and the reader again. The
// reader adds one space to each cell and the writer trims the outer spaces, so
// the cells settle after one save: the second save writes the same bytes as
// the first, and the source text comes through both unchanged.
#include "fuzz_check.h"
#include "core/puzzle/puzzle_exercise.h"

using qv::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const qv::PuzzleExercise first = qv::parsePuzzleFile(qv::fuzz::bytesOf(data, size));
    const QByteArray written = qv::serializePuzzleFile(first);
    const qv::PuzzleExercise second = qv::parsePuzzleFile(written);
    require(second.sourceText == first.sourceText, "the source text read back is the one written");
    for (const qv::PuzzleRow &row : second.rows)
        require(row.segment.endsWith(u' ') && row.answer.endsWith(u' '), "every cell read back ends with the reader's space");
    require(qv::serializePuzzleFile(second) == written, "writing the record read back gives the same bytes");
    return 0;
}
