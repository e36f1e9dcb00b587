/*
 * Holds per-object size settings that LayoutUtility and the layout groups read while the component
 * is enabled.
 */
#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Overrides the sizes layout groups read for this object; negative values mean "not set".
class LayoutElement final : public Behaviour {
public:
    static void Describe(TypeInfo<LayoutElement>& type) {
        type.Name("LayoutElement")
            .Field("ignoreLayout", &LayoutElement::ignoreLayout)
            .Field("minWidth", &LayoutElement::minWidth)
            .Field("minHeight", &LayoutElement::minHeight)
            .Field("preferredWidth", &LayoutElement::preferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight)
            .Field("flexibleWidth", &LayoutElement::flexibleWidth)
            .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    }

    // Leaves the object out of its parent group entirely: it is neither placed nor counted.
    bool ignoreLayout = false;
    // Unset minimum and flexible sizes read as 0.
    float minWidth = -1, minHeight = -1;
    // Zero is a real preferred size; only a negative one falls through to the object's content.
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
