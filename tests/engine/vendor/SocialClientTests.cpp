/*
 * Checks how the social clients report initialisation, app activation and the hide callback. The
 * simulated client answers on a later frame, and a parameterised test runs it through three
 * outcomes: success, a callback without success, and no callback. The scripted client holds its
 * callbacks until the test releases them, so its case needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/vendor/ScriptedSocialClient.h"
#include "engine/vendor/SimulatedSocialClient.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// The two expectations are separate because a callback can arrive while the client remains
// uninitialised, as in "NotConfigured".
struct InitCase {
    const char* name;
    SocialInitOutcome outcome;
    bool expectCallback;
    bool expectInitialized;
    // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes.
    friend void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }
};

class SimulatedSocialInitTests : public EngineTestContext, public ::testing::WithParamInterface<InitCase> {};

TEST_P(SimulatedSocialInitTests, InitEndsAsConfiguredOnALaterFrame) {
    SimulatedSocialClient client({0, GetParam().outcome});
    int callbacks = 0;
    bool initializedInCallback = false;
    client.Init(
        [&] {
            ++callbacks;
            // Sampled inside the callback, since the state has to be settled by the time callers
            // are told.
            initializedInCallback = client.IsInitialized();
        },
        [](bool) {});
    EXPECT_EQ(callbacks, 0);
    // Also the time during which "NeverCompletes" has to stay silent.
    StepSeconds(2);
    EXPECT_EQ(callbacks, GetParam().expectCallback ? 1 : 0);
    EXPECT_EQ(initializedInCallback, GetParam().expectInitialized);
    EXPECT_EQ(client.IsInitialized(), GetParam().expectInitialized);

    client.ActivateApp();
    // Activation counts only once initialisation has succeeded.
    EXPECT_EQ(client.activationCount(), GetParam().expectInitialized ? 1 : 0);
}

// The last argument turns each case name into the test's suffix, so names must be unique and free
// of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SimulatedSocialInitTests,
    ::testing::Values(InitCase{"Initialized", SocialInitOutcome::Initialized, true, true},
                      InitCase{"NotConfigured", SocialInitOutcome::ReportsNotInitialized, true, false},
                      InitCase{"NeverCompletes", SocialInitOutcome::NeverCompletes, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SocialClientTests, HideCallbackCarriesTheShownFlagOnALaterFrame) {
    Engine engine;
    // Built on the engine, so it is declared after it and destroyed before it.
    HeadlessDriver driver(engine);
    SimulatedSocialClient client;
    std::vector<bool> shown;
    client.Init([] {}, [&](bool isGameShown) { shown.push_back(isGameShown); });
    client.SimulateGameShown(false);
    client.SimulateGameShown(true);
    EXPECT_TRUE(shown.empty());
    driver.StepFrames(1);
    // Both calls were queued before the step, and one frame delivers them in order.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST(SocialClientTests, ScriptedClientRunsCallbacksWhenTheTestSays) {
    ScriptedSocialClient client;
    int inits = 0;
    std::vector<bool> shown;
    client.Init([&] { ++inits; }, [&](bool s) { shown.push_back(s); });
    client.SetInitialized(true);
    EXPECT_TRUE(client.CompleteInit());
    // The init callback is used up by the first completion, so nothing is left to run.
    EXPECT_FALSE(client.CompleteInit());
    EXPECT_TRUE(client.RaiseHide(false));
    client.ActivateApp();
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(shown, std::vector<bool>{false});
    // SetInitialized, CompleteInit and RaiseHide are the test's controls and are not recorded.
    EXPECT_EQ(client.calls().Names(), (std::vector<std::string>{"Init", "ActivateApp"}));
}

}  // namespace
}  // namespace engine::testing
