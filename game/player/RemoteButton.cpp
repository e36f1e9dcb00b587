#include "game/player/RemoteButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/player/RemoveEvent.h"

namespace game {

void RemoteButton::Describe(engine::TypeInfo<RemoteButton>& type) {
    type.Name("RemoteButton").Base<QVBehaviour>().Field("typeButton", &RemoteButton::_typeButton);
}

void RemoteButton::OnEnable() {
    // A Bonus press comes from the game screen's bonus button, never from a remote widget.
    if (_typeButton == TypeRemoteButton::Bonus) gameObject().SetActive(false);
}

void RemoteButton::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    const TypeRemoteButton type = _typeButton;
    // Owned by this component: the listener goes with it.
    button->onClick.AddListener(
        [type] {
            engine::Log::Debug("huhu", "game");
            RemoveEvent::onPressButton().Invoke(type);
        },
        this);
}

}  // namespace game
