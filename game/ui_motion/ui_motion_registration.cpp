/*
 * Registers this folder's component types and restores the static values that outlive a single
 * scene or run.
 */
#include "game/ui_motion/ui_motion_registration.h"

#include "game/ui_motion/class_of_trans.h"
#include "game/ui_motion/curve_fadeout.h"
#include "game/ui_motion/curve_fadeout_image.h"
#include "game/ui_motion/curve_move.h"
#include "game/ui_motion/curve_move_new.h"
#include "game/ui_motion/diable_after.h"
#include "game/ui_motion/disbale_parent.h"
#include "game/ui_motion/draw_gizmos.h"
#include "game/ui_motion/fade_in_out.h"
#include "game/ui_motion/game_manager1.h"
#include "game/ui_motion/nl_drag_object.h"
#include "game/ui_motion/on_enable_anim.h"
#include "game/ui_motion/popup_scaling.h"
#include "game/ui_motion/remove_parent.h"
#include "game/ui_motion/rotate.h"
#include "game/ui_motion/sprite_switch.h"
#include "game/ui_motion/test.h"
#include "game/ui_motion/texture_no.h"

namespace rl {

// The two spellings `rotate` and `Rotate` are separate types, and both need their entry here. A
// new component of this folder has to join one of these lists before scene files can name it.
void register_ui_motion_types() {
    register_types<GameManager1, CurveMoveNew, curveMove, popup_scaling, rotate, Rotate, diable_after>();
    register_types<on_enable_anim, fade_in_out, remove_parent, disbale_parent, texture_no, class_of_trans>();
    register_types<draw_gizmos, Nl_DragObject, curve_fadeout, curve_fadeout_image, sprite_switch, motion::test>();
}

// Statics keep their values between runs in one process, so a new static needs a line here or the
// next run inherits it.
void reset_ui_motion_statics() {
    GameManager1::isMusicMute = false;
    GameManager1::isSoundMute = false;
    GameManager1::music_volume = 0.0f;
    GameManager1::sound_volume = 0.0f;
    GameManager1::PLayerSen = 0.0f;
    GameManager1::make_weapon_selection = false;
    Nl_DragObject::Cam = nullptr;
}

}  // namespace rl
