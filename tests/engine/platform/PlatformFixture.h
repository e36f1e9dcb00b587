#pragma once

#include "engine/platform/PlatformInput.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {

// The render fixture's screen and canvas with the platform's input in front of them, as
// a window feeds it.
class PlatformFixture : public RenderFixture {
protected:
    PlatformFixture() : input(engine()) {}

    PlatformInput input;
};

}  // namespace engine::testing
