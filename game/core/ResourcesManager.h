#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/SpriteHandle.h"
#include "game/core/QVBehaviour.h"
#include "game/player/Bonus.h"
#include "game/player/TypeRemoteButton.h"

namespace game {

// The scene's editor tables (robot faces and screen colours, skin templates, bonus and
// power icons) and the choice of the next level's map template: normal maps in level order,
// a random one past the catalogue, a boss map when one is due, the same map after a loss.
class ResourcesManager : public QVBehaviour {
public:
    static constexpr const char* PATH_MAP = "Maps/";
    static constexpr const char* PATH_MAPSBOSS = "MapsBoss/";

    // Robot face templates, indexed by a robot state's face identifier.
    std::vector<std::shared_ptr<const engine::Prefab>> faces;
    // Skin templates (each root carries a Character); the first is the default skin.
    std::vector<std::shared_ptr<const engine::Prefab>> Skin;
    // Robot screen colours, indexed like faces.
    std::vector<engine::Color> colors;
    // Lowest catalogue index the random choice past the catalogue may pick.
    int ignoreFirstMapRandom = 0;
    // Sizes of the normal and boss catalogues ("Maps/Map0".., "MapsBoss/MapBoss0"..).
    int numberMaps = 0;
    int numberMapsBoss = 0;
    // Remote-button icons: Power at 0 ... Bonus at 13 (see GetNewPowerIcon).
    std::vector<engine::SpriteHandle> newPowersIcon;
    // Bonus icons, indexed by the bonus value 0 to 8.
    std::vector<engine::SpriteHandle> bonusIcon;

    static void Describe(engine::TypeInfo<ResourcesManager>& type);

    // The template of the next level's map (null only when even map 0 cannot load).
    std::shared_ptr<const engine::Prefab> GetMap();
    std::shared_ptr<const engine::Prefab> GetMapBoss();
    // "Maps/Map0": what a missing or broken map template falls back to.
    std::shared_ptr<const engine::Prefab> FallbackMap();
    // "BossIcons/BossIcon" + "LevelBoss" while it is inside the boss catalogue, else
    // "BossIcons/BossIconRandom"; loaded on every call.
    engine::SpriteHandle GetBossIcon() const;
    engine::SpriteHandle GetBonusIcon(Bonus bonus) const;
    engine::SpriteHandle GetNewPowerIcon(TypeRemoteButton remoteButton) const;
    // Index of a button in newPowersIcon: its position among all button values minus 2.
    static int NewPowerIconIndex(TypeRemoteButton remoteButton);

    // Safe table reads: an index outside the table is clamped into it (empty table: none/white).
    std::shared_ptr<const engine::Prefab> FaceAt(int index) const;
    engine::Color ColorAt(int index) const;

    // The templates chosen last; a win forgets them so a loss replays the same map.
    const std::shared_ptr<const engine::Prefab>& mapLast() const { return _mapLast; }
    void SetMapLast(std::shared_ptr<const engine::Prefab> value) { _mapLast = std::move(value); }
    const std::shared_ptr<const engine::Prefab>& mapLastBoss() const { return _mapLastBoss; }
    void SetMapLastBoss(std::shared_ptr<const engine::Prefab> value) { _mapLastBoss = std::move(value); }

    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<const engine::Prefab> Load(std::vector<std::shared_ptr<const engine::Prefab>>& cache,
                                               const std::string& path, const std::string& stem, int n);

    std::shared_ptr<const engine::Prefab> _mapLast;
    std::shared_ptr<const engine::Prefab> _mapLastBoss;
    std::vector<std::shared_ptr<const engine::Prefab>> _maps;
    std::vector<std::shared_ptr<const engine::Prefab>> _mapsBoss;
};

}  // namespace game
