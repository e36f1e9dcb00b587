#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ButtonId.h"
#include "game/player/Cam.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

using Rgb = std::tuple<float, float, float>;

Rgb ColourOf(const engine::GameObject& object) {
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return {-1, -1, -1};
    const engine::Color c = renderer->sharedMaterial()->color;
    return {c.r, c.g, c.b};
}

using SkinContentTests = GameTestContext;

// Every skin the shipped scene lists, worn in turn in the game: the avatar the game's code
// expects (each remote button with its ButtonId, the power key whose first child is its
// pressed-in cap, the charge counter, the bonus key, a main camera handed to Cam), and a remote
// of its own look (no two skins share the body's colour and the key's colour).
TEST_F(SkinContentTests, EveryShippedSkinIsAWholeAvatarWithARemoteOfItsOwn) {
    ASSERT_NE(StartGame(2), nullptr);
    Player* player = engine::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    const auto skins = resources()->Skin;
    ASSERT_GE(skins.size(), 6u);
    std::set<std::string> names;
    std::set<Rgb> bodies, keys;
    for (const auto& skin : skins) {
        ASSERT_TRUE(skin);
        SCOPED_TRACE(skin->name());
        EXPECT_TRUE(names.insert(skin->name()).second) << "listed twice";
        player->ChangeSkin(skin);
        StepFrames(1);
        Character* worn = player->character.get();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->gameObject().name, skin->name() + "(Clone)");

        std::set<TypeRemoteButton> ids;
        for (const auto& ref : player->allButtons())
            if (ref) {
                EXPECT_TRUE(ids.insert(ref->id).second) << TypeRemoteButtonName(ref->id) << " twice";
            }
        for (TypeRemoteButton b : kAllRemoteButtons)
            EXPECT_EQ(ids.count(b), 1u) << "no key for " << TypeRemoteButtonName(b);

        ASSERT_TRUE(worn->buttonPowerObject);
        ASSERT_GT(worn->buttonPowerObject->transform().childCount(), 0);
        EXPECT_EQ(worn->buttonPowerObject->transform().GetChild(0)->gameObject().name, "Off");
        EXPECT_TRUE(worn->tPowerLimit);
        EXPECT_TRUE(worn->buttonBonus);
        EXPECT_TRUE(worn->iBonus);
        EXPECT_TRUE(worn->matActiveButton);

        Cam* holder = engine::FindObjectOfType<Cam>();
        ASSERT_NE(holder, nullptr);
        ASSERT_TRUE(holder->qvCamera);
        EXPECT_TRUE(holder->qvCamera->transform().IsChildOf(worn->transform()));
        EXPECT_EQ(holder->qvCamera->gameObject().tag, "MainCamera");

        engine::Transform* remote = worn->transform().Find("Eyes/Remote");
        ASSERT_NE(remote, nullptr);
        engine::Transform* body = remote->Find("Body");
        engine::Transform* swap = remote->Find("Swap");
        ASSERT_TRUE(body && swap);
        EXPECT_TRUE(bodies.insert(ColourOf(body->gameObject())).second)
            << "a body colour seen on another skin";
        EXPECT_TRUE(keys.insert(ColourOf(swap->gameObject())).second) << "a key colour seen on another skin";
    }
}

}  // namespace
}  // namespace game::testing
