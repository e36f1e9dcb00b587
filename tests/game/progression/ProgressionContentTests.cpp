/*
 * Checks the shipped templates themselves: their fields are read into plain local objects, without
 * placing the template in a scene, and compared with each other and with the running game. A test
 * calls StartGame when it needs something that lives only in the game, such as the translations,
 * the skin module or the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateFields.h"
#include "game/core/ResourcesManager.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/progression/Bonuses.h"
#include "game/progression/PowerMenu.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinModule.h"
#include "nexari/I18n/I18nManager.h"
#include "tests/support/GameTestContext.h"

namespace game::testing {
namespace {

// What the shipped data must hold for the progression panels to work.
class ProgressionContentTests : public GameTestContext {};

TEST_F(ProgressionContentTests, TheBonusPanelNamesNineBonusesThatAreTranslated) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Progression/Bonuses");
    ASSERT_TRUE(prefab);
    Bonuses read;
    ASSERT_TRUE(engine::ReadTemplateFields(*prefab, read));
    // The field is looked up by its registered name, so renaming it without changing this string
    // stops the test at the next assertion.
    const engine::FieldDesc* field = engine::TypeRegistry::Of<Bonuses>().FindField("bonusNames");
    ASSERT_NE(field, nullptr);
    // The address carries no type, so this cast must match the declared type of the field exactly.
    const auto& names = *static_cast<std::vector<std::string>*>(field->address(read));
    ASSERT_EQ(names.size(), 9u);
    StartGame();
    nexari::I18nManager* i18n = hub()->i18nManager();
    ASSERT_NE(i18n, nullptr);
    for (const std::string& key : names) {
        EXPECT_FALSE(key.empty());
        // Getting the key itself back is taken as a missing translation, so a text identical to
        // its key fails as well.
        EXPECT_NE(i18n->GetString(key), key) << key << " has no translation";
    }
}

// Each skin is a template with Skin and Character on its root, its key non-empty and unique,
// and the store's list is the catalogue's list.
TEST_F(ProgressionContentTests, EverySkinHasAUniqueKeyAPictureAndAnAvatar) {
    StartGame();
    SkinModule* module = SkinModule::Instance();
    ASSERT_NE(module, nullptr);
    ASSERT_FALSE(module->skins.empty());
    // The module keeps a record only for a skin it accepts; a template with an empty key, a
    // repeated key or no Skin on its root would make the two sizes differ.
    EXPECT_EQ(module->records().size(), module->skins.size()) << "a skin was left out";
    std::set<std::string> keys, paths, catalogue;
    for (const auto& skin : module->skins) {
        ASSERT_TRUE(skin);
        SCOPED_TRACE(skin->path());
        Skin read;
        ASSERT_TRUE(engine::ReadTemplateFields(*skin, read));
        EXPECT_FALSE(read.key.empty());
        // insert reports false in second when the key is already in the set, which catches the
        // later of two equal keys.
        EXPECT_TRUE(keys.insert(read.key).second) << "duplicate key " << read.key;
        EXPECT_TRUE(read.sprite);
        Character avatar;
        // Reading into a Character from the same template fails if its root has none, so the
        // result alone proves the component is there.
        EXPECT_TRUE(engine::ReadTemplateFields(*skin, avatar)) << "no Character on the root";
        paths.insert(skin->path());
    }
    EXPECT_EQ(module->records().front()->key, module->skins.front()->name())
        << "the first skin's key is its name, so a fresh install highlights it";
    // Both sides are sets of paths, so the order of the two lists may differ but not their
    // members.
    for (const auto& skin : resources()->Skin) catalogue.insert(skin->path());
    EXPECT_EQ(paths, catalogue);
}

TEST_F(ProgressionContentTests, ThePowerBarOffersButtonsOfItsSetThatAPlayerStartsWithout) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Progression/PowerMenu");
    ASSERT_TRUE(prefab);
    PowerMenu read;
    ASSERT_TRUE(engine::ReadTemplateFields(*prefab, read));
    ASSERT_FALSE(read.Unlocks.empty());
    // Collects the entries as a set of flags. Each entry is tested against it before being added,
    // so a second Two is reported while the first passes.
    TypeRemoteButton offered = TypeRemoteButton::None;
    StartGame();
    Player* p = engine::FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    for (const PowerUnlock& e : read.Unlocks) {
        SCOPED_TRACE(TypeRemoteButtonName(e.unlockButton));
        EXPECT_NE(TypeRemoteButtonName(e.unlockButton), std::string()) << "one button per entry";
        EXPECT_TRUE(e.sprite);
        EXPECT_FALSE(ContainsButton(offered, e.unlockButton)) << "offered twice";
        EXPECT_FALSE(p->HaveButton(e.unlockButton)) << "a new player has it already";
        offered |= e.unlockButton;
    }
    // Equality matters in both directions: a button in the set but not among the entries could
    // never be gained from the bar, and an entry outside the set would not count towards
    // completing it.
    EXPECT_EQ(read.all, offered) << "the set the bar completes is the set it offers";
}

}  // namespace
}  // namespace game::testing
