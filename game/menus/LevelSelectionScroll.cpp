/*
 * On enable, a routine waits a frame, measures how far the current level's button is from the
 * reference point and sets the slide's two ends. Updates then move the content between them while
 * start is true. A drag clears start and leaves the content where it is, while disabling puts it
 * back where it was recorded.
 */
#include "game/menus/LevelSelectionScroll.h"

#include <cmath>

#include "game/menus/level_selection_locking.h"
#include "game/menus/mission_sel_locking.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_rect.h"

namespace rl {
namespace {

// Where an object is drawn: an interface element by its laid-out pivot, anything else by its
// transform.
Vec3 placed_position(const Object& o) {
    if (const UiRect* rect = o.get_component<UiRect>()) return Vec3(rect->to_canvas().origin, 0.0f);
    return o.transform().position();
}

}  // namespace

void LevelSelectionScroll::reflect(Reflect<LevelSelectionScroll>& r) {
    r.field("Scroll_Type", &LevelSelectionScroll::Scroll_Type)
        .field("frames", &LevelSelectionScroll::frames)
        .field("Com1", &LevelSelectionScroll::Com1)
        .field("panel", &LevelSelectionScroll::panel)
        .field("OriginalPos_PanelObj", &LevelSelectionScroll::OriginalPos_PanelObj)
        .field("Levels_Unlocked", &LevelSelectionScroll::Levels_Unlocked)
        .field("UnLocked_Level", &LevelSelectionScroll::UnLocked_Level)
        .field("start", &LevelSelectionScroll::start)
        .field("distance", &LevelSelectionScroll::distance)
        .field("InitalPos", &LevelSelectionScroll::InitalPos)
        .field("DestPos", &LevelSelectionScroll::DestPos)
        .field("time_Fac", &LevelSelectionScroll::time_Fac)
        .method("StartDrag", &LevelSelectionScroll::StartDrag);
}

void LevelSelectionScroll::on_enable() { start_routine("begin_scroll", begin_scroll()); }

// Waits a frame so the level grid has opened its buttons and the layout has placed them.
Routine LevelSelectionScroll::begin_scroll() {
    co_await next_frame();
    Object* content = panel.get();
    if (content == nullptr || frames <= 0.0f) co_return;
    // The slide begins one step in, not at 0; the check above keeps this division from meeting a
    // zero.
    time_Fac = 1.0f / frames;
    // Recorded before the slide moves anything, as on_disable returns the content here and the
    // next opening measures from it.
    OriginalPos_PanelObj = content->transform().position();
    recorded_ = true;
    // Without a grid above this object, the list keeps the buttons it already has.
    if (const auto* grid = get_component_in_parent<level_selection_locking>()) Levels_Unlocked = grid->unlocked_levels;
    UnLocked_Level = engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0);
    // Progress beyond one mission's levels falls back to the first button.
    if (UnLocked_Level > mission_sel_locking::levels_in_mission) UnLocked_Level = 1;
    // Both bounds are checked before indexing; an index outside the list, like an empty reference,
    // gives no target and so no slide.
    const Object* target = UnLocked_Level >= 0 && UnLocked_Level < static_cast<int>(Levels_Unlocked.size())
                               ? Levels_Unlocked[static_cast<std::size_t>(UnLocked_Level)].get()
                               : nullptr;
    if (target == nullptr || Com1.get() == nullptr) co_return;  // nothing to bring into view
    const Vec3 from = placed_position(*Com1);
    const Vec3 to = placed_position(*target);
    const bool horizontal = Scroll_Type == selectType::HORIZONTAL;
    // The distance has no sign, so a horizontal slide always goes left and a vertical one up. With
    // the reference at x 100 and the button at x 400, the content moves 300 to the left.
    distance = std::abs(horizontal ? from.x - to.x : from.y - to.y);
    InitalPos = content->transform().position();
    DestPos = InitalPos + (horizontal ? Vec3(-distance, 0.0f, 0.0f) : Vec3(0.0f, distance, 0.0f));
    start = true;
}

void LevelSelectionScroll::on_update() {
    if (!start) return;
    // With 4 frames the factor runs 0.25, 0.5, 0.75, 1.0, so the fourth update lands on DestPos
    // and the fifth, at 1.25, ends the slide.
    if (time_Fac > 1.0f) {
        start = false;
        return;
    }
    if (Object* content = panel.get()) content->transform().set_position(InitalPos + (DestPos - InitalPos) * time_Fac);
    time_Fac += 1.0f / frames;
}

void LevelSelectionScroll::on_disable() {
    start = false;
    Object* content = panel.get();
    // If the list closes before the routine has recorded a position, the content must stay put
    // rather than jump to the zero default.
    if (content != nullptr && recorded_) content->transform().set_position(OriginalPos_PanelObj);
}

}  // namespace rl
