/*
 * Plays a mission from its start panel to its end panel. pointer_events picks the phase: waiting
 * to start, paused, decided, or playing, which goes to play. There the living soldiers are listed,
 * shots are heard, and the bot fights, takes cover or hunts, by writing movement, look and trigger
 * into the player's ControlState; panels and items are worked by pressing UI buttons. known_ ties
 * these steps together: it holds the last place each soldier was seen or heard, and both hunt and
 * cover_point rely on it. Waits around panels count real seconds, while play runs on game time.
 */
#include "app/mission_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/jet_bomb_run.h"
#include "game/mission/mission_summary.h"
#include "game/mission/store_item_controller.h"
#include "game/mission/soldier/ai.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/kit/character_health.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_unit.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace rl {
namespace {

constexpr float kStartDelay = 1.0f;     // real seconds before the start button is pressed
constexpr float kQuitDelay = 3.0f;      // real seconds the end panel is shown before quitting
constexpr float kPanelLook = 1.0f;      // real seconds the success panel is looked at before next
constexpr float kResumeDelay = 0.5f;    // real seconds the pause panel is looked at before resuming
constexpr float kMedicBelow = 40.0f;    // hit points below which a medic kit is used
constexpr int kCrowdForStrike = 3;      // soldiers near enough for an air strike to be worth it
constexpr float kStrikeReach = 60.0f;   // when the jet does not say how far its bombs reach
constexpr double kItemGap = 2.0;        // game seconds between two items
constexpr float kTurnRate = 270.0f;     // degrees a second, unzoomed
constexpr float kZoomedTurnRate = 90.0f;
constexpr float kTurnResponse = 12.0f;  // share of the aim error closed per second
constexpr float kSearchTurnRate = 120.0f;
constexpr float kViewHalfAngle = 65.0f;  // degrees off the view in which a soldier is noticed
// Metres; soldiers beyond this are not seen, and known places beyond it are not treated as threats
// when cover is chosen.
constexpr float kSightRange = 250.0f;
constexpr float kFirstZoom = 30.0f;     // metres from which the scope is used
constexpr float kSecondZoom = 70.0f;
constexpr float kHeavyLoss = 30.0f;     // hit points lost within kLossWindow that send it to cover
constexpr double kLossWindow = 3.0;
// At or below this many hit points, any loss within kLossWindow sends the bot to cover.
constexpr float kLowHealth = 35.0f;
constexpr double kCoverTime = 5.0;      // seconds spent in cover
constexpr double kCoverRest = 6.0;      // seconds out of cover before it seeks cover again
constexpr float kCornerReached = 0.7f;
constexpr float kForgetDistance = 2.5f;  // a known place reached with nobody in sight is forgotten
constexpr double kReplanEvery = 1.0;
// Game seconds without a metre of progress before walk_to hops and steps aside.
constexpr double kStuckAfter = 2.0;
constexpr float kEyeHeight = 1.5f;
constexpr Vec3 kMeshReach{2.0f, 4.0f, 2.0f};
// Tried in this order by sight, and the first height with a clear line becomes the aim point.
constexpr float kAimHeights[] = {1.25f, 1.55f, 0.85f, 0.4f};  // chest, head, belly, a prone body
constexpr float kCoverRadii[] = {4.0f, 8.0f, 13.0f};
constexpr int kCoverDirections = 16;

// Degrees from +z towards +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90. Differences of two yaws
// must be wrapped with std::remainder before use.
float yaw_of(Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
float pitch_of(Vec3 v) { return glm::degrees(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z))); }
float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A soldier without a CharacterHealth counts as not alive, so the bot ignores him.
bool alive(const AI& soldier) {
    const CharacterHealth* health = soldier.get_component<CharacterHealth>();
    return health != nullptr && !health->dead();
}

/// What the ray from `from` to `to` meets first, as the soldier it belongs to (or nullptr).
AI* first_soldier_on_ray(Vec3 from, Vec3 to, int mask, bool& blocked) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    blocked = false;
    // Points this close give no usable direction, and dividing by the length would blow up; the
    // line counts as clear with nobody on it.
    if (length < 1e-3f) return nullptr;
    const auto hit = Physics::raycast(from, d / length, length + 0.5f, mask);
    // A hit more than 0.3 m short of the target point blocks the line: over 10 m, a hit at 9.6
    // blocks and one at 9.8 does not. A soldier's own collider can block as well.
    blocked = hit.has_value() && hit->distance < length - 0.3f;
    return hit ? hit->collider->get_component_in_parent<AI>() : nullptr;
}

}  // namespace

MissionBot::MissionBot(Engine& engine) : engine_(engine) {
    // The bot looks through the controls; the mouse stays with whoever watches it play.
    engine.system<InputSystem>().set_mouse_capture_allowed(false);
}

// The order of the checks matters. The quit timer after next comes before the search for a
// starter, so it runs on in a scene that is no mission; a decided mission is handled before a
// paused one; and play is reached only with a living player and game time moving.
void MissionBot::pointer_events() {
    const float real_dt = engine_.time().unscaled_delta_time();
    if (next_pressed_) {
        after_next_ += real_dt;
        if (quit_when_decided_ && after_next_ >= kQuitDelay) engine_.application().quit();
    }
    game_starter* starter = engine_.find_object_of_type<game_starter>();
    if (starter == nullptr) return;  // not a mission: menus are not its to play
    // A starter object other than the remembered one means a newly loaded mission, so the
    // per-mission state is reset before anything below reads it.
    if (&starter->object() != mission_marker_.get()) start_mission(*starter);
    if (next_pressed_) return;  // leaving this mission
    if (!started_) {
        waited_ += real_dt;
        if (waited_ < kStartDelay) return;
        started_ = true;
        press_start();
        return;
    }
    const std::optional<Player> p = find_player();
    if (p && p->gui != nullptr && p->gui->decided()) {
        after_the_end(*p->gui, real_dt);
        return;
    }
    if (p && p->gui != nullptr && p->gui->Mode == 1) {
        resume(real_dt);
        return;
    }
    // Cleared on each unpaused call, so kResumeDelay is measured afresh for every pause.
    paused_for_ = 0.0f;
    const float dt = engine_.time().delta_time();
    if (!p || p->vitals->dead() || dt <= 0.0f) return;
    play(*p, dt, engine_.time().time());
}

void MissionBot::start_mission(game_starter& starter) {
    // Each mission scene loaded (a restart, the next level) is played from its start panel.
    mission_marker_ = &starter.object();
    // An empty controls field makes find_player search the new scene instead of returning what it
    // held from the last one.
    player_ = Player{};
    started_ = next_pressed_ = false;
    waited_ = after_end_ = after_panel_ = after_next_ = paused_for_ = 0.0f;
    refusals_.clear();
    next_item_time_ = 0.0;
    // Both maps are keyed by soldier pointers from the previous scene, so they must not carry
    // over.
    known_.clear();
    shots_heard_.clear();
    health_log_.clear();
    path_.clear();
    cover_.reset();
    cover_until_ = -1.0;
    search_turned_ = 0.0f;
}

void MissionBot::press_start() {
    log::info("bot: pressing the start button");
    if (press_button("start_the_game")) return;
    // A scene without a start button on its canvas still has the starter's own entry point.
    if (auto* starter = engine_.find_object_of_type<game_starter>()) starter->start_the_game();
}

// Tries each matching button until one accepts the press and returns false if none does. Refusals
// are logged through note_refusal unless quiet is set, which suits buttons that are often not
// there to press.
bool MissionBot::press_button(std::string_view method, std::optional<int> argument, bool quiet) {
    for (Button* button : engine_.find_objects_of_type<Button>()) {
        // Only a button that does just this: the rating panel's rate button also closes it.
        const auto& calls = button->on_click.calls();
        if (calls.size() != 1 || calls.front().method != method) continue;
        if (argument && calls.front().argument.as_int() != *argument) continue;
        const std::string path = button->object().path();
        const PressOutcome outcome = engine_.system<EventSystem>().press(button->object());
        if (outcome) {
            // Forgetting the refusal lets a later one, even for the same reason, be logged again.
            refusals_.erase(path);
            return true;
        }
        if (!quiet) note_refusal(path, outcome.reason);
    }
    return false;
}

// An ad over a button stays there for many frames: one line for the whole time it covers it.
void MissionBot::note_refusal(const std::string& button, const std::string& reason) {
    // try_emplace leaves an existing entry alone, so a first refusal is logged, a repeat with the
    // same reason is silent, and a changed reason is stored and logged.
    auto [it, first] = refusals_.try_emplace(button, reason);
    if (!first && it->second == reason) return;
    it->second = reason;
    log::info("bot: cannot press " + button + ": " + reason);
}

void MissionBot::resume(float real_dt) {
    paused_for_ += real_dt;
    // The timer is cleared only when the press succeeds, so a refused resume is tried again on the
    // next call.
    if (paused_for_ < kResumeDelay) return;
    if (press_button("resume_pressed")) {
        log::info("bot: resuming the paused mission");
        paused_for_ = 0.0f;
    }
}

// Keeps two timers: after_end_ runs from the decision, and after_panel_ only while the success
// panel shows. The first gives a way to quit even if next can never be pressed, 4 real seconds
// after the decision.
void MissionBot::after_the_end(const InGameGUI& gui, float real_dt) {
    after_end_ += real_dt;
    const Object* success = gui.level_success_panel.get();
    if (success != nullptr && success->active_in_hierarchy() && gui.Mode == 2) {
        after_panel_ += real_dt;
        if (after_panel_ < kPanelLook) return;
        // A gift or the rating question stands over the panel: closed first, as a player would.
        if (press_button("GiftOkPressed", std::nullopt, true) || press_button("yes_or_no", 0, true)) {
            log::info("bot: closing what stands over the success panel");
            // The look at the panel starts over, leaving a full kPanelLook for another overlay to
            // show before next is pressed.
            after_panel_ = 0.0f;
            return;
        }
        // Taken before the press, because next may lead away from the scene that the summary is
        // read from.
        summary_ = mission_summary(engine_);
        log::info("bot: pressing next on the success panel");
        next_pressed_ = press_button("next_button_pressed");
        if (next_pressed_) return;
    }
    if (gui.Mode == 2 && summary_.empty()) summary_ = mission_summary(engine_);
    if (quit_when_decided_ && after_end_ >= kQuitDelay + kPanelLook) engine_.application().quit();
}

// Takes the reach from the jet's own JetBombRun where there is one and counts with that class's
// own function, so the estimate uses the same rule for who is in reach.
int MissionBot::soldiers_within_strike(const Player& p) const {
    float reach = kStrikeReach;
    if (const auto* items = engine_.find_object_of_type<store_item_controller>(); items != nullptr && items->jet) {
        if (const auto* bombs = items->jet->get_component<JetBombRun>()) reach = bombs->radius;
    }
    return static_cast<int>(JetBombRun::soldiers_in_reach(engine_, p.body->transform().position(), reach).size());
}

void MissionBot::use_items(const Player& p, double now) {
    if (p.gui == nullptr || now < next_item_time_) return;
    if (p.vitals->hit_points < kMedicBelow && p.gui->total_medic_packs > 0) {
        log::info("bot: using a medic kit at " + std::to_string(static_cast<int>(p.vitals->hit_points)) + " health");
        if (press_button("medi_kit_pressed")) next_item_time_ = now + kItemGap;
        // Returns even when the press is refused: while health is low and a kit is left, no air
        // strike is considered.
        return;
    }
    // A JetBombRun in the scene means a strike is under way, so no second one is called.
    if (p.gui->total_air_strikes <= 0 || !engine_.find_objects_of_type<JetBombRun>().empty()) return;
    if (const int near = soldiers_within_strike(p); near >= kCrowdForStrike) {
        log::info("bot: calling an air strike on " + std::to_string(near) + " soldiers near");
        // The pause between items starts only after an accepted press; a refused one is tried
        // again on the next call.
        if (press_button("air_strike_pressed")) next_item_time_ = now + kItemGap;
    }
}

// Looks the player's parts up once per scene and reuses them, since the searches would otherwise
// run on every call.
std::optional<MissionBot::Player> MissionBot::find_player() {
    Scene* scene = &engine_.scenes().active_scene();
    if (scene != player_scene_ || !player_.controls) {
        player_scene_ = scene;
        Player p;
        p.body = engine_.find_with_tag("Player");
        p.camera = engine_.find_with_tag("MainCamera");
        p.controls = engine_.find_object_of_type<ControlState>();
        p.look = engine_.find_object_of_type<LookInput>();
        p.scope = engine_.find_object_of_type<ScopeAim>();
        p.vitals = engine_.find_object_of_type<PlayerVitals>();
        p.rack = engine_.find_object_of_type<WeaponRack>();
        p.gui = engine_.find_object_of_type<InGameGUI>();
        // Scope, rack and gui may be missing, and the code that uses them has to check for null;
        // without the other parts the bot cannot play.
        if (!p.body || !p.camera || !p.controls || !p.look || !p.vitals) return std::nullopt;
        player_ = p;
    }
    return player_;
}

void MissionBot::play(const Player& p, float dt, double now) {
    soldiers_.clear();
    for (AI* soldier : engine_.find_objects_of_type<AI>())
        if (alive(*soldier)) soldiers_.push_back(soldier);
    // Compares pointers without following them, so entries for soldiers no longer in the scene can
    // be dropped too. This must run before listen and the sighting code use the maps.
    const auto gone = [&](const auto& entry) { return std::find(soldiers_.begin(), soldiers_.end(), entry.first) == soldiers_.end(); };
    std::erase_if(known_, gone);
    std::erase_if(shots_heard_, gone);
    listen();
    use_items(p, now);

    WeaponUnit* weapon = p.rack ? p.rack->current_weapon() : nullptr;
    Sighting sighting;
    AI* target = nearest_visible(p, sighting);
    // Called on every pass, not only when cover is wanted, because it also records the health
    // history it judges by.
    if (hit_hard(p, now)) {
        cover_ = cover_point(p);
        // Set even when no cover was found, so the costly search is not repeated until kCoverTime
        // and kCoverRest have both passed, 11 seconds later.
        cover_until_ = now + kCoverTime;
        path_.clear();
        if (cover_) log::info("bot: hit hard, falling back to cover");
    }
    const bool covering = now < cover_until_ && cover_.has_value();
    // The axes hold their last value, so they are zeroed first; without this the bot would keep
    // walking whenever no step below moves it.
    p.controls->move_x = p.controls->move_y = 0.0f;
    p.controls->sprint_held = false;
    if (target != nullptr) {
        search_turned_ = 0.0f;
        fight(p, weapon, sighting, dt);
        // Walks to cover without turning, so the view stays on the target and the bot can shoot
        // while falling back.
        if (covering) walk_to(p, *cover_, dt, now, false);
        return;
    }
    set_zoom(p, 0);
    // Reloads only with nobody in sight. With a clip of 30, 12 rounds left and 60 spare it
    // reloads; a full clip, a negative ammo count or no spare rounds leaves it alone.
    if (weapon != nullptr && !weapon->reloading && weapon->ammo >= 0 && weapon->ammo < weapon->clip_size &&
        weapon->spare_ammo != 0)
        p.controls->reload_pressed = true;
    if (covering) {
        walk_to(p, *cover_, dt, now, true);
    } else {
        hunt(p, dt, now);
    }
}

void MissionBot::listen() {
    // A soldier's shot is heard, and with it where he stands.
    for (AI* soldier : soldiers_) {
        // A soldier met for the first time starts at 0, so shots he has already fired count as
        // heard at once. With 2 heard and 3 fired, his place is updated and 3 is remembered.
        int& heard = shots_heard_[soldier];
        if (soldier->shots_at_player() > heard) known_[soldier] = soldier->transform().position();
        heard = soldier->shots_at_player();
    }
}

std::optional<MissionBot::Sighting> MissionBot::sight(const Player& p, AI& soldier) const {
    const Vec3 eye = p.camera->transform().position();
    const Vec3 feet = soldier.transform().position();
    if (distance(eye, feet) > kSightRange) return std::nullopt;
    // Uses the mask of the weapon in hand, so a line of sight is judged by the same colliders as a
    // shot.
    const int mask = p.rack && p.rack->current_weapon() ? p.rack->current_weapon()->hit_mask : -257;
    for (const float height : kAimHeights) {
        const Vec3 point = feet + Vec3(0.0f, height, 0.0f);
        bool blocked = false;
        // The first thing hit must be this very soldier; a comrade standing in front hides him at
        // that height.
        if (first_soldier_on_ray(eye, point, mask, blocked) == &soldier) return Sighting{point, distance(eye, point)};
    }
    return std::nullopt;
}

AI* MissionBot::nearest_visible(const Player& p, Sighting& sighting) {
    const Transform& view = p.camera->transform();
    AI* best = nullptr;
    for (AI* soldier : soldiers_) {
        const Vec3 to = soldier->transform().position() - view.position();
        // std::remainder takes the short way round: yaws of 170 and -170 differ by 20 degrees, not
        // 340. Only yaw is compared, so a soldier high above or below still counts as in view.
        const bool in_view = std::abs(std::remainder(yaw_of(to) - yaw_of(view.forward()), 360.0f)) <= kViewHalfAngle;
        // Someone seen or heard before is followed by eye; anyone else must come into view.
        if (!in_view && !known_.contains(soldier)) continue;
        const std::optional<Sighting> seen = sight(p, *soldier);
        if (!seen) continue;
        // Every soldier seen is remembered, not just the nearest, so the others can be hunted or
        // hidden from later.
        known_[soldier] = soldier->transform().position();
        if (best == nullptr || seen->distance < sighting.distance) {
            best = soldier;
            sighting = *seen;
        }
    }
    return best;
}

// Turns, zooms and fires in the same pass. The trigger depends on what the crosshair is on now, so
// the bot holds fire until the turn has brought it onto a living soldier, who need not be the
// chosen target.
void MissionBot::fight(const Player& p, WeaponUnit* weapon, const Sighting& target, float dt) {
    turn_towards(p, target.aim_point, dt);
    // At 80 m this asks for zoom step 2, at 50 m for step 1 and at 20 m for none.
    set_zoom(p, target.distance > kSecondZoom ? 2 : target.distance > kFirstZoom ? 1 : 0);
    if (weapon != nullptr && weapon->ammo != 0 && !weapon->reloading && crosshair_on_soldier(p, *weapon))
        p.controls->fire_pressed = true;
}

void MissionBot::hunt(const Player& p, float dt, double now) {
    const Vec3 here = p.body->transform().position();
    AI* nearest_known = nullptr;
    std::optional<Vec3> goal;
    float best = std::numeric_limits<float>::max();
    for (const auto& [soldier, place] : known_) {
        if (const float d = flat_distance(here, place); d < best) {
            best = d;
            goal = place;
            nearest_known = soldier;
        }
    }
    // play calls hunt only when nobody is visible, so a place this near is stale. Dropping it lets
    // the next pass choose another; otherwise the bot would stand on the spot.
    if (goal && best < kForgetDistance) {
        known_.erase(nearest_known);
        return;
    }
    if (!goal) {
        // Nobody seen or heard: look all round first, then make for where soldiers are.
        if (search_turned_ < 360.0f) {
            // Dividing by the look gain keeps the turn at 120 degrees a second whatever the
            // sensitivity, so a full circle takes about 3 seconds.
            p.controls->look_x += kSearchTurnRate * dt / look_gain(p);
            search_turned_ += kSearchTurnRate * dt;
            return;
        }
        // Reached only with no known place and the circle completed; best is still the largest
        // float here, so the nearest living soldier is chosen from his actual position.
        for (AI* soldier : soldiers_) {
            const Vec3 place = soldier->transform().position();
            if (const float d = flat_distance(here, place); d < best) {
                best = d;
                goal = place;
            }
        }
        if (!goal) return;
    }
    p.controls->sprint_held = best > 30.0f;
    walk_to(p, *goal, dt, now, true);
}

// Compares health with its highest value in the last 3 seconds. A fall from 80 to 48 counts as
// hard, being at least 30; a fall from 36 to 34 counts too, as health is then below kLowHealth.
bool MissionBot::hit_hard(const Player& p, double now) {
    const float hp = p.vitals->hit_points;
    health_log_.emplace_back(now, hp);
    std::erase_if(health_log_, [&](const auto& entry) { return entry.first < now - kLossWindow; });
    float highest = hp;
    for (const auto& entry : health_log_) highest = std::max(highest, entry.second);
    const bool hurt = highest - hp >= kHeavyLoss || (hp <= kLowHealth && hp < highest);
    // Cover that ends at second 15 cannot be sought again until after second 21.
    return hurt && now > cover_until_ + kCoverRest;
}

// Tries rings of 16 directions, 22.5 degrees apart, from the nearest ring outwards, and returns
// the first spot that is hidden from all threats and reachable. Threats are remembered places, so
// a soldier never noticed is not considered.
std::optional<Vec3> MissionBot::cover_point(const Player& p) const {
    const NavSystem* nav = engine_.find_system<NavSystem>();
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (mesh == nullptr) return std::nullopt;
    std::vector<Vec3> threats;
    const Vec3 here = p.body->transform().position();
    for (const auto& [soldier, place] : known_)
        if (distance(place, here) < kSightRange) threats.push_back(place + Vec3(0.0f, kEyeHeight, 0.0f));
    // Needed because all_of over an empty list is true, which would make any reachable spot pass
    // as hidden.
    if (threats.empty()) return std::nullopt;
    const int mask = p.rack && p.rack->current_weapon() ? p.rack->current_weapon()->hit_mask : -257;
    for (const float radius : kCoverRadii) {
        for (int i = 0; i < kCoverDirections; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kCoverDirections;
            const auto spot = mesh->nearest_point(here + radius * Vec3(std::sin(angle), 0.0f, std::cos(angle)), kMeshReach);
            if (!spot) continue;
            const Vec3 head = *spot + Vec3(0.0f, kEyeHeight, 0.0f);
            const bool hidden = std::all_of(threats.begin(), threats.end(), [&](Vec3 threat) {
                bool blocked = false;
                first_soldier_on_ray(threat, head, mask, blocked);
                return blocked;
            });
            if (hidden && !mesh->find_path(here, *spot, kMeshReach).empty()) return spot;
        }
    }
    return std::nullopt;
}

// Follows a cached path and only sets controls, so it must be called on every pass for the walk to
// go on. With face_the_way the bot turns and walks forward; without it, it moves sideways or
// backwards as needed and leaves the view alone.
void MissionBot::walk_to(const Player& p, Vec3 goal, float dt, double now, bool face_the_way) {
    const Vec3 here = p.body->transform().position();
    // Replans when the path is empty, over a second old, or made for a goal more than 2 m from the
    // present one, so a slightly shifting goal does not force a search each pass.
    if (path_.empty() || now - path_time_ > kReplanEvery || distance(goal, path_goal_) > 2.0f) {
        const NavSystem* nav = engine_.find_system<NavSystem>();
        const NavMesh* mesh = nav ? nav->mesh() : nullptr;
        path_ = mesh ? mesh->find_path(here, goal, kMeshReach) : std::vector<Vec3>{};
        if (path_.empty()) path_ = {goal};  // off the mesh: straight on
        path_goal_ = goal;
        path_time_ = now;
    }
    while (path_.size() > 1 && flat_distance(here, path_.front()) < kCornerReached) path_.erase(path_.begin());
    Vec3 way = path_.front() - here;
    way.y = 0.0f;
    // Close enough to the last corner: stopping here avoids jitter around the goal and normalizing
    // a vector of almost no length.
    if (glm::length(way) < kCornerReached) return;
    way = glm::normalize(way);
    // Progress is counted in whole metres from a mark, so small shuffling against an obstacle does
    // not pass for movement.
    if (distance(here, progress_mark_) > 1.0f) {
        progress_mark_ = here;
        progress_time_ = now;
    } else if (now - progress_time_ > kStuckAfter) {
        // Held up by something the mesh does not know: hop and try another way round.
        p.controls->jump_pressed = true;
        detour_side_ = -detour_side_;
        progress_time_ = now;
        // Puts a corner 2.5 m to one side ahead of the rest of the path: with way (0, 0, 1) and
        // detour_side_ 1 it lies at here + (2.5, 0, 0). The sign flips each time, so the next
        // attempt goes the other way.
        path_.insert(path_.begin(), here + 2.5f * Vec3(way.z * detour_side_, 0.0f, -way.x * detour_side_));
    }
    if (face_the_way) {
        // A point level with the camera also brings the pitch back to the horizon.
        turn_towards(p, p.camera->transform().position() + way * 10.0f, dt);
        const float off = std::abs(std::remainder(yaw_of(way) - yaw_of(p.camera->transform().forward()), 360.0f));
        // Waits until the view is within 45 degrees of the way, as walking forward sooner would
        // lead off the path.
        p.controls->move_y = off < 45.0f ? 1.0f : 0.0f;
        return;
    }
    const float yaw = glm::radians(yaw_of(p.camera->transform().forward()));
    const Vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    // Expresses the way in the view's own right and forward axes, which is how the movement
    // controls are read here.
    const Vec2 move(glm::dot(way, right), glm::dot(way, forward));
    // Scales the larger axis to full: (0.6, 0.8) becomes (0.75, 1). The way has unit length in
    // this plane, so the divisor cannot be zero.
    const float most = std::max(std::abs(move.x), std::abs(move.y));
    p.controls->move_x = move.x / most;
    p.controls->move_y = move.y / most;
}

// Degrees of turn per unit of look input, by which callers divide the turn they want. The lower
// bound keeps a zero sensitivity from causing a division by zero.
float MissionBot::look_gain(const Player& p) const {
    const float gain = p.look->sensitivity * p.look->sen_value * (p.scope ? p.scope->look_scale() : 1.0f);
    return gain > 1e-4f ? gain : 1e-4f;
}

// Closes a share of the aim error, limited by the turn rate. With 90 degrees to go and a dt of
// 0.02, the share is 0.24, or 21.6 degrees, but the unzoomed limit allows 5.4. Capping the share
// at 1 prevents overshooting on a long frame.
void MissionBot::turn_towards(const Player& p, Vec3 point, float dt) const {
    const Transform& view = p.camera->transform();
    const Vec3 to = point - view.position();
    const float response = std::min(1.0f, kTurnResponse * dt);
    const float rate = (p.scope && p.scope->zoomed() ? kZoomedTurnRate : kTurnRate) * dt;
    const float yaw = std::clamp(std::remainder(yaw_of(to) - yaw_of(view.forward()), 360.0f) * response, -rate, rate);
    const float pitch = std::clamp((pitch_of(to) - pitch_of(view.forward())) * response, -rate, rate);
    p.controls->look_x += yaw / look_gain(p);
    p.controls->look_y += pitch / look_gain(p);
}

// Casts along the view with the weapon's own range and mask, so a soldier out of range or behind
// something solid does not draw fire.
bool MissionBot::crosshair_on_soldier(const Player& p, const WeaponUnit& weapon) const {
    const Transform& view = p.camera->transform();
    const auto hit = Physics::raycast(view.position(), view.forward(), weapon.range, weapon.hit_mask);
    if (!hit) return false;
    const AI* soldier = hit->collider->get_component_in_parent<AI>();
    return soldier != nullptr && alive(*soldier);
}

// Asks for one step at most per call, so going from 0 to 2 takes repeated calls as zoom_step
// changes; without a scope it does nothing.
void MissionBot::set_zoom(const Player& p, int step) const {
    if (p.scope == nullptr) return;
    if (p.scope->zoom_step < step) p.controls->zoom_in_pressed = true;
    if (p.scope->zoom_step > step) p.controls->zoom_out_pressed = true;
}

}  // namespace rl
