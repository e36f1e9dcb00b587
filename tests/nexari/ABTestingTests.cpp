/*
 * Checks how a player gets an A/B sample: the draw itself, the trimming and version prefix of
 * names, and the text kept in the store. Settings and stored samples are put in place before
 * CreateHub builds the hub, and NextRun then starts a later run over the same store. A sample is
 * stored as version and name, as in "2-red", so raising the version makes an older sample match
 * nothing.
 */
#include <gtest/gtest.h>

#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

class ABTestingTests : public FrameworkTestContext {};

// Three candidates split the range from 0 to 1 into thirds: 0.2 lies below 1/3 and 0.4 between 1/3
// and 2/3. A draw exactly on the boundary 2/3 goes to the later candidate, and 1, the closed end
// of the range, still gives the last one.
TEST_F(ABTestingTests, BoundariesAreComputedInSinglePrecision) {
    const std::vector<std::string> candidates{"2-control", "2-red", "2-blue"};
    const std::pair<float, const char*> draws[] = {
        {0.f, "2-control"}, {0.2f, "2-control"}, {0.4f, "2-red"}, {2.f / 3.f, "2-blue"}, {1.f, "2-blue"}};
    for (auto [r, expected] : draws) EXPECT_EQ(ABTestingManager::ChooseSample(candidates, r), expected) << r;
    EXPECT_EQ(ABTestingManager::ChooseSample({}, 0.5f), "");
}

TEST_F(ABTestingTests, CandidatesCarryVersionAndTrimmedNames) {
    config->ABVersion = 2;
    config->ABSamples = {" red ", "blue"};
    ABTestingManager* ab = CreateHub()->abTestingManager();
    const std::string sample = ab->GetPlayerSample();
    // The draw is not fixed, so each candidate is accepted. A control is among them although the
    // settings list only two names.
    EXPECT_TRUE(sample == "2-control" || sample == "2-red" || sample == "2-blue") << sample;
    EXPECT_EQ(ab->ConvertSample(" x ", true), "x");
    EXPECT_EQ(ab->ConvertSample(" red "), "2-red");
}

TEST_F(ABTestingTests, NamesLoseEveryKindOfWhiteSpaceAtTheirEnds) {
    ABTestingManager* ab = CreateHub()->abTestingManager();
    const std::pair<const char*, const char*> cases[] = {
        {"\t\n\v\f\r red \r\n", "red"},
        {"\u00A0red\u00A0", "red"},              // no-break space
        {"\u3000\u2003red\u2028\u0085", "red"},  // ideographic, em space, line separator, next line
        {"\u202Fr e d\u205F", "r e d"},          // inner blanks stay
        {"\u00A0\u2009", ""},                    // nothing but white space
        {"r\u00E9d\u00A0", "r\u00E9d"},          // a letter outside ASCII is kept
        {"red\u200B", "red\u200B"},              // a zero-width space is not white space
    };
    // Passing true asks for the trimmed name without the version prefix.
    for (const auto& [name, trimmed] : cases) EXPECT_EQ(ab->ConvertSample(name, true), trimmed) << name;
}

TEST_F(ABTestingTests, StoredSampleIsKeptAndAnswersAreCachedByName) {
    config->ABSamples = {"gadsme"};
    store->SetString("QV_PLAYER_SAMPLE1", "1-gadsme");
    ABTestingManager* ab = CreateHub()->abTestingManager();
    EXPECT_TRUE(ab->IsPlayerSample("gadsme"));
    EXPECT_TRUE(ab->IsPlayerSample(" gadsme "));
    EXPECT_FALSE(ab->IsPlayerSample("other"));
    // The name now converts to a text starting with "2-", which differs from the stored one. The
    // new run keeps the store but not the answers cached above.
    config->ABVersion = 2;
    ab = NextRun()->abTestingManager();
    EXPECT_FALSE(ab->IsPlayerSample("gadsme")) << "an older version's sample matches nothing";
    EXPECT_EQ(store->GetString("QV_PLAYER_SAMPLE1", ""), "1-gadsme") << "and it is not drawn again";
}

TEST_F(ABTestingTests, EmptySampleListStoresEmptyText) {
    ABTestingManager* ab = CreateHub()->abTestingManager();
    EXPECT_EQ(ab->GetPlayerSample(), "");
    // HasKey tells a stored empty text from a sample that was never stored, which the getter
    // cannot.
    EXPECT_TRUE(store->HasKey("QV_PLAYER_SAMPLE1"));
    EXPECT_FALSE(ab->IsPlayerSample("control"));
}

TEST_F(ABTestingTests, ForcedSampleHoldsOnlyInDebugBuildsAndOnlyForTheRun) {
    config->ABVersion = 2;
    config->ABSamples = {"red", "blue"};
    config->ABForcedSample = "blue";
    store->SetString("QV_PLAYER_SAMPLE1", "2-red");
    engine::Application::SetDebugBuild(true);
    EXPECT_EQ(CreateHub()->abTestingManager()->GetPlayerSample(), "2-blue");
    EXPECT_EQ(store->GetString("QV_PLAYER_SAMPLE1", ""), "2-red");
    // The forced name is still in the settings, so reading "2-red" shows that it is ignored
    // outside debug builds and left no trace in the store.
    engine::Application::SetDebugBuild(false);
    engine::Application::SetInstallMode(engine::ApplicationInstallMode::Store);
    EXPECT_EQ(NextRun()->abTestingManager()->GetPlayerSample(), "2-red");
}

TEST_F(ABTestingTests, DebugLineShowsTheSampleOnTheFirstFrame) {
    config->ABSamples = {"gadsme"};
    store->SetString("QV_PLAYER_SAMPLE1", "1-gadsme");
    CreateHub();
    StepFrames(1);
    EXPECT_TRUE(log.Contains("[AB Testing] : 1-gadsme"));
}

}  // namespace
}  // namespace nexari::testing
