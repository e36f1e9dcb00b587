/*
 * Exercises the simulated analytics client through its output, a file of JSON lines in a temporary
 * directory, and the scripted client through its in-memory event list. The simulated cases that
 * look at content log events first, then read the file back and parse it. The two clients treat
 * the collection switch differently: the simulated one writes nothing while it is off, the
 * scripted one records the event together with the state of the switch. The dependency check
 * answers by callback, one frame later in the simulated client and at the test's command in the
 * scripted one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/vendor/ScriptedAnalyticsClient.h"
#include "engine/vendor/SimulatedAnalyticsClient.h"
#include "tests/engine/vendor/VendorTestSupport.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// Notes, at Update and at LateUpdate, whether the watched flag was already set.
class FrameProbe : public Behaviour {
public:
    // Must point at the test's flag before the first frame is stepped, because both hooks
    // dereference it.
    const bool* watched = nullptr;
    std::vector<std::pair<int64_t, bool>> atUpdate, atLateUpdate;
    void Update() override { atUpdate.push_back({Time::frameCount(), *watched}); }
    void LateUpdate() override { atLateUpdate.push_back({Time::frameCount(), *watched}); }
};

class AnalyticsClientTests : public EngineTestContext {
protected:
    VendorTempDir dir;
};

TEST_F(AnalyticsClientTests, DependencyContinuationRunsInALaterFramesDelayedCallStep) {
    SimulatedAnalyticsClient client(dir.Path());
    bool done = false;
    int64_t doneFrame = -1;
    DependencyStatus status = DependencyStatus::UnavailableOther;
    auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
    probe->watched = &done;
    StepFrames(1);
    // Read between steps, so callFrame + 1 is the number of the frame that the next StepFrames(1)
    // runs.
    const int64_t callFrame = Time::frameCount();
    client.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        done = true;
        doneFrame = Time::frameCount();
        status = s;
    });
    // A callback run from inside the call itself would already have set the flag here.
    EXPECT_FALSE(done);
    StepFrames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(doneFrame, callFrame + 1);
    EXPECT_EQ(status, DependencyStatus::Available);
    // Between Update and LateUpdate of that frame: the delayed-call step.
    EXPECT_EQ(probe->atUpdate.back(), (std::pair<int64_t, bool>{callFrame + 1, false}));
    // False at Update and true at LateUpdate of one frame pins the callback between the two; a
    // callback run ahead of Update would turn the first pair true.
    EXPECT_EQ(probe->atLateUpdate.back(), (std::pair<int64_t, bool>{callFrame + 1, true}));
}

TEST_F(AnalyticsClientTests, WritesOneOrderedJsonLinePerEventOnlyWhileCollectionIsOn) {
    SimulatedAnalyticsClient client(dir.Path());
    AnalyticsClient& analytics = client;
    // Collection starts off under default settings, so "before_on" is dropped.
    EXPECT_FALSE(analytics.analyticsCollectionEnabled());
    analytics.LogEvent("before_on");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("qv_level_finished");
    analytics.LogEvent("ad_impression", AnalyticsParameters()
                                            .Add("ad_platform", "Sim")
                                            .Add("value", 0.00012)
                                            .Add("ad_format", "INTER")
                                            .Add("currency", std::string("USD")));
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("after_off");

    auto lines = ReadLines(dir.Path() / SimulatedAnalyticsClient::kFileName);
    // Four events were logged, two of them while collection was on. The assertion also stops the
    // test before lines[0] and lines[1] are indexed on a shorter list.
    ASSERT_EQ(lines.size(), 2u);
    // ordered_json keeps keys in file order. Plain json sorts them, which would put "ad_format"
    // first and hide the order in which the parameters were added.
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "qv_level_finished");
    EXPECT_TRUE(first["parameters"].empty());
    auto second = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(second["event"], "ad_impression");
    std::vector<std::string> names;
    for (auto& [name, value] : second["parameters"].items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "value", "ad_format", "currency"}));
    EXPECT_DOUBLE_EQ(second["parameters"]["value"].get<double>(), 0.00012);
    EXPECT_EQ(second["parameters"]["currency"], "USD");
    // Dropped events are not counted either: four calls, count 2.
    EXPECT_EQ(client.loggedEventCount(), 2);
}

TEST_F(AnalyticsClientTests, OddTextsAndNumbersNeverBreakTheWriter) {
    // The second setting turns collection on from the start, so no call to the switch is needed.
    SimulatedAnalyticsClient client(dir.Path(), {DependencyStatus::Available, true});
    // The bytes ff and fe cannot occur in UTF-8, and nlohmann's dump() throws on such text by
    // default. The test asks only for one parseable line and leaves open what becomes of the
    // bytes.
    client.LogEvent("bad\xff\xfeutf8",
                    AnalyticsParameters().Add("nan", std::nan("")).Add("q", "\"quoted\"\n"));
    auto lines = ReadLines(dir.Path() / SimulatedAnalyticsClient::kFileName);
    // The line break inside "q" has to be escaped; written raw, it would split the event over two
    // lines.
    ASSERT_EQ(lines.size(), 1u);
    auto line = nlohmann::json::parse(lines[0]);
    // JSON has no NaN, so the number comes back as null.
    EXPECT_TRUE(line["parameters"]["nan"].is_null());
    EXPECT_EQ(line["parameters"]["q"], "\"quoted\"\n");
}

TEST_F(AnalyticsClientTests, UnwritableFileIsReportedOnceAndEventsKeepFlowing) {
    std::ofstream(dir.Path() / "not-a-dir") << "x";  // a file where the data directory should be
    SimulatedAnalyticsClient client(dir.Path() / "not-a-dir", {DependencyStatus::Available, true});
    log.ExpectError("cannot append");
    client.LogEvent("one");
    client.LogEvent("two");
    // Both appends fail but only the first is logged. The event count still rises to 2, so it
    // counts accepted events and not lines on disk.
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot append"), 1u);
    EXPECT_EQ(client.loggedEventCount(), 2);
}

TEST_F(AnalyticsClientTests, ScriptedClientRecordsEventsAndLetsTheTestCompleteTheCheck) {
    ScriptedAnalyticsClient client;
    std::vector<DependencyStatus> outcomes;
    client.CheckAndFixDependenciesAsync([&](DependencyStatus s) { outcomes.push_back(s); });
    client.LogEvent("early");
    client.SetAnalyticsCollectionEnabled(true);
    client.LogEvent("late", AnalyticsParameters().Add("n", 1.0));
    EXPECT_TRUE(outcomes.empty());
    // The result is the number of waiting callbacks that were run: 1 now, then 0, because
    // completing the check uses the callback up.
    EXPECT_EQ(client.CompleteDependencyCheck(DependencyStatus::UnavailableMissing), 1);
    EXPECT_EQ(client.CompleteDependencyCheck(), 0);
    EXPECT_EQ(outcomes, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
    ASSERT_EQ(client.events().size(), 2u);
    // "early" was logged with the switch off and is kept all the same, marked as such.
    EXPECT_FALSE(client.events()[0].collectionEnabled);
    EXPECT_TRUE(client.events()[1].collectionEnabled);
    EXPECT_EQ(client.events()[1].parameters, AnalyticsParameters().Add("n", 1.0));
}

}  // namespace
}  // namespace engine::testing
