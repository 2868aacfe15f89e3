/*
 * Turns JSON scene and prefab files into objects with components. A FileLoad walks the entries,
 * makes or finds an object for each, and reads its fields; references to other objects are queued
 * and resolved after the whole tree exists, so an entry may point to one further down. Scenes load
 * in one go through SceneLoader or in slices through SceneBuild, which share the same per-entry
 * code. PrefabLibrary loads each template through SceneLoader and keeps it for cloning. Problems
 * surface as SceneLoadError, with text that tells the place in the file.
 */
#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "platform/engine/json_text.h"
#include "platform/engine/object_cloner.h"
#include "platform/engine/reflect.h"
#include "platform/engine/text_file.h"

namespace rl {
namespace {

using Json = nlohmann::ordered_json;

// Deeper trees than any scene needs would only exhaust the stack.
constexpr std::size_t kMaxObjectDepth = 64;

Json parse_text(const std::string& text, const std::string& name) {
    std::string error;
    std::optional<Json> json = parse_json_text(text, name, error);
    if (!json) throw SceneLoadError(error);
    return std::move(*json);
}

Json parse_file(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = read_text_file(file, error);
    if (!text) throw SceneLoadError(error);
    return parse_text(*text, file.string());
}

/// Where resolved paths start: the scene's roots, or a prefab's root object.
struct PathRoot {
    Scene* scene = nullptr;
    Object* object = nullptr;

    Object* find(std::string_view path) const {
        // A prefab's own root is written as "."; other paths are looked up below it.
        if (object) return path == "." ? object : object->find_child(path);
        return scene->find(path);
    }
};

// Holds the state of one load: the reader's current place in the file (objects, component,
// fields), the references still to resolve, and which objects came from prefabs. The place is kept
// by matched enter/leave and push/pop calls. A throw skips the closing calls, so a FileLoad that
// has thrown is not to be continued.
class FileLoad final : public LoadContext {
public:
    FileLoad(PrefabLibrary& prefabs, std::string file, PathRoot root)
        : prefabs_(prefabs), file_(std::move(file)), root_(root) {}

    [[noreturn]] void fail(std::string_view problem) override { throw SceneLoadError(where() + ": " + std::string(problem)); }

    void resolve_object(const SceneNode& node, std::function<std::string(Object*)> assign) override {
        if (!node.is_null() && node.kind() != SceneNode::Kind::string) {
            fail(std::string("expected an object path (a string) or null, found ") + node.kind_name());
        }
        // where() is taken now, since the current place will have moved on by the time the
        // reference is resolved. Null is stored as an empty path, which later assigns nullptr.
        pending_.push_back({node.is_null() ? std::string() : node.as_string(), std::move(assign), where()});
    }

    Object& load_prefab(std::string_view name) override {
        try {
            // "./x.prefab.json" and "../x.prefab.json" are relative to the file that names them.
            if (name.starts_with("./") || name.starts_with("../")) {
                // In "a/b/c.prefab.json", the name "../x.prefab.json" becomes
                // "a/b/../x.prefab.json" and then "a/x.prefab.json". Normalizing matters because
                // the library uses the resulting string as its cache key.
                const auto beside = (std::filesystem::path(file_).parent_path() / std::string(name)).lexically_normal();
                return prefabs_.get(beside.string());
            }
            return prefabs_.get(name);
        } catch (const SceneLoadError& e) {
            // Wraps the inner error with the place that asked for the prefab, so with nested
            // prefabs the message lists each step down to the cause.
            fail(std::string("prefab '") + std::string(name) + "' could not be loaded: " + e.what());
        }
    }

    std::string asset_path(std::string_view relative) override {
        return (prefabs_.asset_root() / std::string(relative)).string();
    }
    std::shared_ptr<const void> kept_asset(std::string_view key) override { return prefabs_.kept_asset(key); }
    void keep_asset(std::string key, std::shared_ptr<const void> asset) override {
        prefabs_.keep_asset(std::move(key), std::move(asset));
    }

    void push_field(std::string name) override { fields_.push_back(std::move(name)); }
    void pop_field() override { fields_.pop_back(); }

    void enter_object(const std::string& name) {
        // Pushed before the check so that the message includes the object that went too deep.
        // Level 64 is still accepted; level 65 fails.
        objects_.push_back(name);
        if (objects_.size() > kMaxObjectDepth) fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    void leave_object() { objects_.pop_back(); }
    void set_component(std::string type) { component_ = std::move(type); }

    void resolve_all() { resolve_some(pending_.size()); }

    /// Resolves up to `count` more of the references read so far; true once none is left.
    /// A staged build resolves a few at a time: a list of hundreds of buttons has thousands.
    bool resolve_some(std::size_t count) {
        // The end is clamped to the queue: with 150 references and a count of 64, successive calls
        // stop at 64, 128 and 150, and the third returns true.
        const std::size_t end = std::min(pending_.size(), resolved_ + count);
        for (; resolved_ < end; ++resolved_) {
            const Pending& p = pending_[resolved_];
            Object* target = nullptr;
            if (!p.path.empty()) {
                target = root_.find(p.path);
                if (target == nullptr) throw SceneLoadError(p.where + ": reference '" + p.path + "' does not resolve to an object");
            }
            // The callback reports a refused target, such as one of an unsuitable kind, by
            // returning text; an empty string means it was accepted.
            const std::string problem = p.assign(target);
            if (!problem.empty()) throw SceneLoadError(p.where + ": " + problem);
        }
        if (resolved_ < pending_.size()) return false;
        // Queue and index are reset together, so references read later start again from index 0.
        pending_.clear();
        resolved_ = 0;
        return true;
    }

    void build_children(const Json& list, Object* parent, Scene* scene);
    void check_root_keys(const Json& entry) { check_keys(entry, *this); }
    void build_into(const Json& entry, Object& object);

    /// The staged form of build_children: begin, then each step builds one object (false when
    /// every object is built).
    void begin_children(const Json& list, Object* parent, Scene* scene);
    bool build_step();

private:
    struct Pending {
        std::string path;
        std::function<std::string(Object*)> assign;
        std::string where;
    };

    // Builds the place text from the parts that are set, for example "town.json: object
    // 'Village/Door', component Lamp, field 'color'". Field parts are joined without a separator,
    // so a nested reader has to push its own punctuation.
    std::string where() const {
        std::string text = file_;
        if (!objects_.empty()) {
            std::string path;
            for (const auto& o : objects_) path += (path.empty() ? "" : "/") + o;
            text += ": object '" + path + "'";
        }
        if (!component_.empty()) text += ", component " + component_;
        if (!fields_.empty()) {
            std::string field;
            for (const auto& f : fields_) field += f;
            text += ", field '" + field + "'";
        }
        return text;
    }

    // One open list of the staged build; the stack of these replaces the recursion of
    // build_children(). `list` points into the parsed document, which must therefore outlive the
    // build and stay unchanged.
    struct Level {
        const Json* list;
        std::size_t next;
        Object* parent;
        Scene* scene;
        bool named;  ///< the entry whose children these are is on the object path
    };

    std::unique_ptr<Object> make_object(const Json& entry);
    Object& place_entry(const Json& entry, Object* parent, Scene* scene);
    void build_fields(const Json& entry, Object& object);
    // Marks the whole copied tree, so entries nested at any depth below a prefab instance can
    // override its objects.
    void mark_from_prefab(Object& object) {
        from_prefab_.insert(&object);
        for (const auto& child : object.children()) mark_from_prefab(*child);
    }
    void apply_component(const Json& entry, Object& object);
    static void check_keys(const Json& entry, FileLoad& load);

    PrefabLibrary& prefabs_;
    std::string file_;
    PathRoot root_;
    std::vector<std::string> objects_;
    std::string component_;
    std::vector<std::string> fields_;
    std::vector<Pending> pending_;
    std::size_t resolved_ = 0;  ///< pending_ before this index are resolved
    std::set<const Object*> from_prefab_;  ///< objects copied from a prefab, which entries may override
    std::vector<Level> levels_;            ///< the staged build's place in the tree
};

// Rejects unknown keys outright, so a misspelled key stops the load and does not get silently
// ignored.
void FileLoad::check_keys(const Json& entry, FileLoad& load) {
    static const std::set<std::string> known{"name", "tag", "layer", "active", "position", "rotation",
                                             "scale", "prefab", "components", "children"};
    if (!entry.is_object()) load.fail("an object entry must be a JSON object");
    for (const auto& item : entry.items()) {
        if (!known.contains(item.key())) load.fail("unknown key '" + item.key() + "' (known: name, tag, layer, active, position, rotation, scale, prefab, components, children)");
    }
}

std::unique_ptr<Object> FileLoad::make_object(const Json& entry) {
    if (entry.contains("prefab")) {
        if (!entry["prefab"].is_string()) fail("'prefab' must be the name of a prefab");
        // The library's template is cloned and stays as loaded; the overrides in this entry touch
        // the copy alone.
        auto copy = ObjectCloner().clone(load_prefab(entry["prefab"].get<std::string>()));
        mark_from_prefab(*copy);
        return copy;
    }
    // The name is a placeholder that build_fields() replaces when the entry has one.
    return std::make_unique<Object>("Object");
}

/// Makes (or, on a prefab instance, finds) the object of an entry, under `parent` or as a root.
Object& FileLoad::place_entry(const Json& entry, Object* parent, Scene* scene) {
    // The name is read leniently here because the error place needs it before anything is checked.
    // A non-object entry is then refused by check_keys(), and a name that is not a string by
    // build_fields().
    const std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                 ? entry["name"].get<std::string>()
                                 : "Object";
    // On return the object is still on the path, so errors in its fields name it; the caller must
    // call leave_object() when done with it.
    enter_object(name);
    check_keys(entry, *this);
    // An entry naming an existing child of a prefab instance overrides that child.
    Object* existing = parent ? parent->find_child(name) : nullptr;
    // If a prefab brings a child "Door", an entry named "Door" below the instance edits that door.
    // A "Door" made by an earlier plain entry is not in from_prefab_, so a second such entry makes
    // a second object. An entry with its own "prefab" also makes a new object.
    if (existing != nullptr && from_prefab_.contains(existing) && !entry.contains("prefab")) return *existing;
    std::unique_ptr<Object> made = make_object(entry);
    // `scene` is used for root entries alone, which is why nested lists pass nullptr for it.
    return parent ? parent->adopt(std::move(made)) : scene->add_root(std::move(made));
}

// Builds depth first: an object's fields, then its children, then its next sibling. The recursion
// is bounded because place_entry() throws once the path exceeds the depth limit.
void FileLoad::build_children(const Json& list, Object* parent, Scene* scene) {
    if (!list.is_array()) fail("'children' and 'objects' must be arrays");
    for (const Json& entry : list) {
        Object& object = place_entry(entry, parent, scene);
        build_into(entry, object);
        leave_object();
    }
}

void FileLoad::begin_children(const Json& list, Object* parent, Scene* scene) {
    if (!list.is_array()) fail("'children' and 'objects' must be arrays");
    // The outermost list belongs to no entered object, so finishing it must not take a name off
    // the path.
    levels_.push_back({&list, 0, parent, scene, false});
}

// Builds the next object in the same order as build_children(). For A with child B, followed by C:
// the first call builds A and opens its list, the second builds B, the third closes A's list and
// builds C, and the fourth closes the outer list and returns false.
bool FileLoad::build_step() {
    while (!levels_.empty()) {
        Level& level = levels_.back();
        if (level.next >= level.list->size()) {
            // Copied first, because `level` refers to the element that pop_back() destroys.
            const bool named = level.named;
            levels_.pop_back();
            if (named) leave_object();
            continue;
        }
        // The index moves on before the entry is built, so the next visit to this level takes the
        // following sibling. `level` must not be used after the push_back below, which may
        // reallocate the stack.
        const Json& entry = (*level.list)[level.next++];
        Object& object = place_entry(entry, level.parent, level.scene);
        build_fields(entry, object);
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) fail("'children' and 'objects' must be arrays");
            levels_.push_back({&entry["children"], 0, &object, nullptr, true});  // leaves the object when done
        } else {
            leave_object();
        }
        return true;
    }
    return false;
}

void FileLoad::build_into(const Json& entry, Object& object) {
    build_fields(entry, object);
    if (entry.contains("children")) build_children(entry["children"], &object, nullptr);
}

// Applies what the entry states and leaves the rest alone, so an override on a prefab child keeps
// the template's values for keys it omits. Children are left to the caller, which lets the
// recursive and the staged build share this step.
void FileLoad::build_fields(const Json& entry, Object& object) {
    const SceneNode node(&entry);
    auto read_vec3 = [&](const char* key, Vec3& out) {
        // Pushed around the read so that an error in the numbers names the key.
        push_field(key);
        read_numbers(node[key], *this, &out[0], 3);
        pop_field();
    };
    if (entry.contains("name")) {
        if (!entry["name"].is_string()) fail("'name' must be a string");
        object.set_name(entry["name"].get<std::string>());
    }
    if (entry.contains("tag")) {
        if (!entry["tag"].is_string()) fail("'tag' must be a string");
        object.set_tag(entry["tag"].get<std::string>());
    }
    if (entry.contains("layer")) {
        // The range is tested on the JSON value before the conversion, so a fraction or an
        // oversized number never reaches get<int>().
        if (!SceneNode(&entry["layer"]).is_integer_in(0, 31)) {
            fail("'layer' must be a whole number from 0 to 31");
        }
        object.set_layer(entry["layer"].get<int>());
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) fail("'active' must be true or false");
        object.set_active(entry["active"].get<bool>());
    }
    Vec3 v;
    if (entry.contains("position")) { read_vec3("position", v); object.transform().set_local_position(v); }
    if (entry.contains("rotation")) { read_vec3("rotation", v); object.transform().set_local_euler_angles(v); }
    if (entry.contains("scale")) { read_vec3("scale", v); object.transform().set_local_scale(v); }
    if (entry.contains("components")) {
        if (!entry["components"].is_array()) fail("'components' must be an array");
        for (const Json& c : entry["components"]) apply_component(c, object);
        // Cleared so that errors in the children that follow do not name this object's last
        // component.
        set_component({});
    }
}

void FileLoad::apply_component(const Json& entry, Object& object) {
    // Drops the previous component's name, which would otherwise show up in an error about this
    // entry's missing type.
    set_component({});
    // A class with a field of its own called "type" is named by "component" instead.
    const char* class_key = entry.is_object() && entry.contains("component") ? "component" : "type";
    if (!entry.is_object() || !entry.contains(class_key) || !entry[class_key].is_string()) {
        fail("each component needs a \"type\" naming its class");
    }
    const std::string type_name = entry[class_key].get<std::string>();
    set_component(type_name);
    const TypeInfo* type = TypeRegistry::find(type_name);
    // A registered type without a create function cannot be made from a file and is refused like
    // an unknown one.
    if (type == nullptr || !type->create) fail("unknown component type '" + type_name + "'");
    // On a prefab instance the entry overrides the template's component of that type; elsewhere
    // each entry is a component of its own (an object may carry two of one type).
    Component* component = from_prefab_.contains(&object) ? object.find_component(type_name) : nullptr;
    if (component == nullptr) component = &object.add_component(*type);
    void* self = type->self(component);
    for (const auto& item : entry.items()) {
        // Skips just the key that named the class: with "component" present, a "type" key beside
        // it is read as an ordinary field.
        if (item.key() == class_key) continue;
        // Handled before the field lookup, so "enabled" in a file sets the component's own switch
        // even if its class has a field of that name.
        if (item.key() == "enabled") {
            if (!item.value().is_boolean()) fail("'enabled' must be true or false");
            component->set_enabled(item.value().get<bool>());
            continue;
        }
        const FieldInfo* field = type->field(item.key());
        if (field == nullptr) fail("unknown field '" + item.key() + "'");
        push_field(item.key());
        field->read(self, SceneNode(&item.value()), *this);
        pop_field();
    }
}

// Returns a reference into `doc`, so the document must outlive its use. That the value is an array
// is checked later, when the build begins.
const Json& object_list(const Json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("objects")) throw SceneLoadError(file + ": a scene file needs an \"objects\" array at its top");
    return doc["objects"];
}

}  // namespace

// Fills the scene but does not activate it. If loading throws, the objects added so far stay in
// the scene.
void SceneLoader::load_scene_file(const std::filesystem::path& file, Scene& scene) {
    const Json doc = parse_file(file);
    FileLoad load(prefabs_, file.string(), PathRoot{&scene, nullptr});
    load.build_children(object_list(doc, file.string()), nullptr, &scene);
    load.resolve_all();
}

// No file is opened under `file_name`; it labels errors and is the base for relative prefab names.
void SceneLoader::load_scene_text(const std::string& text, const std::string& file_name, Scene& scene) {
    const Json doc = parse_text(text, file_name);
    FileLoad load(prefabs_, file_name, PathRoot{&scene, nullptr});
    load.build_children(object_list(doc, file_name), nullptr, &scene);
    load.resolve_all();
}

std::unique_ptr<Object> SceneLoader::load_prefab_file(const std::filesystem::path& file) {
    const Json doc = parse_file(file);
    // The root entry may sit under an "object" key or be the document itself.
    const Json& entry = doc.is_object() && doc.contains("object") ? doc["object"] : doc;
    // Used when the entry has no name: "door.prefab.json" gives "door.prefab", as stem() drops
    // just the last extension.
    auto root = std::make_unique<Object>(file.stem().string());
    FileLoad load(prefabs_, file.string(), PathRoot{nullptr, root.get()});
    const bool named = entry.is_object() && entry.contains("name") && entry["name"].is_string();
    load.enter_object(named ? entry["name"].get<std::string>() : root->name());
    load.check_root_keys(entry);
    // Applies to the root entry only; children of a prefab may still be instances of other
    // prefabs.
    if (entry.contains("prefab")) load.fail("a prefab cannot be based on another prefab");
    load.build_into(entry, *root);
    load.resolve_all();
    return root;
}

// What a staged build keeps between calls. `load` holds pointers into `doc`, so `doc` must not be
// replaced or changed once building has begun.
struct SceneBuild::State {
    std::string file;
    Json doc;
    std::unique_ptr<FileLoad> load;
    std::size_t built = 0;
    std::size_t total = 0;
    bool objects_made = false;  ///< every object exists; references are being resolved
};

namespace {
// Counts entries at all depths, one for each successful build_step(). Objects that a prefab brings
// along are not counted. A list that is not an array counts as 0 here and is reported when the
// build reaches it.
std::size_t object_count(const Json& list) {
    std::size_t n = 0;
    if (!list.is_array()) return n;
    for (const Json& entry : list) {
        ++n;
        if (entry.is_object() && entry.contains("children")) n += object_count(entry["children"]);
    }
    return n;
}
}  // namespace

SceneBuild::SceneBuild() : state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State type.
SceneBuild::~SceneBuild() = default;

std::unique_ptr<SceneBuild> SceneBuild::parse(const std::filesystem::path& file) {
    std::unique_ptr<SceneBuild> build(new SceneBuild());
    build->state_->file = file.string();
    build->state_->doc = parse_file(file);
    build->state_->total = object_count(object_list(build->state_->doc, build->state_->file));
    return build;
}

// Does up to `objects` steps and returns true once the references are resolved too. A step makes
// one object or, when all exist, resolves a batch of references. A budget of 0 or less means no
// time limit.
bool SceneBuild::build(PrefabLibrary& prefabs, Scene& scene, int objects, double budget_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    State& s = *state_;
    if (!s.load) {
        // Created on the first call, which fixes the library and the scene; the ones passed to
        // later calls are not looked at.
        s.load = std::make_unique<FileLoad>(prefabs, s.file, PathRoot{&scene, nullptr});
        s.load->begin_children(object_list(s.doc, s.file), nullptr, &scene);
    }
    constexpr std::size_t kReferencesPerStep = 64;  // about what making one object costs
    for (int i = 0; i < objects; ++i) {
        // The first step skips the clock test, so each call moves the build on even when the
        // budget is tiny.
        if (budget_ms > 0.0 && i > 0 && std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budget_ms) break;
        if (!s.objects_made) {
            if (s.load->build_step()) {
                ++s.built;
                continue;
            }
            // The step that finds no object left goes straight on to resolve references, so it is
            // not wasted.
            s.objects_made = true;
        }
        if (s.load->resolve_some(kReferencesPerStep)) {
            s.built = s.total;
            return true;
        }
    }
    return false;
}

// Counts objects alone, so it can reach 1 while references are still being resolved; build()
// returning true marks the end. A scene with no objects reports 1, which also avoids dividing by
// zero.
float SceneBuild::progress() const {
    return state_->total == 0 ? 1.0f : static_cast<float>(state_->built) / static_cast<float>(state_->total);
}

std::shared_ptr<const void> PrefabLibrary::kept_asset(std::string_view key) const {
    const auto it = kept_assets_.find(key);
    return it != kept_assets_.end() ? it->second : nullptr;
}

void PrefabLibrary::keep_asset(std::string key, std::shared_ptr<const void> asset) {
    kept_assets_[std::move(key)] = std::move(asset);
}

// Returns the cached template or loads it on first use. The null entry set during loading catches
// loops: if A contains B and B contains A, the second request for A finds null and throws.
Object& PrefabLibrary::get(std::string_view name_or_path) {
    if (auto it = templates_.find(name_or_path); it != templates_.end()) {
        if (!it->second) throw SceneLoadError("prefab '" + std::string(name_or_path) + "' includes itself");
        return *it->second;
    }
    const std::string key(name_or_path);
    const bool is_path = key.find('/') != std::string::npos || key.ends_with(".json");
    std::filesystem::path file = asset_root_ / "prefabs" / (key + ".prefab.json");
    // A bare name such as "door" means "prefabs/door.prefab.json" below the asset root. A name
    // with a slash or ending in ".json" is a path, tried as given first and otherwise taken below
    // the asset root.
    if (is_path) file = std::filesystem::exists(key) ? std::filesystem::path(key) : asset_root_ / key;
    templates_[key] = nullptr;  // marks it as loading, to catch a prefab that includes itself
    try {
        templates_[key] = SceneLoader(*this).load_prefab_file(file);
    } catch (...) {
        // Without this the null mark would stay, and a later request would report a prefab that
        // includes itself and not the real error.
        templates_.erase(key);
        throw;
    }
    return *templates_[key];
}

}  // namespace rl
