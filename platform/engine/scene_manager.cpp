/*
 * Keeps two scenes running, the active one and a persistent one that switches leave alone, and
 * brings new scenes in by three routes. load_now() reads and switches on the spot; load() and
 * reload_active() leave a name that end_of_frame() loads; load_async() queues a load that
 * advance_loads() builds frame by frame and end_of_frame() switches in. The routes meet in
 * switch_to(). A queued load goes from parsing_ to build_ and building_, then scene_, then done_,
 * and what is set tells the next frame where to go on.
 */
#include "platform/engine/scene_manager.h"

#include <chrono>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"

namespace rl {
namespace {

// Objects a background load makes in one frame, and in real time the milliseconds it may take:
// few enough that the frame keeps its pace.
constexpr int kObjectsPerFrame = 120;
constexpr double kRealTimeBudgetMs = 2.0;
constexpr float kParsedProgress = 0.1f;  // of the 0.9 a load reaches before its switch

bool is_file_path(const std::string& name) {
    return name.find('/') != std::string::npos || name.ends_with(".json");
}

std::string scene_name_of(const std::string& name_or_path) {
    if (!is_file_path(name_or_path)) return name_or_path;
    std::string stem = std::filesystem::path(name_or_path).filename().string();
    // The order counts: "main_menu.scene.json" loses ".json" first, which leaves ".scene" at the
    // end for the second pass, giving "main_menu".
    for (const char* suffix : {".json", ".scene"}) {
        if (stem.ends_with(suffix)) stem.resize(stem.size() - std::string_view(suffix).size());
    }
    return stem;
}

}  // namespace

WaitAwaiter SceneLoad::operator co_await() {
    // The wait holds the load, so it outlives the caller's pointer.
    return wait_until([self = shared_from_this()] { return self->done_; });
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "untitled")),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {
    active_->activate();
    persistent_->activate();
}

SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
    retired_.clear();
    loads_.clear();
}

void SceneManager::unload_all() {
    active_->unload();
    persistent_->unload();
    retired_.clear();
    loads_.clear();
}

Scene& SceneManager::active_scene() { return *active_; }

std::filesystem::path SceneManager::resolve(const std::string& name_or_path) const {
    if (is_file_path(name_or_path)) {
        // A relative path that is not there from the working folder is taken from the asset folder.
        const std::filesystem::path path(name_or_path);
        const std::filesystem::path under_assets = engine_.settings().asset_root / path;
        if (path.is_relative() && !std::filesystem::exists(path) && std::filesystem::exists(under_assets)) {
            return under_assets;
        }
        return path;
    }
    return engine_.settings().asset_root / "scenes" / (name_or_path + ".scene.json");
}

std::unique_ptr<Scene> SceneManager::read(const std::string& name_or_path) {
    const std::filesystem::path file = resolve(name_or_path);
    auto scene = std::make_unique<Scene>(engine_, scene_name_of(name_or_path), file.string());
    SceneLoader(engine_.prefabs()).load_scene_file(file, *scene);
    return scene;
}

void SceneManager::switch_to(std::unique_ptr<Scene> scene) {
    active_->unload();  // still the active scene while its on_destroys run
    // After the on_destroys, so that a checkpoint takes in what they handed to the services.
    engine_.services().reach_safe_point();
    std::unique_ptr<Scene> old = std::exchange(active_, std::move(scene));
    // Within a frame the old scene moves to retired_ and the reset below finds nothing; outside
    // one it is freed here.
    if (engine_.in_frame()) retired_.push_back(std::move(old));
    old.reset();
    engine_.time().mark_level_loaded();
    active_->activate();
}

Scene& SceneManager::load_now(const std::string& name_or_path) {
    // The read comes first, so a file that fails throws while the old scene is still active and
    // untouched.
    switch_to(read(name_or_path));
    return *active_;
}

void SceneManager::load(const std::string& name_or_path) { pending_load_ = name_or_path; }

void SceneManager::reload_active() {
    pending_load_ = active_->path().empty() ? active_->name() : active_->path();
}

std::shared_ptr<SceneLoad> SceneManager::load_async(const std::string& name_or_path) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name_or_path;
    load->file_ = resolve(name_or_path);
    // The worker gets its own copy of the path and touches neither the load nor the manager.
    load->parsing_ = std::async(std::launch::async, [file = load->file_] { return SceneBuild::parse(file); });
    loads_.push_back(load);
    return load;
}

void SceneManager::advance_loads() {
    for (auto& load : loads_) {
        if (load->done_ || load->scene_) continue;
        // Caught per load, so one failure leaves the others going; the failed one stays listed
        // until end_of_frame() drops it.
        try {
            advance(*load);
        } catch (const std::exception& e) {
            load->error_ = e.what();
            load->done_ = true;
            load->building_.reset();
            load->build_.reset();
            log::error(std::string("scene load failed: ") + e.what());
        }
    }
}

void SceneManager::advance(SceneLoad& load) {
    if (!load.build_) {
        // A real-time frame only asks; otherwise get() below blocks until the parse ends, so a
        // repeated run starts building in the same frame.
        if (real_time_loads_ && load.parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        load.build_ = load.parsing_.get();  // rethrows what the parse threw
        load.building_ = std::make_unique<Scene>(engine_, scene_name_of(load.name_), load.file_.string());
        load.progress_ = kParsedProgress;
    }
    const double budget_ms = real_time_loads_ ? kRealTimeBudgetMs : 0.0;
    if (!load.build_->build(engine_.prefabs(), *load.building_, kObjectsPerFrame, budget_ms)) {
        // Half the objects made gives 0.1 + 0.8 * 0.5 * 0.999, about 0.4996; the 0.999 keeps even
        // a full share under the 0.9 of a ready scene.
        load.progress_ = kParsedProgress + (0.9f - kParsedProgress) * load.build_->progress() * 0.999f;
        return;
    }
    load.scene_ = std::move(load.building_);
    load.build_.reset();
    load.progress_ = 0.9f;
}

void SceneManager::end_of_frame() {
    if (!pending_load_.empty()) {
        // Emptied before the load, so a request made while the new scene activates is kept for the
        // next frame, and a failed one is not tried again.
        const std::string name = std::exchange(pending_load_, {});
        try {
            load_now(name);
        } catch (const std::exception& e) {
            log::error(std::string("scene load failed: ") + e.what());
        }
    }
    for (auto& load : loads_) {
        if (!load->done_ && load->scene_ && load->allow_scene_activation) {
            switch_to(std::move(load->scene_));
            load->progress_ = 1.0f;
            load->done_ = true;
            break;  // one switch a frame
        }
    }
    std::erase_if(loads_, [](const auto& load) { return load->done_; });
    retired_.clear();
}

}  // namespace rl
