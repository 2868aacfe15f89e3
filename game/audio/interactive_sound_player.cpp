/*
 * Speaks the mission's lines as one-shots on the object's own source, by two routes. The direct
 * route looks up a clip by name, sometimes drawn from a list, and starts it at once, whatever is
 * sounding. The queued route, generic_player, remembers the line it last started and can hold one
 * newcomer back in a routine for that line's whole length. Both routes test the shared
 * GameManager1::isSoundMute when a line is asked for, and both end in play_clip.
 */
#include "game/audio/interactive_sound_player.h"

#include "game/ui_motion/game_manager1.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {

void interactive_sound_player::reflect(Reflect<interactive_sound_player>& r) {
    using P = interactive_sound_player;
    r.field("audio_player", &P::audio_player).field("generic_vol", &P::generic_vol).field("is_queued", &P::is_queued);
    r.field("mans_left", &P::mans_left).field("mission_accom", &P::mission_accom)
        .field("generic_mission_fail", &P::generic_mission_fail).field("wave_sounds", &P::wave_sounds)
        .field("you_are_spotted", &P::you_are_spotted).field("dont_waste_bullet", &P::dont_waste_bullet)
        .field("golden_bullet", &P::golden_bullet).field("kill_them_all", &P::kill_them_all)
        .field("enemy_die_sound", &P::enemy_die_sound);
    r.field("head_shot", &P::head_shot).field("looser", &P::looser).field("open_fire", &P::open_fire)
        .field("random_military_sound", &P::random_military_sound).field("request_air_support", &P::request_air_support)
        .field("shoot_for_head", &P::shoot_for_head).field("try_again", &P::try_again)
        .field("try_some_time", &P::try_some_time).field("under_heavy_fire", &P::under_heavy_fire)
        .field("you_are_notgood", &P::you_are_notgood).field("you_not_forjob", &P::you_not_forjob)
        .field("spotted_sound", &P::spotted_sound).field("fire_sound", &P::fire_sound)
        .field("barrel_blast", &P::barrel_blast).field("fail_music", &P::fail_music)
        .field("success_music", &P::success_music).field("heli_destroy_sound", &P::heli_destroy_sound);
    // RadioCues sends five of these names as strings, so a rename here must be matched there. The
    // cast at the end picks the overload taking a string, since the bare name generic_player would
    // be ambiguous.
    r.method("play_mission_accomplished", &P::play_mission_accomplished)
        .method("play_generic_mission_fail", &P::play_generic_mission_fail)
        .method("play_enemy_die_sound", &P::play_enemy_die_sound)
        .method("play_mans_left", &P::play_mans_left)
        .method("play_fail", &P::play_fail)
        .method("play_success", &P::play_success)
        .method("play_looser", &P::play_looser)
        .method("play_random_military_sound", &P::play_random_military_sound)
        .method("play_request_air_support", &P::play_request_air_support)
        .method("play_head_shot", &P::play_head_shot)
        .method("barrel_shot_sound", &P::barrel_shot_sound)
        .method("heli_destroy_sound_func", &P::heli_destroy_sound_func)
        .method("play_wave_sound", &P::play_wave_sound)
        .method("play_you_spotted", &P::play_you_spotted)
        .method("play_dont_waste_bulet", &P::play_dont_waste_bulet)
        .method("play_kill_em_all", &P::play_kill_em_all)
        .method("play_kill_them_all", &P::play_kill_them_all)
        .method("play_golden_shot", &P::play_golden_shot)
        .method("play_fire_sound", &P::play_fire_sound)
        .method("play_open_fire", &P::play_open_fire)
        .method("play_youare_notforjob", &P::play_youare_notforjob)
        .method("play_youare_notgood", &P::play_youare_notgood)
        .method("play_shoot_for_head", &P::play_shoot_for_head)
        .method("play_try_again", &P::play_try_again)
        .method("try_some_othertime", &P::try_some_othertime)
        .method("play_under_heavyfire", &P::play_under_heavyfire)
        .method("play_spotted_sound", &P::play_spotted_sound)
        .method("generic_player", static_cast<void (P::*)(std::string)>(&P::generic_player));
}

void interactive_sound_player::on_create() { object().set_tag("interactive_sound"); }

void interactive_sound_player::on_start() { audio_player = get_component<AudioSource>(); }

std::shared_ptr<const SoundClip> interactive_sound_player::clip(const std::string& name) const {
    return engine().system<AudioSystem>().clip(name);
}

// A line sent before the first frame still finds the source.
AudioSource* interactive_sound_player::player() {
    if (!audio_player) audio_player = get_component<AudioSource>();
    return audio_player.get();
}

// Does not test the mute flag, so callers that must respect it test it first. A missing source or
// a null clip is passed over in silence.
void interactive_sound_player::play_clip(std::shared_ptr<const SoundClip> clip, float volume) {
    if (AudioSource* source = player(); source != nullptr && clip) source->play_one_shot(std::move(clip), volume);
}

void interactive_sound_player::play(const std::string& name, float volume) {
    if (GameManager1::isSoundMute) return;
    play_clip(clip(name), volume);
}

// The upper bound is exclusive: three clips give index 0, 1 or 2. The empty list is handled first
// because it has no valid index, and the empty name returned then stands for no clip.
std::string interactive_sound_player::pick(const std::vector<std::string>& clips) {
    if (clips.empty()) return {};
    return clips[static_cast<std::size_t>(random().range(0, static_cast<int>(clips.size())))];
}

// The mute test comes before the draw, so a muted call uses up no random number, unlike
// play_wave_sound.
void interactive_sound_player::play_random(const std::vector<std::string>& clips, float volume) {
    if (GameManager1::isSoundMute || clips.empty()) return;
    play(pick(clips), volume);
}

void interactive_sound_player::play_mission_accomplished() { play_random(mission_accom, 5.0f); }
void interactive_sound_player::play_generic_mission_fail() { play_random(generic_mission_fail, 2.0f); }
void interactive_sound_player::play_enemy_die_sound() { play_random(enemy_die_sound, 5.0f); }

// The number is itself the index, so a list of six entries covers 0 to 5 and a call with 6 is
// logged and dropped. An entry whose clip cannot be found ends the same way.
void interactive_sound_player::play_mans_left(int no) {
    if (GameManager1::isSoundMute) return;
    const bool in_range = no >= 0 && no < static_cast<int>(mans_left.size());
    const auto line = in_range ? clip(mans_left[static_cast<std::size_t>(no)]) : nullptr;
    if (!line) {
        log::info("check mans left array! there is a problem");
        return;
    }
    // Goes past the queue: the count is spoken at once and current_clip stays as it was, so later
    // queued lines do not wait for this one's length.
    play_clip(line, generic_vol);
}

// These single clips also bypass the queue, so they can sound over a spoken line and do not change
// what the queue believes is current.
void interactive_sound_player::play_fail() { play(fail_music, 1.0f); }
void interactive_sound_player::play_success() { play(success_music, 1.0f); }
void interactive_sound_player::play_looser() { play(looser, 1.0f); }
void interactive_sound_player::play_random_military_sound() { play(random_military_sound, 1.0f); }
void interactive_sound_player::play_request_air_support() { play(request_air_support, 1.0f); }
void interactive_sound_player::play_head_shot() { play(head_shot, 1.0f); }
void interactive_sound_player::barrel_shot_sound() { play(barrel_blast, 1.0f); }
void interactive_sound_player::heli_destroy_sound_func() { play(heli_destroy_sound, 3.0f); }

// The element is drawn even while muted, so muting does not shift the later draws.
void interactive_sound_player::play_wave_sound() {
    const std::string line = pick(wave_sounds);
    // An empty line means either an empty list or an empty entry, and both end here.
    if (GameManager1::isSoundMute || line.empty()) return;
    play(line, 2.0f);
}

void interactive_sound_player::play_you_spotted() { play_random(you_are_spotted, 2.0f); }
void interactive_sound_player::play_dont_waste_bulet() { play_random(dont_waste_bullet, 2.0f); }
void interactive_sound_player::play_kill_em_all() { play_random(kill_them_all, 2.0f); }
void interactive_sound_player::play_kill_them_all() { play_random(kill_them_all, 2.0f); }

void interactive_sound_player::play_golden_shot() {
    if (GameManager1::isSoundMute) return;
    // A busy source drops this line altogether instead of queueing it, so it is heard only when
    // the source is otherwise quiet.
    if (AudioSource* source = player(); source == nullptr || source->is_playing()) return;
    play_random(golden_bullet, 2.0f);
}

// Distant fire: quiet and only now and then, so it does not drown the voice.
void interactive_sound_player::play_fire_sound() {
    if (GameManager1::isSoundMute) return;
    // The volume is drawn before the chance, so an unmuted call makes two draws whether or not the
    // shot is heard. The second draw gives 0, 1 or 2, so about one call in three plays.
    const float volume = random().range(0.01f, 0.5f);
    if (random().range(0, 3) == 0) play(fire_sound, volume);
}

// These six take the queued route and so play at generic_vol, waiting if an earlier queued-route
// line is still sounding.
void interactive_sound_player::play_open_fire() { generic_player(open_fire); }
void interactive_sound_player::play_youare_notforjob() { generic_player(you_not_forjob); }
void interactive_sound_player::play_youare_notgood() { generic_player(you_are_notgood); }
void interactive_sound_player::play_shoot_for_head() { generic_player(shoot_for_head); }
void interactive_sound_player::play_try_again() { generic_player(try_again); }
void interactive_sound_player::try_some_othertime() { generic_player(try_some_time); }

void interactive_sound_player::play_under_heavyfire() {
    generic_player(you_not_forjob);
    play(under_heavy_fire, 1.0f);
}

void interactive_sound_player::play_spotted_sound() {
    generic_player(spotted_sound);
    play(spotted_sound, 1.0f);
}

// Resolves the name and hands over to the clip overload, which ignores a null clip, so an unknown
// or empty name leaves the queue unchanged.
void interactive_sound_player::generic_player(std::string sound_name) {
    if (GameManager1::isSoundMute) return;
    generic_player(clip(sound_name));
}

// One place only: while a line waits, a further one is spoken at once.
void interactive_sound_player::generic_player(std::shared_ptr<const SoundClip> line) {
    if (GameManager1::isSoundMute || !line) return;
    AudioSource* source = player();
    // Waiting needs a remembered line, a busy source and a free place. If any of these fails, the
    // line starts at once and becomes the current one.
    if (current_clip && source != nullptr && source->is_playing() && !is_queued) {
        queued_clip = std::move(line);
        is_queued = true;
        // The wait is the full length of the current line, not what is left of it. If a 4 second
        // line starts at 0 and another arrives at 1, the second plays at 5. A third arriving at 2
        // finds the place taken and is spoken straight away, without moving the second from 5.
        start_routine("play_when_current_ends", play_when_current_ends(current_clip->length()));
        return;
    }
    // Copied before the move below, which empties the parameter; in the other order current_clip
    // would end up null and the next line could not wait for this one.
    current_clip = line;
    play_clip(std::move(line), generic_vol);
}

// Waits the whole length of the line that was current, and plays even if muted meanwhile.
Routine interactive_sound_player::play_when_current_ends(float wait) {
    co_await wait_seconds(wait);
    // Frees the place before the line starts, so another can queue behind it. queued_clip keeps
    // its old value afterwards, so is_queued is what tells whether a line is waiting.
    is_queued = false;
    // The held line becomes the current one, so the next newcomer waits for its length and not for
    // that of the line before it.
    current_clip = queued_clip;
    play_clip(current_clip, generic_vol);
}

}  // namespace rl
