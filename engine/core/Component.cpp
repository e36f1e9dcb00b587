/*
 * Supplies the memory for components and passes their calls on to the world. Small components are
 * cut from pooled blocks, and delete must be given the size that new got, because the size alone
 * picks the pool or the heap. Invocations and routines are kept by World, so those methods only
 * pass `*this` along. The destructor and SetEnabled ask for the current world and cope without
 * one.
 */
#include "engine/core/Component.h"

#include <array>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, Clang through __has_feature, which is asked in a
// nested #if because a compiler without it could not parse the call.
#define TVR_COMPONENT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVR_COMPONENT_POOLS 0
#endif
#endif
#ifndef TVR_COMPONENT_POOLS
#define TVR_COMPONENT_POOLS 1
#endif

namespace engine {
namespace {

// Size classes of 16 bytes up to 1 KB, each carved from 64 KB chunks, with a free list of
// returned blocks. Chunks are kept for the process's life. The sanitizer build leaves
// components to the heap, where a use after free is caught.
class ComponentPools {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    static bool Pooled(std::size_t size) { return TVR_COMPONENT_POOLS && size <= kLargest; }

    void* Take(std::size_t size) {
        // Rounds up to the class: 40 bytes gives (40 + 15) / 16 = 3, a 48-byte block. Give must
        // use the same sum, or the block would join the wrong list.
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        std::lock_guard lock(_mutex);
        if (FreeBlock* block = _free[cls]) {
            _free[cls] = block->next;
            return block;
        }
        const std::size_t bytes = cls * kGrain;
        // A remainder too small for one block is given up: 1365 blocks of 48 bytes leave 16 of the
        // 65536 bytes unused.
        if (_cursor[cls] == nullptr || static_cast<std::size_t>(_end[cls] - _cursor[cls]) < bytes) {
            _cursor[cls] = static_cast<char*>(::operator new(kChunkBytes));
            _end[cls] = _cursor[cls] + kChunkBytes;
        }
        void* block = _cursor[cls];
        _cursor[cls] += bytes;
        return block;
    }

    void Give(void* block, std::size_t size) {
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        std::lock_guard lock(_mutex);
        // The list link is written into the freed block itself; the smallest block, 16 bytes, has
        // room for it.
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = _free[cls];
        _free[cls] = freed;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Classes run from 1 to 64 and index the arrays directly, hence the extra entry.
    static constexpr std::size_t kClasses = kLargest / kGrain + 1;
    std::mutex _mutex;
    std::array<FreeBlock*, kClasses> _free{};
    std::array<char*, kClasses> _cursor{};
    std::array<char*, kClasses> _end{};
};

// Never destroyed: components may still be freed while statics go away.
ComponentPools& Pools() {
    static ComponentPools* pools = new ComponentPools();
    return *pools;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    return ComponentPools::Pooled(size) ? Pools().Take(size) : ::operator new(size);
}

// `size` is that of the object's real class, even through a base pointer, because the destructor
// is virtual.
void Component::operator delete(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (ComponentPools::Pooled(size))
        Pools().Give(block, size);
    else
        ::operator delete(block);
}

Component::~Component() {
    // Normally unregistered by the world before it frees a component; this catches parts
    // freed with their object without having been seen by a destruction pass.
    World* w = World::Current();
    if (!w) return;
    if (_routineCount > 0) w->StopAllRoutines(*this);
    if (_updateSlot >= 0 || _lateSlot >= 0 || _fixedSlot >= 0 || _startSlot >= 0) w->Unregister(*this);
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->tag == tag;
}

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    World::Get().Invoke(*this, methodName, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float rateSeconds) {
    // Written as a negation so that NaN is refused along with zero and negative rates; a rate of 0
    // is what Invoke passes for a single call.
    if (!(rateSeconds > 0)) {
        Log::Error(Str("InvokeRepeating of ", methodName, ": the rate must be greater than 0"));
        return;
    }
    World::Get().Invoke(*this, methodName, firstDelaySeconds, rateSeconds);
}

void Component::CancelInvoke() {
    World::Get().CancelInvoke(*this, {}, true);
}
void Component::CancelInvoke(std::string_view methodName) {
    World::Get().CancelInvoke(*this, methodName, false);
}
bool Component::IsInvoking(std::string_view methodName) const {
    return World::Get().IsInvoking(*this, methodName, false);
}
bool Component::IsInvoking() const {
    return World::Get().IsInvoking(*this, {}, true);
}

Coroutine Component::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(Coroutine coroutine) {
    World::Get().StopRoutine(*this, coroutine);
}
void Component::StopAllCoroutines() {
    World::Get().StopAllRoutines(*this);
}

void Behaviour::SetEnabled(bool value) {
    if (World* w = World::Current()) {
        w->SetEnabled(*this, value);
    } else {
        // Without a world there is nothing to run OnEnable or OnDisable, so only the flag changes.
        _enabled = value;
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && gameObject().activeInHierarchy();
}

}  // namespace engine
