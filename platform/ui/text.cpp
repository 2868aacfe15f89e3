/*
 * Draws a label and decides when its mesh is out of date. content_changed() compares the fields
 * with the snapshot content_built() took, so a field written directly is noticed as well as one
 * set through a setter. build_mesh() settles the string, then the size, then the lines, and adds
 * the glyphs. With best fit the size comes from the label's group, or from its own measuring when
 * the group gives none.
 */
#include "platform/ui/text.h"

#include "platform/engine/engine.h"
#include "platform/render/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_size_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_system.h"

namespace rl {

void Text::set_text(std::string value) {
    text = std::move(value);
    mark_dirty();
}

void Text::set_term(std::string value) {
    term = std::move(value);
    mark_dirty();
}

std::string Text::shown_text() const {
    if (term.empty()) return text;
    Engine* e = object().engine();
    // Without an engine there is nothing to translate with, so the raw term is shown.
    return e ? e->system<UiSystem>().translate(term) : term;
}

bool Text::follows_language() const { return !term.empty() || font == kCapitalsFace; }

Text::Built Text::current() const {
    // A label that doesn't depend on the language stores 0, the same whatever language is active.
    const std::uint64_t language = follows_language() ? language_version() : 0;
    // The order must match the members of Built: the four strings come first, and swapping two
    // would still compile.
    return {text, font, alignment, term, font_size, min_size, max_size, wrap, best_fit, language};
}

bool Text::content_changed() const {
    // Runs for every label each drawn frame: compare in place, copy nothing.
    if (Graphic::content_changed() || text != built_.text || font != built_.font || alignment != built_.alignment ||
        term != built_.term || font_size != built_.font_size || min_size != built_.min_size ||
        max_size != built_.max_size || wrap != built_.wrap || best_fit != built_.best_fit) {
        return true;
    }
    // Another label's change can alter the shared size, which leaves this label's fields as they
    // were; only the group's version reveals it.
    if (const TextSizeGroup* group = group_.get(); group != nullptr && best_fit && group->version() != built_group_version_) {
        return true;
    }
    return follows_language() && language_version() != built_.language;
}

void Text::join(TextSizeGroup* group) {
    group_ = group;
    mark_dirty();
}

std::string Text::drawn_text() const {
    Engine* e = object().engine();
    return font == kCapitalsFace && e ? for_capitals_face(shown_text(), e->system<UiSystem>().language()) : shown_text();
}

int Text::own_fit_size(UiPainter& painter) const {
    Font* face = painter.font(font);
    const UiRect* box = rect();
    // 0 means the label can't be measured, and the group then leaves it out of the shared size.
    if (face == nullptr || box == nullptr || box->rect().size.x <= 0.0f || box->rect().size.y <= 0.0f) return 0;
    FitInputs now{drawn_text(), face, box->rect().size, painter.scale_factor(), min_size, max_size, wrap};
    // best_fit_size() returns at least 1, so a stored 0 can only mean that nothing has been
    // measured yet.
    if (fit_size_ == 0 || now != fit_inputs_) {
        fit_size_ = best_fit_size(*face, now.drawn, now.box, now.scale, min_size, max_size, wrap);
        fit_inputs_ = std::move(now);
    }
    return fit_size_;
}

int Text::group_fit_size(UiPainter& painter) {
    TextSizeGroup* group = group_.get();
    if (group == nullptr) return 0;
    // Must run before the version is read: it may raise the version, and noting the old one would
    // make this label look changed again right after being built.
    const int size = group->shared_size(painter);
    built_group_version_ = group->version();
    return size;
}

std::uint64_t Text::language_version() const {
    Engine* e = object().engine();
    return e ? e->system<UiSystem>().language_version() : 0;
}

void Text::content_built() {
    Graphic::content_built();
    // Taken after the build, so that the next comparison is against what was really drawn.
    built_ = current();
}

void Text::build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) {
    check_choice("alignment", alignment,
                 {"upper_left", "upper_center", "upper_right", "middle_left", "middle_center", "middle_right",
                  "lower_left", "lower_center", "lower_right"});
    Font* face = painter.font(font);
    if (!face) return;
    const std::string shown = drawn_text();
    const float scale = painter.scale_factor();
    shown_size_ = best_fit ? group_fit_size(painter) : font_size;
    // Reached outside a group, or when the group found no label it could measure.
    if (best_fit && shown_size_ == 0) shown_size_ = best_fit_size(*face, shown, rect.size, scale, min_size, max_size, wrap);
    const int px = pixel_size_of(shown_size_, scale);
    // Lines are broken in screen pixels, so the width is scaled to match the pixel size of the
    // glyphs.
    const std::vector<std::string> lines = break_lines(*face, shown, px, rect.size.x * scale, wrap);
    mesh.texture = painter.font_texture(*face);
    add_text(mesh, *face, lines, rect, scale, px, alignment_named(alignment), color);
}

void Text::reflect(Reflect<Text>& r) {
    reflect_graphic(r);
    r.field("text", &Text::text)
        .field("font", &Text::font)
        .field("font_size", &Text::font_size)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("best_fit", &Text::best_fit)
        .field("min_size", &Text::min_size)
        .field("max_size", &Text::max_size)
        .field("term", &Text::term)
        .method("set_text", &Text::set_text)
        .method("set_term", &Text::set_term);
}

}  // namespace rl
