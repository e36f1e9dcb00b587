/*
 * Keeps two lists by slot: the shared materials and this renderer's own copies, each remembering
 * the shared material it was made from. Asking for a material to change makes the copy on demand,
 * while the drawn lookups are const and create nothing. A copy counts only while its recorded
 * source is still in the slot, so putting another shared material there retires the copy.
 */
#include "engine/graphics/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::OwnAt(size_t slot) {
    if (slot >= sharedMaterials.size() || !sharedMaterials[slot]) return nullptr;
    // May leave _own longer than the shared list but not shorter, so the index below is valid.
    if (_own.size() < sharedMaterials.size()) _own.resize(sharedMaterials.size());
    Own& own = _own[slot];
    Material* source = sharedMaterials[slot].get();
    if (!own.copy || own.source != source)
        own = {Material::CopyOf(*source, source->name + " (Instance)"), source};
    return own.copy;
}

std::shared_ptr<Material> Renderer::material() {
    return OwnAt(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(material);
    if (_own.empty()) _own.resize(1);
    // Recording the material as its own source makes OwnAt return it as it is rather than copy it.
    _own.front() = {material, material.get()};
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(OwnAt(i));
    return out;
}

std::vector<std::shared_ptr<Material>> Renderer::drawnMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        const bool ownValid = i < _own.size() && _own[i].copy && _own[i].source == sharedMaterials[i].get();
        out.push_back(ownValid ? _own[i].copy : sharedMaterials[i]);
    }
    return out;
}

// The pointer owns nothing; use it only while this renderer still holds the material.
const Material* Renderer::drawnMaterial() const {
    if (sharedMaterials.empty()) return nullptr;
    const bool ownValid = !_own.empty() && _own[0].copy && _own[0].source == sharedMaterials[0].get();
    return ownValid ? _own[0].copy.get() : sharedMaterials[0].get();
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3{0, 0, 0});
}

}  // namespace engine
