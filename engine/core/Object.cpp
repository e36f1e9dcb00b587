/*
 * Gives each object a fresh id and a shared handle, whose flag the destructor clears so that Refs
 * read empty.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : _handle(std::make_shared<ObjectHandle>()), _instanceId(gNextInstanceId++) {}

Object::~Object() {
    _handle->alive = false;
}

}  // namespace engine
