// The radio voice's subtitles: shown while a line with words is heard, in the language shown,
// and switched off by the player's own setting.
#include <fstream>

#include "game/audio/interactive_sound_player.h"
#include "game/audio/subtitles.h"
#include "game/audio/subtitles_switch.h"
#include "game/state/stored_keys.h"
#include "platform/localization/localization.h"
#include "platform/localization/term_table.h"
#include "platform/ui/text.h"
#include "tests/game/audio/audio_test.h"

namespace rl::test {
namespace {

// The members below are built in the order they are declared, parents before children, and all of
// them before the constructor's body, which may therefore wire them together.
class SubtitlesShown : public AudioTest {
protected:
    SubtitlesShown() {
        // The table has words for order and reply but none for blast, and that gap is what makes
        // blast an effect without a subtitle.
        assets.write("localization/terms.csv",
                     "Key,English [en],German [de]\n"
                     "SUB_ORDER,Open fire!,Feuer frei!\n"
                     "SUB_REPLY,Target down.,Ziel ausgeschaltet.\n");
        subtitles.voices = {Ref<Object>(&radio), Ref<Object>(&nudges)};
        subtitles.box = &box;
        subtitles.line = &line;
        // Hidden before the first frame, so a visible box later means that Subtitles itself
        // switched it on.
        box.set_active(false);
        frames(1);
    }

    bool shown() const { return box.active_self(); }

    Object& radio = make("RadioVoice");
    AudioSource& source = radio.add_component<AudioSource>();
    interactive_sound_player& voice = radio.add_component<interactive_sound_player>();
    Object& nudges = make("GameUI");
    AudioSource& nudge_source = nudges.add_component<AudioSource>();
    Object& holder = make("Subtitles");
    Subtitles& subtitles = holder.add_component<Subtitles>();
    Object& box = make("Box", &holder);
    Text& line = make("Line", &box).add_component<Text>();
    const std::string order = clip_file("order", 0.5f);
    const std::string reply = clip_file("reply", 0.25f);
    const std::string blast = clip_file("blast", 0.5f);
};

TEST_F(SubtitlesShown, LineIsReadWhileItIsHeardAndGoesWithIt) {
    // The clip lasts 0.5 s, or 30 frames at 60 a second. After 1 + 28 frames it is still heard,
    // and after two more it is over.
    voice.generic_player(order);
    frames(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(line.term, "SUB_ORDER");
    EXPECT_EQ(line.shown_text(), "Open fire!");
    frames(28);
    EXPECT_TRUE(shown());
    frames(2);
    EXPECT_FALSE(shown()) << "the line has ended";
}

TEST_F(SubtitlesShown, NewestLineWithWordsIsTheOneShown) {
    voice.barrel_blast = blast;
    voice.barrel_shot_sound();  // an effect: no words
    frames(1);
    EXPECT_FALSE(shown());
    // The effect does not hold the voice back: the order starts at once although blast is
    // sounding.
    voice.generic_player(order);
    frames(1);
    voice.generic_player(reply);  // waits for the order: the order stays on screen
    frames(1);
    EXPECT_EQ(line.term, "SUB_ORDER");
    // The reply waits the order's full 30 frames from the moment it was queued. This makes 31, so
    // it is now being spoken.
    frames(30);
    EXPECT_EQ(line.term, "SUB_REPLY");
    EXPECT_TRUE(shown()) << "the effect still sounding has no words of its own";
}

TEST_F(SubtitlesShown, LinesOfEveryVoiceAreReadTheNewestFirst) {
    voice.generic_player(order);
    frames(10);
    // Played straight on the second source, past the radio's queue, so both lines sound together.
    // The later start wins, not the place in the voices list.
    nudge_source.play_one_shot(engine().system<AudioSystem>().clip(reply));
    frames(1);
    EXPECT_EQ(line.term, "SUB_REPLY");
    // The reply's 0.25 s take 15 frames, so it runs out within these 20 and the term goes back to
    // the order.
    frames(20);
    EXPECT_EQ(line.term, "SUB_ORDER") << "the nudge is over; the order is still heard";
}

TEST_F(SubtitlesShown, FollowTheLanguageShown) {
    // The term is the same in each language; only the text looked up for it changes.
    engine().system<Localization>().set_language("de");
    voice.generic_player(order);
    frames(1);
    EXPECT_EQ(line.shown_text(), "Feuer frei!");
}

TEST_F(SubtitlesShown, SwitchedOffInTheSettingsNothingShows) {
    prefs().set_int(keys::kSubtitles, 0);
    voice.generic_player(order);
    frames(1);
    EXPECT_FALSE(shown());
    // The setting is read while a line is sounding, not just when it starts, so the same line
    // appears on the next frame.
    prefs().set_int(keys::kSubtitles, 1);
    frames(1);
    EXPECT_TRUE(shown()) << "switched on again, the line still heard shows";
}

TEST_F(SubtitlesShown, SwitchFlipsTheSettingAndSaysWhichWay) {
    Object& row = make("SubtitlesRow");
    Text& caption = make("Label", &row).add_component<Text>();
    // Hidden while it is put together, so the switch has its caption by the time the row is shown.
    // Showing the row writes the caption without a frame being run.
    row.set_active(false);
    SubtitlesSwitch& toggle = row.add_component<SubtitlesSwitch>();
    toggle.caption = &caption;
    row.set_active(true);
    EXPECT_EQ(caption.term, "ON") << "on until the player says otherwise";
    toggle.toggle();
    // The fallback is the opposite of the value expected, here and after the second flip, so a key
    // that was never written fails the check.
    EXPECT_EQ(prefs().get_int(keys::kSubtitles, 1), 0);
    EXPECT_EQ(caption.term, "OFF");
    toggle.toggle();
    EXPECT_EQ(prefs().get_int(keys::kSubtitles, 0), 1);
    EXPECT_EQ(caption.term, "ON");
}

// Every line of the radio voice has its words, in every language of the game's table.
TEST(SubtitleTerms, EveryVoiceLineIsWrittenInEveryLanguage) {
    const std::filesystem::path root(RIDGELINE_SOURCE_ROOT);
    std::ifstream in(root / "assets/localization/terms.csv");
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto table = TermTable::parse(csv, "terms.csv", error);
    ASSERT_TRUE(table) << error;
    // The loop below runs to the same number. A ninth language needs both changed, or its lines go
    // unchecked.
    ASSERT_EQ(table->languages().size(), 8u);
    int lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets/audio/voice")) {
        // The key comes from the file name by the game's own rule, so a new voice file needs a row
        // in the table under that key.
        const std::string term = Subtitles::term_for(entry.path().stem().string());
        const auto english = table->text(term, 0);
        ASSERT_TRUE(english) << term;
        for (int language = 1; language < 8; ++language) {
            // Index 0 is English. Text equal to the English counts as not translated, even where
            // the words would rightly be the same.
            EXPECT_NE(table->text(term, language), english) << term << " in " << table->languages()[language].name;
        }
        ++lines;
    }
    // Keeps an empty or half-filled voice folder from passing.
    EXPECT_GT(lines, 20);
}

}  // namespace
}  // namespace rl::test
