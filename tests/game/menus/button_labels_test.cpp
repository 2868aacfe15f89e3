// Every button caption of the menus and of the mission fits its button in every language of the
// term table: a longer translation shrinks rather than running over the button's icon or edge; the
// house ads' own captions are translated too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/prefs/prefs.h"
#include "platform/render/font.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_rect.h"
#include "tests/game/menus/game_assets_engine.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// The font is read from the system's font folder and must be installed there; otherwise the ASSERT
// on the loaded font ends the case.
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// The rect's size in canvas units as it would be laid out, shown or not (its panel may be hidden).
Vec2 laid_out_size(const Object& o) {
    // The recursion climbs the parents until it meets a canvas, the one node whose size does not
    // depend on another.
    if (const Canvas* canvas = o.get_component<Canvas>()) return canvas->size();
    const UiRect* rect = o.get_component<UiRect>();
    const Transform* parent = o.transform().parent();
    // Without a rect or a parent there is nothing to measure against. The zero size makes a label
    // below such a node fail the width check instead of passing unnoticed.
    if (rect == nullptr || parent == nullptr) return Vec2(0.0f);
    // Anchors are fractions of the parent and size_delta is added on top. Under a 200 by 60
    // parent, anchors from 0 to 1 with a delta of (-20, 0) give 180 by 60.
    return (rect->anchor_max - rect->anchor_min) * laid_out_size(parent->object()) + rect->size_delta;
}

struct SceneCase {
    const char* name;
    const char* scene;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonLabels : public ::testing::TestWithParam<SceneCase>, protected GameAssetsEngine {};

TEST_P(ButtonLabels, FitTheirButtonInEveryLanguage) {
    std::string error;
    const std::unique_ptr<Font> bold = Font::load(kBoldFont, error);
    ASSERT_TRUE(bold) << error;
    engine->scenes().load_now(GetParam().scene);
    engine->run_frames(1);
    Localization& words = engine->system<Localization>();
    const std::vector<std::string> languages = words.languages();
    // With a single language the loop would never meet a translation, so at least two are
    // required.
    ASSERT_GE(languages.size(), 2u);
    int checked = 0;
    for (const std::string& language : languages) {
        ASSERT_TRUE(words.set_language(language));
        for (Text* label : engine->find_objects_of_type<Text>(true)) {
            const Object* holder = label->object().transform().parent() ? &label->object().transform().parent()->object() : nullptr;
            const UiRect* rect = label->object().get_component<UiRect>();
            // Keeps labels that have a translation term, use the bold font, do not wrap and sit
            // directly under a Button. Wrapped text is left out because the width below is
            // measured as a single line.
            if (label->term.empty() || label->font != "bold" || label->wrap || rect == nullptr || holder == nullptr ||
                holder->get_component<Button>() == nullptr) {
                continue;
            }
            const std::string shown = label->shown_text();
            const Vec2 box = laid_out_size(label->object());
            // A best-fit label is measured at the size chosen for this string and box between
            // min_size and max_size; other labels keep their fixed font_size however long the
            // translation is.
            const int size = label->best_fit ? best_fit_size(*bold, shown, box, 1.0f, label->min_size, label->max_size, false)
                                             : label->font_size;
            const float width = bold->measure(shown, pixel_size_of(size, 1.0f)).x;
            // Only the width is compared, with one unit of slack for rounding.
            EXPECT_LE(width, box.x + 1.0f) << language << ": \"" << shown << "\" on " << label->object().path();
            ++checked;
        }
    }
    // Guards against a pass in which the filter above skipped every label.
    EXPECT_GT(checked, 0);
}

TEST_P(ButtonLabels, HouseAdCaptionsAreInThePlayersLanguage) {
    engine->scenes().load_now(GetParam().scene);
    engine->run_frames(1);
    // The language changes after the scene has loaded, so the captions have to follow the change
    // and not just the language at start-up.
    ASSERT_TRUE(engine->system<Localization>().set_language("de"));
    const Object* line = engine->scenes().active_scene().find("Canvas/HouseBanner/Strip/Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->get_component<Text>()->shown_text(), "Gratis im Store");
    EXPECT_EQ(engine->scenes().active_scene().find("Canvas/HouseBanner/Strip/Get/Label")->get_component<Text>()->shown_text(),
              "Holen");
}

// The mission's scene is named "1"; the first field only labels the case.
INSTANTIATE_TEST_SUITE_P(Scenes, ButtonLabels,
                         ::testing::Values(SceneCase{"MainMenu", "main_menu"}, SceneCase{"Mission", "1"}),
                         CaseName{});

}  // namespace
}  // namespace rl::test
