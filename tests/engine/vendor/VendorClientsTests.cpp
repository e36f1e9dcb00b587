/*
 * Covers the global access point for vendor clients and the scheduler for delayed work. The first
 * two cases replace the installed set, and both save the earlier one and put it back at the end,
 * because it is shared beyond a single test. The last case steps frames to see which scheduled
 * work still runs after a cancellation or the loss of its owner.
 */
#include <gtest/gtest.h>

#include "engine/vendor/ScriptedVendorClients.h"
#include "engine/vendor/SimulatedAdMediationClient.h"
#include "engine/vendor/VendorClients.h"
#include "engine/vendor/VendorScheduler.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class VendorClientsTests : public EngineTestContext {};

TEST_F(VendorClientsTests, ScriptedClientsAreInstalledForAScopeAndThePreviousOnesComeBack) {
    const VendorClientSet before = VendorClients::Installed();
    auto app = VendorClients::Simulated({});
    // The local copy keeps the clients reachable, so their addresses can be compared after the
    // scope below.
    VendorClients::Install(app);
    {
        // Installs its own clients on construction; its destructor must bring back the set in
        // "app", not the one in "before".
        ScriptedVendorClients scripted;
        EXPECT_EQ(&VendorClients::Ads(), &scripted.ads());
        EXPECT_EQ(&VendorClients::Analytics(), &scripted.analytics());
        EXPECT_EQ(&VendorClients::Attribution(), &scripted.attribution());
        EXPECT_EQ(&VendorClients::Social(), &scripted.social());
        EXPECT_EQ(&VendorClients::InGameAds(), &scripted.inGameAds());
        EXPECT_EQ(&VendorClients::Haptics(), &scripted.haptics());
        VendorClients::Haptics().PlayPreset(4);
        EXPECT_EQ(scripted.haptics().plays().size(), 1u);
    }
    EXPECT_EQ(&VendorClients::Ads(), app.ads.get());
    EXPECT_EQ(&VendorClients::Haptics(), app.haptics.get());
    VendorClients::Install(before);
}

TEST_F(VendorClientsTests, KindsWithNothingInstalledAnswerWithAWorkingSimulatedClient) {
    const VendorClientSet before = VendorClients::Installed();
    // With an empty set, the accessors below have to supply clients of their own.
    VendorClients::Install({});
    AdMediationClient& ads = VendorClients::Ads();
    EXPECT_NE(dynamic_cast<SimulatedAdMediationClient*>(&ads), nullptr);
    bool ready = false;
    ads.onSdkInitialized.AddListener([&](const AdConfiguration&) { ready = true; });
    ads.InitializeSdk();
    EXPECT_TRUE(StepUntil(60, [&] { return ready; }));
    VendorClients::Analytics().SetAnalyticsCollectionEnabled(true);
    VendorClients::Analytics().LogEvent("goes_nowhere");  // no data directory: no file, no error
    VendorClients::Install(before);
}

TEST_F(VendorClientsTests, SchedulerDropsCancelledWorkAndWorkOfExpiredOwners) {
    auto& scheduler = world().Service<VendorScheduler>();
    // Only the lifetime of this object matters to the scheduler; its value is not used.
    auto owner = std::make_shared<int>(0);
    int kept = 0, cancelled = 0, orphaned = 0, repeats = 0;
    scheduler.After(0, owner, [&] { ++kept; });
    auto id = scheduler.After(0, owner, [&] { ++cancelled; });
    auto other = std::make_shared<int>(0);
    scheduler.After(0, other, [&] { ++orphaned; });
    scheduler.Every(0, owner, [&] { ++repeats; });  // at most once per frame
    scheduler.Cancel(id);
    // Releases the last reference before a frame has run. The scheduler must not hold the owner
    // strongly, or the work would still run.
    other.reset();
    StepFrames(3);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphaned, 0);
    // A zero interval means once per frame, so three frames give 3 runs.
    EXPECT_EQ(repeats, 3);
    owner.reset();
    StepFrames(2);
    EXPECT_EQ(repeats, 3);
    // Work of an expired owner is removed as well as skipped, so nothing stays queued after these
    // two frames.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
