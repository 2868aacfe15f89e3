// The scratch mark, the random tip and the health-bar tester.
#include <string>
#include <vector>

#include "game/menus/scratch_effect.h"
#include "game/menus/show_random_texts.h"
#include "game/menus/tester.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/localization/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// Builds each effect from bare objects, steps the engine a counted number of frames and reads the
// component's fields or its label afterwards. Component fields are filled after the component is
// added but before the first frame, so the effects have to read them when a frame runs.
// HealthBarProbe takes the health bar's place: it lists change_health under that name in reflect()
// and keeps the values in order of arrival, so a test can check both the numbers and when they
// came.
class HealthBarProbe : public Component {
public:
    std::vector<int> values;
    void change_health(int value) { values.push_back(value); }
    static void reflect(Reflect<HealthBarProbe>& r) { r.method("change_health", &HealthBarProbe::change_health); }
};

class InterfaceEffects : public MotionTest {
protected:
    // The probe's type is registered here so that its method is known by name before a test adds
    // the component.
    InterfaceEffects() { register_types<HealthBarProbe>(); }

    // Returns the effect and hands the child's image back through `mark`. The object starts at
    // scale 5, a value the effect does not use, so a later reading of 1 shows that the effect set
    // the scale itself.
    scratch_effect& scratch(ui::Image*& mark) {
        Object& o = make("Scratch");
        o.transform().set_local_scale(Vec3(5.0f));
        o.add_component<ui::Image>();
        Object& child = make("Mark", &o);
        mark = &child.add_component<ui::Image>();
        auto& effect = o.add_component<scratch_effect>();
        effect.child_image = mark;
        return effect;
    }
};

TEST_F(InterfaceEffects, TheScratchFillsInAQuarterSecondThenStretchesInOneAndAHalf) {
    ui::Image* mark = nullptr;
    scratch_effect& effect = scratch(mark);
    frames(1);
    const Transform& t = effect.transform();
    // The target scale is drawn at random, so only its range can be checked. As x is at least 2.5,
    // the stretch from 1 has a visible way to go.
    EXPECT_GE(effect.final_scale.x, 2.5f);
    EXPECT_LE(effect.final_scale.x, 3.0f);
    EXPECT_GE(effect.final_scale.y, 1.0f);
    EXPECT_LE(effect.final_scale.y, 1.3f);
    EXPECT_EQ(effect.my_image.get(), effect.get_component<ui::Image>());

    // Counting starts at 1 because one frame has already run. A quarter second is 0.25 * 60 = 15
    // frames; the limit of 100 ends the loop if the mark never fills.
    int fill_frames = 1;
    while (mark->fill_amount <= 0.99f && fill_frames < 100) {
        frames(1);
        ++fill_frames;
    }
    EXPECT_NEAR(fill_frames, 15, 1) << "a quarter second at 60 frames a second";
    EXPECT_FLOAT_EQ(t.local_scale().x, 1.0f) << "starts from scale 1";

    // Time scale 0 lets frames pass without game time. It goes back to 1 before the count below,
    // so these ten frames do not use up any of the stretch.
    set_time_scale(0.0f);
    frames(10);
    EXPECT_FLOAT_EQ(t.local_scale().x, 1.0f) << "a paused game holds it";
    set_time_scale(1.0f);

    // The stretch lasts 1.5 * 60 = 90 frames: after 89 it must still be short of the target, and
    // after 91 it must be there.
    frames(89);
    EXPECT_LT(t.local_scale().x, effect.final_scale.x);
    frames(2);
    EXPECT_FLOAT_EQ(t.local_scale().x, effect.final_scale.x);
    EXPECT_FLOAT_EQ(t.local_scale().y, effect.final_scale.y);
    frames(30);
    EXPECT_FLOAT_EQ(t.local_scale().x, effect.final_scale.x) << "then it stops";

    ui::Image* second_mark = nullptr;
    scratch_effect& second = scratch(second_mark);
    frames(1);
    EXPECT_NE(second.final_scale.x, effect.final_scale.x) << "a new instance draws a new target";
    EXPECT_FLOAT_EQ(second.transform().local_scale().x, 1.0f);
}

TEST_F(InterfaceEffects, ARandomTipComesFromTheListAndASingleTextAlwaysShows) {
    Object& single = make("Single");
    Text& single_label = single.add_component<Text>();
    single.add_component<show_random_texts>().texts = {"Hold your breath to steady the scope"};

    std::vector<show_random_texts*> tips;
    const std::vector<std::string> texts = {"a", "b", "c"};
    // With three equally likely texts, thirty tips miss a given one with a chance of (2/3)^30,
    // about 5 in a million, so the check that all were seen practically never fails by bad luck.
    for (int i = 0; i < 30; ++i) {
        Object& o = make("Tip");
        o.add_component<Text>();
        auto& tip = o.add_component<show_random_texts>();
        tip.texts = texts;
        tips.push_back(&tip);
    }
    frames(1);
    EXPECT_EQ(single_label.text, "Hold your breath to steady the scope");
    std::vector<bool> seen(texts.size(), false);
    for (const show_random_texts* tip : tips) {
        // These two are assertions because the number is used as an index just below.
        ASSERT_GE(tip->random_number, 0);
        ASSERT_LT(tip->random_number, 3);
        EXPECT_EQ(tip->my_text->text, texts[static_cast<std::size_t>(tip->random_number)]);
        seen[static_cast<std::size_t>(tip->random_number)] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every text has its chance";
}

TEST_F(InterfaceEffects, ATipThatIsATermShowsInThePlayersLanguageAndPlainTextAsItIs) {
    assets.write("localization/terms.csv", "Key,English [en],German [de]\nTIP COVER,Stay in cover,Bleib in Deckung\n");
    engine().system<Localization>().set_language("de");
    // The first tip is a key in the table and must come out in German; the second has no row and
    // must come out unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {{"TIP COVER", "Bleib in Deckung"},
                                                                    {"Check your ammunition", "Check your ammunition"}};
    std::vector<Text*> labels;
    for (const auto& [tip, shown] : cases) {
        Object& o = make("Tip");
        labels.push_back(&o.add_component<Text>());
        o.add_component<show_random_texts>().texts = {tip};
    }
    frames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(labels[i]->shown_text(), cases[i].second) << cases[i].first;
}

TEST_F(InterfaceEffects, TheTesterSendsSeventyThirtyFiveAndZeroOnItsSchedule) {
    LogCapture log;
    Object& bar = make("HealthBar");
    auto& probe = bar.add_component<HealthBarProbe>();
    make("Tester").add_component<tester>().health_bar_obj = &bar;
    // Each entry gives the frames to run further and all the values received by then. The running
    // totals are 119, 121, 299, 301, 597 and 601, which bracket frames 120, 300 and 600, or 2, 5
    // and 10 seconds at 60 frames a second.
    const std::vector<std::pair<int, std::vector<int>>> schedule = {
        {119, {}}, {2, {70}}, {178, {70}}, {2, {70, 35}}, {296, {70, 35}}, {4, {70, 35, 0}}};
    for (const auto& [more_frames, expected] : schedule) {
        frames(more_frames);
        EXPECT_EQ(probe.values, expected) << "after " << engine().time().frame_count() << " frames";
    }
    EXPECT_TRUE(log.contains("called 1"));
    EXPECT_TRUE(log.contains("called 3"));
}

}  // namespace
}  // namespace rl::test
