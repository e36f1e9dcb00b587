/*
 * Turns template and scene JSON into TemplateNode trees that can be built repeatedly without
 * reading the JSON again. CompilePrefab and CompileScene reject an unreadable file or a wrong
 * outer shape with null and `error`; below that level a mistake is logged and the part it spoils
 * is left out. Compiler works in two passes: CompileNode fills the tree, loading instanced
 * templates on the way, then CheckRefs tests the reference paths, which may name objects compiled
 * later. Plain field values become setters here, while paths are kept for TemplateBuilder to look
 * up on each copy.
 */
#include "engine/resources/TemplateData.h"

#include <algorithm>
#include <map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonAccess.h"
#include "engine/resources/ScriptableObject.h"

namespace engine::detail {
namespace {

// The children an object ends up with: the instanced template's, then its own.
std::vector<const TemplateNode*> EffectiveChildren(const TemplateNode& node) {
    std::vector<const TemplateNode*> out;
    // Recursive, because the instanced root may itself instance a template. The innermost
    // template's children come first, the order in which TemplateBuilder::Fill creates them.
    if (node.instance && node.instance->complete()) out = EffectiveChildren(node.instance->root());
    for (const auto& c : node.children) out.push_back(&c);
    return out;
}

// Lists types in the order Fill adds the components: the instanced template's, then the node's
// own. Children are not looked into.
std::vector<const TypeDesc*> EffectiveComponents(const TemplateNode& node) {
    std::vector<const TypeDesc*> out;
    if (node.instance && node.instance->complete()) out = EffectiveComponents(node.instance->root());
    for (const auto& c : node.components)
        if (c.type) out.push_back(c.type);
    return out;
}

// Walks `path` one name at a time through the effective children, so it also sees objects that
// come from instanced templates. "Arm/Hand" matches "Arm" under the root, then "Hand" under that.
// Among siblings with the same name the first is taken and the others are not tried. Null means
// that some name had no match.
const TemplateNode* FindNode(const TemplateNode& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    if (path.substr(0, 2) == "./") path.remove_prefix(2);
    const TemplateNode* at = &root;
    while (at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        for (const TemplateNode* child : EffectiveChildren(*at)) {
            if (child->EffectiveName() == part) {
                next = child;
                break;
            }
        }
        at = next;
        // No slash means the part just handled was the last one, so `at` is the result, null
        // included.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at;
}

// A base type is satisfied by a derived component, matching how TemplateBuilder picks the
// component later.
bool HasComponent(const TemplateNode& node, const TypeDesc& type) {
    for (const TypeDesc* t : EffectiveComponents(node))
        if (t->IsA(type)) return true;
    return false;
}

}  // namespace

// Words a failed load for the log line of the object that asked for it. It recognises a missing
// file by the text "missing resource" in `loadError`, so that wording must stay in step with the
// loader's.
std::string DescribeMissing(std::string_view what, std::string_view path, const std::string& loadError) {
    if (loadError.find("missing resource") != std::string::npos)
        return Str("missing ", what, " '", path, "'");
    // "Resources: " is 11 characters long; cutting it keeps the prefix out of the middle of the
    // message. "Resources: a.json: bad" ends up as "a.json: bad".
    std::string reason = loadError.rfind("Resources: ", 0) == 0 ? loadError.substr(11) : loadError;
    return Str("cannot load ", what, " '", path, "': ", reason);
}

namespace {

// Templates being compiled right now, each inside the one that instances it.
int gTemplatesCompiling = 0;

class Compiler {
public:
    // Keeps a reference, so `file` must outlive the compiler.
    explicit Compiler(const ResourceFile& file) : _file(file) {}

    void CompileNode(JsonValue json, TemplateNode& node, const std::string& parentPath);
    // Checks every reference path against the finished tree.
    void CheckRefs(TemplateNode& node, const TemplateNode* scopeRoot,
                   const std::vector<TemplateNode>* sceneRoots);

private:
    // Adds the file name itself, so `where` must come without it. Strings that already carry the
    // file name go straight to LogError.
    void Error(const std::string& where, const std::string& message) {
        LogError(Str(_file.fileName, ": ", where, ": ", message), "resources");
    }
    static std::string ObjectWhere(const std::string& objectPath) { return "object '" + objectPath + "'"; }
    void CompileTransform(JsonValue json, TemplateNode& node, const std::string& objectPath);
    void CompileComponent(JsonValue json, TemplateNode& node, const std::string& objectPath);
    void CompileOverrides(JsonValue json, TemplateNode& node, const std::string& objectPath);
    // Compiles every member of `json` except `skip` keys as a field of `type`.
    void CompileFields(JsonValue json, const TypeDesc& type, const std::string& where,
                       std::vector<CompiledField>& fields, std::optional<bool>& enabled);
    bool CompileRef(JsonValue json, RefTarget& target, std::string& error);
    void CheckField(CompiledField& field, const TemplateNode* scopeRoot,
                    const std::vector<TemplateNode>* sceneRoots);

    const ResourceFile& _file;
};

// Reads "name" and "template" before the other keys, so the result doesn't depend on key order in
// the file: "set" and "children" find the instance and its counts already in place. `node` is
// filled in place and stays usable after an error, which costs only the faulty key or child.
void Compiler::CompileNode(JsonValue json, TemplateNode& node, const std::string& parentPath) {
    JsonValue name = json.Find("name");
    if (name.IsString()) node.name = name.AsString();
    JsonValue templatePath = json.Find("template");
    std::string objectPath;
    // Evaluated twice because the instance can supply the name. An unnamed node under "Room" is
    // "Room/GameObject" while its template loads, and "Room/Crate" once a template with the root
    // "Crate" is set.
    auto pathNow = [&] {
        return parentPath.empty() ? node.EffectiveName() : parentPath + "/" + node.EffectiveName();
    };
    if (!templatePath.IsMissing()) {
        objectPath = pathNow();
        std::string error;
        if (!templatePath.IsString()) {
            Error(ObjectWhere(objectPath), "\"template\" must be a template path string");
        } else if (auto prefab = Resources::TryLoad<Prefab>(templatePath.AsString(), error); !prefab) {
            Error(ObjectWhere(objectPath), DescribeMissing("template", templatePath.AsString(), error));
        } else if (!prefab->complete()) {
            // A prefab that is still compiling is marked complete only at the end of
            // CompilePrefab, so meeting an incomplete one here means the chain of templates has
            // come back to itself.
            Error(ObjectWhere(objectPath), Str("template '", templatePath.AsString(), "' instances itself"));
        } else if (prefab->root().nesting > kMaxObjectNesting) {
            Error(ObjectWhere(objectPath), Str("template '", templatePath.AsString(),
                                               "' nests objects deeper than ", kMaxObjectNesting, " levels"));
        } else {
            node.instance = prefab;
            // The node takes the place of the template's root, so it starts from the root's totals
            // with nothing added for itself; its own children are added further down.
            node.objectCount = prefab->root().objectCount;
            node.nesting = prefab->root().nesting;
        }
    }
    objectPath = pathNow();
    const std::string where = ObjectWhere(objectPath);

    json.ForEachMember([&](const std::string& key, JsonValue value) {
        if (key == "name") {
            if (!value.IsString()) Error(where, "\"name\" must be a string, got " + value.KindName());
        } else if (key == "template") {
            // handled above
        } else if (key == "active") {
            if (value.IsBool()) {
                node.active = value.AsBool();
            } else {
                Error(where, "\"active\" must be true or false, got " + value.KindName());
            }
        } else if (key == "layer") {
            // Accepts 0 up to kLayerCount - 1, or a known layer name; a negative result from
            // NameToLayer counts as unknown.
            if (value.IsInteger() && value.AsInt() >= 0 && value.AsInt() < LayerMask::kLayerCount) {
                node.layer = static_cast<int>(value.AsInt());
            } else if (value.IsString() && LayerMask::NameToLayer(value.AsString()) >= 0) {
                node.layer = LayerMask::NameToLayer(value.AsString());
            } else {
                Error(where,
                      "\"layer\" " + value.Dump() + " is neither a layer number 0-31 nor a layer name");
            }
        } else if (key == "tag") {
            if (value.IsString()) {
                node.tag = value.AsString();
            } else {
                Error(where, "\"tag\" must be a string, got " + value.KindName());
            }
        } else if (key == "transform") {
            CompileTransform(value, node, objectPath);
        } else if (key == "components") {
            if (!value.IsArray()) {
                Error(where, "\"components\" must be an array");
                return;
            }
            node.components.reserve(value.Size());
            for (size_t i = 0; i < value.Size(); ++i) CompileComponent(value[i], node, objectPath);
        } else if (key == "children") {
            if (!value.IsArray()) {
                Error(where, "\"children\" must be an array");
                return;
            }
            node.children.reserve(value.Size());
            for (size_t i = 0; i < value.Size(); ++i) {
                if (!value[i].IsObject()) {
                    Error(where, Str("child ", i, " must be an object, got ", value[i].KindName()));
                    continue;
                }
                node.children.emplace_back();
                TemplateNode& child = node.children.back();
                CompileNode(value[i], child, objectPath);
                // Size is known only once the child is compiled, so it is compiled first and then
                // dropped with its whole subtree if it breaks a limit. The node's totals are
                // updated only for a child that stays.
                if (child.nesting + 1 > kMaxObjectNesting) {
                    Error(where, Str("child ", i, " nests objects deeper than ", kMaxObjectNesting,
                                     " levels; left out"));
                    node.children.pop_back();
                } else if (node.objectCount + child.objectCount > kMaxObjectsPerCopy) {
                    Error(where, Str("child ", i, " would make one copy more than ", kMaxObjectsPerCopy,
                                     " objects; left out"));
                    node.children.pop_back();
                } else {
                    // Counts add up while nesting takes the deepest branch: a node at 3 objects
                    // and nesting 2 that gains a child with 4 objects and nesting 2 becomes 7
                    // objects and nesting 3.
                    node.objectCount += child.objectCount;
                    node.nesting = std::max(node.nesting, child.nesting + 1);
                }
            }
        } else if (key == "set") {
            // When a template was given but could not be used, the failure is already logged, so
            // "set" is then passed over without a second message.
            if (templatePath.IsMissing()) {
                Error(where,
                      "\"set\" overrides fields of an instanced template; this object has no \"template\"");
            } else if (node.instance) {
                CompileOverrides(value, node, objectPath);
            }
        } else {
            Error(where, Str("unknown key '", key, "'"));
        }
    });
}

void Compiler::CompileTransform(JsonValue json, TemplateNode& node, const std::string& objectPath) {
    const std::string where = ObjectWhere(objectPath);
    if (!json.IsObject()) {
        Error(where, "\"transform\" must be an object");
        return;
    }
    json.ForEachMember([&](const std::string& key, JsonValue value) {
        std::string error;
        // Decodes into a local value and fills the optional only on success. After an error the
        // slot stays empty, and Fill leaves that part of the transform as it was.
        auto decode = [&](auto& slot) {
            using V = typename std::decay_t<decltype(slot)>::value_type;
            V v{};
            FieldSetter set = FieldCodecs::Decode(typeid(V), value, error);
            if (!set) {
                Error(where, Str("transform '", key, "': ", error));
                return;
            }
            set(&v);
            slot = v;
        };
        if (key == "position") {
            decode(node.position);
        } else if (key == "rotation") {
            decode(node.rotation);
        } else if (key == "scale") {
            decode(node.scale);
        } else {
            Error(where, Str("transform: unknown key '", key, "'"));
        }
    });
}

void Compiler::CompileComponent(JsonValue json, TemplateNode& node, const std::string& objectPath) {
    JsonValue typeName = json.Find("type");
    if (!json.IsObject() || !typeName.IsString()) {
        Error(ObjectWhere(objectPath), "a component is an object with a \"type\" string, got " + json.Dump());
        return;
    }
    const std::string where = Str(ObjectWhere(objectPath), ", component '", typeName.AsString(), "'");
    const TypeDesc* type = TypeRegistry::Find(typeName.AsString());
    if (!type) {
        Error(where, "unknown component type (not registered)");
        return;
    }
    // Catches the case before the general test below to point the user to the "transform" key.
    if (type == &TypeRegistry::Of<Transform>()) {
        Error(where, "every object has its Transform; set it with \"transform\"");
        return;
    }
    // whether it is a component (and a behaviour) shows when it is added: no instance is
    // made here, since a component's constructor may expect a world
    if (!type->create || type->IsA(TypeRegistry::Of<ScriptableObject>())) {
        Error(where, "the type is not a component that can be added");
        return;
    }
    CompiledComponent component;
    component.type = type;
    // The stored text includes the file name, because TemplateBuilder logs it without knowing the
    // file. The local `where` stays without it, since Error and CompileFields add the name
    // themselves.
    component.where = Str(_file.fileName, ": ", where);
    CompileFields(json, *type, where, component.fields, component.enabled);
    node.components.push_back(std::move(component));
}

// Checks each override against the template's tree as it stands without this node's own children.
// An entry is stored only if its object, type and component are all found, and a bad entry leaves
// the others in place.
void Compiler::CompileOverrides(JsonValue json, TemplateNode& node, const std::string& objectPath) {
    if (!json.IsObject()) {
        Error(ObjectWhere(objectPath),
              "\"set\" must be an object of {\"Type\" or \"Path:Type\": {field: value}}");
        return;
    }
    const TemplateNode& instanceRoot = node.instance->root();
    json.ForEachMember([&](const std::string& key, JsonValue value) {
        CompiledOverride entry;
        // Splits at the last colon: "Arm/Hand:Light" gives the path "Arm/Hand" and the type
        // "Light". A key with no colon, such as "Light", means the copy's root object.
        size_t colon = key.rfind(':');
        std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        entry.objectPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
        std::string target = entry.objectPath.empty() ? objectPath : objectPath + "/" + entry.objectPath;
        entry.where = Str("object '", target, "', component '", typeName, "' (set)");
        const TemplateNode* targetNode = FindNode(instanceRoot, entry.objectPath);
        if (!targetNode) {
            Error(entry.where,
                  Str("the template '", node.instance->path(), "' has no object '", entry.objectPath, "'"));
            return;
        }
        entry.type = TypeRegistry::Find(typeName);
        if (!entry.type) {
            Error(entry.where, "unknown component type (not registered)");
            return;
        }
        if (!HasComponent(*targetNode, *entry.type)) {
            Error(entry.where,
                  Str("the object has no such component in template '", node.instance->path(), "'"));
            return;
        }
        if (!value.IsObject()) {
            Error(entry.where, "an override is an object of field values");
            return;
        }
        CompileFields(value, *entry.type, entry.where, entry.fields, entry.enabled);
        // Prefixed only now: the Error calls and CompileFields above add the file name themselves,
        // and an earlier change would print it twice.
        entry.where = Str(_file.fileName, ": ", entry.where);
        node.overrides.push_back(std::move(entry));
    });
}

// Shared by components and overrides. "type" and "enabled" are taken out before the field lookup,
// so neither key can reach a field of that name. A field with an error is logged and dropped,
// leaving whatever value the component would otherwise have.
void Compiler::CompileFields(JsonValue json, const TypeDesc& type, const std::string& where,
                             std::vector<CompiledField>& fields, std::optional<bool>& enabled) {
    fields.reserve(json.Size());
    json.ForEachMember([&](const std::string& key, JsonValue value) {
        if (key == "type") return;
        if (key == "enabled") {
            if (value.IsBool()) {
                enabled = value.AsBool();
            } else {
                Error(where, "\"enabled\" must be true or false, got " + value.KindName());
            }
            return;
        }
        CompiledField compiled;
        compiled.where = Str(_file.fileName, ": ", where, ", field '", key, "'");
        compiled.field = type.FindField(key);
        if (!compiled.field) {
            // a renamed field still reads its old key; the current key wins when both are there
            compiled.field = type.FindFormerField(key);
            if (compiled.field && json.Has(compiled.field->name)) return;
        }
        if (!compiled.field) {
            LogError(Str(compiled.where, ": unknown field"), "resources");
            return;
        }
        std::string error;
        // A non-null assignRef is what marks a reference field; its value stays a path until a
        // copy is built.
        if (compiled.field->assignRef) {
            compiled.isRef = true;
            if (compiled.field->isRefList) {
                if (!value.IsArray()) {
                    error = "expected an array of {\"ref\": \"Path\"}, got " + value.KindName();
                } else {
                    // The loop ends at the first bad element, and the error then drops the whole
                    // field, so a list is never stored with part of its entries missing.
                    compiled.refs.resize(value.Size());
                    for (size_t i = 0; i < value.Size() && error.empty(); ++i) {
                        std::string elementError;
                        if (!CompileRef(value[i], compiled.refs[i], elementError))
                            error = Str("element ", i, ": ", elementError);
                    }
                }
            } else if (!value.IsNull()) {
                // A null value skips this branch and keeps the field with no targets. That still
                // matters in an override: ApplyField cancels the template's queued reference, and
                // ResolveRefs then assigns nothing.
                compiled.refs.resize(1);
                CompileRef(value, compiled.refs[0], error);
            }
        } else {
            // The JSON is decoded once here; the setter runs for each copy in ApplyField.
            compiled.set = FieldCodecs::DecodeField(*compiled.field, value, error);
        }
        if (!error.empty()) {
            LogError(Str(compiled.where, ": ", error), "resources");
            return;
        }
        fields.push_back(std::move(compiled));
    });
}

// Reads {"ref": "Path"} with an optional "component" type name. This checks the form and that the
// type is registered; whether the path leads anywhere is left to CheckField, once the tree is
// finished.
bool Compiler::CompileRef(JsonValue json, RefTarget& target, std::string& error) {
    JsonValue path = json.Find("ref");
    if (!json.IsObject() || !path.IsString()) {
        error = "expected {\"ref\": \"Path\"}, got " + json.Dump();
        return false;
    }
    target.path = path.AsString();
    bool ok = true;
    json.ForEachMember([&](const std::string& key, JsonValue value) {
        // The member loop cannot be broken off, so `ok` makes the remaining keys pass without
        // effect and keeps the first error.
        if (!ok || key == "ref") return;
        if (key != "component" || !value.IsString()) {
            error =
                Str("a reference takes \"ref\" and an optional \"component\" type name, got ", json.Dump());
            ok = false;
            return;
        }
        target.component = TypeRegistry::Find(value.AsString());
        if (!target.component) {
            error = Str("unknown component type '", value.AsString(), "'");
            ok = false;
        }
    });
    return ok;
}

// Follows the same path rules as TemplateBuilder::Lookup, on nodes instead of live objects; change
// both together, or a path accepted here may fail on a copy. A scene passes `sceneRoots`, a
// template passes `scopeRoot`, and the other pointer is null.
void Compiler::CheckField(CompiledField& field, const TemplateNode* scopeRoot,
                          const std::vector<TemplateNode>* sceneRoots) {
    for (RefTarget& ref : field.refs) {
        const TemplateNode* target = nullptr;
        if (sceneRoots) {
            std::string_view path = ref.path;
            size_t slash = path.find('/');
            std::string_view first = path.substr(0, slash);
            for (const auto& root : *sceneRoots) {
                if (root.EffectiveName() == first) {
                    // The first root with that name decides: if the rest of the path isn't below
                    // it, a later root of the same name is not tried.
                    target = slash == std::string_view::npos ? &root : FindNode(root, path.substr(slash + 1));
                    break;
                }
            }
        } else {
            target = FindNode(*scopeRoot, ref.path);
        }
        if (!target) {
            LogError(Str(field.where, ": bad reference: no object '", ref.path, "'"), "resources");
            // The target stays in the list but is marked, so ResolveRefs skips it while the
            // field's other targets are still assigned.
            ref.broken = true;
        } else if (ref.component && !HasComponent(*target, *ref.component)) {
            LogError(Str(field.where, ": bad reference: object '", ref.path, "' has no component '",
                         ref.component->name, "'"),
                     "resources");
            ref.broken = true;
        }
    }
}

// Goes through the node's own children but not into `node.instance`: that template's references
// were checked from its own root when it was compiled.
void Compiler::CheckRefs(TemplateNode& node, const TemplateNode* scopeRoot,
                         const std::vector<TemplateNode>* sceneRoots) {
    for (auto& component : node.components)
        for (auto& field : component.fields) CheckField(field, scopeRoot, sceneRoots);
    // Override values are written in this file, so their paths start from this file's root or
    // scene roots, not from the instanced copy.
    for (auto& entry : node.overrides)
        for (auto& field : entry.fields) CheckField(field, scopeRoot, sceneRoots);
    for (auto& child : node.children) CheckRefs(child, scopeRoot, sceneRoots);
}

// Starts the error with "Resources: " and the file name, the form DescribeMissing shortens when
// another template reports it.
bool Parse(const ResourceFile& file, nlohmann::json& doc, std::string& error) {
    std::string parseError;
    if (detail::ParseJson(file.bytes, doc, parseError)) return true;
    error = Str("Resources: ", file.fileName, ": ", parseError);
    return false;
}

}  // namespace

// The node's own name wins, then the instanced root's, which may in turn come from a deeper
// template. Path lookups and created objects both use this name, so they agree.
std::string TemplateNode::EffectiveName() const {
    if (name) return *name;
    if (instance && instance->complete()) return instance->root().EffectiveName();
    return "GameObject";
}

// Null means the file as a whole was refused. Mistakes inside the tree are only logged, and the
// prefab is still returned without the parts that failed.
std::shared_ptr<const Prefab> CompilePrefab(const ResourceFile& file, std::string& error) {
    // Templates load the templates they instance or hold while they compile; a chain of them
    // would recurse as deep as it is long.
    if (gTemplatesCompiling >= kMaxTemplateNesting) {
        error = Str("Resources: ", file.fileName, ": loads inside more than ", kMaxTemplateNesting,
                    " templates loading one another");
        return nullptr;
    }
    nlohmann::json doc;
    if (!Parse(file, doc, error)) return nullptr;
    JsonValue json = JsonAccess::Wrap(doc);
    if (!json.IsObject()) {
        error = Str("Resources: ", file.fileName, ": a template is one object tree, got ", json.KindName());
        return nullptr;
    }
    if (json.Find("type").IsString()) {
        error = Str("Resources: ", file.fileName, ": holds a data asset (\"type\"), not a template");
        return nullptr;
    }
    auto prefab = PrefabAccess::Make();
    PrefabAccess::SetPath(*prefab, file.path);
    auto root = std::make_unique<TemplateNode>();
    // Taken before the move: the prefab owns the node from then on, but the node keeps its
    // address, so it can be filled through this reference.
    TemplateNode& rootRef = *root;
    PrefabAccess::SetRoot(*prefab, std::move(root));
    file.publish(prefab);  // visible to asset fields that name this very template
    Compiler compiler(file);
    // Counts only around CompileNode, the step that loads further templates. If A instances B and
    // B instances C, the count is 3 while C compiles and falls back to 0 when A is done.
    ++gTemplatesCompiling;
    compiler.CompileNode(json, rootRef, "");
    --gTemplatesCompiling;
    compiler.CheckRefs(rootRef, &rootRef, nullptr);
    // Comes last, since other nodes accept this prefab as an instance only once it is complete.
    PrefabAccess::MarkComplete(*prefab);
    return prefab;
}

std::shared_ptr<const SceneAsset> CompileScene(const ResourceFile& file, std::string& error) {
    nlohmann::json doc;
    if (!Parse(file, doc, error)) return nullptr;
    JsonValue json = JsonAccess::Wrap(doc);
    // In the object form "roots" must be the only key, so {"roots": [], "name": "x"} is refused.
    // An empty array is a valid scene with no objects.
    JsonValue roots = json.IsArray() ? json : json.Find("roots");
    if (!roots.IsArray() || (json.IsObject() && json.Size() != 1)) {
        error =
            Str("Resources: ", file.fileName, ": a scene is an array of object trees or {\"roots\": [...]}");
        return nullptr;
    }
    std::vector<TemplateNode> nodes;
    nodes.reserve(roots.Size());
    Compiler compiler(file);
    size_t objects = 0;
    for (size_t i = 0; i < roots.Size(); ++i) {
        if (!roots[i].IsObject()) {
            LogError(Str(file.fileName, ": root ", i, " must be an object tree, got ", roots[i].KindName()),
                     "resources");
            continue;
        }
        nodes.emplace_back();
        compiler.CompileNode(roots[i], nodes.back(), "");
        // The limit covers the whole scene. A root that doesn't fit is dropped without adding to
        // `objects`, so a later, smaller root may still be kept.
        if (objects + nodes.back().objectCount > kMaxObjectsPerCopy) {
            LogError(Str(file.fileName, ": root ", i, " would make the scene more than ", kMaxObjectsPerCopy,
                         " objects; left out"),
                     "resources");
            nodes.pop_back();
            continue;
        }
        objects += nodes.back().objectCount;
    }
    // Waits until the list of roots is final, so a reference may name a later root, and one that
    // names a root left out above is reported as bad.
    for (auto& node : nodes) compiler.CheckRefs(node, nullptr, &nodes);
    auto scene = SceneAssetAccess::Make();
    SceneAssetAccess::Set(*scene, file.path, std::move(nodes));
    return scene;
}

}  // namespace engine::detail
