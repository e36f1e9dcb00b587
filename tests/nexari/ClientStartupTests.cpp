#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "nexari/FBManager.h"
#include "nexari/FirebaseManager.h"
#include "nexari/PushNotificationManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

class ClientStartupTests : public FrameworkTestContext {
protected:
    ClientStartupTests() { config->FbAppId = "1234"; }

    FBManager* CreateFb() {
        QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<FBManager>(); });
        return hub->fbManager();
    }
    engine::ScriptedSocialClient& social() { return vendors.social(); }

    engine::ScriptedVendorClients vendors;
};

TEST_F(ClientStartupTests, SocialClientNotConfiguredWarnsOnceAndIsNeverTouched) {
    config->FbAppId = "";
    FBManager* fb = CreateFb();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Facebook] not init"), 1u);
    const auto records = log.sink().Records();
    const bool exact = std::any_of(records.begin(), records.end(), [](const engine::LogRecord& r) {
        return r.level == engine::LogLevel::Warning && r.message == "[Nexari][CONFIG][Facebook] not init";
    });
    EXPECT_TRUE(exact);
    EXPECT_FALSE(fb->isEnable());
    fb->InitCallback();
    SetTimeScale(0.5f);
    fb->OnHideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "a disabled manager ignores the client's callbacks";
    StepFrames(2);
    EXPECT_TRUE(social().calls().all().empty());
}

TEST_F(ClientStartupTests, InitialisationActivatesTheAppOnlyWhenTheClientCameUp) {
    for (bool cameUp : {true, false}) {
        RestartEngine();
        social().calls().Clear();
        log.Clear();
        social().SetInitialized(false);
        CreateFb();
        EXPECT_EQ(social().calls().Names(), std::vector<std::string>{"Init"});
        social().SetInitialized(cameUp);
        ASSERT_TRUE(social().CompleteInit());
        EXPECT_EQ(social().calls().Count("ActivateApp"), cameUp ? 1u : 0u);
        EXPECT_EQ(log.Contains("Failed to Initialize the Facebook SDK"), !cameUp);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the failure is an ordinary line";
    }
}

TEST_F(ClientStartupTests, AlreadyInitialisedClientIsActivatedWithoutASecondInit) {
    social().SetInitialized(true);
    CreateFb();
    EXPECT_EQ(social().calls().Names(), std::vector<std::string>{"ActivateApp"});
}

TEST_F(ClientStartupTests, ShowingTheGameAgainAlwaysRestoresTimeScaleOne) {
    CreateFb();
    SetTimeScale(0.5f);
    ASSERT_TRUE(social().RaiseHide(false));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    social().RaiseHide(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ClientStartupTests, CallbacksAfterTheManagerIsGoneDoNothing) {
    FBManager* fb = CreateFb();
    engine::DestroyImmediate(fb);
    social().SetInitialized(true);
    EXPECT_TRUE(social().CompleteInit());
    social().RaiseHide(false);
    EXPECT_EQ(social().calls().Count("ActivateApp"), 0u);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ClientStartupTests, AnalyticsCollectionStartsWhenTheDependencyCheckEndsWhateverItsOutcome) {
    for (auto status : {engine::DependencyStatus::Available, engine::DependencyStatus::UnavailableMissing}) {
        RestartEngine();
        vendors.analytics().calls().Clear();
        vendors.analytics().SetAnalyticsCollectionEnabled(false);
        vendors.analytics().calls().Clear();
        CreateHub([](engine::GameObject& h) { h.AddComponent<FirebaseManager>(); });
        EXPECT_EQ(vendors.analytics().calls().Count("CheckAndFixDependenciesAsync"), 0u)
            << "not before the first frame";
        StepFrames(3);
        EXPECT_EQ(vendors.analytics().calls().Count("CheckAndFixDependenciesAsync"), 1u) << "once per run";
        EXPECT_FALSE(vendors.analytics().analyticsCollectionEnabled());
        EXPECT_EQ(vendors.analytics().CompleteDependencyCheck(status), 1);
        EXPECT_TRUE(vendors.analytics().analyticsCollectionEnabled());
    }
}

TEST_F(ClientStartupTests, PushNotificationManagerRegistersAndReportsAnEmptyStatus) {
    QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<PushNotificationManager>(); });
    PushNotificationManager* push = hub->pushNotificationManager();
    ASSERT_NE(push, nullptr);
    push->DeleteNotification("any");
    EXPECT_EQ(push->GetStatus(), "");
    EXPECT_EQ(push->GetStatus(), "");
}

}  // namespace
}  // namespace nexari::testing
