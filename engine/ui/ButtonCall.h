#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A click call carried by a template: on the object of a Button, each click runs the
// callable `method` (TypeInfo::Callable) of the component `target`, as if the button's
// owner had added that listener in code. A target without such a callable is reported
// once, on the first frame, and the button then does nothing.
class ButtonCall : public Component {
public:
    static void Describe(TypeInfo<ButtonCall>& type);

    Ref<Component> target;
    std::string method;

    void Start() override;
};

}  // namespace engine
