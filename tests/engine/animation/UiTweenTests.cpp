/*
 * Runs one-second UI tweens frame by frame and checks the values they write. A table of cases
 * feeds one parameterised test: a case's start function builds the target, fills in a reader for
 * the tweened value and returns the tween, which the test then steps and samples at fixed frames.
 * The expected numbers assume 60 frames to the second. Two further tests cover what stops or holds
 * a tween: destroying its object, killing it through the object, and a time scale of zero.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/animation/Tweens.h"
#include "engine/animation/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

// One tweened value: how to start a linear one-second tween on a fresh target (from 0.2 to
// 0.8 where the value is free, from 0.2 to 1 for the fill amount's clamped end of 1.5) and
// how to read it back.
struct UiTweenCase {
    std::string label;
    // Both parameters are outputs: read must be set before returning, and keep is filled where the
    // target is a material, which no GameObject owns.
    std::function<TweenPtr(std::function<float()>& read, std::shared_ptr<Material>& keep)> start;
    // The value the tween must land on, which for the fill amount differs from the value passed
    // in.
    float end;
};

Image& NewImage() {
    return *GameObject::Create("image")->AddComponent<Image>();
}

// gtest calls this while registering tests, before any fixture exists, so targets are created
// inside the start functions and not here.
std::vector<UiTweenCase> Cases() {
    return {
        {"image fill amount",
         [](auto& read, auto&) {
             Image& image = NewImage();
             image.fillAmount = 0.2f;
             read = [&image] { return image.fillAmount; };
             // The end is clamped before interpolation, not at each write: halfway the test wants
             // (0.2 + 1) / 2 = 0.6, where an unclamped end of 1.5 would give 0.85.
             return UiTweens::DOFillAmount(image, 1.5f, 1);
         },
         1.f},
        {"graphic fade",
         [](auto& read, auto&) {
             Image& image = NewImage();
             image.color = Color(0.1f, 0.5f, 0.9f, 0.2f);
             read = [&image] {
                 // the colour's RGB must stay as authored while alpha moves
                 EXPECT_EQ(image.color.r, 0.1f);
                 EXPECT_EQ(image.color.b, 0.9f);
                 return image.color.a;
             };
             return UiTweens::DOFade(image, 0.8f, 1);
         },
         0.8f},
        {"graphic colour (green channel)",
         [](auto& read, auto&) {
             Image& image = NewImage();
             image.color = Color(1, 0.2f, 0, 1);
             read = [&image] {
                 EXPECT_EQ(image.color.r, 1.f);
                 return image.color.g;
             };
             return UiTweens::DOColor(image, Color(1, 0.8f, 0, 1), 1);
         },
         0.8f},
        {"canvas group fade",
         [](auto& read, auto&) {
             auto* group = GameObject::Create("group")->AddComponent<CanvasGroup>();
             group->alpha = 0.2f;
             read = [group] { return group->alpha; };
             return UiTweens::DOFade(*group, 0.8f, 1);
         },
         0.8f},
        {"material fade",
         [](auto& read, auto& keep) {
             keep = std::make_shared<Material>("m");
             keep->color = Color(0.3f, 0.3f, 0.3f, 0.2f);
             // The reader holds a raw pointer, so it works only as long as the caller's keep holds
             // the material.
             Material* m = keep.get();
             read = [m] {
                 EXPECT_EQ(m->color.r, 0.3f);
                 return m->color.a;
             };
             return UiTweens::DOFade(*keep, 0.8f, 1);
         },
         0.8f},
        {"material colour (blue channel)",
         [](auto& read, auto& keep) {
             keep = std::make_shared<Material>("m");
             keep->color = Color(0, 0, 0.2f, 1);
             Material* m = keep.get();
             read = [m] { return m->color.b; };
             return UiTweens::DOColor(*keep, Color(0, 0, 0.8f, 1), 1);
         },
         0.8f},
    };
}

void PrintTo(const UiTweenCase& c, std::ostream* out) {
    *out << c.label;
}

// The engine fixture is already a gtest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class UiTweenTests : public EngineTestContext, public ::testing::WithParamInterface<UiTweenCase> {};

TEST_P(UiTweenTests, MovesFromTheValueAtStartToItsEndOnTheFrameOfItsDuration) {
    std::function<float()> read;
    std::shared_ptr<Material> keep;
    int completions = 0;
    // The expected values below are points on a straight line, so the ease is set explicitly.
    GetParam().start(read, keep)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    const float from = 0.2f, to = GetParam().end;

    // One frame is 1/60 of the way: 0.2 to 0.8 gives 0.21.
    StepFrames(1);
    EXPECT_NEAR(read(), from + (to - from) / 60, 1e-4f);
    StepFrames(29);
    EXPECT_NEAR(read(), (from + to) / 2, 1e-4f);
    // Frame 59 of 60, where a 0.2 to 0.8 tween stands at 0.79; finishing a frame early would fail
    // here.
    StepFrames(29);
    EXPECT_LT(read(), to);
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(read(), to);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, UiTweenTests, ::testing::ValuesIn(Cases()), [](const auto& testInfo) {
    std::string name;
    // gtest allows no spaces or brackets in test names, so "image fill amount" becomes
    // "imagefillamount". Labels must still differ once stripped.
    for (char c : testInfo.param.label)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

class UiTweenLifetimeTests : public EngineTestContext {};

TEST_F(UiTweenLifetimeTests, DiesSilentlyWithItsImageAndIsFoundByKillOfTheObject) {
    Image& doomed = NewImage();
    doomed.fillAmount = 0;
    bool completed = false;
    UiTweens::DOFillAmount(doomed, 1, 1)->OnComplete([&] { completed = true; });
    StepFrames(10);
    Destroy(&doomed.gameObject());
    // Longer than the tween's one second, so a tween that outlived its image would have reported
    // completion by now.
    StepSeconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // the boss bar's case: a running fill is killed through its object before a new boss
    Image& bar = NewImage();
    bar.fillAmount = 1;
    UiTweens::DOFillAmount(bar, 0.5f, 1);
    StepFrames(30);
    EXPECT_EQ(Tweens::Kill(bar.gameObject()), 1);
    bar.SetFillAmount(1);
    // Covers the half second the tween had left; had it survived the kill, it would have pulled
    // the bar away from 1.
    StepSeconds(1);
    EXPECT_EQ(bar.fillAmount, 1.f);
}

TEST_F(UiTweenLifetimeTests, FadeOfAGroupRunsOnWhileTheTimeScaleIsZeroOnlyWhenUnscaled) {
    auto* scaled = GameObject::Create("a")->AddComponent<CanvasGroup>();
    auto* unscaled = GameObject::Create("b")->AddComponent<CanvasGroup>();
    UiTweens::DOFade(*scaled, 0, 0.5f);
    UiTweens::DOFade(*unscaled, 0, 0.5f)->SetUpdate(true);
    SetTimeScale(0);
    // Twice the fade's length, so the unscaled group must have arrived while the scaled one has
    // not moved at all.
    StepSeconds(1);
    EXPECT_EQ(scaled->alpha, 1.f);
    EXPECT_EQ(unscaled->alpha, 0.f);
    SetTimeScale(1);
}

}  // namespace
}  // namespace engine::testing
