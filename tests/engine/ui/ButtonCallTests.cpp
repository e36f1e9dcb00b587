/*
 * Presses a button wired to a component method by name and checks that the method runs. The
 * fixture builds a counter and a button, points a ButtonCall at both the counter and a method
 * name, and steps one frame before any press. Each test then reads the counter to see how often
 * the call got through.
 */
#include "engine/ui/ButtonCall.h"

#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Counts its own calls. Describe lists Bump under the string that the ButtonCall looks up, so the
// two must match.
class Counter : public Component {
public:
    int bumps = 0;
    void Bump() { ++bumps; }
    static void Describe(TypeInfo<Counter>& type) {
        type.Name("ButtonCallTestCounter").Callable("Bump", &Counter::Bump);
    }
};

class ButtonCallTests : public UiFixture {
protected:
    // Registers the type before Wire adds the component in a test body.
    ButtonCallTests() { TypeRegistry::Register<Counter>(); }

    // A button carrying a call of `method` on a counter, after its first frame.
    Counter* Wire(const char* method, Button*& button) {
        counter = GameObject::Create("Target")->AddComponent<Counter>();
        button = MakeButton("Button", {300, 300}, {200, 100}, nullptr);
        auto* call = button->gameObject().AddComponent<ButtonCall>();
        call->target = Ref<Component>(counter);
        call->method = method;
        StepFrames(1);
        return counter;
    }
    Counter* counter = nullptr;
};

TEST_F(ButtonCallTests, EachClickRunsTheTargetsCallable) {
    Button* button = nullptr;
    Wire("Bump", button);
    button->Press();
    button->Press();
    EXPECT_EQ(counter->bumps, 2);
}

TEST_F(ButtonCallTests, AnUnknownCallableIsReportedOnceAndDoesNothing) {
    // The expected error is declared before the wiring, so it is in place whenever the report
    // comes.
    log.ExpectError("has no callable 'Nope'");
    Button* button = nullptr;
    Wire("Nope", button);
    button->Press();
    StepFrames(1);
    EXPECT_EQ(counter->bumps, 0);
    // One press and two frames must still give exactly one report.
    EXPECT_EQ(log.Count(LogLevel::Error, "has no callable 'Nope'"), 1u);
}

}  // namespace
}  // namespace engine::testing
