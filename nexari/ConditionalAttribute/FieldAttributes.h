#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace nexari {

// Inspector attributes: editor data on serialised fields. Each stores its constructor
// arguments and turns them into the field's metadata (engine::FieldDesc::meta), which
// tools and inspectors read; nothing at run time depends on them. Use as
//   type.Field("x", &T::x, Meta(QvBoolShowAttribute("useX", true), QvReadOnlyAttribute()))
using FieldMeta = std::map<std::string, std::string>;

// Shown while the member `ConditionalSourceField` equals `ShowWhenEqualToValue`.
struct QvBoolShowAttribute {
    std::string ConditionalSourceField;
    bool ShowWhenEqualToValue = true;
    bool IsReadOnly = false;

    QvBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValue(showWhenEqualToValue) {}
    QvBoolShowAttribute(std::string conditionalSourceField, bool isReadOnly, bool showWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValue(showWhenEqualToValue),
          IsReadOnly(isReadOnly) {}
    void AddTo(FieldMeta& meta) const;
};

// Shown while the enum member `ConditionalSourceField` has one of the given values
// (kept as their text forms, in order).
struct QvEnumShowAttribute {
    std::string ConditionalSourceField;
    std::vector<std::string> ShowWhenEqualToValues;
    bool IsReadOnly = false;

    QvEnumShowAttribute(std::string conditionalSourceField, std::vector<std::string> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValues(std::move(enumValues)) {}
    QvEnumShowAttribute(std::string conditionalSourceField, bool isReadOnly,
                        std::vector<std::string> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValues(std::move(enumValues)),
          IsReadOnly(isReadOnly) {}
    void AddTo(FieldMeta& meta) const;
};

// Shown while the flag member `ConditionalSourceField` has one of the given values. Only
// enums over 32-bit integers are accepted (others do not compile).
struct QvFlagShowAttribute {
    std::string ConditionalSourceField;
    std::vector<int32_t> ShowWhenEqualToValues;
    bool IsReadOnly = false;

    template <class E>
    QvFlagShowAttribute(std::string conditionalSourceField, std::initializer_list<E> enumValues)
        : QvFlagShowAttribute(std::move(conditionalSourceField), false, enumValues) {}
    template <class E>
    QvFlagShowAttribute(std::string conditionalSourceField, bool isReadOnly,
                        std::initializer_list<E> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)), IsReadOnly(isReadOnly) {
        static_assert(std::is_enum_v<E> && sizeof(std::underlying_type_t<E>) == sizeof(int32_t) &&
                          std::is_integral_v<std::underlying_type_t<E>>,
                      "QvFlagShowAttribute takes enum values over a 32-bit integer");
        for (E e : enumValues) ShowWhenEqualToValues.push_back(static_cast<int32_t>(e));
    }
    void AddTo(FieldMeta& meta) const;
};

// Shown while the member named `Predicate` is true.
struct QvPredicateShowAttribute {
    std::string Predicate;
    bool IsReadOnly = false;

    QvPredicateShowAttribute(std::string predicate, bool isReadOnly)
        : Predicate(std::move(predicate)), IsReadOnly(isReadOnly) {}
    void AddTo(FieldMeta& meta) const;
};

// Shown read-only.
struct QvReadOnlyAttribute {
    void AddTo(FieldMeta& meta) const;
};

// Edited with a picker of sorting layers.
struct QvSortingLayerSelectorAttribute {
    void AddTo(FieldMeta& meta) const;
};

// Edited with a picker of tags (or the plain tag drawer).
struct QvTagSelectorAttribute {
    bool UseDefaultTagFieldDrawer = false;
    void AddTo(FieldMeta& meta) const;
};

// The metadata of several attributes on one field, plus any plain entries ({"header", ...}).
template <class... Attributes>
FieldMeta Meta(const Attributes&... attributes) {
    FieldMeta meta;
    (attributes.AddTo(meta), ...);
    return meta;
}
template <class... Attributes>
FieldMeta Meta(FieldMeta base, const Attributes&... attributes) {
    (attributes.AddTo(base), ...);
    return base;
}

}  // namespace nexari
