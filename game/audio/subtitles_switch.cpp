/*
 * Shows the stored subtitle setting on a caption and flips it on a press. Both ways read the
 * setting through Subtitles::switched_on, so a key never stored counts as on here too.
 */
#include "game/audio/subtitles_switch.h"

#include "game/audio/subtitles.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl {

void SubtitlesSwitch::reflect(Reflect<SubtitlesSwitch>& r) {
    r.field("caption", &SubtitlesSwitch::caption).method("toggle", &SubtitlesSwitch::toggle);
}

void SubtitlesSwitch::show_state() {
    Text* label = caption.get();
    if (label == nullptr) return;
    const char* word = Subtitles::switched_on(engine().service<Prefs>()) ? "ON" : "OFF";
    label->set_text(word);
    label->set_term(word);
}

void SubtitlesSwitch::toggle() {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
    Prefs& prefs = engine().service<Prefs>();
    // Stored before show_state, which reads the setting back to choose the word.
    prefs.set_int(keys::kSubtitles, Subtitles::switched_on(prefs) ? 0 : 1);
    show_state();
}

}  // namespace rl
