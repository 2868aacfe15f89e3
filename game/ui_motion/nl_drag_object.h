#pragma once
// A desktop mouse tool: with left Alt held, the right button picks up the object under the
// pointer and carries it at the same depth; the arrow or WASD keys turn it while Alt is held.
#include "platform/engine/reflect.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace rl {

class Nl_DragObject : public Component {
public:
    /// The camera the pointer looks through; the scene must set it before the tool is used.
    static inline Ref<Camera> Cam;

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<Nl_DragObject>&) {}

private:
    bool pointer_over_object(const Camera& camera, Vec2 pointer) const;
    Vec3 pointer_point(const Camera& camera, Vec2 pointer) const;
    void pick_up(const Camera& camera, Vec2 pointer);
    void carry(const Camera& camera, Vec2 pointer);
    void turn(float horizontal, float vertical);
    void hand_pose_to_physics();

    Ref<RigidBody> rigidboy;
    float distanceZ = 0.0f;
    bool isTaken = false;
    Vec3 offset{0.0f};
};

}  // namespace rl
