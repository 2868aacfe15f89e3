#pragma once
// The level list that scrolls by itself when it opens until the current level's button touches
// the marker at the list's centre, then keeps the list between its first and last button.
// The buttons of the levels before the current one lose their colliders meanwhile, so only the
// current one can touch the marker; they get them back when the list closes.
#include <vector>

#include "game/menus/select_type.h"
#include "platform/engine/reflect.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class levelSelection_Scroll : public Component {
public:
    selectType Scroll_Type = selectType::HORIZONTAL;
    Ref<BoxCollider2D> mid_coll;        ///< marker at the list's centre
    std::vector<Ref<Object>> unlocked;  ///< element k: button of level k; 0 unused
    Ref<UiRect> panel;                  ///< the list's content
    std::vector<Ref<Button>> bttn;      ///< the list's buttons in order
    bool dragging = false;
    int unlocked_level_number = 0;
    float coll_size_x = 0.0f;
    float coll_size_y = 0.0f;
    float speed = 0.2f;  ///< lerp speed per second
    bool start = false;  ///< seeking the current level

    void on_enable() override;
    void on_update() override;
    void on_disable() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

    static void reflect(Reflect<levelSelection_Scroll>& r);

private:
    bool horizontal() const { return Scroll_Type == selectType::HORIZONTAL; }
    Object* level_button(int k) const;
    void remove_colliders(Object& button) const;
    void keep_between_ends();
};

}  // namespace rl
