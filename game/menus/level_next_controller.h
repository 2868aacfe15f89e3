#pragma once
// The paged level grid: a fixed set of level buttons relabelled page by page, with next and
// previous buttons and swipes; it opens on the page of the current level.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace rl {

class Object;

class level_next_controller : public Component {
public:
    int level_no = 0;          ///< the stored levels_unlocked, read at set-up
    int count = 1;             ///< the page shown, from 1
    int TotalPanels = 0;
    int LevelsInPanel = 0;
    float panel_no = 0.0f;     ///< level_no / LevelsInPanel
    std::vector<Ref<Object>> panels;           ///< page backgrounds, one shown
    Ref<Object> PanelToOpen;                   ///< closed by every page change
    std::vector<Ref<Object>> unlocked_levels;  ///< element k: the page's k-th button; 0 unused
    std::vector<Ref<Object>> locked_levels;    ///< element k: its cover; 0 unused
    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};

    void on_enable() override;
    void on_update() override;

    void next_btn_click();
    void pre_btn_click();
    /// Back to the page of the current level.
    void level_reset();
    void off_panels();

    static void reflect(Reflect<level_next_controller>& r);

private:
    /// Steps 1, 3, 4 and 5 of the set-up: the page of the current level.
    void find_page();
    void label_page(int page);
    void show_background(int page, const char* trigger);
    void click() const;
    /// Shows page `count` as a press turns to it: its levels, its background, the click.
    void turn_to_page(const char* trigger);
};

}  // namespace rl
