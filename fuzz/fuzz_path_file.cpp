// The .QVC reader on any bytes, then the writer and the reader again.
#include "fuzz_check.h"
#include "core/path/path_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qv::fuzz::requireStableRoundTrip(qv::fuzz::bytesOf(data, size), qv::parsePathFile, qv::serializePathFile);
    return 0;
}
