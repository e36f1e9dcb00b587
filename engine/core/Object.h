#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Base of every engine object that can be destroyed and referred to by Ref.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint64_t GetInstanceID() const { return _instanceId; }
    // False once the object is destroyed (deferred destruction keeps it alive until then).
    bool IsAlive() const { return _handle->alive; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

protected:
    void MarkDestroyed() { _handle->alive = false; }

private:
    friend class World;
    std::shared_ptr<ObjectHandle> _handle;
    uint64_t _instanceId;
};

}  // namespace engine
