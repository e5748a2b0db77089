// A teacher's text as the modern pages will take it, on any UTF-16 code units
// (halves of surrogate pairs included): the markup is well-formed HTML of the
// allowed elements that shows the plain text, and grows at most a fixed number
// of times the text; the comparison key of a key is the key, in every mode.
#include "core/teacher_markup.h"
#include "core/text/answer_comparison.h"
#include "fuzz_check.h"
#include "support/html_fragment.h"

using qv::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    for (const auto [lineBreaks, br] : {std::pair{qv::modern::LineBreaks::AsSpaces, QChar(u' ')},
                                        std::pair{qv::modern::LineBreaks::AsBreaks, QChar(u'\n')}}) {
        const QString html = qv::modern::teacherMarkup(text, lineBreaks);
        QString shown, why;
        require(qv::test::shownTextOfMarkup(html, br, &shown, &why), "the markup is well formed");
        require(shown == qv::modern::teacherMarkupText(text, lineBreaks), "the markup shows the plain text");
        require(html.size() <= 40 * text.size() + 16, "the markup grows at most 40 times the text");
    }
    for (const auto mode : {qv::text::Comparison::Exact, qv::text::Comparison::IgnoringCapitals,
                            qv::text::Comparison::IgnoringAccents}) {
        const QString key = qv::text::comparisonKey(text, mode);
        require(qv::text::comparisonKey(key, mode) == key, "the key of a key is the key");
    }
    return 0;
}
