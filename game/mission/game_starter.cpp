/*
 * Prepares a mission behind a frozen start panel and then releases it. Creation and enabling hide
 * the play controls, put the player at a start point, have the wave system spawn enemies near it
 * and stop the time; start_the_game undoes the freeze once and picks a tutorial. Two stored keys
 * steer the flow: without kTutFirstLevel the fixed first-level spot and the first tutorial are
 * used, and after that a missing kTutSecondLevel brings the second tutorial. The tutorials then
 * wait in on_update, one for a watched soldier to notice the player, the other for a weapon
 * switch.
 */
#include "game/mission/game_starter.h"

#include "game/ads/ad_manager.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/placement.h"
#include "game/mission/soldier/ai.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {
// An unset reference is skipped, so a scene may leave out panels and buttons without breaking the
// sequences below.
void show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->set_active(shown);
}
}  // namespace

void game_starter::reflect(Reflect<game_starter>& r) {
    r.field("SpawningPoints", &game_starter::SpawningPoints)
        .field("PlayerSpawnedPoint", &game_starter::PlayerSpawnedPoint)
        .field("FirstLevelPos", &game_starter::FirstLevelPos)
        .field("Player", &game_starter::Player)
        .field("FpsPlayer", &game_starter::FpsPlayer)
        .field("WeaponsAvailable", &game_starter::WeaponsAvailable)
        .field("WaveSystem", &game_starter::WaveSystem)
        .field("ingameguiScript", &game_starter::ingameguiScript)
        .field("start_panel", &game_starter::start_panel)
        .field("FireButton", &game_starter::FireButton)
        .field("JoyStick", &game_starter::JoyStick)
        .field("WeaponSwitchButton", &game_starter::WeaponSwitchButton)
        .field("PauseButton", &game_starter::PauseButton)
        .field("ZoomButton", &game_starter::ZoomButton)
        .field("CrouchButton", &game_starter::CrouchButton)
        .field("TutorialMian", &game_starter::TutorialMian)
        .field("TutFirstLevel", &game_starter::TutFirstLevel)
        .field("TutSecondLevel", &game_starter::TutSecondLevel)
        .field("JoyStickPanel", &game_starter::JoyStickPanel)
        .field("FirePanel", &game_starter::FirePanel)
        .method("start_the_game", &game_starter::start_the_game)
        .method("WeaponSitched", &game_starter::WeaponSitched)
        .method("show_ad_without_date_checker", &game_starter::show_ad_without_date_checker)
        .method("show_ad_with_date_checker", &game_starter::show_ad_with_date_checker)
        .method("Show_Banner", &game_starter::Show_Banner)
        .method("Hide_Banner", &game_starter::Hide_Banner);
}

void game_starter::on_create() {
    ads_object_ = engine().find_with_tag("ads_obj");
    // The controls stay hidden until start_the_game shows them again, so the start panel has the
    // screen to itself.
    show_gameplay_canvas(false);
    if (start_panel && !start_panel->active_self()) start_panel->set_active(true);
}

void game_starter::on_enable() {
    place_player();
    // Time stands still behind the start panel, after the player and the first enemies are in
    // place; start_the_game sets it back to 1.
    engine().time().set_time_scale(0.0f);
    equip_gift_weapons();
}

void game_starter::on_start() {
    // level_no begins at 1 in a fresh run, so the ad is asked for from the second level on.
    if (GameManager::level_no > 1) show_ad_without_date_checker(LevelStartInterstitial);
    show(FpsPlayer, false);
}

bool game_starter::weapon_keys_pressed() const {
    const ControlState* controls = Player ? Player->get_component<ControlState>() : nullptr;
    return controls != nullptr && (controls->next_weapon_pressed || controls->previous_weapon_pressed);
}

void game_starter::on_update() {
    // Second tutorial: the weapon keys change the rifle as the weapon button does, so they
    // answer its hint too; a keyboard player is not left waiting with the pause button hidden.
    if (second_tutorial_shown_ && weapon_keys_pressed()) WeaponSitched();
    // First tutorial: switch from the look-around hint to the fire hint once the watched
    // soldier starts attacking.
    if (!EnemySpawned) return;
    // A soldier without an AI, or one that has not found its enemy yet, leaves the look-around
    // hint up and is checked again next frame. Clearing EnemySpawned at the end makes the switch
    // happen once.
    const AI* ai = EnemySpawned->get_component<AI>();
    if (ai == nullptr || !ai->isenemyfound) return;
    show(JoyStickPanel, false);
    show(FirePanel, true);
    show(FireButton, true);
    EnemySpawned = nullptr;
}

void game_starter::place_player() {
    if (!Player) return;
    // The same key decides the tutorial in start_the_game, so the fixed spot and the first
    // tutorial go together.
    const bool first_mission = !engine().service<Prefs>().has_key(keys::kTutFirstLevel);
    if (!first_mission && !SpawningPoints.empty()) {
        // The size is passed as the upper bound, and the indexing relies on range leaving it out:
        // with 3 points the index is 0, 1 or 2.
        PlayerSpawnedPoint = random().range(0, static_cast<int>(SpawningPoints.size()));
        Object* point = SpawningPoints[static_cast<std::size_t>(PlayerSpawnedPoint)].get();
        // An unset point ends the placement here: the player is not activated and no enemies are
        // asked for.
        if (point == nullptr) return;
        Player->transform().set_position(point->transform().position());
        Player->transform().set_rotation(start_point_orientation(point->transform()));
        Player->set_active(true);
        // The chosen point is handed over as well, so the wave system can spawn by distance from
        // where the player now stands.
        if (WaveSystem) WaveSystem->CheckDistanceAndSpawnEnemyNew(point);
    } else if (first_mission && FirstLevelPos) {
        Player->transform().set_position(FirstLevelPos->transform().position());
        Player->transform().set_rotation(start_point_orientation(FirstLevelPos->transform()));
        Player->set_active(true);
        if (WaveSystem) WaveSystem->SpawnEnemyForFirstLevel();
    }
}

void game_starter::equip_gift_weapons() {
    const Prefs& prefs = engine().service<Prefs>();
    // The index is also the number in the stored gift key, so the order of WeaponsAvailable must
    // not change. Weapon 0 is left out, and a missing key leaves owned as it was rather than
    // clearing it.
    for (std::size_t i = 1; i < WeaponsAvailable.size(); ++i) {
        if (WeaponsAvailable[i] && prefs.has_key(keys::gift_weapon(static_cast<int>(i)))) WeaponsAvailable[i]->owned = true;
    }
}

void game_starter::show_gameplay_canvas(bool shown) {
    if (!ingameguiScript) return;
    for (const Ref<Object>& control : ingameguiScript->GamePlayCanvas) show(control, shown);
}

void game_starter::start_the_game() {
    // Set on each call, even a repeated one; the rest of the method runs only the first time.
    if (ingameguiScript) ingameguiScript->GameStarted = true;
    if (once_called) return;
    once_called = true;
    // The whole canvas comes back before a tutorial runs, because the tutorial then hides single
    // controls again. In the other order, those that are also part of the canvas would reappear.
    show_gameplay_canvas(true);
    engine().time().set_time_scale(1.0f);
    show(start_panel, false);
    show(FpsPlayer, true);
    const Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(keys::kTutFirstLevel)) {
        run_first_tutorial();
    } else if (!prefs.has_key(keys::kTutSecondLevel)) {
        run_second_tutorial();
    }
    // Attacks are allowed last, when the first tutorial has already picked the soldier that
    // on_update watches.
    if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
}

void game_starter::set_tutorial_controls(bool shown) {
    // The list holds pointers to the members, so no reference is copied; both tutorials hide these
    // six and then show just the ones they teach.
    for (const Ref<Object>* control : {&FireButton, &JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &CrouchButton}) {
        show(*control, shown);
    }
}

void game_starter::run_first_tutorial() {
    set_tutorial_controls(false);
    for (const Ref<Object>* part : {&TutorialMian, &TutFirstLevel, &TutSecondLevel}) show(*part, false);
    show(TutorialMian, true);
    show(TutFirstLevel, true);
    show(JoyStickPanel, false);
    show(FirePanel, false);
    show(JoyStickPanel, true);
    show(JoyStick, true);
    // The fire button stays hidden until on_update sees this soldier find its enemy.
    EnemySpawned = WaveSystem ? WaveSystem->GiveEnemy() : nullptr;
}

void game_starter::run_second_tutorial() {
    set_tutorial_controls(false);
    for (const Ref<Object>* part : {&TutorialMian, &TutFirstLevel, &TutSecondLevel}) show(*part, false);
    show(TutorialMian, true);
    show(TutSecondLevel, true);
    show(WeaponSwitchButton, true);
    // From now on a weapon key in on_update ends the tutorial just as the weapon button does.
    second_tutorial_shown_ = true;
}

void game_starter::WeaponSitched() {
    second_tutorial_shown_ = false;
    Prefs& prefs = engine().service<Prefs>();
    // Once the key is stored, a weapon switch in ordinary play stops here and does not force the
    // six controls back on.
    if (prefs.has_key(keys::kTutSecondLevel)) return;
    set_tutorial_controls(true);
    show(TutorialMian, false);
    // Storing the key keeps start_the_game from running this tutorial in later missions.
    prefs.set_int(keys::kTutSecondLevel, 1);
}

void game_starter::ask_interstitial(INTERSTITIALTYPE type, bool with_date_check) {
    // The ads object was looked up in on_create; a scene without one, or without an AdManager on
    // it, simply shows no ad.
    if (!ads_object_) return;
    if (AdManager* ads = ads_object_->get_component<AdManager>()) ads->ShowInterstitial(type, with_date_check);
}

void game_starter::show_ad_without_date_checker(INTERSTITIALTYPE type) { ask_interstitial(type, false); }

void game_starter::show_ad_with_date_checker(INTERSTITIALTYPE type) { ask_interstitial(type, true); }

}  // namespace rl
