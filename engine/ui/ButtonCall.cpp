/*
 * Binds a Button's onClick to a callable picked by name on the target component. Start checks the
 * pair once and adds a listener, which repeats the lookup on each click.
 */
#include "engine/ui/ButtonCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonCall::Describe(TypeInfo<ButtonCall>& type) {
    type.Name("ButtonCall").Field("target", &ButtonCall::target).Field("method", &ButtonCall::method);
}

void ButtonCall::Start() {
    Button* button = GetComponent<Button>();
    Component* to = target.get();
    const CallableDesc* call = to ? to->type().FindCallable(method) : nullptr;
    if (!button || !call) {
        Log::Error("ButtonCall on '" + gameObject().name + "': " +
                       (!button ? std::string("no Button on the object")
                        : !to   ? std::string("no target")
                                : "'" + to->type().name + "' has no callable '" + method + "'"),
                   "ui");
        return;
    }
    // looked up at each click: the class record may be described again meanwhile
    Ref<Component> callee = target;
    // The lambda holds its own copies of the reference and the name, so changing target or method
    // after Start does not alter it. If the component or callable is gone by then, the click does
    // nothing.
    button->onClick.AddListener(
        [callee, name = method] {
            Component* c = callee.get();
            const CallableDesc* found = c ? c->type().FindCallable(name) : nullptr;
            if (found) found->call(*c);
        },
        this);
}

}  // namespace engine
