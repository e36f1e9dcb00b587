#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/player/Player.h"
#include "tests/support/GameTestContext.h"
#include "tests/support/Sanitizers.h"

namespace game::testing {
namespace {

// A seeded self-played run is a function of its seed: nothing in it may follow the wall clock,
// thread timing or what an earlier run left in the process.
class SeededRunTests : public GameTestContext {
protected:
    ~SeededRunTests() override { engine::Application::ResetQuitRequest(); }

    // A run as the app's --autoplay with --seed makes it, from a fresh store and with every
    // button owned (the powers are where physics comes in): per level, its line, the frame it
    // came on and the buttons tapped by then.
    std::vector<std::string> Play(uint64_t seed, size_t levels) {
        engine::Application::ResetQuitRequest();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
        engine::Random::InitState(seed);
        if (_runs++ == 0)
            StartGame();
        else
            NextRun();
        Player* player = engine::FindObjectOfType<Player>();
        EXPECT_NE(player, nullptr);
        if (!player) return {};
        for (TypeRemoteButton b : kAllRemoteButtons) player->AddButton(b);
        const AutoPlayer* driver = AutoPlayer::Launch(static_cast<int>(levels), seed);
        std::vector<std::string> trace;
        for (int frame = 0; frame < 60 * 600 && trace.size() < levels; ++frame) {
            StepFrames(1);
            if (driver->lines().size() > trace.size())
                trace.push_back(driver->lines().back() + " at frame " +
                                std::to_string(engine::Time::frameCount()) + ", buttons " +
                                std::to_string(static_cast<int>(driver->usedButtons())));
        }
        EXPECT_EQ(trace.size(), levels);
        return trace;
    }

private:
    int _runs = 0;
};

TEST_F(SeededRunTests, TheSameSeedPlaysTheSameLevelsTwiceInOneProcess) {
    if (tvr::testing::kSanitizedBuild) GTEST_SKIP() << "eight levels take minutes in the sanitizer build";
    const std::vector<std::string> first = Play(11, 4);
    EXPECT_EQ(Play(11, 4), first);
}

}  // namespace
}  // namespace game::testing
