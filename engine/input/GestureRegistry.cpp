#include "engine/input/GestureRegistry.h"

#include <algorithm>

namespace engine {

GestureRegistry::GestureRegistry(World&) {
    _listener =
        Input::AddPointerListener(Input::kGesturePriority, [this](const PointerEvent& e) { OnPointer(e); });
}

GestureRegistry::~GestureRegistry() {
    Input::RemovePointerListener(_listener);
}

GestureRegistry& GestureRegistry::Instance() {
    return World::Get().Service<GestureRegistry>();
}

GestureRegistration GestureRegistry::AddGesture(std::shared_ptr<PanGesture> gesture) {
    GestureRegistration registration;
    if (!gesture) return registration;
    auto token = std::make_shared<Token>();
    // the registration calls this only while the token, so the entry and this registry, live
    registration = GestureRegistration(token, [this, t = token.get()] { Remove(t); });
    _entries.push_back({std::move(token), std::move(gesture)});
    return registration;
}

void GestureRegistry::Remove(const Token* token) {
    std::erase_if(_entries, [&](const Entry& e) { return e.token.get() == token; });
}

void GestureRegistry::OnPointer(const PointerEvent& event) {
    // Handlers may register or drop gestures; walk a snapshot and skip removed ones.
    std::vector<Entry> snapshot = _entries;
    for (const Entry& e : snapshot) {
        bool live =
            std::any_of(_entries.begin(), _entries.end(), [&](const Entry& x) { return x.token == e.token; });
        if (live) e.gesture->ProcessPointer(event);
    }
}

}  // namespace engine
