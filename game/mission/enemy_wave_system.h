#pragma once
// Fills a mission with soldiers in waves at start points inside each level's distance window
// around the player, counts the living ones, and declares the win after the last wave.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class GameManager;
class game_starter;

struct Waves {
    int NumOfEnemiesInWave = 0;
    static void reflect(Reflect<Waves>& r) { r.field("NumOfEnemiesInWave", &Waves::NumOfEnemiesInWave); }
};

struct LEVELS {
    std::vector<Waves> NumOfWaves;
    static void reflect(Reflect<LEVELS>& r) { r.field("NumOfWaves", &LEVELS::NumOfWaves); }
};

class EnemyWaveSystem : public Component {
public:
    Ref<Object> EnemyToSpawn;
    std::vector<LEVELS> MyLevels;                  ///< indexed by level number; entry 0 is no level
    std::vector<float> MinDistEnemiesFromPlayer;   ///< per level
    std::vector<float> MaxDistEnemiesFromPlayer;   ///< per level; 0 means no upper bound
    Ref<game_starter> StarterScript;
    Ref<GameManager> GameManagerScript;
    Ref<Object> FirstLevelPos;
    Ref<Object> Player;
    std::vector<Ref<Object>> SlectedPoints;
    std::vector<Ref<Object>> FilteredPoints;
    std::vector<Ref<Object>> EnemySpawned;
    int TotalEnemiesSpawned = 0;  ///< soldiers of the current wave still alive
    int WaveSpawned = 0;          ///< waves spawned so far

    /// Builds and spawns the next wave around `centre`.
    void CheckDistanceAndSpawnEnemyNew(Object* centre);
    void SpawnEnemyForFirstLevel();
    void MakeEneiesAllowAttack();
    void StopAllEnemies();
    void StartAllEnemies();
    /// A soldier died: counts it, then spawns the next wave or wins.
    void EnemyDiedNew();
    Object* GiveEnemy();

    static void reflect(Reflect<EnemyWaveSystem>& r);

private:
    bool level_tables_cover(int level) const;
    void select_candidates(const Object& centre, int level);
    void choose_points(int enemies);
    bool player_dead() const;
    void set_attack_permission(bool allowed);
};

}  // namespace rl
