#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/ISingleton.h"
#include "game/progression/Skin.h"

namespace engine {
class Prefab;
}

namespace game {

// The skin store, a scene singleton: which skin is current ("SKIN" = its key) and which are
// unlocked ("SKIN" + key = 1), on bare keys of the key-value store. The first skin of
// `skins` is the default and always counts as unlocked.
//
// `skins` lists the skins' templates in menu order; each template's Skin fields are read
// from the template itself when the module wakes (no copy of a template is made), so the
// menu knows every skin without building its avatar.
class SkinModule : public ISingleton<SkinModule> {
public:
    static void Describe(engine::TypeInfo<SkinModule>& type);
    class SkinEvent : public engine::Event<const Skin&> {};

    std::vector<std::shared_ptr<const engine::Prefab>> skins;

    // Raised by SetSkin with the skin now current.
    SkinEvent& onSelect() { return _onSelect; }

    // The records read from `skins`, in order (templates without a Skin are left out).
    const std::vector<std::unique_ptr<Skin>>& records() const { return _records; }

    // Static forms act on the scene's module; without one they answer false / "" / null / 0.
    static bool IsSkinUnlocked(const std::string& key);
    static void UnlockSkin(const std::string& key);
    static void SetSkin(const std::string& key);
    static std::string GetCurrentSkinKey();
    static const Skin* GetSkin();
    static const Skin* GetFirstLockedSkin();
    static int GetSkinUnlockedCount();
    // Drawn uniformly (engine Random) among the skins neither unlocked nor InApp; null when none.
    static const Skin* GetRandomLockedSkin();
    static void AddListener(std::function<void(const Skin&)> action);

    void Awake() override;

private:
    static inline const std::string SKIN = "SKIN";
    std::vector<std::unique_ptr<Skin>> _records;
    SkinEvent _onSelect;

    bool _IsSkinUnlocked(const std::string& key);
    void _UnlockSkin(const std::string& key);
    void _SetSkin(const std::string& key);
    std::string _GetCurrentSkinKey() const;
    const Skin* _GetSkin() const;
    const Skin* _GetFirstLockedSkin();
    int _GetSkinUnlockedCount();
    const Skin* _GetRandomLockedSkin();
};

}  // namespace game
