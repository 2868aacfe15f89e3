#pragma once
// Text: a label in a FreeType font, aligned in its rect, optionally wrapped at word breaks and
// shrunk or grown to fit (best fit); with a localization term it shows the term's translation.
#include <cstdint>
#include <string>

#include "platform/engine/ref.h"
#include "platform/ui/graphic.h"

namespace rl {

class Font;
class TextSizeGroup;

class Text : public Graphic {
public:
    std::string text;
    /// "body" (DejaVu Sans), "bold" (DejaVu Sans Bold), "title" (Bebas Neue) or a font file path.
    std::string font = "body";
    int font_size = 24;  ///< canvas units
    /// "upper_left", "upper_center", "upper_right", "middle_left", "middle_center",
    /// "middle_right", "lower_left", "lower_center" or "lower_right".
    std::string alignment = "upper_left";
    bool wrap = false;
    /// Picks the largest size from min_size to max_size at which the text fits the rect.
    bool best_fit = false;
    int min_size = 10;
    int max_size = 40;
    /// A localization term; when set, the label shows its translation.
    std::string term;

    void set_text(std::string value);
    void set_term(std::string value);
    /// What the label shows: the translation of `term` when it has one, else `text`.
    std::string shown_text() const;
    /// The size drawn at the last draw (best fit changes it), in canvas units.
    int shown_size() const { return shown_size_; }
    /// The largest size from min_size to max_size at which its words fit its rect as laid out
    /// now, whatever group it is in; 0 without a font or a rect. Measured again only when what
    /// it depends on changed, since a group asks every member for it each time one is drawn.
    int own_fit_size(UiPainter& painter) const;
    /// Takes its best-fit size from `group` from now on (nullptr: its own again).
    void join(TextSizeGroup* group);

    static void reflect(Reflect<Text>& r);

protected:
    void build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) override;
    bool content_changed() const override;
    void content_built() override;
    bool snaps_to_pixels() const override { return true; }

private:
    struct Built {
        std::string text, font, alignment, term;
        int font_size = 0, min_size = 0, max_size = 0;
        bool wrap = false, best_fit = false;
        std::uint64_t language = 0;
    };
    static constexpr const char* kCapitalsFace = "title";  ///< draws small letters as capitals
    /// The label is drawn anew when the language changes: it shows a term, or its face's capitals
    /// follow the language's rules.
    bool follows_language() const;
    Built current() const;
    /// What it draws: the shown text, in the capitals face as the language writes capitals.
    std::string drawn_text() const;
    /// The size its group shares now, noting the group's version it follows; 0 outside a group.
    int group_fit_size(UiPainter& painter);
    std::uint64_t language_version() const;
    /// Everything the own fit is measured from.
    struct FitInputs {
        std::string drawn;
        const Font* face = nullptr;
        Vec2 box{0.0f};
        float scale = 0.0f;
        int min_size = 0, max_size = 0;
        bool wrap = false;
        bool operator==(const FitInputs&) const = default;
    };
    Built built_;
    mutable FitInputs fit_inputs_;
    mutable int fit_size_ = 0;  ///< measured from fit_inputs_; 0: not yet
    int shown_size_ = 0;
    Ref<TextSizeGroup> group_;
    std::uint64_t built_group_version_ = 0;
};

}  // namespace rl
