/*
 * Scrolls the list's content towards its last button when it opens, and stops seeking once the
 * current level's collider is less than 0.2 from the centre marker. on_enable takes the colliders
 * off the earlier levels' buttons and notes the current one's box size; on_update seeks and holds
 * the content between the end buttons; on_disable rebuilds missing colliders from that size.
 * Dragging suspends the end limits but not the seeking.
 */
#include "game/menus/levelSelection_Scroll.h"

#include "game/menus/list_lerp.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void levelSelection_Scroll::reflect(Reflect<levelSelection_Scroll>& r) {
    r.field("Scroll_Type", &levelSelection_Scroll::Scroll_Type)
        .field("mid_coll", &levelSelection_Scroll::mid_coll)
        .field("unlocked", &levelSelection_Scroll::unlocked)
        .field("panel", &levelSelection_Scroll::panel)
        .field("bttn", &levelSelection_Scroll::bttn)
        .field("dragging", &levelSelection_Scroll::dragging)
        .field("unlocked_level_number", &levelSelection_Scroll::unlocked_level_number)
        .field("coll_size_x", &levelSelection_Scroll::coll_size_x)
        .field("coll_size_y", &levelSelection_Scroll::coll_size_y)
        .field("speed", &levelSelection_Scroll::speed)
        .field("start", &levelSelection_Scroll::start)
        .method("StartDrag", &levelSelection_Scroll::StartDrag)
        .method("EndDrag", &levelSelection_Scroll::EndDrag)
        .method("LerpToBttn", &levelSelection_Scroll::LerpToBttn);
}

Object* levelSelection_Scroll::level_button(int k) const {
    if (k < 0 || k >= static_cast<int>(unlocked.size())) return nullptr;
    return unlocked[static_cast<std::size_t>(k)].get();
}

void levelSelection_Scroll::remove_colliders(Object& button) const {
    if (Rigidbody2D* body = button.get_component<Rigidbody2D>()) engine().destroy(*body);
    if (BoxCollider2D* box = button.get_component<BoxCollider2D>()) engine().destroy(*box);
}

void levelSelection_Scroll::on_enable() {
    // on_update raises the speed to 10 once the level is found, so a reopened list has to be
    // slowed down again.
    speed = 0.2f;
    if (UiRect* content = panel.get()) content->set_anchored_position(Vec2(0.0f));
    start = true;
    unlocked_level_number = engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0);
    // The size must be read now: this box is destroyed when it reaches the marker, and on_disable
    // needs the size to rebuild the boxes.
    if (const Object* current = level_button(unlocked_level_number)) {
        if (const BoxCollider2D* box = current->get_component<BoxCollider2D>()) {
            coll_size_x = box->size.x;
            coll_size_y = box->size.y;
        }
    }
    // With level 4 current, buttons 1 to 3 lose their colliders and button 4 keeps its own.
    for (int k = 1; k < unlocked_level_number; ++k) {
        if (Object* button = level_button(k)) remove_colliders(*button);
    }
}

void levelSelection_Scroll::on_update() {
    if (Object* current = level_button(unlocked_level_number)) {
        const ColliderDistance2D touch = collider_distance_2d(current->get_component<BoxCollider2D>(), mid_coll.get());
        if (touch.valid && touch.distance < 0.2f) {
            speed = 10.0f;
            start = false;
            remove_colliders(*current);
        }
    }
    Vec2 last;
    // The content moves against its buttons: with the last button at x = 900 the target is -900.
    if (start && end_button_position(bttn, true, last)) LerpToBttn(horizontal() ? -last.x : -last.y);
    if (!dragging) keep_between_ends();
}

// Horizontally, end buttons at x = 100 and 900 allow the content -900 to -100, so at -50 it is
// drawn back to -100. Vertically the signs turn round, as later buttons lie lower: buttons at y =
// -100 and -900 allow 100 to 900.
void levelSelection_Scroll::keep_between_ends() {
    Vec2 first, last;
    const UiRect* content = panel.get();
    if (content == nullptr || !end_button_position(bttn, false, first) || !end_button_position(bttn, true, last)) return;
    if (horizontal()) {
        const float x = content->anchored_position.x;
        if (x > -first.x) LerpToBttn(-first.x);
        else if (x < -last.x) LerpToBttn(-last.x);
    } else {
        const float y = content->anchored_position.y;
        if (y < -first.y) LerpToBttn(-first.y);
        else if (y > -last.y) LerpToBttn(-last.y);
    }
}

// Covers a share of the remaining way per call: in a frame of 0.02 s that is 0.4% at speed 0.2 and
// 20% at speed 10.
void levelSelection_Scroll::LerpToBttn(float position) {
    if (UiRect* content = panel.get()) lerp_anchored(*content, horizontal(), position, list_lerp_factor(time(), speed));
}

void levelSelection_Scroll::on_disable() {
    // Goes through the whole list because the current button may have lost its colliders too; the
    // null checks keep a button that still has them from getting a second set.
    for (int k = 1; k < static_cast<int>(unlocked.size()); ++k) {
        Object* button = level_button(k);
        if (button == nullptr) continue;
        if (button->get_component<Rigidbody2D>() == nullptr) button->add_component<Rigidbody2D>();
        if (button->get_component<BoxCollider2D>() == nullptr) {
            button->add_component<BoxCollider2D>().set_size(Vec2(coll_size_x, coll_size_y));
        }
    }
}

}  // namespace rl
