// The harness knows nothing of GoogleTest. This makes what it finds amiss fail the running test.
#include "engine/game.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

class HarnessFailures : public testing::Environment {
    void SetUp() override
    {
        Game::OnFailure = [](const std::string& what) { ADD_FAILURE() << what; };
    }
};

[[maybe_unused]] const testing::Environment* const Installed =
    testing::AddGlobalTestEnvironment(new HarnessFailures);

} // namespace
} // namespace velto
