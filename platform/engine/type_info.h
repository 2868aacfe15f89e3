#pragma once
// Run-time description of a component or record type: its name, its fields (read from scene
// files, copied by instantiate) and its methods callable by name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/name_id.h"
#include "platform/engine/scene_node.h"
#include "platform/engine/value.h"

namespace rl {

class Component;
class Object;

/// What a field reader needs from the scene loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Stops the load with a message naming the file, the object path and the field.
    [[noreturn]] virtual void fail(std::string_view problem) = 0;
    /// Resolves an object reference (a path string) once every object of the file exists;
    /// `assign` returns an error text, or an empty string when it took the object.
    virtual void resolve_object(const SceneNode& node, std::function<std::string(Object*)> assign) = 0;
    /// The template root of a prefab by name or path (loaded once and cached).
    virtual Object& load_prefab(std::string_view name) = 0;
    /// Absolute path of an asset named relative to the asset folder.
    virtual std::string asset_path(std::string_view relative) = 0;
    /// A decoded asset kept for the run under `key` (null when none is kept), and keeping one:
    /// a scene loaded again then does not decode its pictures again.
    virtual std::shared_ptr<const void> kept_asset(std::string_view key) = 0;
    virtual void keep_asset(std::string key, std::shared_ptr<const void> asset) = 0;
    /// Names the element being read, for messages ("MyLevels[3].NumOfWaves").
    virtual void push_field(std::string name) = 0;
    virtual void pop_field() = 0;
};

/// The name push_field() takes for element `index` of an array: "[3]".
inline std::string index_field(std::size_t index) {
    // Appended rather than "[" + ...: GCC 12 warns falsely (-Wrestrict) on that form when inlined.
    std::string name = "[";
    name += std::to_string(index);
    name += ']';
    return name;
}

/// Maps the objects and components of a template onto their copies during instantiate.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Object* map(Object* original) const = 0;
    virtual Component* map(Component* original) const = 0;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const SceneNode& node, LoadContext& context)> read;
    std::function<void(void* self, const void* source, const CloneMap& map)> copy;
    /// The value as JSON text, for tools that read fields by name (null when it cannot be shown).
    std::function<std::string(const void* self)> write;
};

/// A method callable by name. It goes through a plain function pointer with the member function
/// pointer kept beside it (no std::function), so a named message costs little more than a virtual call.
struct MethodInfo {
    using Invoker = void (*)(const void* member, Component& self, const Value& argument);

    NameId name;
    Invoker invoke = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};  ///< the member function pointer's bytes

    void call(Component& self, const Value& argument) const { invoke(member, self, argument); }
};

/// The per-frame hooks a component type overrides; the frame passes visit only those.
enum class FrameHook { update, late_update, gui };
inline constexpr int kFrameHookCount = 3;

struct TypeInfo {
    std::string name;
    /// Components only: within one hook, types of a lower order run first, then scene order.
    /// Declared in the class as `static constexpr int execution_order = ...;` (default 0).
    int execution_order = 0;
    /// Components only: which of on_update, on_late_update and on_gui the type overrides.
    bool takes_hook[kFrameHookCount] = {true, true, true};
    std::type_index type{typeid(void)};
    /// Components only: makes a new instance.
    std::function<std::unique_ptr<Component>()> create;
    /// Components only: the address of the most derived object, as fields expect it.
    std::function<void*(Component*)> self;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view field_name) const;
    /// The method of that name, or nullptr (a table lookup, no string compare).
    const MethodInfo* method(NameId method_name) const {
        const std::uint32_t i = method_name.index();
        if (i >= method_slots.size() || method_slots[i] < 0) return nullptr;
        return &methods[static_cast<std::size_t>(method_slots[i])];
    }
    void index_methods();

    std::vector<std::int16_t> method_slots;  ///< by NameId index → position in methods, or -1
};

/// Every reflected type by name.
class TypeRegistry {
public:
    static const TypeInfo* find(std::string_view name);
    static void add(TypeInfo& info);
    static std::vector<std::string> names();
};

}  // namespace rl
