// The Quorvane file's reader on any bytes: what it accepts, written and read
// again, gives the same exercise, and writing that gives the same bytes.
#include "fuzz_check.h"
#include "core/types/quorvane_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qv::AnyExercise first;
    QString error;
    if (!qv::parseQuorvaneFile(qv::fuzz::bytesOf(data, size), &first, &error)) {
        qv::fuzz::require(!error.isEmpty() && !error.contains(u'\n'), "a refusal gives one line");
        return 0;
    }
    const QByteArray written = qv::quorvaneFileBytes(first);
    qv::AnyExercise second;
    qv::fuzz::require(qv::parseQuorvaneFile(written, &second, &error), "what is written reads back");
    qv::fuzz::require(second == first, "read, write, read gives the exercise first read");
    qv::fuzz::require(qv::quorvaneFileBytes(second) == written, "writing it again gives the same bytes");
    return 0;
}
