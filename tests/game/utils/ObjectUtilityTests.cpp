/*
 * Checks the helpers for game objects, transforms, rectangles, renderers, textures and sprites.
 * The object tests share a small tree built afresh for each test, in which several children have
 * the same name and differ by layer. Most tests set a known state, call one helper and read the
 * result back through the engine's own accessors. Fades also need time to be stepped, and the
 * error test counts entries in the captured log. The texture test works on plain resources without
 * the tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/utils/QVTransformExtensions.h"
#include "game/utils/QvGameObjectExtensions.h"
#include "game/utils/QvRectTransformExtensions.h"
#include "game/utils/QvRendererExtensions.h"
#include "game/utils/QvSpriteExtensions.h"
#include "game/utils/QvTexture2DExtensions.h"
#include "tests/support/EngineTestContext.h"

namespace game {
namespace {

using X = QvGameObjectExtensions;

// root
//   a
//     target (1)
//   abc
//     b
//       target (2)
//   target (3)
//     target (4, below a match)
class ObjectUtilityTests : public engine::testing::EngineTestContext {
protected:
    // The four objects named target get layers 1 to 4, matching the numbers in the tree above, so
    // a test can tell which of them a lookup returned. Children are created in the order drawn,
    // and the lookups depend on that order.
    ObjectUtilityTests() {
        root = Make("root", nullptr);
        engine::GameObject* a = Make("a", root);
        Make("target", a)->layer = 1;
        engine::GameObject* abc = Make("abc", root);
        Make("target", Make("b", abc))->layer = 2;
        engine::GameObject* third = Make("target", root);
        third->layer = 3;
        Make("target", third)->layer = 4;
    }
    // A null parent creates an object at the top of the scene.
    static engine::GameObject* Make(const char* name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
    // Turns a failed lookup into readable text, so the comparison reports it instead of
    // dereferencing null.
    static std::string NameOf(const engine::GameObject* o) { return o ? o->name : "null"; }

    engine::GameObject* root = nullptr;
};

TEST_F(ObjectUtilityTests, LookupsByName) {
    EXPECT_EQ(NameOf(X::GetChildGameObjectByName(*root, "abc")), "abc");
    EXPECT_EQ(X::GetChildGameObjectByName(*root, "b"), nullptr) << "direct children only";
    EXPECT_EQ(NameOf(X::GetChildGameObjectByNameStart(*root, "ab")), "abc");
    // Both a and abc start with this prefix; a wins because it was created first.
    EXPECT_EQ(NameOf(X::GetChildGameObjectByNameStart(*root, "a")), "a") << "the first in child order";
    EXPECT_EQ(X::GetChildGameObjectByNameStart(*root, "abcd"), nullptr);
    // Depth first: the first child's subtree before the next child.
    engine::GameObject* rec = X::GetChildGameObjectByNameRec(*root, "target");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->layer, 1);
    EXPECT_EQ(NameOf(X::GetChildGameObjectByNameRec(*root, "b")), "b");
    std::vector<int> layers;
    for (engine::GameObject* o : X::GetChildGameObjectsByNameRec(*root, "target")) layers.push_back(o->layer);
    EXPECT_EQ(layers, (std::vector<int>{1, 2, 3})) << "nothing below a match";
}

TEST_F(ObjectUtilityTests, AMissingObjectIsAnErrorOnlyWhenAsked) {
    EXPECT_EQ(X::GetChildGameObjectByName(*root, "nope"), nullptr);
    EXPECT_TRUE(X::GetChildGameObjectsByNameRec(*root, "nope").empty());
    // Checked before the calls that ask for an error, as those add to the same log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    log.ExpectError("root do not have object nope");
    EXPECT_EQ(X::GetChildGameObjectByName(*root, "nope", true), nullptr);
    EXPECT_EQ(X::GetChildGameObjectByNameStart(*root, "nope", true), nullptr);
    EXPECT_EQ(X::GetChildGameObjectByNameRec(*root, "nope", true), nullptr);
    EXPECT_TRUE(X::GetChildGameObjectsByNameRec(*root, "nope", true).empty());
    // Each of the four lookup functions logs the message once, and still returns null or an empty
    // list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "root do not have object nope"), 4u);
}

TEST_F(ObjectUtilityTests, NewChildrenLayersAndResets) {
    // Moving and scaling the root makes local and world values differ, so a helper that mixes them
    // up shows.
    root->transform().SetPosition({5, 0, 0});
    root->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* added = X::AddGameObject(*root, "added");
    EXPECT_EQ(added->transform().parent(), &root->transform());
    // World x stays 0 under a root at x = 5 with scale 2, which means a local x of (0 - 5) / 2 =
    // -2.5.
    EXPECT_NEAR(added->transform().position().x, 0, 1e-5f) << "keeps its world placement";

    engine::GameObject* ui = X::AddGameObjectRT(*root, "ui", 30, 40);
    auto* rect = ui->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(30, 40));
    // Unlike the plain child above, the rectangle child takes a neutral local transform, so it
    // sits on its parent and inherits the parent's scale.
    EXPECT_EQ(ui->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(ui->transform().localScale(), engine::Vector3(1, 1, 1));

    X::SetLayerRec(*root, 9);
    for (engine::GameObject* o : X::GetChildGameObjectsByNameRec(*root, "target")) EXPECT_EQ(o->layer, 9);
    EXPECT_EQ(root->layer, 9);

    engine::GameObject* child = X::GetChildGameObjectByName(*root, "a");
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalEulerAngles({0, 45, 0});
    child->transform().SetLocalScale({3, 3, 3});
    QVTransformExtensions::ResetLocalTransform(child->transform());
    EXPECT_EQ(child->transform().localPosition(), engine::Vector3(0, 0, 0));
    // A local position of zero places the child exactly on the root, at world x = 5.
    EXPECT_NEAR(child->transform().position().x, 5, 1e-5f);
    EXPECT_EQ(child->transform().localScale(), engine::Vector3(1, 1, 1));

    // The rotation is set again so that the world reset has one to remove.
    child->transform().SetLocalEulerAngles({0, 45, 0});
    QVTransformExtensions::ResetWorldTransform(child->transform());
    const engine::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
    // The angle is recovered from the stored rotation, hence the looser tolerance than for
    // positions.
    EXPECT_NEAR(engine::EulerAngles(child->transform().rotation()).y, 0, 1e-3f);
}

TEST_F(ObjectUtilityTests, RectangleEdgesAgainstTheAnchors) {
    auto* rect = root->AddComponent<engine::RectTransform>();
    // The four offsets start with different values, so a setter that touches the wrong edge or the
    // other axis is noticed.
    rect->SetOffsetMin({1, 2});
    rect->SetOffsetMax({-3, -4});
    // The setters take insets measured inwards. The right and top edges are stored relative to the
    // upper anchor corner, so an inset of 20 becomes -20 there, while left and bottom keep their
    // sign.
    QvRectTransformExtensions::SetRight(*rect, 20);
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(-20, -4));
    QvRectTransformExtensions::SetTop(*rect, 7);
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(-20, -7));
    QvRectTransformExtensions::SetLeft(*rect, 5);
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(5, 2));
    QvRectTransformExtensions::SetBottom(*rect, 6);
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(5, 6));
}

TEST_F(ObjectUtilityTests, RendererColoursAndMaterials) {
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    // A renderer without materials reports an opacity of 0, not 1.
    EXPECT_EQ(QvRendererExtensions::GetOpacity(*renderer), 0.f) << "no material";
    QvRendererExtensions::SetOpacity(*renderer, 0.5f);  // nothing to change, no crash

    auto shared = std::make_shared<engine::Material>("shared");
    shared->color = {0.2f, 0.4f, 0.6f, 1};
    // Using the same material in two slots checks that both slots are changed.
    renderer->sharedMaterials = {shared, shared};
    QvRendererExtensions::SetOpacity(*renderer, 0.25f);
    EXPECT_FLOAT_EQ(QvRendererExtensions::GetOpacity(*renderer), 0.25f);
    // Only the alpha changes; the red value shows that the colour itself is kept. The materials
    // read here belong to the renderer, which is why the shared one still has alpha 1 below.
    for (const auto& m : renderer->materials()) {
        EXPECT_FLOAT_EQ(m->color.r, 0.2f);
        EXPECT_FLOAT_EQ(m->color.a, 0.25f);
    }
    EXPECT_FLOAT_EQ(shared->color.a, 1.f) << "the shared asset is left alone";
    QvRendererExtensions::SetColor(*renderer, {1, 0, 0, 1});
    // Reads the second slot, to show that the change does not stop at the first.
    EXPECT_EQ(renderer->materials()[1]->color, engine::Color(1, 0, 0, 1));

    auto other = std::make_shared<engine::Material>("other");
    auto* childRenderer = X::GetChildGameObjectByName(*root, "a")->AddComponent<engine::MeshRenderer>();
    childRenderer->sharedMaterials = {shared};
    // The replacement reaches renderers on children too and keeps the slot count: two on the root,
    // one on the child. The pointers are compared, so the very same material must be drawn, not a
    // copy.
    X::ChangeAllMaterial(*root, other);
    ASSERT_EQ(renderer->drawnMaterials().size(), 2u);
    for (const auto& m : renderer->drawnMaterials()) EXPECT_EQ(m, other);
    EXPECT_EQ(childRenderer->drawnMaterials(), (std::vector<std::shared_ptr<engine::Material>>{other}));
}

TEST_F(ObjectUtilityTests, FadeAllFinishesRunningFadesThenFadesTheActiveGraphics) {
    auto* own = root->AddComponent<engine::Image>();
    auto* text = X::GetChildGameObjectByName(*root, "a")->AddComponent<engine::Text>();
    engine::GameObject* hidden = X::GetChildGameObjectByName(*root, "abc");
    auto* hiddenImage = hidden->AddComponent<engine::Image>();
    // Hidden before the fade starts, since the fade picks its graphics by whether they are active.
    hidden->SetActive(false);

    X::FadeAll(*root, 0, 0.5f);
    // Half of the 0.5 s fade, so the alpha must lie strictly between the two ends.
    StepSeconds(0.25);
    // The casts give the list one element type; an Image pointer and a Text pointer would not
    // deduce to a common one.
    for (const engine::Graphic* g :
         {static_cast<engine::Graphic*>(own), static_cast<engine::Graphic*>(text)}) {
        EXPECT_GT(g->color.a, 0.f) << "on the way";
        EXPECT_LT(g->color.a, 1.f);
    }
    EXPECT_EQ(hiddenImage->color.a, 1.f) << "inactive graphics are left alone";
    // A new fade first finishes the running one (alpha 0), then goes back up.
    X::FadeAll(*root, 1, 0.5f);
    // No time has been stepped since the call, so the old fade was finished inside FadeAll itself.
    EXPECT_NEAR(own->color.a, 0.f, 1e-5f);
    // A little longer than the fade, so that it has surely ended.
    StepSeconds(0.6);
    EXPECT_NEAR(own->color.a, 1.f, 1e-5f);
    EXPECT_NEAR(text->color.a, 1.f, 1e-5f);
}

TEST(TextureUtilities, CopiesAndColourReplacement) {
    // 2 x 1: a red and a blue pixel.
    auto texture = engine::Texture::Create("pair", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_NE(texture, nullptr);
    auto copy = QvTexture2DExtensions::Duplicate(texture);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, texture);
    // The form with four iterators also compares the lengths, so a copy that is too short or too
    // long fails.
    EXPECT_TRUE(std::equal(copy->pixels().begin(), copy->pixels().end(), texture->pixels().begin(),
                           texture->pixels().end()));
    EXPECT_NE(QvTexture2DExtensions::DuplicateReadable(texture), nullptr);

    auto replaced = QvTexture2DExtensions::ReplaceColor(texture, {1, 0, 0, 1}, {0, 1, 0, 1});
    EXPECT_EQ(replaced->GetPixel(0, 0), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(replaced->GetPixel(1, 0), engine::Color(0, 0, 1, 1)) << "other colours stay";
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color(1, 0, 0, 1)) << "the source is not changed";
    // Nearly equal is not equal.
    auto untouched = QvTexture2DExtensions::ReplaceColor(texture, {0.99f, 0, 0, 1}, {0, 1, 0, 1});
    EXPECT_EQ(untouched->GetPixel(0, 0), engine::Color(1, 0, 0, 1));

    auto sprite = QvSpriteExtensions::Duplicate(engine::Sprite::Create(texture));
    ASSERT_NE(sprite, nullptr);
    // The duplicated sprite gets a texture of its own instead of sharing the source's.
    EXPECT_NE(sprite->texture(), texture);
    EXPECT_EQ(sprite->width(), 2.f);
    EXPECT_EQ(sprite->height(), 1.f);
    EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
    // Null input is passed through as null rather than treated as an error.
    EXPECT_EQ(QvSpriteExtensions::Duplicate(nullptr), nullptr);
    EXPECT_EQ(QvTexture2DExtensions::Duplicate(nullptr), nullptr);
}

}  // namespace
}  // namespace game
