/*
 * Translates field attributes into string entries of a metadata map. Each AddTo writes only its
 * own keys, so several attributes can describe one field in the same map; where two write the same
 * key, the later call wins.
 */
#include "nexari/ConditionalAttribute/FieldAttributes.h"

namespace nexari {
namespace {
// Builds a comma-separated list without spaces: 1, 2 and 5 give "1,2,5", and an empty list gives
// an empty string.
template <class T>
std::string Join(const std::vector<T>& values) {
    std::string out;
    for (const T& v : values) {
        if (!out.empty()) out += ',';
        if constexpr (std::is_same_v<T, std::string>) {
            out += v;
        } else {
            out += std::to_string(v);
        }
    }
    return out;
}

// Writes the key only when it applies, so a false flag leaves an earlier "readOnly" entry
// untouched.
void ReadOnlyIf(bool isReadOnly, FieldMeta& meta) {
    if (isReadOnly) meta["readOnly"] = "true";
}
}  // namespace

// "showIf" names the deciding member; "showWhen" (or "showWhenFlags") the values that show the field.
void QvBoolShowAttribute::AddTo(FieldMeta& meta) const {
    meta["showIf"] = ConditionalSourceField;
    meta["showWhen"] = ShowWhenEqualToValue ? "true" : "false";
    ReadOnlyIf(IsReadOnly, meta);
}

void QvEnumShowAttribute::AddTo(FieldMeta& meta) const {
    meta["showIf"] = ConditionalSourceField;
    meta["showWhen"] = Join(ShowWhenEqualToValues);
    ReadOnlyIf(IsReadOnly, meta);
}

void QvFlagShowAttribute::AddTo(FieldMeta& meta) const {
    meta["showIf"] = ConditionalSourceField;
    // A separate key tells flag values apart from the plain values under "showWhen".
    meta["showWhenFlags"] = Join(ShowWhenEqualToValues);
    ReadOnlyIf(IsReadOnly, meta);
}

void QvPredicateShowAttribute::AddTo(FieldMeta& meta) const {
    meta["showIfPredicate"] = Predicate;
    ReadOnlyIf(IsReadOnly, meta);
}

void QvReadOnlyAttribute::AddTo(FieldMeta& meta) const {
    meta["readOnly"] = "true";
}

void QvSortingLayerSelectorAttribute::AddTo(FieldMeta& meta) const {
    meta["selector"] = "sortingLayer";
}

void QvTagSelectorAttribute::AddTo(FieldMeta& meta) const {
    meta["selector"] = "tag";
    if (UseDefaultTagFieldDrawer) meta["useDefaultTagFieldDrawer"] = "true";
}

}  // namespace nexari
