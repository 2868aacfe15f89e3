/*
 * Once a frame, turns the one-shots sounding on the listed voices into terms, keeps the newest
 * that has words, and shows or hides the box to match. The setting is read anew each time, so a
 * change to it takes effect on the next late update without any call here.
 */
#include "game/audio/subtitles.h"

#include <cctype>

#include "game/state/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl {

void Subtitles::reflect(Reflect<Subtitles>& r) {
    r.field("voices", &Subtitles::voices).field("box", &Subtitles::box).field("line", &Subtitles::line);
}

std::string Subtitles::term_for(const std::string& clip_name) {
    std::string term = "SUB_";
    // The cast to unsigned char matters: toupper is undefined for negative values, which a
    // non-ASCII char can have.
    for (const char c : clip_name) term += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return term;
}

bool Subtitles::switched_on(const Prefs& prefs) { return prefs.get_int(keys::kSubtitles, 1) != 0; }

std::string Subtitles::heard_term() const {
    Localization& words = engine().system<Localization>();
    std::string newest;
    float newest_time = 0.0f;
    for (const Ref<Object>& voice : voices) {
        const Object* speaker = voice.get();
        AudioSource* source = speaker != nullptr ? speaker->get_component<AudioSource>() : nullptr;
        if (source == nullptr) continue;
        for (const auto& shot : source->one_shots()) {
            const std::string term = term_for(shot.clip->name());
            // The smallest time counts as newest: with 2.0 and then 0.5, the second replaces the
            // first, and a tie goes to the one visited later. A clip without a term never
            // displaces a line that has one.
            if ((newest.empty() || shot.time <= newest_time) && words.has_term(term)) {
                newest = term;
                newest_time = shot.time;
            }
        }
    }
    return newest;
}

void Subtitles::show(bool on) {
    if (Object* o = box.get(); o != nullptr && o->active_self() != on) o->set_active(on);
}

void Subtitles::on_late_update() {
    const std::string term = switched_on(engine().service<Prefs>()) ? heard_term() : std::string();
    show(!term.empty());
    // While hidden, the label keeps its last term, so it is set only when a different line is
    // heard.
    if (Text* label = line.get(); label != nullptr && !term.empty() && label->term != term) label->set_term(term);
}

}  // namespace rl
