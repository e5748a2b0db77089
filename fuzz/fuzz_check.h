#pragma once

// Shared by the fuzz targets: a broken property aborts, so that libFuzzer
// reports it as a crash and keeps the input that broke it.

#include "core/text/encoding.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qv::fuzz {

inline void require(bool holds, const char *property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// The fuzzer's bytes, not copied and not followed by a NUL, so that reading
// past the end is caught.
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// An 8-bit exercise file (Windows-1252, or UTF-8 after its byte-order mark)
// read, written and read again gives the same record, and writing that record
// again gives the same bytes. What is written opens without the question for
// files that are not text, unless the record itself holds a NUL; a file
// without the mark stays without it.
template<class Exercise>
void requireStableRoundTrip(const QByteArray &bytes, Exercise (*parse)(const QByteArray &),
                            QByteArray (*serialize)(const Exercise &))
{
    const Exercise first = parse(bytes);
    const QByteArray written = serialize(first);
    const Exercise second = parse(written);
    require(second == first, "read, write, read gives the record first read");
    require(serialize(second) == written, "writing the record read back gives the same bytes");
    require(qv::text::looksLikeEightBitText(written) || written.contains('\0'), "a written file reads as text");
    if (!qv::text::startsWithUtf8Bom(bytes))
        require(!qv::text::startsWithUtf8Bom(written), "a Windows-1252 file is written in Windows-1252 again");
}

} // namespace qv::fuzz
