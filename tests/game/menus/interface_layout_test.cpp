// The interface's layout holds on the screens the game supports, 4:3 to 16:9: the settings box
// stays on the screen, and the settings' captions and the tutorial's hints fit their rects in every language of the term table;
// labels that share one size keep it near their English size in the longer languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/button_key.h"
#include "platform/localization/localization.h"
#include "platform/prefs/prefs.h"
#include "platform/render/font.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_size_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/game/menus/game_assets_engine.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Checks the layout by calculation instead of by looking at a drawn picture. laid_out_box()
// resolves a rect through its parents up to the canvas, so hidden panels are measured too, and the
// fixture's helpers place measured words inside such boxes. A test loads a scene, runs one frame,
// then changes the screen or the language and measures again. Boxes and shown texts must be taken
// after such a change, since they follow the canvas's current size and the current language. The
// list holds one 4:3 screen and two 16:9 ones.
const Vec2 kScreens[] = {{800.0f, 600.0f}, {1280.0f, 720.0f}, {1920.0f, 1080.0f}};

/// The rect in canvas units as it would be laid out, shown or not (its panel may be hidden).
UiBox laid_out_box(const Object& o) {
    // The recursion ends here: the canvas is the origin and its size already reflects the screen
    // in use.
    if (const Canvas* canvas = o.get_component<Canvas>()) return UiBox{Vec2(0.0f), canvas->size()};
    const UiRect* rect = o.get_component<UiRect>();
    const Transform* parent = o.transform().parent();
    if (rect == nullptr || parent == nullptr) return UiBox{};
    const UiBox outer = laid_out_box(parent->object());
    // Anchors are fractions of the parent and size_delta is added to the span between them. In a
    // parent 800 wide, anchors 0 and 1 with a delta of -40 give 760; two equal anchors leave just
    // the delta as the size.
    const Vec2 size = (rect->anchor_max - rect->anchor_min) * outer.size + rect->size_delta;
    // The pivot picks the reference point between the anchors, and the same pivot is then taken
    // off the rect's own size. For the 760 wide rect with pivot 0.5 and no offset, the point is
    // 400 and the left edge 400 - 380 = 20.
    const Vec2 anchor = outer.min + (rect->anchor_min + (rect->anchor_max - rect->anchor_min) * rect->pivot) * outer.size;
    return UiBox{anchor + rect->anchored_position - rect->pivot * size, size};
}

// The walk starts at the object itself, so an object counts as being under itself. Callers rely on
// this to include the root in their checks.
bool under(const Object& o, const Object& root) {
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
        if (&t->object() == &root) return true;
    }
    return false;
}

bool inside(const UiBox& inner, const UiBox& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max().x <= outer.max().x + 0.5f && inner.max().y <= outer.max().y + 0.5f;
}

std::string shown_on(Vec2 screen) {
    return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
}

class InterfaceLayout : public ::testing::Test, protected GameAssetsEngine {
protected:
    // Throws on a missing path, so a renamed object fails the test with its path in the message.
    // The reference belongs to the active scene and has to be looked up again after another scene
    // is loaded.
    const Object& find(const std::string& path) {
        const Object* o = engine->scenes().active_scene().find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }

    // Loads a font at its first use and keeps it under the name asked for. A name outside the
    // table gets the bold file, and so does a known name whose own file fails to load. The fonts
    // are held by pointer, so a returned reference stays good while others are added.
    Font& font_named(const std::string& name) {
        static const std::map<std::string, std::string> files = {
            {"body", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
            {"bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
            {"title", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"}};
        auto& font = fonts[name];
        if (!font) {
            std::string error;
            font = Font::load(files.count(name) ? files.at(name) : files.at("bold"), error);
            if (!font) font = Font::load(files.at("bold"), error);
        }
        return *font;
    }

    /// Every text with a term under `root` fits its rect, at its best-fit size where it has one.
    void expect_texts_fit(const Object& root) {
        Localization& words = engine->system<Localization>();
        // Counts the labels measured over all languages. Without it, a root that holds no label
        // with a term would pass without a single check.
        int checked = 0;
        for (const std::string& language : words.languages()) {
            ASSERT_TRUE(words.set_language(language));
            for (Text* label : engine->find_objects_of_type<Text>(true)) {
                // A label without a term is skipped, as it has no entry to look up in the
                // languages being tried.
                if (label->term.empty() || !under(label->object(), root)) continue;
                const std::string shown = label->shown_text();
                const Vec2 box = laid_out_box(label->object()).size;
                Font& font = font_named(label->font);
                // Measured at scale 1, so the size and the box are both in canvas units. A
                // best-fit label can still be too large, because its size cannot go below
                // min_size; the two checks below catch that.
                const int size = label->best_fit
                                     ? best_fit_size(font, shown, box, 1.0f, label->min_size, label->max_size, label->wrap)
                                     : label->font_size;
                const int pixels = pixel_size_of(size, 1.0f);
                // The lines are broken at the box's width before they are measured, so a wrapped
                // label usually fails by height, and one that does not wrap, or has one very long
                // word, by width.
                const Vec2 extent = lines_extent(font, break_lines(font, shown, pixels, box.x, label->wrap), pixels);
                EXPECT_LE(extent.x, box.x + 1.0f) << language << ": \"" << shown << "\" on " << label->object().path();
                EXPECT_LE(extent.y, box.y + 1.0f) << language << ": \"" << shown << "\" on " << label->object().path();
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
    }

    /// Where a label's words lie in its rect, as its alignment places them.
    UiBox words_box(const Text& label, const UiBox& rect) {
        Font& font = font_named(label.font);
        const std::string shown = label.shown_text();
        const int size = label.best_fit ? best_fit_size(font, shown, rect.size, 1.0f, label.min_size, label.max_size, label.wrap)
                                        : label.font_size;
        const int pixels = pixel_size_of(size, 1.0f);
        // The words are cut to the rect's size, so the box returned never reaches beyond the
        // label's own rect.
        const Vec2 words = glm::min(rect.size, lines_extent(font, break_lines(font, shown, pixels, rect.size.x, label.wrap), pixels));
        const std::string& a = label.alignment;
        // The end of the alignment's name decides the horizontal place and its start the vertical
        // one; whatever matches neither is centred. In a rect from 100 to 300, words 80 wide start
        // at 100, 220 or 160 for left, right and centre.
        const float left = a.ends_with("_left")    ? rect.min.x
                           : a.ends_with("_right") ? rect.max().x - words.x
                                                   : rect.center().x - words.x * 0.5f;
        // The y axis points up here, so "upper" takes the larger y.
        const float bottom = a.starts_with("upper")   ? rect.max().y - words.y
                             : a.starts_with("lower") ? rect.min.y
                                                      : rect.center().y - words.y * 0.5f;
        return UiBox{Vec2(left, bottom), words};
    }

    /// The pictures and words the canvas draws before `last` (in hierarchy order, shown or not)
    /// that would lie under `cover`; a full-screen shade or backdrop does not count.
    std::vector<std::string> drawn_under(const Object& root, const Object& last, const UiBox& cover, const UiBox& screen) {
        std::vector<std::string> found;
        // Visits a parent before its children, which is the drawing order. A false return means
        // `last` was reached and is passed up through every level, so that nothing after it is
        // visited.
        const std::function<bool(const Object&)> walk = [&](const Object& o) {
            // Tested before anything else, so `last` and its children are left out along with all
            // that is drawn later.
            if (&o == &last) return false;
            const Graphic* graphic = o.get_component<Graphic>();
            const Text* text = o.get_component<Text>();
            UiBox box = laid_out_box(o);
            // A label counts by its words and not by its rect, since a wide rect may reach under
            // the cover while the words in it stay clear.
            if (text != nullptr && !text->shown_text().empty()) box = words_box(*text, box);
            const bool drawn = graphic != nullptr && graphic->color.w > 0.0f && (text == nullptr || !text->shown_text().empty());
            // The arguments are this way round on purpose: a box that contains the whole screen is
            // a shade or backdrop and is passed over.
            if (drawn && !inside(screen, box) && box.size.x > 0.0f && box.overlaps(cover)) found.push_back(o.path());
            for (const auto& child : o.children()) {
                if (!walk(*child)) return false;
            }
            return true;
        };
        walk(root);
        return found;
    }

    std::map<std::string, std::unique_ptr<Font>> fonts;
};

TEST_F(InterfaceLayout, SettingsBoxStaysOnEveryScreen) {
    engine->scenes().load_now("main_menu");
    engine->run_frames(1);
    const Object& canvas = find("Canvas");
    const Object& box = find("Canvas/SettingsPanel/Box");
    for (const Vec2 screen : kScreens) {
        // The canvas has to be measured after this call. No frame runs in between, so the test
        // depends on the canvas's size following the new screen at once.
        engine->system<UiSystem>().set_screen_size(screen);
        const UiBox screen_box = laid_out_box(canvas);
        EXPECT_TRUE(inside(laid_out_box(box), screen_box)) << shown_on(screen);
        for (UiRect* rect : engine->find_objects_of_type<UiRect>(true)) {
            // The box itself passes this filter too; what matters is that none of its parts sticks
            // out of the screen, even where the box itself fits.
            if (!under(rect->object(), box)) continue;
            EXPECT_TRUE(inside(laid_out_box(rect->object()), screen_box)) << rect->object().path() << " at " << shown_on(screen);
        }
    }
}

TEST_F(InterfaceLayout, HouseBannerKeepsClearOfTheCountersAndTheLevelSelection) {
    engine->scenes().load_now("main_menu");
    engine->run_frames(1);
    const Object& strip = find("Canvas/HouseBanner/Strip");
    const char* const clear_of[] = {"Canvas/MainPanel/Header/Coins", "Canvas/MainPanel/Header/Stars",
                                    "Canvas/MainPanel/Header/Medic", "Canvas/MainPanel/Header/AirStrike",
                                    "Canvas/LevelSelectionPanel/Missions/Mission1", "Canvas/LevelSelectionPanel/Missions/Mission2",
                                    "Canvas/LevelSelectionPanel/Missions/Mission3", "Canvas/LevelSelectionPanel/Grid",
                                    "Canvas/LevelSelectionPanel/Back"};
    const Object& title = find("Canvas/LevelSelectionPanel/Title");
    const Text& title_text = *title.get_component<Text>();
    Localization& words = engine->system<Localization>();
    for (const Vec2 screen : kScreens) {
        engine->system<UiSystem>().set_screen_size(screen);
        // Depends on the screen but not on the language, so it is taken once for each screen.
        const UiBox banner = laid_out_box(strip);
        for (const char* path : clear_of) {
            EXPECT_FALSE(banner.overlaps(laid_out_box(find(path)))) << path << " at " << shown_on(screen);
        }
        for (const std::string& language : words.languages()) {
            ASSERT_TRUE(words.set_language(language));
            // The title's words, centred in their rect, not the rect itself.
            const UiBox rect = laid_out_box(title);
            Font& font = font_named(title_text.font);
            const float width = font.measure(title_text.shown_text(), pixel_size_of(title_text.font_size, 1.0f)).x;
            // The words are measured as one line and centred by hand: with the rect's centre at
            // 400 and words 120 wide, they run from 340 to 460. The height is the whole rect's,
            // which makes the check stricter than the words alone would.
            const UiBox words_box{Vec2(rect.center().x - width * 0.5f, rect.min.y), Vec2(width, rect.size.y)};
            EXPECT_FALSE(banner.overlaps(words_box)) << language << ": \"" << title_text.shown_text() << "\" at "
                                                     << shown_on(screen) << ", banner ends at " << banner.max().x
                                                     << ", the title starts at " << words_box.min.x;
        }
    }
}

// A rebound key may have a long name; it stays in its button's corner, clear of the count left.
TEST_F(InterfaceLayout, AButtonsKeyFitsItsCornerWhateverKeyIsBound) {
    engine->scenes().load_now("1");
    engine->run_frames(1);
    const std::vector<ButtonKey*> keyed = engine->find_objects_of_type<ButtonKey>(true);
    // Without a key label in the scene the loop below would check nothing and pass.
    ASSERT_FALSE(keyed.empty());
    for (const ButtonKey* key : keyed) {
        Text* label = key->key_label.get();
        ASSERT_NE(label, nullptr) << key->object().path();
        // Found by path because the count is optional; a button without one skips the overlap
        // check.
        const Object* count = engine->scenes().active_scene().find(key->object().path() + "/Count");
        Font& font = font_named(label->font);
        // The names run from a single letter to long ones with a space, and each is set on the
        // label as a rebinding would show it.
        for (const char* name : {"T", "KEYPAD 5", "BACKSPACE", "LEFT SHIFT"}) {
            label->set_text(name);
            const UiBox rect = laid_out_box(label->object());
            // Wrapping is off, so the name has to fit on one line; a best-fit label may shrink for
            // that, but not below its min_size.
            const int size = label->best_fit ? best_fit_size(font, name, rect.size, 1.0f, label->min_size, label->max_size, false)
                                             : label->font_size;
            EXPECT_LE(font.measure(name, pixel_size_of(size, 1.0f)).x, rect.size.x + 1.0f) << name << " on " << label->object().path();
            if (count != nullptr) {
                EXPECT_FALSE(rect.overlaps(laid_out_box(*count))) << label->object().path();
            }
        }
    }
}

// The house banner sits over the screens that ask for it; the dialogs opened over those screens
// (settings, store, weapons, the mission's panels) are drawn over it, so it hides none of them.
TEST_F(InterfaceLayout, TheHouseBannerHidesNothingDrawnBeneathIt) {
    for (const char* scene : {"main_menu", "1"}) {
        engine->scenes().load_now(scene);
        engine->run_frames(1);
        const Object& canvas = find("Canvas");
        const Object& banner = find("Canvas/HouseBanner/Strip");
        // The walk in drawn_under() must stop at the banner's root, the strip's parent. Stopping
        // at the strip would let the root itself be reported as lying under its own banner.
        const Object& banner_root = banner.transform().parent()->object();
        for (const Vec2 screen : kScreens) {
            engine->system<UiSystem>().set_screen_size(screen);
            for (const std::string& path : drawn_under(canvas, banner_root, laid_out_box(banner), laid_out_box(canvas))) {
                ADD_FAILURE() << scene << ": " << path << " lies under the house banner at " << shown_on(screen);
            }
        }
    }
}

TEST_F(InterfaceLayout, TheUpgradeCardsClipRoundsLieInTheirBar) {
    engine->scenes().load_now("main_menu");
    engine->run_frames(1);
    const Object& cards = find("Canvas/WeaponUpgradePanel/Box/Cards");
    ASSERT_FALSE(cards.children().empty());
    for (const auto& card : cards.children()) {
        const std::string row = card->path() + "/Rows/clipsize";
        const UiBox bar = laid_out_box(find(row + "/Bar"));
        const auto& rounds = find(row + "/Blips").children();
        ASSERT_FALSE(rounds.empty()) << row;
        // Starts at the bar's left edge and then holds the right edge of the last round. The
        // comparison is strict: if one round ends at 12, the next must begin beyond 12, and the
        // first must begin beyond the bar's edge.
        float last_x = bar.min.x;
        for (const auto& round : rounds) {
            const UiBox box = laid_out_box(*round);
            EXPECT_TRUE(inside(box, bar)) << round->path() << " is not on its bar";
            EXPECT_GT(box.min.x, last_x) << round->path() << " overlaps the round before it";
            last_x = box.max().x;
        }
    }
}

TEST_F(InterfaceLayout, TheConsentQuestionLeavesTheTitleInView) {
    engine->scenes().load_now("startup");
    engine->run_frames(1);
    const Object& title = find("Canvas/Title");
    const Object& box = find("Canvas/Consent/Box");
    for (const Vec2 screen : kScreens) {
        engine->system<UiSystem>().set_screen_size(screen);
        // The title is taken by its words and the question by its whole box, so the box may cover
        // an empty part of the title's rect.
        const UiBox words = words_box(*title.get_component<Text>(), laid_out_box(title));
        EXPECT_FALSE(words.overlaps(laid_out_box(box))) << shown_on(screen);
        EXPECT_TRUE(inside(laid_out_box(box), laid_out_box(find("Canvas")))) << shown_on(screen);
    }
}

TEST_F(InterfaceLayout, SettingsCaptionsFitInEveryLanguage) {
    engine->scenes().load_now("main_menu");
    engine->run_frames(1);
    expect_texts_fit(find("Canvas/SettingsPanel"));
    expect_texts_fit(find("Canvas/HouseBanner"));
}

// Every translated word of the start-up scene, the menus and the mission, shown or hidden, stays
// inside its rect in every language.
TEST_F(InterfaceLayout, EveryTranslatedLabelFitsItsRectInEveryLanguage) {
    for (const char* scene : {"startup", "main_menu", "1"}) {
        // Adds the scene's name to each failure, which the helper's own messages do not give.
        SCOPED_TRACE(scene);
        engine->scenes().load_now(scene);
        engine->run_frames(1);
        expect_texts_fit(find("Canvas"));
    }
}

TEST_F(InterfaceLayout, TutorialHintsFitInEveryLanguage) {
    engine->scenes().load_now("1");
    engine->run_frames(1);
    expect_texts_fit(find("Canvas/TutorialMian"));
}

TEST_F(InterfaceLayout, MissionCardsAreTranslated) {
    engine->scenes().load_now("main_menu");
    engine->run_frames(1);
    // Set after the scene has run a frame, so the labels must follow a change of language made
    // while they exist. Each state has a label of its own, and both are read.
    ASSERT_TRUE(engine->system<Localization>().set_language("ru"));
    for (const char* state : {"Open", "Locked"}) {
        const Object& label = find(std::string("Canvas/LevelSelectionPanel/Missions/Mission2/") + state + "/Label");
        EXPECT_EQ(label.get_component<Text>()->shown_text(), "Миссия 2") << state;
    }
}

// One scene on one screen. PrintTo lets GoogleTest show the case by its name instead of as raw
// bytes.
struct GroupCase {
    const char* name;
    const char* scene;
    Vec2 screen;
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the same check once for each GroupCase and takes the fonts and the measuring from
// InterfaceLayout.
class SharedTextSizes : public InterfaceLayout, public ::testing::WithParamInterface<GroupCase> {
protected:
    /// The size a group settles on with all its labels shown: the smallest of their own fits.
    int shared_size(const TextSizeGroup& group, float scale) {
        // Zero means that no label has been measured yet. Own fits of 24, 18 and 30 give 18; a
        // group without a best-fit label returns 0.
        int size = 0;
        for (const Ref<Text>& member : group.labels) {
            const Text* label = member.get();
            if (label == nullptr || !label->best_fit) continue;
            // Uses the canvas's scale for the screen under test, where expect_texts_fit() measures
            // at scale 1.
            const int own = best_fit_size(font_named(label->font), label->shown_text(), laid_out_box(label->object()).size,
                                          scale, label->min_size, label->max_size, label->wrap);
            size = size == 0 ? own : std::min(size, own);
        }
        return size;
    }
};

// A longer translation may shrink its own words, but it must not drag a whole row of buttons or
// column of captions far below the size they have in English.
TEST_P(SharedTextSizes, StayNearTheEnglishSizeInTheLongerLanguages) {
    // With an English size of 24 the limit is 18: a translation that brings the group to 18
    // passes, and one that brings it to 17 fails.
    constexpr float kFloor = 0.75f;  // of the English size
    engine->scenes().load_now(GetParam().scene);
    engine->run_frames(1);
    engine->system<UiSystem>().set_screen_size(GetParam().screen);
    // Read after the screen size is set, as the factor belongs to that screen.
    const float scale = find("Canvas").get_component<Canvas>()->scale_factor();
    Localization& words = engine->system<Localization>();
    const std::vector<TextSizeGroup*> groups = engine->find_objects_of_type<TextSizeGroup>(true);
    ASSERT_FALSE(groups.empty());
    for (const TextSizeGroup* group : groups) {
        // Needed for each group, because the loop below leaves the last of its languages set and
        // the reference size must be the English one.
        ASSERT_TRUE(words.set_language("en"));
        const int english = shared_size(*group, scale);
        for (const char* language : {"de", "ru", "tr"}) {
            ASSERT_TRUE(words.set_language(language));
            EXPECT_GE(static_cast<float>(shared_size(*group, scale)), kFloor * static_cast<float>(english))
                << language << ": " << group->object().path() << " (" << english << " in English)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SharedTextSizes,
                         ::testing::Values(GroupCase{"main menu on 800x600", "main_menu", {800.0f, 600.0f}},
                                           GroupCase{"main menu on 1280x720", "main_menu", {1280.0f, 720.0f}},
                                           GroupCase{"mission on 800x600", "1", {800.0f, 600.0f}},
                                           GroupCase{"mission on 1280x720", "1", {1280.0f, 720.0f}}),
                         CaseName{});

}  // namespace
}  // namespace rl::test
