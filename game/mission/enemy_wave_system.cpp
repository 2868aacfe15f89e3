/*
 * Runs a level's waves one after another. A spawn request gathers start points by their distance
 * from a centre object, draws distinct ones from them and places one soldier on each. Permission
 * to attack and the count of the living are set together in a separate step, which later waves
 * take at once and the first wave leaves to a call from outside. Each reported death lowers that
 * count, and when it reaches zero the next wave is spawned around the player or the game is ended
 * as won. The level number and the kill total are shared through GameManager.
 */
#include "game/mission/enemy_wave_system.h"

#include <algorithm>
#include <numeric>

#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/placement.h"
#include "game/mission/soldier/ai.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/kit/player_vitals.h"

namespace rl {

void EnemyWaveSystem::reflect(Reflect<EnemyWaveSystem>& r) {
    r.field("EnemyToSpawn", &EnemyWaveSystem::EnemyToSpawn)
        .field("MyLevels", &EnemyWaveSystem::MyLevels)
        .field("MinDistEnemiesFromPlayer", &EnemyWaveSystem::MinDistEnemiesFromPlayer)
        .field("MaxDistEnemiesFromPlayer", &EnemyWaveSystem::MaxDistEnemiesFromPlayer)
        .field("StarterScript", &EnemyWaveSystem::StarterScript)
        .field("GameManagerScript", &EnemyWaveSystem::GameManagerScript)
        .field("FirstLevelPos", &EnemyWaveSystem::FirstLevelPos)
        .field("Player", &EnemyWaveSystem::Player)
        .field("TotalEnemiesSpawned", &EnemyWaveSystem::TotalEnemiesSpawned)
        .field("WaveSpawned", &EnemyWaveSystem::WaveSpawned)
        .method("CheckDistanceAndSpawnEnemyNew", &EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew)
        .method("SpawnEnemyForFirstLevel", &EnemyWaveSystem::SpawnEnemyForFirstLevel)
        .method("MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack)
        .method("StopAllEnemies", &EnemyWaveSystem::StopAllEnemies)
        .method("StartAllEnemies", &EnemyWaveSystem::StartAllEnemies)
        .method("EnemyDiedNew", &EnemyWaveSystem::EnemyDiedNew);
}

// All three tables are indexed by the same level number, so a level missing from one of them is
// refused before anything reads an entry.
bool EnemyWaveSystem::level_tables_cover(int level) const {
    const auto covers = [level](std::size_t size) { return level >= 0 && static_cast<std::size_t>(level) < size; };
    if (covers(MyLevels.size()) && covers(MinDistEnemiesFromPlayer.size()) && covers(MaxDistEnemiesFromPlayer.size())) {
        return true;
    }
    log::error("EnemyWaveSystem on '" + object().path() + "': level " + std::to_string(level) +
               " has no entry in MyLevels, MinDistEnemiesFromPlayer or MaxDistEnemiesFromPlayer; no soldiers spawned."
               " Add the level to the wave tables of the mission scene.");
    return false;
}

// Fills SlectedPoints, which must come in empty. The caller has already checked level and
// WaveSpawned, as both are used as indexes here unchecked.
void EnemyWaveSystem::select_candidates(const Object& centre, int level) {
    const float min = MinDistEnemiesFromPlayer[static_cast<std::size_t>(level)];
    const float max = MaxDistEnemiesFromPlayer[static_cast<std::size_t>(level)];
    const Vec3 at = centre.transform().position();
    const auto& points = StarterScript->SpawningPoints;
    // Kept parallel to the start points: an empty reference still gets an entry, a huge one that
    // sorts it last, so that gaps[i] always belongs to points[i].
    std::vector<float> gaps;  // how far each point lies outside the window
    for (const Ref<Object>& point : points) {
        if (!point) {
            gaps.push_back(1e30f);
            continue;
        }
        const float d = distance(point->transform().position(), at);
        // A point listed twice is one place: counted twice, the draw of distinct points below
        // could wait for one that does not exist.
        const bool listed = std::find(SlectedPoints.begin(), SlectedPoints.end(), point) != SlectedPoints.end();
        if (d >= min && (max == 0.0f || d <= max) && !listed) SlectedPoints.push_back(point);
        // With a window of 20 to 50, a point at 12 gets 8, one at 60 gets 10 and one at 35 gets 0.
        gaps.push_back(d < min ? min - d : (max != 0.0f && d > max ? d - max : 0.0f));
    }
    // A single point inside the window is enough to skip the fallback, even if the wave wants more
    // soldiers than that.
    if (!SlectedPoints.empty() || points.empty()) return;

    // No start point lies inside the window: take the ones nearest to it, so the wave still comes.
    const auto& waves = MyLevels[static_cast<std::size_t>(level)].NumOfWaves;
    const int wanted = std::max(1, waves[static_cast<std::size_t>(WaveSpawned)].NumOfEnemiesInWave);
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes, not points, so the starter's own list keeps its order; points with equal gaps
    // stay in listed order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return gaps[a] < gaps[b]; });
    for (std::size_t i = 0; i < order.size() && static_cast<int>(SlectedPoints.size()) < wanted; ++i) {
        const Ref<Object>& point = points[order[i]];
        if (point && std::find(SlectedPoints.begin(), SlectedPoints.end(), point) == SlectedPoints.end()) {
            SlectedPoints.push_back(point);
        }
    }
    log::warning("EnemyWaveSystem: no start point lies " + std::to_string(min) + " to " +
                 (max == 0.0f ? std::string("any distance") : std::to_string(max)) + " from '" + centre.name() +
                 "' for level " + std::to_string(level) + " wave " + std::to_string(WaveSpawned + 1) + "; using the " +
                 std::to_string(SlectedPoints.size()) + " nearest to that window");
}

// Moves a random, distinct choice from SlectedPoints to FilteredPoints. SlectedPoints must not be
// empty, and the first point is taken unconditionally, so a wave set to 0 soldiers still gets one.
void EnemyWaveSystem::choose_points(int enemies) {
    const int count = static_cast<int>(SlectedPoints.size());
    FilteredPoints.push_back(SlectedPoints[static_cast<std::size_t>(random().range(0, count))]);
    const auto chosen = [this](const Ref<Object>& p) {
        return std::find(FilteredPoints.begin(), FilteredPoints.end(), p) != FilteredPoints.end();
    };
    // Too few places shrink the wave: 3 candidates for 5 soldiers give 3 soldiers, one per point.
    if (count < enemies) {
        for (const Ref<Object>& p : SlectedPoints) {
            if (!chosen(p)) FilteredPoints.push_back(p);
        }
        return;
    }
    for (int i = 1; i < enemies; ++i) {
        Ref<Object> draw;
        // Redraws until the point is new. This ends because there are at least as many distinct
        // candidates as soldiers wanted.
        do {
            draw = SlectedPoints[static_cast<std::size_t>(random().range(0, count))];
        } while (chosen(draw));
        FilteredPoints.push_back(draw);
    }
}

void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(Object* centre) {
    // The lists describe one wave only, so they are emptied before any check can return; after a
    // refused spawn no soldier of the previous wave is listed either.
    SlectedPoints.clear();
    FilteredPoints.clear();
    EnemySpawned.clear();
    const int level = GameManager::level_no;
    if (centre == nullptr || !StarterScript || !EnemyToSpawn || !level_tables_cover(level)) return;
    const auto& waves = MyLevels[static_cast<std::size_t>(level)].NumOfWaves;
    if (WaveSpawned < 0 || static_cast<std::size_t>(WaveSpawned) >= waves.size()) {
        log::error("EnemyWaveSystem: level " + std::to_string(level) + " has no wave " + std::to_string(WaveSpawned + 1));
        return;
    }
    select_candidates(*centre, level);
    if (SlectedPoints.empty()) {
        log::error("EnemyWaveSystem: the mission starter has no start points; no soldiers spawned");
        return;
    }
    choose_points(waves[static_cast<std::size_t>(WaveSpawned)].NumOfEnemiesInWave);
    for (const Ref<Object>& point : FilteredPoints) {
        Object& soldier = engine().instantiate(*EnemyToSpawn, point->transform().position(), identity_rotation());
        EnemySpawned.emplace_back(&soldier);
    }
    // Tested before the increment, so it is false for the level's first wave, whose soldiers get
    // neither permission nor a living count until MakeEneiesAllowAttack is called.
    if (WaveSpawned > 0) MakeEneiesAllowAttack();
    ++WaveSpawned;
}

// Places one soldier at a fixed point, bypassing the distance window and the wave tables. It
// counts as a wave, but the living count and the permission still wait for MakeEneiesAllowAttack.
void EnemyWaveSystem::SpawnEnemyForFirstLevel() {
    if (!EnemyToSpawn || !FirstLevelPos) return;
    const Transform& at = FirstLevelPos->transform();
    Object& soldier = engine().instantiate(*EnemyToSpawn, at.position(), start_point_orientation(at));
    EnemySpawned.emplace_back(&soldier);
    ++WaveSpawned;
}

// A missing player or one without vitals counts as alive.
bool EnemyWaveSystem::player_dead() const {
    const PlayerVitals* vitals = Player ? Player->get_component<PlayerVitals>() : nullptr;
    return vitals != nullptr && vitals->dead();
}

void EnemyWaveSystem::set_attack_permission(bool allowed) {
    // The player's death withdraws the permission for good: a soldier whose death is reported
    // later (at the end of its ragdoll) may still bring the next wave, which must not attack.
    if (player_dead()) allowed = false;
    for (const Ref<Object>& soldier : EnemySpawned) {
        if (!soldier) continue;
        if (AI* ai = soldier->get_component<AI>()) ai->IsAllowToAttack = allowed;
    }
}

// Takes the living count from the whole list, so it belongs right after a spawn; called after some
// deaths, it would count the dead again.
void EnemyWaveSystem::MakeEneiesAllowAttack() {
    TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
    set_attack_permission(true);
}

void EnemyWaveSystem::StopAllEnemies() { set_attack_permission(false); }

// Unlike MakeEneiesAllowAttack, this leaves the living count alone, so it can follow
// StopAllEnemies in the middle of a wave.
void EnemyWaveSystem::StartAllEnemies() { set_attack_permission(true); }

// Expects one call per dead soldier: a wave of 3 goes 2, 1, 0, and only the last call goes past
// the early return.
void EnemyWaveSystem::EnemyDiedNew() {
    --TotalEnemiesSpawned;
    ++GameManager::soldier_killed;
    if (TotalEnemiesSpawned > 0) return;
    const int level = GameManager::level_no;
    if (!level_tables_cover(level)) return;
    // WaveSpawned counts the waves already spawned, so it is also the index of the next one. In a
    // level of 2 waves, 1 brings the second wave and 2 means the win.
    if (static_cast<std::size_t>(WaveSpawned) >= MyLevels[static_cast<std::size_t>(level)].NumOfWaves.size()) {
        if (GameManagerScript) {
            if (InGameGUI* gui = GameManagerScript->get_component<InGameGUI>()) gui->game_is_ended(true);
        }
        return;
    }
    log::info("Call next wave" + std::to_string(WaveSpawned));
    CheckDistanceAndSpawnEnemyNew(Player.get());
}

// Gives the first soldier in the current list, or null when nothing is listed.
Object* EnemyWaveSystem::GiveEnemy() { return EnemySpawned.empty() ? nullptr : EnemySpawned.front().get(); }

}  // namespace rl
