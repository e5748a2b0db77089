// The .QVA reader on any bytes, then the writer and the reader again. The
// reader sorts the words; reading a sorted list again must keep its order.
#include "fuzz_check.h"
#include "core/market/market_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qv::fuzz::requireStableRoundTrip(qv::fuzz::bytesOf(data, size), qv::parseMarketFile, qv::serializeMarketFile);
    return 0;
}
