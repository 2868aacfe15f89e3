#pragma once
// Scene and prefab files: JSON with comments, a tree of objects with components whose fields
// are set by their reflected names. Errors name the file, the object path and the field.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/scene.h"

namespace rl {

class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Templates loaded from assets/prefabs/, kept for the whole run.
class PrefabLibrary {
public:
    explicit PrefabLibrary(std::filesystem::path asset_root) : asset_root_(std::move(asset_root)) {}
    /// The template root of "soldier" (assets/prefabs/soldier.prefab.json) or of a file path.
    Object& get(std::string_view name_or_path);
    const std::filesystem::path& asset_root() const { return asset_root_; }
    /// Decoded assets (pictures) kept for the run, by the key their reader gives them.
    std::shared_ptr<const void> kept_asset(std::string_view key) const;
    void keep_asset(std::string key, std::shared_ptr<const void> asset);

private:
    std::filesystem::path asset_root_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> kept_assets_;
};

/// A scene file built a little at a time, so that a background load never holds up a frame:
/// the file is read and parsed first (on any thread; nothing shared is touched), then its
/// objects are made in steps on the main thread.
class SceneBuild {
public:
    ~SceneBuild();
    /// Reads and parses the file (throws SceneLoadError).
    static std::unique_ptr<SceneBuild> parse(const std::filesystem::path& file);
    /// Makes up to `objects` more objects in `scene`, and with a `budget_ms` above 0 stops once
    /// that much time has gone (after one object at least); true once every one is made and
    /// every reference resolved (throws SceneLoadError, naming the file, the object and the field).
    bool build(PrefabLibrary& prefabs, Scene& scene, int objects, double budget_ms = 0.0);
    /// Share of the objects made, 0 to 1.
    float progress() const;

private:
    SceneBuild();
    struct State;
    std::unique_ptr<State> state_;
};

class SceneLoader {
public:
    explicit SceneLoader(PrefabLibrary& prefabs) : prefabs_(prefabs) {}
    /// Fills `scene` from a scene file.
    void load_scene_file(const std::filesystem::path& file, Scene& scene);
    /// Fills `scene` from scene text (the name is used in messages).
    void load_scene_text(const std::string& text, const std::string& file_name, Scene& scene);
    /// Reads a prefab file into a detached template object.
    std::unique_ptr<Object> load_prefab_file(const std::filesystem::path& file);

private:
    PrefabLibrary& prefabs_;
};

}  // namespace rl
