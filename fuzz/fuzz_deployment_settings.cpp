// The deployment-settings reader on any bytes. A refused file leaves the
// settings as they were; accepted settings go into the four pages.
#include "core/types/exercise_types.h"
#include "fuzz_check.h"

using qv::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const qv::DeploymentSettings defaults = qv::defaultDeploymentSettings();
    qv::DeploymentSettings settings = defaults;
    QString error;
    if (!qv::parseDeploymentSettings(qv::fuzz::bytesOf(data, size), &settings, &error)) {
        require(!error.isEmpty(), "a refused file comes with a reason");
        require(settings == defaults, "a refused file leaves the settings as they were");
        return 0;
    }
    for (const qv::AnyExercise &exercise : {qv::AnyExercise(qv::PuzzleExercise{}), qv::AnyExercise(qv::ChoiceExercise{}),
                                            qv::AnyExercise(qv::MarketExercise{}), qv::AnyExercise(qv::PathExercise{})})
        require(!qv::pageFileBytes(exercise, settings).isEmpty(), "accepted settings give every page");
    return 0;
}
