#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
template <class T>
class Ref;

// A member that a class makes reachable by name (delayed calls, animation events).
struct CallableDesc {
    std::string name;
    std::function<void(Component&)> call;
};

// A serialised field: the template loader, tools and inspectors share this description.
struct FieldDesc {
    std::string name;
    std::type_index type = typeid(void);
    // Address of the field inside an instance of the owning class.
    std::function<void*(Object&)> address;
    // For Ref<T> fields: assigns `target` (the object itself, its Transform, or its
    // first component of type T); false when the object has no such part. For
    // std::vector<Ref<T>> fields this appends.
    std::function<bool(void* field, GameObject& target)> assignRef;
    bool isRefList = false;
    // For enum fields: stores a whole number as the enum's value (loaders use it when no
    // decoder knows the enum by name).
    std::function<void(void* field, long long value)> assignInteger;
    // For enum fields: the whole numbers the enum's underlying type holds (loaders refuse others).
    long long integerMin = 0;
    long long integerMax = 0;
    // Editor metadata (e.g. "showIf" -> field name, "readOnly" -> "true"); nothing at run time reads it.
    std::map<std::string, std::string> meta;
};

// The reflection record of one class: a component, or a data asset.
struct TypeDesc {
    std::string name;
    int wakeOrder = 0;
    const TypeDesc* base = nullptr;
    std::type_index type = typeid(void);
    // Makes a new, unattached instance; empty for abstract classes.
    std::function<Object*()> create;
    std::vector<FieldDesc> fields;
    std::vector<CallableDesc> callables;

    // Searches this class, then its bases.
    const CallableDesc* FindCallable(std::string_view callableName) const;
    const FieldDesc* FindField(std::string_view fieldName) const;
    // The field that used to be stored under `oldName` (meta "formerlySerializedAs").
    const FieldDesc* FindFormerField(std::string_view oldName) const;
    // Every field of this class and its bases, bases first.
    std::vector<const FieldDesc*> AllFields() const;
    bool IsA(const TypeDesc& other) const;
};

// Builder handed to a class's static Describe(TypeInfo<T>&).
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& desc) : _desc(desc) {}

    TypeInfo& Name(std::string typeName) {
        _desc.name = std::move(typeName);
        return *this;
    }
    TypeInfo& WakeOrder(int order) {
        _desc.wakeOrder = order;
        return *this;
    }
    template <class B>
    TypeInfo& Base();
    template <class M>
    TypeInfo& Field(std::string fieldName, M T::*member, std::map<std::string, std::string> meta = {});
    TypeInfo& Callable(std::string callableName, void (T::*method)()) {
        _desc.callables.push_back(
            {std::move(callableName), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

private:
    TypeDesc& _desc;
};

template <class T>
concept Describable = requires(TypeInfo<T>& info) {
    T::Describe(info);
};

// Every described class's record, built on first use from its Describe.
class TypeRegistry {
public:
    template <class T>
    static TypeDesc& Of();
    // Makes T creatable by name (templates, tools). Call once per class at start-up.
    template <class T>
    static void Register(std::string typeName = {});
    static const TypeDesc* Find(std::string_view typeName);
    static std::vector<const TypeDesc*> All();

private:
    static void AddNamed(TypeDesc& desc);
};

}  // namespace engine
