// The .QVB reader on any bytes, then the writer and the reader again.
#include "fuzz_check.h"
#include "core/choice/choice_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qv::fuzz::requireStableRoundTrip(qv::fuzz::bytesOf(data, size), qv::parseChoiceFile, qv::serializeChoiceFile);
    return 0;
}
