/*
 * Keeps the stored speed setting, the slider and the mover's walking speed in step. Enabling and
 * each slider change both end in set_value, which reads the stored setting back and applies it, so
 * storage is the one source for both.
 */
#include "game/mission/PlayerSpeedSlider.h"

#include <algorithm>

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

constexpr float kFirstSetting = 0.5f;

}  // namespace

void PlayerSpeedSlider::on_enable() {
    sen_slider = get_component<Slider>();
    if (!PlayerWalker.was_set()) {
        if (const Object* player = engine().find_with_tag("Player")) PlayerWalker = player->get_component<PlayerMover>();
    }
    set_value();
}

void PlayerSpeedSlider::set_value() {
    Prefs& prefs = engine().service<Prefs>();
    // The first run stores 0.5, which gives a walking speed of 0.5 * 19 = 9.5.
    if (!prefs.has_key(keys::kPlayerSpeed)) prefs.set_float(keys::kPlayerSpeed, kFirstSetting);
    const float setting = prefs.get_float(keys::kPlayerSpeed, kFirstSetting);
    // Without notifying: the slider's change event would come straight back here.
    if (Slider* slider = sen_slider.get()) slider->set_value_without_notify(setting);
    if (PlayerMover* mover = PlayerWalker.get()) mover->walk_speed = setting * PlayerMover::kSpeedPerSetting;
}

void PlayerSpeedSlider::OnSliderChange() {
    const Slider* slider = sen_slider.get();
    if (slider == nullptr) return;
    // Stored before set_value runs, because that reads only the stored setting.
    engine().service<Prefs>().set_float(keys::kPlayerSpeed, std::clamp(slider->value, 0.0f, 1.0f));
    set_value();
}

}  // namespace rl
