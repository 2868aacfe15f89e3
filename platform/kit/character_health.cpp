#include "platform/kit/character_health.h"

#include "platform/engine/engine.h"

namespace rl {
namespace {

/// The first component of that type name on the object or below it.
Component* find_in_children(Object& object, std::string_view type_name) {
    if (Component* c = object.find_component(type_name)) return c;
    for (const auto& child : object.children()) {
        if (Component* c = find_in_children(*child, type_name)) return c;
    }
    return nullptr;
}

}  // namespace

void CharacterHealth::on_enable() { wave_system_ = engine().find_with_tag("wavesystem"); }

void CharacterHealth::apply_damage(float amount) {
    if (dead_ || amount <= 0.0f) return;
    hit_points -= amount;
    if (hit_points <= 0.0f) die();
}

void CharacterHealth::play_death_sound() {
    static const NameId kPlaySound("PlaySound");
    Component* death_sound = find_in_children(object(), "EnemyDeathSystem");
    if (death_sound == nullptr) return;
    if (const MethodInfo* method = death_sound->type().method(kPlaySound)) method->call(*death_sound, Value());
}

void CharacterHealth::die() {
    dead_ = true;
    play_death_sound();
    if (Object* waves = wave_system_.get()) waves->send_message("EnemyDiedNew");
}

}  // namespace rl
