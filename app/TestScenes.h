#pragma once

#include <string_view>
#include <vector>

namespace app {

// Scenes built in code for tests of the executable (--test-scene NAME). "render-fixture":
// a camera looking at a red unit cube at the origin (1.5 units wide, the screen's centre),
// a blue button "Canvas/bBlue" centred at 15 % of the screen's height (200 x 80 pixels on
// a 624-wide screen) whose click logs "render-fixture: button clicked", and a title text.
// "framework-flows": plays one won game, an interstitial and a rewarded ad through the hub,
// logs "framework-flows: done interstitial=1 rewarded=<0|1>" and quits (exit 1 and an
// error line naming the step that did not finish).
// "settings-home": a home screen whose button "Home/bSetting" opens the settings window; at
// the end of the run it logs "settings-home: music=<0|1> effects=<0|1>" (the stored switches).
// Returns false (and builds nothing) for an unknown name.
bool BuildTestScene(std::string_view name);
// The names BuildTestScene knows.
const std::vector<std::string_view>& TestSceneNames();

}  // namespace app
