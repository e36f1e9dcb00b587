#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct TemplateNode;
}

// A scene stored as data ("Scenes/<name>.json"): its roots in order, each in the template
// format. The file is an array of object trees or {"roots": [...]}. A {"ref": ...} path in a
// scene starts with a root's name. Load with Resources::Load<SceneAsset>.
class SceneAsset {
public:
    ~SceneAsset();

    const std::string& path() const { return _path; }
    const std::vector<detail::TemplateNode>& roots() const { return *_roots; }

    // Builds the roots into the active scene: every root is built and every reference
    // resolved first, then each root wakes (creation and enable hooks in wake order) in
    // file order.
    void Build() const;

private:
    friend struct SceneAssetAccess;
    SceneAsset();
    std::string _path;
    std::unique_ptr<std::vector<detail::TemplateNode>> _roots;
};

}  // namespace engine
