#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/data/SqliteKeyValueStore.h"
#include "game/player/TypeRemoteButton.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/Sanitizers.h"

namespace game::testing {
namespace {

#ifdef TVREMOTE_PATH
// Ten levels played by the executable on a fresh data directory (every second win is an offer
// turn, and the boss map comes after the eighth): the win screens' power bar comes and goes
// without an error line, and the self-playing driver claims an offered button.
TEST(AutoplayPowerOffer, TenLevelsPassThePowerOffersAndClaimAButton) {
    if (tvr::testing::kSanitizedBuild) GTEST_SKIP() << "ten levels take minutes in the sanitizer build";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tvr-power-offer-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string command = std::string(TVREMOTE_PATH) +
                                " --headless --autoplay 10 --seed 5 --data-dir " + dir.string() + " 2>&1";
    const auto [out, status] = tvr::testing::RunCommand(command);
    EXPECT_EQ(status, 0);

    int played = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
        if (line.rfind("autoplay: level", 0) == 0) ++played;
    }
    EXPECT_EQ(played, 10);

    engine::SqliteKeyValueStore store(dir);
    ASSERT_TRUE(store.HasKey("LASTINDEXPOWER1")) << "no offer was claimed or lost";
    ASSERT_TRUE(store.HasKey("BUTTONUNLOCK1"));
    const auto owned = static_cast<TypeRemoteButton>(std::stoi(store.GetString("BUTTONUNLOCK1", "0")));
    // buttons only the power bar gives (the warehouse map gives Sound on its own)
    bool claimed = false;
    for (TypeRemoteButton b :
         {TypeRemoteButton::Two, TypeRemoteButton::Three, TypeRemoteButton::Four, TypeRemoteButton::Five,
          TypeRemoteButton::Six, TypeRemoteButton::Seven, TypeRemoteButton::Eight, TypeRemoteButton::Nine})
        claimed = claimed || ContainsButton(owned, b);
    EXPECT_TRUE(claimed) << "stored buttons " << static_cast<int>(owned);
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace game::testing
