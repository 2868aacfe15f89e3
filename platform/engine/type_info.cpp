/*
 * Holds the name-to-type table behind TypeRegistry and fills the slot table through which
 * TypeInfo::method() finds a method without comparing text.
 */
#include "platform/engine/type_info.h"

#include <map>

namespace rl {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& types_by_name() {
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view field_name) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field_name) return &f;
    }
    return nullptr;
}

// Run this once `methods` is filled and again after it changes: slots hold positions in that
// vector. Of two methods with one name, the later takes the slot.
void TypeInfo::index_methods() {
    method_slots.assign(NameId::count(), -1);
    for (std::size_t i = 0; i < methods.size(); ++i) {
        method_slots[methods[i].name.index()] = static_cast<std::int16_t>(i);
    }
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& types = types_by_name();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

// Keeps the address, not a copy, so `info` must outlive its use here; a second type of the same
// name replaces the first.
void TypeRegistry::add(TypeInfo& info) { types_by_name()[info.name] = &info; }

std::vector<std::string> TypeRegistry::names() {
    std::vector<std::string> result;
    for (const auto& [name, info] : types_by_name()) result.push_back(name);
    return result;
}

}  // namespace rl
