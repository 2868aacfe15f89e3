/*
 * Recounts the soldiers late in each frame and writes the number out only when it differs from the
 * last one shown. The wave system is looked up by tag at the start if none was assigned, and it is
 * only read here, never changed.
 */
#include "game/mission/soldiers_left_counter.h"

#include <algorithm>
#include <string>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/ui/text.h"

namespace rl {

void SoldiersLeftCounter::on_start() {
    if (!wave_system.was_set()) {
        if (const Object* holder = engine().find_with_tag("wavesystem")) wave_system = holder->get_component<EnemyWaveSystem>();
    }
}

int SoldiersLeftCounter::soldiers_left(const EnemyWaveSystem& waves) {
    int left = 0;
    for (const Ref<Object>& soldier : waves.EnemySpawned) {
        const CharacterHealth* health = soldier ? soldier->get_component<CharacterHealth>() : nullptr;
        if (health != nullptr && !health->dead()) ++left;
    }
    // A level number outside the list leaves just the living soldiers in the count.
    const int level = GameManager::level_no;
    if (level < 0 || static_cast<std::size_t>(level) >= waves.MyLevels.size()) return left;
    const auto& to_come = waves.MyLevels[static_cast<std::size_t>(level)].NumOfWaves;
    // WaveSpawned is the index of the first wave still to come: with waves of 4, 5 and 6 and
    // WaveSpawned at 1, 5 + 6 = 11 are added. A negative value counts from the first wave.
    for (std::size_t i = static_cast<std::size_t>(std::max(waves.WaveSpawned, 0)); i < to_come.size(); ++i) {
        left += to_come[i].NumOfEnemiesInWave;
    }
    return left;
}

void SoldiersLeftCounter::on_late_update() {
    const EnemyWaveSystem* waves = wave_system.get();
    Text* text = count_text.get();
    if (waves == nullptr || text == nullptr) return;
    const int left = soldiers_left(*waves);
    // shown_ starts at -1, so even a first count of 0 gets written.
    if (left == shown_) return;
    shown_ = left;
    text->set_text(std::to_string(left));
}

void SoldiersLeftCounter::reflect(Reflect<SoldiersLeftCounter>& r) {
    r.field("wave_system", &SoldiersLeftCounter::wave_system).field("count_text", &SoldiersLeftCounter::count_text);
}

}  // namespace rl
