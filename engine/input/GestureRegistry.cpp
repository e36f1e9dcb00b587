#include "engine/input/GestureRegistry.h"

#include <algorithm>

namespace engine {

struct GestureRegistration::Token {
    GestureRegistry* registry;
};

GestureRegistration::GestureRegistration(GestureRegistration&& other) noexcept
    : _token(std::move(other._token)) {
    other._token.reset();
}

GestureRegistration& GestureRegistration::operator=(GestureRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        _token = std::move(other._token);
        other._token.reset();
    }
    return *this;
}

void GestureRegistration::Reset() {
    if (auto token = _token.lock()) token->registry->Remove(token.get());
    _token.reset();
}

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
    auto token = std::make_shared<GestureRegistration::Token>(GestureRegistration::Token{this});
    registration._token = token;
    _entries.push_back({std::move(token), std::move(gesture)});
    return registration;
}

void GestureRegistry::Remove(const GestureRegistration::Token* token) {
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
