#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nexari {

class QVManager;

// Base of every framework manager. Managers reach the hub (and through it each other)
// only through QVMANAGER, which the hub sets when it wakes.
class BaseManager : public engine::Behaviour {
public:
    static engine::Ref<QVManager> QVMANAGER;

    static void Describe(engine::TypeInfo<BaseManager>& type) { type.Name("BaseManager"); }

    QVManager* qvManager() const { return QVMANAGER.get(); }
    void SetQvManager(QVManager* hub);
    bool isQuitting() const { return _isQuitting; }

    void OnApplicationQuit() override { _isQuitting = true; }
    // Ordinary destruction runs OnDestroyNotQuitting; shutdown of the application does not.
    void OnDestroy() override {
        if (!_isQuitting) OnDestroyNotQuitting();
    }
    virtual void OnDestroyNotQuitting() {}

protected:
    bool _isQuitting = false;
};

}  // namespace nexari
