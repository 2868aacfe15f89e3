#pragma once
// A soldier's body made of boxes, one per part, posed every frame from its animator
// ("AnimState" and "Attack") after the animators have run.
#include <array>
#include <memory>

#include "platform/anim/soldier_pose.h"
#include "platform/engine/reflect.h"

namespace rl {

class NpcFigure : public Component {
public:
    Vec4 uniform_color{0.38f, 0.40f, 0.36f, 1.0f};  ///< field grey
    Vec4 trouser_color{0.33f, 0.35f, 0.31f, 1.0f};
    Vec4 skin_color{0.80f, 0.64f, 0.52f, 1.0f};
    Vec4 helmet_color{0.30f, 0.33f, 0.28f, 1.0f};
    Vec4 rifle_color{0.32f, 0.22f, 0.14f, 1.0f};
    bool always_pose = false;  ///< pose even while nothing draws (headless tools and tests)

    void on_create() override;
    void on_late_update() override;

    /// The joint object of a part (made at creation), or nullptr before.
    Object* joint(SoldierPose::Part part) const;

    static void reflect(Reflect<NpcFigure>& r) {
        r.field("uniform_color", &NpcFigure::uniform_color)
            .field("trouser_color", &NpcFigure::trouser_color)
            .field("skin_color", &NpcFigure::skin_color)
            .field("helmet_color", &NpcFigure::helmet_color)
            .field("rifle_color", &NpcFigure::rifle_color)
            .field("always_pose", &NpcFigure::always_pose);
    }

private:
    Vec4 color_of(SoldierPose::Part part) const;
    void apply(const SoldierPose::Pose& pose);

    std::array<Ref<Object>, SoldierPose::kPartCount> joints_;
    std::unique_ptr<SoldierPose> sampler_;
};

}  // namespace rl
