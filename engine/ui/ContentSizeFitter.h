#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

// Resizes its object to the preferred size of its content (a layout group's children or
// a text) along the axes it is set for.
class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    friend constexpr std::string_view EnumNames(FitMode) { return "Unconstrained MinSize PreferredSize"; }
    static void Describe(TypeInfo<ContentSizeFitter>& type) {
        type.Name("ContentSizeFitter")
            .Field("horizontalFit", &ContentSizeFitter::horizontalFit, {{"enum", "int"}})
            .Field("verticalFit", &ContentSizeFitter::verticalFit, {{"enum", "int"}});
    }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
