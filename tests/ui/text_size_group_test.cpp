// A text-size group settles on the smallest of its labels' own best fits, and re-fits whatever
// changes one label's fit: its words, its rect, its size range, wrapping, face, language or being
// shown. Measured with the real fonts, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/localization/localization.h"
#include "platform/render/font.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_size_group.h"
#include "platform/ui/ui_painter.h"
#include "tests/support/case_name.h"
#include "tests/ui/ui_test_support.h"

namespace rl {
namespace {

using test::add_rect_object;

/// Serves the game's two DejaVu faces and a scale; draws nothing.
class FontsOnlyPainter : public UiPainter {
public:
    const SpriteAtlas& atlas() override { return atlas_; }
    TextureHandle atlas_texture() override { return {}; }
    Font* font(const std::string& name) override {
        static const std::map<std::string, std::string> files = {
            {"body", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
            {"bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};
        std::unique_ptr<Font>& face = fonts_[name];
        if (!face && files.count(name) != 0) {
            std::string error;
            face = Font::load(files.at(name), error);
        }
        return face.get();
    }
    TextureHandle font_texture(Font&) override { return {}; }
    TextureHandle texture(const std::filesystem::path&) override { return {}; }
    TextureHandle owned_texture(const void*, const Image&, std::uint64_t) override { return {}; }
    float scale_factor() const override { return scale; }

    float scale = 1.0f;

private:
    SpriteAtlas atlas_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

struct Row {
    TextSizeGroup* group = nullptr;
    std::vector<Text*> labels;
};

struct Change {
    const char* name;
    /// Changes the row's longest label (the one the group's size comes from) or the painter.
    std::function<void(Text& longest, FontsOnlyPainter& painter, Engine& engine)> apply;
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class TextSizeGroupFit : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        ASSERT_NE(painter.font("bold"), nullptr) << "the DejaVu fonts are needed";
        canvas = &scene().create_object("Canvas");
        canvas->add_component<Canvas>().scale_with_screen = false;
    }
    Scene& scene() { return engine.scenes().active_scene(); }

    /// Labels side by side in 80 x 50 rects, set up as a scene load does: the group's fields
    /// are set before it is first enabled.
    Row make_row(const std::vector<std::string>& texts) {
        Object& holder = scene().create_object("Row", canvas);
        holder.set_active(false);
        Row row{&holder.add_component<TextSizeGroup>(), {}};
        for (const std::string& words : texts) {
            const float x = 20.0f + 90.0f * static_cast<float>(row.labels.size());
            Object& o = add_rect_object(scene(), *canvas, "Label", {0, 0}, {0, 0}, {0, 0}, {x, 20}, {80, 50});
            Text& label = o.add_component<Text>();
            label.font = "bold";
            label.best_fit = true;
            label.min_size = 8;
            label.max_size = 40;
            label.set_text(words);
            row.labels.push_back(&label);
            row.group->labels.push_back(&label);
        }
        holder.set_active(true);
        return row;
    }

    /// What the group should settle on, measured afresh: the smallest fit of its shown labels.
    int smallest_fit(const Row& row) {
        int size = 0;
        for (const Text* label : row.labels) {
            if (!label->object().active_in_hierarchy()) continue;
            const int own = best_fit_size(*painter.font(label->font), label->shown_text(), label->rect()->rect().size,
                                          painter.scale, label->min_size, label->max_size, label->wrap);
            size = size == 0 ? own : std::min(size, own);
        }
        return size;
    }

    Engine engine;
    FontsOnlyPainter painter;
    Object* canvas = nullptr;
};

TEST_F(TextSizeGroupFit, SettlesOnTheSmallestLabelsFitAndFollowsItsTextBothWays) {
    Row row = make_row({"Go", "Share", "Go"});
    const int share = row.group->shared_size(painter);
    EXPECT_EQ(share, smallest_fit(row));
    EXPECT_LT(share, row.labels[0]->own_fit_size(painter)) << "\"Go\" alone would be drawn larger";

    row.labels[2]->set_text("Compartilhar agora");
    const int longest = row.group->shared_size(painter);
    EXPECT_EQ(longest, smallest_fit(row));
    EXPECT_LT(longest, share) << "the longer words pull the whole row down";

    row.labels[2]->set_text("Go");
    EXPECT_EQ(row.group->shared_size(painter), share) << "and the row grows back once they are gone";
}

/// Shows `words` in place of the label's term.
void show(Text& label, const char* words) {
    label.set_term("");
    label.set_text(words);
}

// After the group has settled, one change to its smallest label (it shows the term "share"); the
// group's size is then what measuring every label afresh gives.
TEST_P(TextSizeGroupFit, RefitsWhenTheSmallestLabelChanges) {
    ASSERT_TRUE(engine.system<Localization>().load(test::ui_fixture("terms.csv")));
    Row row = make_row({"Go", "Go", ""});
    Text& longest = *row.labels[2];
    longest.set_term("share");
    const int before = row.group->shared_size(painter);
    ASSERT_EQ(before, smallest_fit(row));
    ASSERT_LT(before, row.labels[0]->own_fit_size(painter));

    GetParam().apply(longest, painter, engine);
    const int after = row.group->shared_size(painter);
    EXPECT_EQ(after, smallest_fit(row)) << "it was " << before;
    EXPECT_NE(after, before) << "the change moves the row's size";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TextSizeGroupFit,
    ::testing::Values(
        Change{"longer words", [](Text& t, FontsOnlyPainter&, Engine&) { show(t, "Compartilhar agora"); }},
        Change{"shorter words", [](Text& t, FontsOnlyPainter&, Engine&) { show(t, "Go"); }},
        Change{"narrower rect", [](Text& t, FontsOnlyPainter&, Engine&) { t.rect()->set_size_delta({50, 50}); }},
        Change{"wider rect", [](Text& t, FontsOnlyPainter&, Engine&) { t.rect()->set_size_delta({280, 50}); }},
        Change{"smaller largest size", [](Text& t, FontsOnlyPainter&, Engine&) { t.max_size = 9; }},
        Change{"larger smallest size", [](Text& t, FontsOnlyPainter&, Engine&) { t.min_size = 50; }},
        Change{"wrapped", [](Text& t, FontsOnlyPainter&, Engine&) { t.wrap = true; }},
        Change{"regular face", [](Text& t, FontsOnlyPainter&, Engine&) { t.font = "body"; }},
        Change{"hidden", [](Text& t, FontsOnlyPainter&, Engine&) { t.object().set_active(false); }},
        Change{"another language",
               [](Text&, FontsOnlyPainter&, Engine& e) { ASSERT_TRUE(e.system<Localization>().set_language("de")); }},
        Change{"finer screen", [](Text&, FontsOnlyPainter& p, Engine&) { p.scale = 1.7f; }}),
    CaseName{});

}  // namespace
}  // namespace rl
