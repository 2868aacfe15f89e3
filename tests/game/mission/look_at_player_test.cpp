// Facing the player: a tenth of the remaining turn each frame, so it closes in on the player's
// direction without overshooting, and it follows a player that moves.
#include "game/mission/look_at_player.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

class LookAtPlayerTest : public PlayerRig {
protected:
    LookAtPlayerTest() {
        build();
        sign = &scene().create_object("Sign");
        sign->transform().set_position({0.0f, 0.0f, 10.0f});
        sign->add_component<look_at_player>();
    }
    /// Degrees between the sign's forward and the way to the player.
    float off_by() const {
        return angle(sign->transform().forward(), player->transform().position() - sign->transform().position());
    }
    Object* sign = nullptr;
};

TEST_F(LookAtPlayerTest, TurnsATenthOfTheWayEachFrame) {
    // The player stands behind the sign: 180 degrees to go.
    frames(1);
    const float first = off_by();
    EXPECT_NEAR(first, 180.0f * 0.9f, 0.5f);
    frames(1);
    EXPECT_NEAR(off_by(), first * 0.9f, 0.5f);
    frames(120);
    EXPECT_LT(off_by(), 0.1f);
}

TEST_F(LookAtPlayerTest, FollowsAPlayerThatMoves) {
    frames(120);
    player->transform().set_position({30.0f, 0.0f, 10.0f});
    frames(120);
    EXPECT_LT(off_by(), 0.1f);
}

}  // namespace
}  // namespace rl::test
