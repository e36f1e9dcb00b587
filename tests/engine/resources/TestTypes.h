/*
 * Declares the types the resource tests fill from JSON and registers them with the engine.
 * Components and assets list their fields in a static Describe, which ties a name in the file to a
 * member; RegisterTestTypes passes these types to the registries and adds the decoders for Team
 * and IntRange. It has to run before a fixture using them is loaded. The strings in Describe also
 * appear in the expected error texts, so renaming one breaks fixtures and tests without any
 * compile error.
 */
#pragma once

// Component and data asset classes the resources tests load from their fixtures.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"

namespace engine::testing {

// Can be written by name, because RegisterTestTypes registers a decoder for "Red" and "Blue".
enum class Team { Red = 0, Blue = 1 };

// Known to no decoder by name: templates give it as a number.
enum class FireMode : uint8_t { Single = 0, Burst = 3 };

class Gun : public Behaviour {
public:
    int damage = 0;
    FireMode mode = FireMode::Single;
    static void Describe(TypeInfo<Gun>& type) {
        type.Name("Gun").Field("damage", &Gun::damage).Field("mode", &Gun::mode);
    }
};

// The defaults are zero or empty and differ from what the Robot template holds, so a field that
// was never read shows up in a test.
class Enemy : public Behaviour {
public:
    int hp = 0;
    float speed = 0;
    Team team = Team::Red;
    Color tint;
    // Resolved when a copy is built. ReadTemplateFields builds none and leaves it empty.
    Ref<GameObject> target;
    static void Describe(TypeInfo<Enemy>& type) {
        type.Name("Enemy")
            .Field("hp", &Enemy::hp)
            .Field("speed", &Enemy::speed)
            .Field("team", &Enemy::team)
            .Field("tint", &Enemy::tint)
            .Field("target", &Enemy::target);
    }
};

// Covers the kinds of reference a template can hold: an object, its transform, a component, a list
// of components, a component seen through its base class, and another template.
class Linker : public Behaviour {
public:
    Ref<GameObject> object;
    Ref<Transform> transform;
    Ref<Enemy> enemy;
    std::vector<Ref<Gun>> guns;
    Ref<Behaviour> picked;
    // Shares ownership of a template, unlike the Refs above, which point at objects in the built
    // tree and become empty when those are destroyed.
    std::shared_ptr<const Prefab> spawn;
    static void Describe(TypeInfo<Linker>& type) {
        type.Name("Linker")
            .Field("object", &Linker::object)
            .Field("transform", &Linker::transform)
            .Field("enemy", &Linker::enemy)
            .Field("guns", &Linker::guns)
            .Field("picked", &Linker::picked)
            .Field("spawn", &Linker::spawn);
    }
};

// Records creation and enable hooks in one list shared by every recorder.
class Recorder : public Behaviour {
public:
    std::string label;
    // The function-local static lives as long as the process, so entries carry over between tests
    // unless someone clears them.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    // Uses label, so the recorded text is only right if fields are filled in before the hooks run.
    void Awake() override { Calls().push_back("Awake " + label); }
    void OnEnable() override { Calls().push_back("OnEnable " + label); }
    static void Describe(TypeInfo<Recorder>& type) { type.Name("Recorder").Field("label", &Recorder::label); }
};
class EarlyRecorder : public Recorder {
public:
    // Base<Recorder>() brings in the label field, so it is not listed again. The order of -10
    // wakes this type ahead of a plain Recorder, wherever it sits in the tree.
    static void Describe(TypeInfo<EarlyRecorder>& type) {
        type.Name("EarlyRecorder").Base<Recorder>().WakeOrder(-10);
    }
};
class LateRecorder : public Recorder {
public:
    // An order of 5 wakes this type after plain Recorders, even when it sits on the root.
    static void Describe(TypeInfo<LateRecorder>& type) {
        type.Name("LateRecorder").Base<Recorder>().WakeOrder(5);
    }
};

class OtherData : public ScriptableObject {
public:
    int value = 0;
    static void Describe(TypeInfo<OtherData>& type) {
        type.Name("OtherData").Base<ScriptableObject>().Field("value", &OtherData::value);
    }
};

// A type the module does not know, decoded through the extension point ("2..5").
struct IntRange {
    int min = 0, max = 0;
};

// Gathers many field kinds in a single asset, from numbers and text to vectors, lists, a custom
// type and shared assets. Where two fields share a type, one file can spell the same kind of value
// in two ways.
class AllKinds : public ScriptableObject {
public:
    int count = 0;
    uint32_t mask = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    std::string title;
    Vector2 offset{0};
    Vector3 point{0};
    Vector4 quad{0};
    Quaternion turn{1, 0, 0, 0};
    Color tint, hexTint;
    // teamByNumber starts at Blue, so a file giving 0 visibly changes it; a default of Red would
    // hide a field that was skipped.
    Team team = Team::Red, teamByNumber = Team::Blue;
    std::vector<int> levels;
    std::vector<std::string> names;
    // std::vector<bool> packs its elements and hands out proxies, so a list decoder cannot write
    // through a bool& here.
    std::vector<bool> switches;
    std::vector<Color> palette;
    IntRange range;
    std::shared_ptr<const TextAsset> note;
    std::shared_ptr<const Prefab> robot;
    std::shared_ptr<const Sprite> icon;
    std::shared_ptr<const AudioClip> beep;
    std::shared_ptr<const OtherData> other;
    // Starts out non-null, so a field that was set to null can be told from one that was never
    // touched.
    std::shared_ptr<const TextAsset> nothing = std::make_shared<const TextAsset>("x", "x");
    static void Describe(TypeInfo<AllKinds>& type) {
        type.Name("AllKinds")
            .Base<ScriptableObject>()
            .Field("count", &AllKinds::count)
            .Field("mask", &AllKinds::mask)
            .Field("big", &AllKinds::big)
            .Field("ratio", &AllKinds::ratio)
            .Field("precise", &AllKinds::precise)
            .Field("flag", &AllKinds::flag)
            .Field("title", &AllKinds::title)
            .Field("offset", &AllKinds::offset)
            .Field("point", &AllKinds::point)
            .Field("quad", &AllKinds::quad)
            .Field("turn", &AllKinds::turn)
            .Field("tint", &AllKinds::tint)
            .Field("hexTint", &AllKinds::hexTint)
            .Field("team", &AllKinds::team)
            .Field("teamByNumber", &AllKinds::teamByNumber)
            .Field("levels", &AllKinds::levels)
            .Field("names", &AllKinds::names)
            .Field("switches", &AllKinds::switches)
            .Field("palette", &AllKinds::palette)
            .Field("range", &AllKinds::range)
            .Field("note", &AllKinds::note)
            .Field("robot", &AllKinds::robot)
            .Field("icon", &AllKinds::icon)
            .Field("beep", &AllKinds::beep)
            .Field("other", &AllKinds::other)
            .Field("nothing", &AllKinds::nothing);
    }
};

// The fixtures call this from SetUp, so the same registrations are repeated for each test that
// runs in the process.
inline void RegisterTestTypes() {
    TypeRegistry::Register<Gun>();
    TypeRegistry::Register<Enemy>();
    TypeRegistry::Register<Linker>();
    TypeRegistry::Register<Recorder>();
    TypeRegistry::Register<EarlyRecorder>();
    TypeRegistry::Register<LateRecorder>();
    RegisterDataAsset<OtherData>();
    RegisterDataAsset<AllKinds>();
    FieldCodecs::RegisterEnum<Team>({{"Red", Team::Red}, {"Blue", Team::Blue}});
    // On failure the decoder fills error, returns false and leaves out as it was.
    FieldCodecs::Register<IntRange>([](const JsonValue& v, IntRange& out, std::string& error) {
        const std::string& s = v.AsString();
        size_t dots = s.find("..");
        if (!v.IsString() || dots == std::string::npos) {
            error = "expected \"min..max\"";
            return false;
        }
        // For "2..5" the dots are at index 1: the first part is "2", the second starts at index 3
        // and is "5", giving {2, 5}.
        out = {std::stoi(s.substr(0, dots)), std::stoi(s.substr(dots + 2))};
        return true;
    });
}

// The base directory is a macro supplied by the build, so "good" becomes that directory followed
// by "/good".
inline std::string FixtureRoot(const std::string& name) {
    return std::string(TVR_RESOURCE_FIXTURES) + "/" + name;
}

}  // namespace engine::testing
