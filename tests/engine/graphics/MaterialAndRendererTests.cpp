/*
 * Covers which material object a renderer hands out and which it draws, access to material
 * properties by name, and the interpolation done by line renderers and gradients. Asking a
 * renderer for material() or materials() creates its private copies, while drawnMaterials() only
 * reports the current choice, so the order of these calls matters in the tests.
 */
#include <gtest/gtest.h>

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class MaterialAndRendererTests : public EngineTestContext {
protected:
    std::shared_ptr<Material> screen = std::make_shared<Material>("TvScreen");
    std::shared_ptr<Material> body = std::make_shared<Material>("Body");
    MeshRenderer* NewRenderer(const char* objectName) {
        auto* r = GameObject::Create(objectName)->AddComponent<MeshRenderer>();
        // The tests rely on this order: slot 0 is body, slot 1 is screen.
        r->sharedMaterials = {body, screen};
        return r;
    }
};

TEST_F(MaterialAndRendererTests, EachRendererGetsItsOwnNamedCopiesLeavingTheSharedMaterialAlone) {
    screen->color = Color::Green();
    screen->mainTexture = "Faces/Happy";
    MeshRenderer* a = NewRenderer("a");
    MeshRenderer* b = NewRenderer("b");

    auto own = a->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "Body (Instance)");
    EXPECT_EQ(own[1]->name, "TvScreen (Instance)");
    EXPECT_EQ(own[1]->color, Color::Green());  // copied
    EXPECT_EQ(own[1]->mainTexture, "Faces/Happy");
    // Comparing shared pointers compares identity, so an equal but newly made copy would fail
    // here.
    EXPECT_EQ(a->materials()[1], own[1]);  // made once
    EXPECT_EQ(a->material(), own[0]);

    own[1]->SetColor("_Color", Color::Black());
    EXPECT_EQ(screen->color, Color::Green());
    EXPECT_EQ(b->drawnMaterials()[1], screen);  // b has no copies yet: it draws the shared one
    EXPECT_EQ(a->drawnMaterials()[1], own[1]);
    // This call gives b its own copies, so it must follow the check that b still draws the shared
    // material.
    EXPECT_NE(b->materials()[1], own[1]);
    EXPECT_EQ(a->sharedMaterials[1], screen);

    // a new shared material replaces the copy made from the old one
    auto red = std::make_shared<Material>("Red");
    a->SetSharedMaterial(red);
    // Read before material() is called below, since that call makes a copy of red to draw instead.
    EXPECT_EQ(a->drawnMaterials()[0], red);
    EXPECT_EQ(a->material()->name, "Red (Instance)");
}

TEST_F(MaterialAndRendererTests, PropertiesByNameMapOntoTheFields) {
    Material m("Fx");
    m.SetColor(Material::kEmissionColor, Color::Red());
    m.SetColor("_TintColor", Color::Blue());
    m.SetFloat("_Glossiness", 0.25f);
    m.SetTexture(Material::kMainTexture, "Sprites/Spark");
    EXPECT_EQ(m.emissionColor, Color::Red());
    EXPECT_EQ(m.GetColor("_TintColor"), Color::Blue());
    // A missing colour reads as black, so only HasProperty can tell it from a stored black.
    EXPECT_EQ(m.GetColor("_Missing"), Color::Black());
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.mainTexture, "Sprites/Spark");
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    auto copy = Material::CopyOf(m, "Fx2");
    EXPECT_EQ(copy->GetColor("_TintColor"), Color::Blue());
    EXPECT_EQ(copy->GetTexture(Material::kMainTexture), "Sprites/Spark");
}

TEST_F(MaterialAndRendererTests, LineRendererPointsWidthsAndColours) {
    GameObject* o = GameObject::Create("aim");
    o->transform().SetPosition({0, 1, 0});
    auto* line = o->AddComponent<LineRenderer>();
    // The count comes first because SetPosition rejects an index outside it.
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 0, 10});
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->SetColors(Color::Red(), Color(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.15f);
    const Color mid = line->ColorAt(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(line->WorldPosition(1), Vector3(0, 0, 10));
    // The stored points now count from the object's position: (0, 0, 10) + (0, 1, 0) = (0, 1, 10).
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(1), Vector3(0, 1, 10));
    EXPECT_EQ(line->bounds().size(), Vector3(0, 0, 10));

    log.ExpectError("index 2 outside");
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line->positionCount(), 2);
}

TEST(GradientTests, KeysBlendAndEndsHold) {
    // Colour and alpha have separate keys. At 0.5 the colour is (0.5 - 0.25) / 0.5 = half way from
    // red to blue, and alpha is half way from 1 to 0. Before 0.25 the colour stays red.
    Gradient g({{Color::Red(), 0.25f}, {Color::Blue(), 0.75f}}, {{1, 0}, {0, 1}});
    EXPECT_EQ(g.Evaluate(0), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(1).b, 1.f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f).a, 0.5f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

}  // namespace
}  // namespace engine::testing
