/*
 * Checks the list that runs callbacks by phase and, within a phase, by declared order. Add returns
 * a handle that owns the registration: while the handle lives the system runs, and resetting or
 * destroying it removes the system. The tests cover ordering, moved and dropped handles, a list
 * that goes before its handle, and changes made while a phase is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SystemList.h"

namespace engine::testing {
namespace {

TEST(SystemListTests, SystemsRunInDeclaredOrderWhateverTheOrderTheyWereAdded) {
    SystemList list;
    std::vector<std::string> ran;
    std::vector<SystemHandle> handles;
    // The handle has to be stored, because a discarded one would remove its system at once. `name`
    // is captured by value since the parameter ends with this call, while `ran` is shared by
    // reference.
    auto add = [&](Phase phase, SystemOrder order, std::string name) {
        handles.push_back(list.Add(phase, order, [&ran, name] { ran.push_back(name); }));
    };
    // added the way services come up: whichever is first used
    add(Phase::Render, SystemOrder::AfterEngine, "framework");
    add(Phase::Render, SystemOrder::Audio, "audio");
    add(Phase::Animation, SystemOrder::Animators, "animators");
    add(Phase::Render, SystemOrder::Render, "render");
    add(Phase::Render, SystemOrder::UiLayout, "layout");
    add(Phase::Animation, SystemOrder::NavigationAgents, "agents");
    add(Phase::Render, SystemOrder::Render, "second renderer");  // equal order: in the order added

    list.Run(Phase::Render);
    EXPECT_EQ(ran, (std::vector<std::string>{"layout", "render", "second renderer", "audio", "framework"}));
    ran.clear();
    list.Run(Phase::Animation);
    EXPECT_EQ(ran, (std::vector<std::string>{"agents", "animators"}));
    ran.clear();
    list.Run(Phase::Input);
    EXPECT_TRUE(ran.empty());
}

TEST(SystemListTests, AHandleRemovesItsSystemWhenItGoesAndAMovedHandleKeepsIt) {
    SystemList list;
    int runs = 0;
    SystemHandle kept;
    {
        SystemHandle first = list.Add(Phase::Tweens, SystemOrder::Tweens, [&] { ++runs; });
        // The move hands over the registration, so the end of `first` at the closing brace removes
        // nothing.
        kept = std::move(first);
        // Adding 100 makes a wrong run easy to tell apart: 1 means that just the kept system ran,
        // 101 that the dropped one ran too.
        SystemHandle dropped = list.Add(Phase::Tweens, SystemOrder::Tweens, [&] { runs += 100; });
    }
    list.Run(Phase::Tweens);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list.count(), 1u);
    kept.Reset();
    EXPECT_FALSE(kept);
    list.Run(Phase::Tweens);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list.count(), 0u);
}

TEST(SystemListTests, AHandleMayOutliveItsList) {
    SystemHandle handle;
    {
        SystemList list;
        handle = list.Add(Phase::Input, SystemOrder::InputEvents, [] {});
        EXPECT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
    handle.Reset();  // no list to remove from: nothing happens
}

TEST(SystemListTests, ASystemRemovedDuringItsPhaseDoesNotRunAndOneAddedWaitsForTheNextPass) {
    SystemList list;
    std::vector<std::string> ran;
    SystemHandle second;
    SystemHandle added;
    // Captures the handles by reference, so it sees `second` although that is assigned only after
    // this call.
    SystemHandle first = list.Add(Phase::Render, SystemOrder::UiLayout, [&] {
        ran.push_back("first");
        second.Reset();  // its owner goes: it must not run on a dead owner
        // Audio comes after the order now running, so a list that picked up additions at once
        // would run it in this pass. The check on `added` keeps the second pass from registering
        // it again.
        if (!added) added = list.Add(Phase::Render, SystemOrder::Audio, [&] { ran.push_back("added"); });
    });
    second = list.Add(Phase::Render, SystemOrder::Render, [&] { ran.push_back("second"); });
    list.Run(Phase::Render);
    list.Run(Phase::Render);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "added"}));
}

}  // namespace
}  // namespace engine::testing
