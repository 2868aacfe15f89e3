#include "platform/kit/npc_figure.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace rl {
namespace {

constexpr const char* kPartNames[SoldierPose::kPartCount] = {
    "Pelvis",         "Spine",          "Neck",     "Upper Arm L", "Lower Arm L", "Upper Arm R",
    "Lower Arm R",    "Upper Leg L",    "Lower Leg L", "Upper Leg R", "Lower Leg R", "Rifle Grip"};

}  // namespace

Vec4 NpcFigure::color_of(SoldierPose::Part part) const {
    using P = SoldierPose::Part;
    switch (part) {
        case P::head: return skin_color;
        case P::rifle: return rifle_color;
        case P::pelvis:
        case P::upper_leg_left:
        case P::upper_leg_right:
        case P::lower_leg_left:
        case P::lower_leg_right: return trouser_color;
        default: return uniform_color;
    }
}

void NpcFigure::on_create() {
    const SoldierPose::Pose rest = SoldierPose::pose(SoldierPose::kStand, 0.0f, 0.0f);
    Scene& scene = *object().scene();
    for (std::size_t i = 0; i < SoldierPose::kPartCount; ++i) {
        const auto part = static_cast<SoldierPose::Part>(i);
        Object* parent = i == 0 ? &object() : joints_[SoldierPose::index(SoldierPose::parent(part))].get();
        Object& joint = scene.create_object(kPartNames[i], parent);
        joint.set_layer(object().layer());
        joint.transform().set_local_position(rest[i].position);
        joint.transform().set_local_rotation(rest[i].rotation);
        const PartShape shape = SoldierPose::shape(part);
        Object& mesh = scene.create_object(std::string(kPartNames[i]) + " Mesh", &joint);
        mesh.set_layer(object().layer());
        mesh.transform().set_local_position(shape.centre);
        auto& renderer = mesh.add_component<MeshRenderer>();
        renderer.size = shape.size;
        renderer.color = color_of(part);
        if (part == SoldierPose::Part::head) {
            Object& helmet = scene.create_object("Helmet", &joint);
            helmet.set_layer(object().layer());
            helmet.transform().set_local_position(shape.centre + Vec3(0.0f, 0.08f, 0.0f));
            auto& dome = helmet.add_component<MeshRenderer>();
            dome.mesh = "sphere";
            dome.size = Vec3(0.3f, 0.2f, 0.32f);
            dome.color = helmet_color;
        }
        joints_[i] = &joint;
    }
}

Object* NpcFigure::joint(SoldierPose::Part part) const { return joints_[SoldierPose::index(part)].get(); }

void NpcFigure::apply(const SoldierPose::Pose& pose) {
    for (std::size_t i = 0; i < SoldierPose::kPartCount; ++i) {
        if (Object* j = joints_[i].get()) {
            j->transform().set_local_position(pose[i].position);
            j->transform().set_local_rotation(pose[i].rotation);
        }
    }
}

void NpcFigure::on_late_update() {
    // Only what is drawn needs posing; the joints carry no colliders.
    const RenderSystem* render = engine().find_system<RenderSystem>();
    if (!always_pose && (render == nullptr || !render->attached())) return;
    Animator* animator = get_component<Animator>();
    if (animator == nullptr || !animator->enabled()) return;
    if (!sampler_) sampler_ = std::make_unique<SoldierPose>(animator->controller());
    apply(sampler_->sample(animator->controller()));
}

}  // namespace rl
