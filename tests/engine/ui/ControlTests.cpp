/*
 * Checks toggles, toggle groups, sliders and dropdowns through their setters and through injected
 * pointer input, then checks that the UI types are registered by name. The helpers build a control
 * on a panel and attach a listener that records each new value in a vector owned by the test. The
 * tests compare that record with the control's state, which shows both that a real change raises
 * one event and that silent setters and repeated values raise none. Injected input is followed by
 * a stepped frame before its result is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseNames.h"

namespace engine::testing {
namespace {

class ControlTests : public UiFixture {
protected:
    // The panel's name becomes part of the path used to click it, as in "Canvas/bVibration". The
    // listener holds the pointer to `changes`, so the vector must outlive any event from the
    // toggle; null attaches no listener.
    Toggle* MakeToggle(const char* name, Vector2 centre, std::vector<bool>* changes) {
        GameObject& o = Panel(name, centre, {100, 100})->gameObject();
        auto* t = o.AddComponent<Toggle>();
        GameObject* check = GameObject::Create("Checkmark", &o.transform());
        t->graphic = check->AddComponent<Image>();
        if (changes) t->onValueChanged.AddListener([changes](bool v) { changes->push_back(v); });
        return t;
    }
    // The range is set before the listener is attached, so setting it up leaves nothing in
    // `changes`. The panel is 1000 units wide around x 624, which gives the track 124..1124 that
    // the pointer test relies on.
    Slider* MakeSlider(float min, float max, bool whole, std::vector<float>* changes) {
        GameObject& o = Panel("Slider", {624, 1000}, {1000, 40})->gameObject();
        auto* s = o.AddComponent<Slider>();
        s->SetWholeNumbers(whole);
        s->SetMaxValue(max);
        s->SetMinValue(min);
        if (changes) s->onValueChanged.AddListener([changes](float v) { changes->push_back(v); });
        return s;
    }
};

TEST_F(ControlTests, SetIsOnWithoutNotifyChangesTheGraphicButCallsNoListener) {
    std::vector<bool> changes;
    Toggle* t = MakeToggle("bVibration", {300, 300}, &changes);
    StepFrames(1);
    EXPECT_EQ(t->graphic->rendererAlpha(), 0.f) << "off: check mark hidden";
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(t->graphic->rendererAlpha(), 1.f);
    EXPECT_TRUE(changes.empty());
    t->SetIsOn(true);
    EXPECT_TRUE(changes.empty()) << "no change, no event";
    // The toggle is on by now, so this records false, and the click then records true at the next
    // frame.
    t->SetIsOn(false);
    UiTestDriver::Click("Canvas/bVibration");
    StepFrames(1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(t->graphic->rendererAlpha(), 1.f);
}

// Turning B on turns A off, and A's listener hears about it: A records true, then false. The
// refused attempt to turn B off raises no event, so B records only true.
TEST_F(ControlTests, ToggleGroupKeepsOneOn) {
    std::vector<bool> a, b;
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* ta = MakeToggle("A", {100, 100}, &a);
    Toggle* tb = MakeToggle("B", {300, 100}, &b);
    ta->SetGroup(group);
    tb->SetGroup(group);
    ta->SetIsOn(true);
    tb->SetIsOn(true);
    EXPECT_FALSE(ta->isOn());
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    tb->SetIsOn(false);
    EXPECT_TRUE(tb->isOn()) << "the last toggle on stays on without allowSwitchOff";
    EXPECT_EQ(b, (std::vector<bool>{true}));
}

// One value to set, whether the slider keeps whole numbers, and the value it must then hold in the
// range 0 to 10.
struct SliderCase {
    float set;
    bool whole;
    float expected;
};

class SliderValueTests : public ControlTests, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTests, ValueIsClampedAndRoundedForWholeNumbers) {
    const SliderCase& c = GetParam();
    std::vector<float> changes;
    Slider* s = MakeSlider(0, 10, c.whole, &changes);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
    // The slider starts at 0, so a case that ends at 0 changes nothing: -3 is clamped to 0 and
    // raises no event. The others raise one, and setting the same input again adds none, even
    // where clamping or rounding altered it.
    EXPECT_EQ(changes.size(), c.expected == 0 ? 0u : 1u) << "an event only for a real change";
    s->SetValue(c.set);
    EXPECT_EQ(changes.size(), c.expected == 0 ? 0u : 1u);
}

// 2.5 goes to 2 because ties round to the even number, while 2.6 goes to 3. Without whole numbers
// 2.6 is kept as it is, and 99 is still clamped to 10.
INSTANTIATE_TEST_SUITE_P(Values, SliderValueTests,
                         ::testing::Values(SliderCase{2.6f, true, 3}, SliderCase{2.4f, true, 2},
                                           SliderCase{2.5f, true, 2}, SliderCase{12, true, 10},
                                           SliderCase{-3, true, 0}, SliderCase{2.6f, false, 2.6f},
                                           SliderCase{99, false, 10}),
                         tvr::testing::NameFrom([](const SliderCase& row) {
                             // The suffix keeps the two 2.6 rows apart, since GoogleTest needs a
                             // distinct name for each case in a suite.
                             return "set " + tvr::testing::Text(row.set) + (row.whole ? " whole" : "");
                         }));

TEST_F(ControlTests, SliderFollowsThePointerAndSetWithoutNotifyIsSilent) {
    std::vector<float> changes;
    Slider* s = MakeSlider(0, 10, true, &changes);
    GameObject* fill = GameObject::Create("Fill", &s->transform());
    s->fillRect = &EnsureRectTransform(*fill);
    s->SetValueWithoutNotify(4);
    EXPECT_TRUE(changes.empty());
    // Value 4 in the range 0 to 10 puts the fill's right anchor at 0.4, so a silent set still
    // moves the graphic.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.4f);
    // Slider spans canvas x 124..1124: press at 3/4 of it, then drag to the far end and beyond.
    Input::InjectPointerDown(0, Px({874, 1000}));
    StepFrames(1);
    // The press lies at (874 - 124) / 1000 = 0.75 of the track, which is 7.5 before rounding.
    EXPECT_FLOAT_EQ(s->value(), 8);  // 7.5 rounds to even
    Input::InjectPointerMove(0, Px({1400, 1000}));
    Input::InjectPointerUp(0, Px({1400, 1000}));
    StepFrames(1);
    EXPECT_FLOAT_EQ(s->value(), 10);
    // The drag past the end is clamped to 10. The earlier silent 4 is absent from the record.
    EXPECT_EQ(changes, (std::vector<float>{8, 10}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
}

// Follows one dropdown from no options, through clamped and silent selection, to a choice made in
// its open list. The order matters, since each expected value builds on the state left by the step
// before.
TEST_F(ControlTests, DropdownOptionsValueAndListSelection) {
    GameObject& o = Panel("abDropdown", {624, 1344}, {400, 80})->gameObject();
    auto* d = o.AddComponent<Dropdown>();
    GameObject* label = GameObject::Create("Label", &o.transform());
    d->captionText = label->AddComponent<Text>();
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    d->SetValue(2);
    EXPECT_EQ(d->value(), 0) << "no options: nothing to select";
    d->ClearOptions();
    d->AddOptions(std::vector<std::string>{"control", "A1-fast", "A1-slow"});
    EXPECT_EQ(d->captionText->text, "control");
    // Three options allow indices 0 to 2, so 7 is clamped to 2 and the event carries 2, not 7.
    d->SetValue(7);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText->text, "A1-slow");
    d->SetValueWithoutNotify(1);
    // Neither the attempt made without options nor the silent change to 1 appears here.
    EXPECT_EQ(changes, (std::vector<int>{2}));

    UiTestDriver::Click("Canvas/abDropdown");
    StepFrames(1);
    ASSERT_TRUE(d->IsExpanded());
    // The open list sits directly under the canvas, and an item's name joins its index and its
    // text. The value is 1 at this point, so choosing item 0 is a real change and is recorded.
    ASSERT_TRUE(UiTestDriver::Click("Canvas/Dropdown List/Item 0: control"));
    StepFrames(1);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    // Clearing resets both the index and the caption, so no text of a removed option stays
    // visible.
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->captionText->text, "");
}

// Looks types up by the names and field names that serialised data would use. Renaming a type or
// field in its registration therefore fails here.
TEST(UiTypeTests, WidgetsAreCreatableByNameWithTheirSerialisedFields) {
    RegisterUiTypes();
    struct Expect {
        const char* type;
        const char* field;
    };
    for (Expect e :
         {Expect{"Image", "fillAmount"}, Expect{"Image", "color"}, Expect{"Button", "interactable"},
          Expect{"Toggle", "isOn"}, Expect{"Slider", "minValue"}, Expect{"Slider", "wholeNumbers"},
          Expect{"InputField", "contentType"}, Expect{"GridLayoutGroup", "constraintCount"},
          Expect{"RectTransform", "anchorMin"}, Expect{"CanvasScaler", "matchWidthOrHeight"}}) {
        const TypeDesc* t = TypeRegistry::Find(e.type);
        // Stops the test on a missing type, because the next lines dereference the pointer.
        ASSERT_NE(t, nullptr) << e.type;
        EXPECT_TRUE(t->create) << e.type;
        EXPECT_NE(t->FindField(e.field), nullptr) << e.type << "." << e.field;
    }
    EXPECT_TRUE(TypeRegistry::Find("Button")->IsA(TypeRegistry::Of<Selectable>()));
}

}  // namespace
}  // namespace engine::testing
