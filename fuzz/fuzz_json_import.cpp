// The JSON import of quorvane-convert on any bytes. A refused record leaves the
// exercise as it was; an accepted one goes through the checks, the page builder and the
// writer, and the file written must survive the editor: opened and saved again
// it gives the same bytes (for the word market, whose reader sorts the words,
// the same record).
#include "core/types/exercise_types.h"
#include "fuzz_check.h"

#include <variant>

using qv::fuzz::require;

namespace {

qv::AnyExercise parseAs(const qv::AnyExercise &kind, const QByteArray &bytes)
{
    return qv::parseExerciseBytes(qv::kindOf(kind), bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const qv::DeploymentSettings settings = qv::defaultDeploymentSettings();
    const qv::AnyExercise untouched = qv::PathExercise{{QStringLiteral("untouched")}, {}, {}};
    qv::AnyExercise exercise = untouched;
    QString error;
    if (!qv::exerciseFromJson(qv::fuzz::bytesOf(data, size), &exercise, &error)) {
        require(!error.isEmpty(), "a refused record comes with a reason");
        require(exercise == untouched, "a refused record leaves the exercise as it was");
        return 0;
    }

    // The classic page where the type has one, else the modern page.
    const qv::PageStyle style = qv::hasClassicPage(exercise) ? qv::PageStyle::Classic : qv::PageStyle::Modern;
    require(!qv::pageFileBytes(exercise, settings, style).isEmpty(), "an accepted record gives a page");
    (void)qv::exerciseToJson(exercise);
    // The check reads every text as markup, looking for scripts.
    for (const qv::ScriptInText &script : qv::scriptsInClassicPage(exercise))
        require(!script.place.isEmpty() && !script.found.isEmpty(), "a script found is named with its place and kind");
    (void)qv::checkExercise(exercise);

    const QByteArray written = qv::exerciseFileBytes(exercise);
    const qv::AnyExercise reopened = parseAs(exercise, written);
    const QByteArray saved = qv::exerciseFileBytes(reopened);
    if (std::holds_alternative<qv::MarketExercise>(exercise))
        require(parseAs(exercise, saved) == reopened, "an imported market file is stable when saved again");
    else
        require(saved == written, "an imported file opened and saved again gives the same bytes");
    return 0;
}
