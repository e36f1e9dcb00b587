#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an engine object and every Ref to it; cleared when the object is
// destroyed. The reference count is atomic so that Refs may be carried through a
// worker thread's continuation, but only the main thread reads `alive`.
struct ObjectHandle {
    bool alive = true;
};

// A weak handle to an engine object (GameObject or component). A destroyed object
// reads as empty everywhere; copies are cheap. Compare with nullptr to test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _object = object;
            _handle = object->Handle();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _handle(other.RawHandle()), _object(other.RawPointer()) {}

    T* get() const { return _handle && _handle->alive ? _object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        _handle.reset();
        _object = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // For conversions between Ref types; not for reading the object.
    const std::shared_ptr<ObjectHandle>& RawHandle() const { return _handle; }
    T* RawPointer() const { return _object; }

private:
    std::shared_ptr<ObjectHandle> _handle;
    T* _object = nullptr;
};

// Casts a Ref down (dynamic_cast); empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
