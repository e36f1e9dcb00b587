/*
 * Picks the map template for the next level and answers icon, face and colour lookups from the
 * scene's tables. Awake sizes two caches of null slots from the catalogue counts, and Load fills a
 * slot when its index is first asked for. GetMap and GetMapBoss remember their choice until the
 * header's setters clear it, so a random pick stays the same between calls. Table lookups clamp
 * their index, while map indices wrap around.
 */
#include "game/core/ResourcesManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Sprite.h"
#include "game/core/DataManager.h"
#include "nexari/Utils/SpriteFields.h"
#include "nexari/abstracts/AResourcesManager.h"

namespace game {

void ResourcesManager::Describe(engine::TypeInfo<ResourcesManager>& type) {
    type.Name("ResourcesManager")
        .Base<QVBehaviour>()
        .WakeOrder(-1)
        .Field("faces", &ResourcesManager::faces)
        .Field("Skin", &ResourcesManager::Skin)
        .Field("colors", &ResourcesManager::colors)
        .Field("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom)
        .Field("numberMaps", &ResourcesManager::numberMaps)
        .Field("numberMapsBoss", &ResourcesManager::numberMapsBoss)
        .Field("newPowersIcon", &ResourcesManager::newPowersIcon)
        .Field("bonusIcon", &ResourcesManager::bonusIcon);
}

void ResourcesManager::Awake() {
    QVBehaviour::Awake();
    // A negative count becomes an empty cache; cast to size_t unclamped, it would ask for a huge
    // vector.
    _maps.assign(static_cast<size_t>(std::max(numberMaps, 0)), nullptr);
    _mapsBoss.assign(static_cast<size_t>(std::max(numberMapsBoss, 0)), nullptr);
}

void ResourcesManager::Start() {
    // The robots and the avatar index these tables; an empty one would leave them faceless.
    auto check = [](bool ok, const char* what) {
        if (!ok) engine::Log::Error(engine::Str("[ResourcesManager] the catalogue has no ", what));
    };
    check(!faces.empty(), "robot face");
    check(!colors.empty(), "robot colour");
    check(!Skin.empty(), "skin");
    check(numberMaps > 0, "normal map (numberMaps)");
    check(numberMapsBoss > 0, "boss map (numberMapsBoss)");
}

std::shared_ptr<const engine::Prefab> ResourcesManager::Load(
    std::vector<std::shared_ptr<const engine::Prefab>>& cache, const std::string& path,
    const std::string& stem, int n) {
    if (cache.empty()) return FallbackMap();
    const int size = static_cast<int>(cache.size());
    // The % operator keeps the sign of n, so a second step brings it into range: with size 5, n =
    // -1 gives -1 + 5 = 4, and n = 7 gives 2.
    const int i = ((n % size) + size) % size;
    if (!cache[i]) {
        const std::string full = path + stem + std::to_string(i);
        std::string error;
        cache[i] = engine::Resources::TryLoad<engine::Prefab>(full, error);
        if (!cache[i]) {
            engine::Log::Error(engine::Str("[ResourcesManager] map template \"", full,
                                           "\" cannot be loaded (", error,
                                           "); playing \"Maps/Map0\" instead"));
            // The fallback fills no slot but map 0's own, so a later request for index i tries the
            // real template again.
            return FallbackMap();
        }
    }
    return cache[i];
}

std::shared_ptr<const engine::Prefab> ResourcesManager::FallbackMap() {
    const std::string full = std::string(PATH_MAP) + "Map0";
    // Slot 0 of the normal cache stands for this same path, so Load and the fallback share one
    // entry. With no normal maps there is no slot, and each call loads anew.
    if (!_maps.empty() && _maps[0]) return _maps[0];
    auto map = nexari::AResourcesManager::Load<engine::Prefab>(full);
    if (map && !_maps.empty()) _maps[0] = map;
    return map;
}

std::shared_ptr<const engine::Prefab> ResourcesManager::GetMap() {
    DataManager* data = dataManager();
    // Tested before the remembered map, so a due boss level takes precedence and leaves _mapLast
    // untouched for the next normal level.
    if (data && data->GetBossReady()) return GetMapBoss();
    if (_mapLast) return _mapLast;
    int n = (data ? data->GetLevel() : DataManager::DEFAULT_LEVEL) - 1;
    const int size = static_cast<int>(_maps.size());
    // Level 1 uses slot 0. With 10 maps, level 10 gives n = 9 and still plays in order; level 11
    // gives n = 10 and draws at random from ignoreFirstMapRandom upwards, a bound clamped so that
    // it stays a valid slot.
    if (n >= size && size > 0) n = engine::Random::Range(std::clamp(ignoreFirstMapRandom, 0, size - 1), size);
    _mapLast = Load(_maps, PATH_MAP, "Map", n);
    return _mapLast;
}

std::shared_ptr<const engine::Prefab> ResourcesManager::GetMapBoss() {
    if (_mapLastBoss) return _mapLastBoss;
    DataManager* data = dataManager();
    int n = data ? data->GetLevelBoss() : 0;
    const int size = static_cast<int>(_mapsBoss.size());
    if (n >= size && size > 0) n = engine::Random::Range(0, size);
    _mapLastBoss = Load(_mapsBoss, PATH_MAPSBOSS, "MapBoss", n);
    return _mapLastBoss;
}

engine::SpriteHandle ResourcesManager::GetBossIcon() const {
    DataManager* data = dataManager();
    const int levelBoss = data ? data->GetLevelBoss() : 0;
    const std::string path = levelBoss < numberMapsBoss ? "BossIcons/BossIcon" + std::to_string(levelBoss)
                                                        : std::string("BossIcons/BossIconRandom");
    return nexari::SpriteHandleOf(nexari::AResourcesManager::Load<engine::Sprite>(path), path);
}

namespace {
// The result points into the table itself, so callers copy the entry at once. With 9 entries,
// index -1 reads entry 0 and index 12 reads entry 8.
template <class T>
const T* Clamped(const std::vector<T>& table, int index) {
    if (table.empty()) return nullptr;
    return &table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}
}  // namespace

engine::SpriteHandle ResourcesManager::GetBonusIcon(Bonus bonus) const {
    const auto* icon = Clamped(bonusIcon, static_cast<int>(bonus));
    return icon ? *icon : engine::SpriteHandle();
}

// The first two values have no icon, hence the minus 2: 4 sits at position 2 and gives 0, 65536 at
// position 15 gives 13. Values 0 and 2 come out negative and an unlisted one such as 512 gives -1,
// all of which GetNewPowerIcon answers with an empty handle.
int ResourcesManager::NewPowerIconIndex(TypeRemoteButton remoteButton) {
    // Every value in ascending order, None first; the icons start at Power.
    static constexpr std::array<int, 16> kValues = {0,   2,    4,    8,    16,   32,    64,    128,
                                                    256, 1024, 2048, 4096, 8192, 16384, 32768, 65536};
    const auto it = std::find(kValues.begin(), kValues.end(), static_cast<int>(remoteButton));
    if (it == kValues.end()) return -1;
    return static_cast<int>(it - kValues.begin()) - 2;
}

engine::SpriteHandle ResourcesManager::GetNewPowerIcon(TypeRemoteButton remoteButton) const {
    const int index = NewPowerIconIndex(remoteButton);
    if (index < 0) return {};
    const auto* icon = Clamped(newPowersIcon, index);
    return icon ? *icon : engine::SpriteHandle();
}

std::shared_ptr<const engine::Prefab> ResourcesManager::FaceAt(int index) const {
    const auto* face = Clamped(faces, index);
    return face ? *face : nullptr;
}

engine::Color ResourcesManager::ColorAt(int index) const {
    const auto* color = Clamped(colors, index);
    return color ? *color : engine::Color{1, 1, 1, 1};
}

}  // namespace game
