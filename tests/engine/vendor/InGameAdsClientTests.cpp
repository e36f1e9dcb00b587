/*
 * Checks the simulated in-game ads client against surfaces placed in a scene, and the scripted
 * client by its recorded calls. After Init the simulated client reports one impression per visible
 * surface for each interval through onImpression, and passes accepted touches on through
 * onAdContentClick a frame later. The fixture collects both events in vectors, so tests step time
 * and then look at what has gathered. A touch is accepted only after Init, with clicks switched on
 * and the surface enabled.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/vendor/InGameAdSurface.h"
#include "engine/vendor/ScriptedInGameAdsClient.h"
#include "engine/vendor/SimulatedInGameAdsClient.h"
#include "engine/vendor/VendorClients.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class InGameAdsClientTests : public EngineTestContext {
protected:
    InGameAdsClientTests() {
        SimulatedInGameAdsSettings s;
        // One second equals 60 stepped frames here, which the frame counts in the tests rely on.
        s.impressionIntervalSeconds = 1;
        s.netRevenuePerImpression = 0.00123;
        s.countryCode = "FR";
        s.currency = "EUR";
        client = std::make_unique<SimulatedInGameAdsClient>(s);
        client->onImpression.AddListener([this](const InGameImpression& i) { impressions.push_back(i); });
        client->onAdContentClick.AddListener([this](const InGameAdContent& c) { clicks.push_back(c); });
    }

    // The object's name comes back as surfaceName in impressions, and the placement gets a "p-"
    // prefix, so "board" reports clicks as "p-board".
    InGameAdSurface* Surface(const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<InGameAdSurface>();
        s->placementId = std::string("p-") + name;
        return s;
    }
    int ImpressionsOf(const std::string& name) const {
        int n = 0;
        // The comparison binds tighter than += and adds 1 for a match and 0 otherwise.
        for (const auto& i : impressions) n += i.surfaceName == name;
        return n;
    }

    std::unique_ptr<SimulatedInGameAdsClient> client;
    std::vector<InGameImpression> impressions;
    std::vector<InGameAdContent> clicks;
};

TEST_F(InGameAdsClientTests, OneImpressionPerVisibleSurfacePerIntervalEvenWhenTheGameIsFrozen) {
    Surface("a");
    InGameAdSurface* b = Surface("b");
    // Three ways of being hidden follow: an inactive object, a disabled component and an inactive
    // parent.
    Surface("inactive")->gameObject().SetActive(false);
    Surface("disabled")->SetEnabled(false);
    GameObject* parent = GameObject::Create("hiddenParent");
    GameObject::Create("underHidden", &parent->transform())->AddComponent<InGameAdSurface>();
    // The child stays active itself, so a client that looked only at the object's own flag would
    // count it.
    parent->SetActive(false);
    // Scaled time stands still from here on, so impressions can come only if the interval runs on
    // unscaled time.
    SetTimeScale(0);

    client->Init();
    StepFrames(59);  // the frame before the first interval ends
    EXPECT_TRUE(impressions.empty());
    StepFrames(1);
    // Of the five surfaces only "a" and "b" are visible.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(ImpressionsOf("a"), 1);
    EXPECT_EQ(ImpressionsOf("b"), 1);
    EXPECT_DOUBLE_EQ(impressions[0].netRevenue, 0.00123);
    EXPECT_EQ(impressions[0].countryCode, "FR");
    EXPECT_EQ(impressions[0].currency, "EUR");

    b->gameObject().SetActive(false);
    StepSeconds(2);
    // Two more intervals bring "a" from 1 to 3 while the hidden "b" stays at 1, which makes 4 in
    // total.
    EXPECT_EQ(ImpressionsOf("a"), 3);
    EXPECT_EQ(ImpressionsOf("b"), 1);
    EXPECT_EQ(impressions.size(), 4u);
}

TEST_F(InGameAdsClientTests, TouchesReachAdsOnlyWithClicksOnAndArriveOnALaterFrame) {
    InGameAdSurface* s = Surface("board");
    client->Init();
    // Initialised, but clicks are still off, so the touch is refused.
    EXPECT_FALSE(client->Touch(*s));
    client->SetClicksEnabled(true);
    EXPECT_TRUE(client->Touch(*s));
    // The touch is accepted at once but its event waits for the next frame, so a listener does not
    // run inside Touch.
    EXPECT_TRUE(clicks.empty());
    StepFrames(1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].placementId, "p-board");
    s->SetEnabled(false);
    // The click switch is still on; the disabled surface alone is enough for the refusal.
    EXPECT_FALSE(client->Touch(*s));
}

TEST_F(InGameAdsClientTests, NothingHappensBeforeInit) {
    InGameAdSurface* s = Surface("board");
    client->SetClicksEnabled(true);
    // Switching clicks on does not stand in for Init.
    EXPECT_FALSE(client->Touch(*s));
    // Long enough for three intervals, had the client been running.
    StepSeconds(3);
    EXPECT_TRUE(impressions.empty());
    EXPECT_FALSE(client->IsInitialized());
}

TEST_F(InGameAdsClientTests, SurfaceIsCreatableByNameForTemplates) {
    VendorClients::RegisterTypes();
    const TypeDesc* type = TypeRegistry::Find("InGameAdSurface");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("placementId"), nullptr);
    Component* c = GameObject::Create("quad")->AddComponent(*type);
    // Creation by descriptor gives back a plain Component pointer, so the cast is what proves the
    // concrete type.
    EXPECT_NE(dynamic_cast<InGameAdSurface*>(c), nullptr);
}

TEST_F(InGameAdsClientTests, ScriptedClientRecordsSetUpAndAnswersTouchesByTheClickSwitch) {
    ScriptedInGameAdsClient scripted;
    InGameAdSurface* s = Surface("board");
    GameObject* cam = GameObject::Create("Main Camera");
    scripted.SetCamera(Ref<Component>(&cam->transform()));
    scripted.Init();
    scripted.SetVideoVolume(0);
    scripted.SetDebugMode(false);
    EXPECT_FALSE(scripted.Touch(*s));
    scripted.SetClicksEnabled(true);
    EXPECT_TRUE(scripted.Touch(*s));
    // The camera is recorded by the name of its object.
    EXPECT_EQ(scripted.calls().Last("SetCamera")->arguments, std::vector<std::string>{"Main Camera"});
    // Both touches are listed, the refused one as well as the accepted one.
    EXPECT_EQ(scripted.calls().Names(),
              (std::vector<std::string>{"SetCamera", "Init", "SetVideoVolume", "SetDebugMode", "Touch",
                                        "SetClicksEnabled", "Touch"}));
}

}  // namespace
}  // namespace engine::testing
