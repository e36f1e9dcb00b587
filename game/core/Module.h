#pragma once

#include <string>

#include "game/core/QVBehaviour.h"

namespace game {

// A game component with direct access to the key-value store under bare keys (no prefix,
// no version suffix, unlike the framework's stored keys).
class Module : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Module>& type) { type.Name("Module").Base<QVBehaviour>(); }

protected:
    int GetInt(const std::string& key, int def) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);
};

}  // namespace game
