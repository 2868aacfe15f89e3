#pragma once
// Loads scenes by name, at once or in the background, and switches at the end of a frame.
#include <array>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace rl {

class Engine;
class SceneBuild;

/// A background load: progress rises to 0.9 and waits there until activation is allowed.
/// In a routine, `co_await *load;` waits until it has ended (switched, or failed).
class SceneLoad : public std::enable_shared_from_this<SceneLoad> {
public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_scene_activation = true;
    /// Set when the file could not be loaded; the load then ends without a switch.
    const std::string& error() const { return error_; }
    const std::string& scene_name() const { return name_; }

    WaitAwaiter operator co_await();

private:
    friend class SceneManager;
    std::string name_;
    std::filesystem::path file_;                        ///< where name_ was found when the load began
    std::future<std::unique_ptr<SceneBuild>> parsing_;  ///< the file read and parsed on a worker thread
    std::unique_ptr<SceneBuild> build_;
    std::unique_ptr<Scene> building_;                   ///< the scene its objects are made in
    std::unique_ptr<Scene> scene_;                      ///< ready, waiting for its switch
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// The scene that new objects go to.
    Scene& active_scene();
    /// Holds the objects kept across scene loads.
    Scene& persistent_scene() { return *persistent_; }
    /// Every running scene: the active one, then the persistent one.
    std::array<Scene*, 2> running_scenes() { return {active_.get(), persistent_.get()}; }

    /// A scene name under assets/scenes/ ("main_menu" → scenes/main_menu.scene.json) or a file path.
    std::filesystem::path resolve(const std::string& name_or_path) const;
    /// Loads and activates a scene now, replacing the active one (throws SceneLoadError).
    Scene& load_now(const std::string& name_or_path);
    /// Replaces the active scene at the end of this frame.
    void load(const std::string& name_or_path);
    /// Starts a background load; the switch happens at the end of the frame in which it is released.
    /// The file is parsed on a worker thread and its objects are made a few at a time, frame by
    /// frame, so that the frames go on meanwhile.
    std::shared_ptr<SceneLoad> load_async(const std::string& name_or_path);
    /// Background loads in real time (a window): a frame goes on without a parse that has not
    /// finished and makes objects only for a few milliseconds. Otherwise (the default, for runs
    /// with a fixed frame time that must repeat exactly) a frame waits for the parse and makes a
    /// fixed number of objects.
    void set_real_time_loads(bool real_time) { real_time_loads_ = real_time; }
    /// Reloads the active scene at the end of the frame.
    void reload_active();
    /// A scene is on its way in (in the background or at the end of this frame).
    bool loading() const { return !loads_.empty() || !pending_load_.empty(); }

    // ---- used by the engine ----
    void advance_loads();   // once a frame
    void end_of_frame();    // performs a due switch
    void unload_all();      // the engine is closing: every scene's on_destroy while all else still works

private:
    std::unique_ptr<Scene> read(const std::string& name_or_path);
    void switch_to(std::unique_ptr<Scene> scene);
    /// One frame's work on a background load; false when it is not ready yet.
    void advance(SceneLoad& load);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_load_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    bool real_time_loads_ = false;
    /// Scenes replaced during a frame, freed at its end: a hook may still be running on their objects.
    std::vector<std::unique_ptr<Scene>> retired_;
};

}  // namespace rl
