#include "engine/resources/FieldCodecs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TemplateData.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"

namespace engine {
namespace {

template <class I>
bool DecodeInteger(const JsonValue& v, I& out, std::string& error) {
    if (!v.IsInteger()) {
        error = "expected a whole number, got " + (v.IsNumber() ? v.Dump() : v.KindName());
        return false;
    }
    const std::optional<int64_t> exact = v.AsExactInt();
    if (!exact || *exact < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (*exact > 0 &&
         static_cast<uint64_t>(*exact) > static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
        error = v.Dump() + " is out of range";
        return false;
    }
    out = static_cast<I>(*exact);
    return true;
}

template <class F>
bool DecodeFloat(const JsonValue& v, F& out, std::string& error) {
    if (!v.IsNumber()) {
        error = "expected a number, got " + v.KindName();
        return false;
    }
    const double d = v.AsDouble();
    // a double past the float's range would become infinity
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
        error = v.Dump() + " is out of range";
        return false;
    }
    out = static_cast<F>(d);
    return true;
}

// Fills `count` floats from an array of exactly that many numbers.
bool DecodeFloats(const JsonValue& v, float* out, size_t count, std::string& error) {
    if (!v.IsArray() || v.Size() != count) {
        error = "expected an array of " + std::to_string(count) + " numbers, got " + v.Dump();
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].IsNumber()) {
            error = "expected an array of " + std::to_string(count) + " numbers, got " + v.Dump();
            return false;
        }
        std::string elementError;
        if (!DecodeFloat(v[i], out[i], elementError)) {
            error = "element " + std::to_string(i) + ": " + elementError;
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool DecodeColor(const JsonValue& v, Color& out, std::string& error) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if (s.size() == 7 || s.size() == 9) {
            float channels[4] = {1, 1, 1, 1};
            bool ok = s[0] == '#';
            for (size_t i = 1; ok && i < s.size(); i += 2) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = hi >= 0 && lo >= 0;
                if (ok) channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
        return false;
    }
    float c[4] = {1, 1, 1, 1};
    size_t n = v.IsArray() ? v.Size() : 0;
    if ((n != 3 && n != 4) || !DecodeFloats(v, c, n, error)) {
        error = "expected a colour [r, g, b] or [r, g, b, a], got " + v.Dump();
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::unordered_map<std::type_index, std::function<FieldSetter(const JsonValue&, std::string&)>>& Table() {
    static std::unordered_map<std::type_index, std::function<FieldSetter(const JsonValue&, std::string&)>>
        table;
    return table;
}

// Template handles are held weakly by the template that names them, since templates may
// name each other (or themselves) and strong handles would keep such a ring alive forever.
// A handle whose template has been dropped from the cache loads it again.
struct TemplateHandle {
    std::string path;
    std::weak_ptr<const Prefab> loaded;
    std::shared_ptr<const Prefab> Get() const {
        if (auto prefab = loaded.lock()) return prefab;
        return Resources::Load<Prefab>(path);
    }
};

bool DecodeTemplateHandle(const JsonValue& value, std::optional<TemplateHandle>& out, std::string& error) {
    if (value.IsNull()) return true;
    JsonValue path = value.Find("asset");
    if (!path.IsString() || value.Size() != 1) {
        error = "expected {\"asset\": \"Path\"}, got " + value.Dump();
        return false;
    }
    std::string loadError;
    auto prefab = Resources::TryLoad<Prefab>(path.AsString(), loadError);
    if (!prefab) {
        error = FieldCodecs::DescribeMissingAsset(path.AsString(), loadError);
        return false;
    }
    out = TemplateHandle{path.AsString(), prefab};
    return true;
}

void RegisterTemplateHandles();

void RegisterBuiltIns() {
    FieldCodecs::Register<bool>([](const JsonValue& v, bool& out, std::string& error) {
        if (!v.IsBool()) {
            error = "expected true or false, got " + v.KindName();
            return false;
        }
        out = v.AsBool();
        return true;
    });
    FieldCodecs::Register<int>(DecodeInteger<int>);
    FieldCodecs::Register<uint32_t>(DecodeInteger<uint32_t>);
    FieldCodecs::Register<int64_t>(DecodeInteger<int64_t>);
    FieldCodecs::Register<float>(DecodeFloat<float>);
    FieldCodecs::Register<double>(DecodeFloat<double>);
    FieldCodecs::Register<std::string>([](const JsonValue& v, std::string& out, std::string& error) {
        if (!v.IsString()) {
            error = "expected a string, got " + v.KindName();
            return false;
        }
        out = v.AsString();
        return true;
    });
    FieldCodecs::Register<Vector2>([](const JsonValue& v, Vector2& out, std::string& error) {
        return DecodeFloats(v, &out.x, 2, error);
    });
    FieldCodecs::Register<Vector3>([](const JsonValue& v, Vector3& out, std::string& error) {
        return DecodeFloats(v, &out.x, 3, error);
    });
    FieldCodecs::Register<Vector4>([](const JsonValue& v, Vector4& out, std::string& error) {
        return DecodeFloats(v, &out.x, 4, error);
    });
    FieldCodecs::Register<Quaternion>([](const JsonValue& v, Quaternion& out, std::string& error) {
        Vector3 degrees;
        if (!DecodeFloats(v, &degrees.x, 3, error)) {
            error = "expected Euler degrees [x, y, z], got " + v.Dump();
            return false;
        }
        out = Euler(degrees);
        return true;
    });
    FieldCodecs::Register<Color>(DecodeColor);
    RegisterTemplateHandles();
    FieldCodecs::RegisterAsset<TextAsset>();
    FieldCodecs::RegisterAsset<Texture>();
    FieldCodecs::RegisterAsset<Sprite>();
    FieldCodecs::RegisterAsset<AudioClip>();
    FieldCodecs::RegisterAsset<ScriptableObject>();
}

// Built-ins go in on first use, so that a static library drops nothing.
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltIns();
}

void RegisterTemplateHandles() {
    using Handle = std::shared_ptr<const Prefab>;
    FieldCodecs::AddErased(typeid(Handle), [](const JsonValue& value, std::string& error) -> FieldSetter {
        std::optional<TemplateHandle> handle;
        if (!DecodeTemplateHandle(value, handle, error)) return {};
        return [handle](void* field) { *static_cast<Handle*>(field) = handle ? handle->Get() : nullptr; };
    });
    FieldCodecs::AddErased(typeid(std::vector<Handle>),
                           [](const JsonValue& value, std::string& error) -> FieldSetter {
                               if (!value.IsArray()) {
                                   error = "expected an array, got " + value.KindName();
                                   return {};
                               }
                               std::vector<std::optional<TemplateHandle>> handles(value.Size());
                               for (size_t i = 0; i < value.Size(); ++i) {
                                   std::string elementError;
                                   if (!DecodeTemplateHandle(value[i], handles[i], elementError)) {
                                       error = "element " + std::to_string(i) + ": " + elementError;
                                       return {};
                                   }
                               }
                               return [handles](void* field) {
                                   auto& list = *static_cast<std::vector<Handle>*>(field);
                                   list.clear();
                                   for (const auto& h : handles) list.push_back(h ? h->Get() : nullptr);
                               };
                           });
}

}  // namespace

void FieldCodecs::AddErased(std::type_index type, Erased decode) {
    Add(type, std::move(decode));
}

void FieldCodecs::Add(std::type_index type, Erased decode) {
    EnsureBuiltIns();
    Table()[type] = std::move(decode);
}

FieldSetter FieldCodecs::Decode(std::type_index type, const JsonValue& value, std::string& error) {
    EnsureBuiltIns();
    auto it = Table().find(type);
    if (it == Table().end()) {
        error = std::string("no decoder for the field's C++ type ") + type.name() +
                " (register one with FieldCodecs::Register)";
        return {};
    }
    return it->second(value, error);
}

std::string FieldCodecs::DescribeMissingAsset(const std::string& path, const std::string& loadError) {
    return detail::DescribeMissing("asset", path, loadError);
}

FieldSetter FieldCodecs::DecodeField(const FieldDesc& field, const JsonValue& value, std::string& error) {
    if (!Has(field.type) && field.assignInteger) {
        if (!value.IsInteger()) {
            error = "expected the enum's number, got " + value.KindName();
            return {};
        }
        const long long number = value.AsInt();
        if (!value.AsExactInt() || number < field.integerMin || number > field.integerMax) {
            error = value.Dump() + " is out of the enum's range";
            return {};
        }
        auto assign = field.assignInteger;
        return [assign, number](void* target) { assign(target, number); };
    }
    return Decode(field.type, value, error);
}

bool FieldCodecs::Has(std::type_index type) {
    EnsureBuiltIns();
    return Table().count(type) > 0;
}

}  // namespace engine
