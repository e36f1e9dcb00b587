#pragma once

#include "nexari/BaseManager.h"

namespace nexari {

// Has the analytics client check its dependencies on the first frame, then switches
// analytics collection on whatever the check reported. It has no hub field.
class FirebaseManager : public BaseManager {
public:
    static void Describe(engine::TypeInfo<FirebaseManager>& type) {
        type.Name("FirebaseManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Start() override;
};

}  // namespace nexari
