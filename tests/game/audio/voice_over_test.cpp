// The mission's radio voice: the one-place queue, muting, the enemies-left line and the volumes.
#include <map>

#include "game/audio/interactive_sound_player.h"
#include "game/audio/radio_cues.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/engine/log.h"
#include "tests/game/audio/audio_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using Shots = std::vector<std::pair<std::string, float>>;
using Names = std::vector<std::string>;

// The three clips last 30, 15 and 6 frames at 60 a second; the frame counts in the tests are
// chosen around these lengths.
class VoiceOver : public AudioTest {
protected:
    VoiceOver() {
        // Differs from the 1.0 of a plain one-shot, so the volume of a shot tells whether it went
        // through generic_player.
        voice.generic_vol = 0.7f;
        frames(1);  // the player takes its source before the first frame
    }

    Object& radio = make("Radio");
    AudioSource& source = radio.add_component<AudioSource>();
    interactive_sound_player& voice = radio.add_component<interactive_sound_player>();
    const std::string half = clip_file("half", 0.5f);
    const std::string quarter = clip_file("quarter", 0.25f);
    const std::string tenth = clip_file("tenth", 0.1f);
};

TEST_F(VoiceOver, TagsItsObjectSoTheMissionFindsIt) {
    EXPECT_EQ(engine().find_with_tag("interactive_sound"), &radio);
    // The player takes the source on its own object; nothing here hands it over.
    EXPECT_EQ(voice.audio_player.get(), &source);
}

TEST_F(VoiceOver, ASecondQueuedLineWaitsTheWholeLengthOfTheFirst) {
    voice.generic_player(half);
    voice.generic_player(quarter);
    EXPECT_EQ(sounding(source), (Shots{{"half", 0.7f}}));
    EXPECT_TRUE(voice.is_queued);

    frames(29);  // 0.483 s
    EXPECT_EQ(names(source), Names{"half"});
    // 31 frames in all, just past the first line's 30, so the waiting line has begun and the
    // queue's one place is free again.
    frames(2);
    EXPECT_EQ(sounding(source), (Shots{{"quarter", 0.7f}}));
    EXPECT_FALSE(voice.is_queued);
    EXPECT_EQ(voice.current_clip->name(), "quarter");
}

// The third line neither replaces the waiting one nor lines up behind it. It becomes the current
// clip at once, while the second keeps its place and its time.
TEST_F(VoiceOver, AThirdLineWhileOneWaitsIsSpokenAtOnceOverTheFirst) {
    voice.generic_player(half);
    voice.generic_player(quarter);
    voice.generic_player(tenth);
    EXPECT_EQ(names(source), (Names{"half", "tenth"}));
    EXPECT_EQ(voice.current_clip->name(), "tenth");

    frames(31);  // the wait is the first line's length, not what was left of the newest
    EXPECT_EQ(names(source), Names{"quarter"});
}

// The wait is counted in game time: 60 frames at scale zero take nothing off it, and then 8 frames
// cover the 6 of the first line.
TEST_F(VoiceOver, AWaitingLineHoldsWhileTheGameIsStopped) {
    voice.generic_player(tenth);
    voice.generic_player(quarter);
    set_time_scale(0.0f);
    frames(60);
    EXPECT_TRUE(voice.is_queued);
    set_time_scale(1.0f);
    frames(8);
    EXPECT_EQ(names(source), Names{"quarter"});
}

TEST_F(VoiceOver, WhileMutedNothingStartsButAWaitingLineIsStillSpoken) {
    voice.generic_player(tenth);
    voice.generic_player(quarter);
    // The mute is checked when a line is asked for, not when a waiting one comes due. The half
    // line is refused, but the quarter line, accepted before the mute, is still spoken.
    GameManager1::isSoundMute = true;
    voice.generic_player(half);
    EXPECT_EQ(names(source), Names{"tenth"});
    frames(8);
    EXPECT_EQ(names(source), Names{"quarter"});
}

TEST_F(VoiceOver, EveryOperationIsSilentWhileMuted) {
    // Each field gets a real clip, so the silence below comes from the mute and not from an empty
    // field.
    voice.head_shot = voice.looser = voice.open_fire = voice.fire_sound = voice.spotted_sound = tenth;
    voice.you_not_forjob = voice.under_heavy_fire = voice.success_music = voice.heli_destroy_sound = tenth;
    voice.mission_accom = voice.generic_mission_fail = voice.wave_sounds = voice.golden_bullet = {tenth};
    voice.kill_them_all = voice.enemy_die_sound = voice.you_are_spotted = voice.mans_left = {tenth};
    GameManager1::isSoundMute = true;
    for (const char* name : {"play_mission_accomplished", "play_generic_mission_fail", "play_enemy_die_sound",
                             "play_success", "play_looser", "play_head_shot", "heli_destroy_sound_func",
                             "play_wave_sound", "play_you_spotted", "play_kill_them_all", "play_golden_shot",
                             "play_open_fire", "play_under_heavyfire", "play_spotted_sound"}) {
        radio.send_message(name);
    }
    // This one plays only by chance, so a single silent call would prove nothing; thirty make a
    // missing mute check all but sure to show.
    for (int i = 0; i < 30; ++i) voice.play_fire_sound();
    radio.send_message("play_mans_left", 0);
    radio.send_message("generic_player", tenth);
    EXPECT_FALSE(source.is_playing());
}

// One operation, called by its method's name, and the volume scale its shot must have. Scales
// above 1, up to 5, are expected to arrive unclamped.
struct DirectCase {
    std::string name;
    const char* operation;
    float volume;
};
void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

class DirectLines : public VoiceOver, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(DirectLines, PlayAtOnceAtTheirVolume) {
    voice.mission_accom = voice.generic_mission_fail = voice.enemy_die_sound = voice.wave_sounds = {tenth};
    voice.you_are_spotted = voice.dont_waste_bullet = voice.kill_them_all = voice.golden_bullet = {tenth};
    voice.fail_music = voice.success_music = voice.looser = voice.random_military_sound = tenth;
    voice.request_air_support = voice.head_shot = voice.barrel_blast = voice.heli_destroy_sound = tenth;
    // It also makes the direct line the second shot, which is why the checks count two and look at
    // the last.
    voice.generic_player(quarter);  // a line sounding does not hold these back
    radio.send_message(GetParam().operation);
    // An assertion, so that a message that played nothing stops here and the quarter line is not
    // compared in its place.
    ASSERT_EQ(source.one_shots().size(), 2u);
    EXPECT_EQ(sounding(source).back(), std::make_pair(std::string("tenth"), GetParam().volume));
}

// The operation strings must match the method names letter by letter, play_dont_waste_bulet
// included, since the compiler does not check them.
INSTANTIATE_TEST_SUITE_P(Operations, DirectLines,
                         ::testing::Values(DirectCase{"MissionAccomplished", "play_mission_accomplished", 5.0f},
                                           DirectCase{"MissionFail", "play_generic_mission_fail", 2.0f},
                                           DirectCase{"EnemyDie", "play_enemy_die_sound", 5.0f},
                                           DirectCase{"FailMusic", "play_fail", 1.0f},
                                           DirectCase{"SuccessMusic", "play_success", 1.0f},
                                           DirectCase{"Looser", "play_looser", 1.0f},
                                           DirectCase{"Military", "play_random_military_sound", 1.0f},
                                           DirectCase{"AirSupport", "play_request_air_support", 1.0f},
                                           DirectCase{"HeadShot", "play_head_shot", 1.0f},
                                           DirectCase{"Barrel", "barrel_shot_sound", 1.0f},
                                           DirectCase{"Heli", "heli_destroy_sound_func", 3.0f},
                                           DirectCase{"Wave", "play_wave_sound", 2.0f},
                                           DirectCase{"Spotted", "play_you_spotted", 2.0f},
                                           DirectCase{"DontWaste", "play_dont_waste_bulet", 2.0f},
                                           DirectCase{"KillEmAll", "play_kill_em_all", 2.0f},
                                           DirectCase{"KillThemAll", "play_kill_them_all", 2.0f}),
                         CaseName{});

TEST_F(VoiceOver, BothWaysLinesQueueOneAndSayTheOtherAtOnce) {
    voice.you_not_forjob = quarter;
    voice.under_heavy_fire = tenth;
    // With nothing current, the queued half plays straight away at generic_vol and the other half
    // beside it at full volume, so both sound together.
    voice.play_under_heavyfire();
    EXPECT_EQ(sounding(source), (Shots{{"quarter", 0.7f}, {"tenth", 1.0f}}));

    voice.spotted_sound = half;
    voice.play_spotted_sound();  // a line is current and sounding: the first half waits
    EXPECT_TRUE(voice.is_queued);
    // The newest shot is the direct half at 1.0; had the queued half started, its volume would be
    // 0.7.
    EXPECT_EQ(sounding(source).back(), std::make_pair(std::string("half"), 1.0f));
}

// The number is the index itself, so element 0 is a filler. Of four elements, 3 is the last that
// plays. 0 names an empty clip, while 4 and -1 lie outside the list; each of the three logs the
// problem once and plays nothing.
TEST_F(VoiceOver, EnemiesLeftLineIsTheElementOfItsNumber) {
    const std::string three = clip_file("three", 0.1f);
    voice.mans_left = {"", tenth, quarter, three};
    const LogCapture log;
    radio.send_message("play_mans_left", 3);
    EXPECT_EQ(sounding(source), (Shots{{"three", 0.7f}}));
    EXPECT_FALSE(log.contains("check mans left array! there is a problem"));
    for (const int no : {0, 4, -1}) {
        voice.play_mans_left(no);
        // No frame has run, so the one shot counted is still the line for 3.
        EXPECT_EQ(source.one_shots().size(), 1u) << no;
    }
    EXPECT_EQ(log.count("check mans left array! there is a problem"), 3);
}

TEST_F(VoiceOver, GoldenShotWaitsForSilence) {
    voice.golden_bullet = {tenth};
    voice.generic_player(quarter);
    voice.play_golden_shot();
    EXPECT_EQ(names(source), Names{"quarter"});
    // One frame more than the quarter line's 15, so the source is silent and the second call is
    // let through.
    frames(16);
    voice.play_golden_shot();
    EXPECT_EQ(sounding(source), (Shots{{"tenth", 2.0f}}));
}

// Chance decides both whether a shot sounds and how loud it is. About one call in three fits the
// middle of the bounds, 100 of 300, and they are wide so that an unlucky run does not fail.
TEST_F(VoiceOver, DistantFireIsQuietAndOnlyNowAndThen) {
    voice.fire_sound = tenth;
    int played = 0;
    for (int i = 0; i < 300; ++i) {
        voice.play_fire_sound();
        const auto shots = source.one_shots();
        if (shots.empty()) continue;
        ++played;
        EXPECT_GE(shots.back().volume_scale, 0.01f);
        EXPECT_LE(shots.back().volume_scale, 0.5f);
        // Clears the shot before the next call; otherwise the same one would be counted again on
        // each pass.
        source.stop();
    }
    EXPECT_GT(played, 60);
    EXPECT_LT(played, 140);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// Adds the cue watcher and a wave system to the radio. The tests change only counters and flags,
// and the cues must notice the difference on the next frame and speak through the voice.
class Cues : public VoiceOver {
protected:
    Cues() {
        voice.wave_sounds = {clip_file("wave", 0.1f)};
        voice.head_shot = clip_file("head", 0.1f);
        voice.enemy_die_sound = {clip_file("down", 0.1f)};
        voice.mans_left = {"", clip_file("one", 0.1f), clip_file("two", 0.1f)};
        cues.wave_system = &waves_object;
        // The starting state, seen by the cues in the frame below: later kills and waves are
        // changes measured against it.
        waves.WaveSpawned = 1;
        waves.TotalEnemiesSpawned = 4;
        frames(1);
    }
    /// The line the radio said this frame, or none.
    std::string said() {
        // One frame lets the cues compare the counters and speak. The newest shot's name is copied
        // out before the stop, which empties the source so that the next call reports only what is
        // new.
        frames(1);
        const auto shots = source.one_shots();
        const std::string line = shots.empty() ? "" : shots.back().clip->name();
        source.stop();
        return line;
    }
    // Only moves the counters, as a fall in the mission would; nothing is said until the next
    // frame. The first argument is the number still standing afterwards, not the number killed.
    void kill(int left, bool head_shot = false) {
        ++GameManager::soldier_killed;
        GameManager::head_shot_count += head_shot ? 1 : 0;
        waves.TotalEnemiesSpawned = left;
    }

    RadioCues& cues = radio.add_component<RadioCues>();
    Object& waves_object = make("WaveSystem");
    EnemyWaveSystem& waves = waves_object.add_component<EnemyWaveSystem>();
};

// One outcome of the mission and the line expected for it; an empty string means that the radio
// stays silent.
struct EndCase {
    const char* name;
    bool won;
    const char* line;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

// The last soldier's fall ends the mission: the radio speaks the win rather than the kill, and
// after a loss leaves the word to the mission manager.
class MissionEndCue : public Cues, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MissionEndCue, TheLastKillIsTheWinsLine) {
    voice.mission_accom = {clip_file("accomplished", 0.1f)};
    Object& interface = make("GameUI");
    // The cues get no direct link to the GUI. It sits on the same object as the GameManager that
    // the wave system points to.
    waves.GameManagerScript = &interface.add_component<GameManager>();
    InGameGUI& gui = interface.add_component<InGameGUI>();
    frames(1);
    // The kill and the end of the game both fall before the next frame, so the cues see them
    // together and have to choose between the two lines.
    kill(0);
    gui.is_game_ended = true;
    gui.game_status = GetParam().won;
    EXPECT_EQ(said(), GetParam().line);
    kill(0);
    EXPECT_EQ(said(), "") << "nothing more once the mission is decided";
}

INSTANTIATE_TEST_SUITE_P(Table, MissionEndCue,
                         ::testing::Values(EndCase{"won", true, "accomplished"}, EndCase{"lost", false, ""}),
                         CaseName{});

TEST_F(Cues, KillsHeadShotsAndWavesEachHaveTheirLine) {
    // The count begins at two left. So 3 left gives the plain kill line and 1 left gives "one",
    // while 2 left would give "two" if the head shot did not come first.
    cues.countdown_from = 2;
    EXPECT_EQ(said(), "") << "the first wave is not announced";
    kill(3);
    EXPECT_EQ(said(), "down");
    kill(2, true);
    EXPECT_EQ(said(), "head") << "a head shot before the count";
    kill(1);
    EXPECT_EQ(said(), "one");
    EXPECT_EQ(said(), "") << "one line per event";
    // The last kill and the next wave reach the cues in the same frame, and the line heard is the
    // wave's. The enemies also go up from 0 to 5, which must not upset the count.
    kill(0);
    waves.WaveSpawned = 2;
    waves.TotalEnemiesSpawned = 5;
    EXPECT_EQ(said(), "wave");
}

}  // namespace
}  // namespace rl::test
