#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Settings shared by a UI subtree: an alpha for the renderer, whether its controls are
// interactable and whether its graphics block pointer events.
class CanvasGroup final : public Behaviour {
public:
    static void Describe(TypeInfo<CanvasGroup>& type) {
        type.Name("CanvasGroup")
            .Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

class GameObject;
// False when an enabled CanvasGroup at or above `object` turns interaction off.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
