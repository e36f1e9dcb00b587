/*
 * Selects the vertical form of the shared layout by passing true to the base constructor, and adds
 * no state of its own.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children stacked top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeInfo<VerticalLayoutGroup>& type) {
        type.Name("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    }
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
