/*
 * Builds a soldier's body out of simple blocks and poses it from the animator. At creation each
 * part gets a joint object, a mesh below it and the pieces of kit that belong to it, coloured by
 * one of two uniforms. After that only the joints move: each late update samples a pose and writes
 * it to them, and the meshes and kit follow as children. Posing is skipped while nothing is drawn,
 * unless always_pose is set.
 */
#include "platform/kit/npc_figure.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace rl {
namespace {

// Indexed by the numeric value of SoldierPose::Part, so the names must stay in the order of that
// enum.
constexpr const char* kPartNames[SoldierPose::kPartCount] = {
    "Pelvis",         "Spine",          "Neck",     "Upper Arm L", "Lower Arm L", "Upper Arm R",
    "Lower Arm R",    "Upper Leg L",    "Lower Leg L", "Upper Leg R", "Lower Leg R", "Rifle Grip"};

using Tone = NpcFigure::Tone;
using P = SoldierPose::Part;

/// A piece of kit on a part: a shape at an offset from the part's joint, in metres.
struct KitPiece {
    // The joint this piece hangs from; add_kit picks its rows by this value, so the order of the
    // table does not affect which part a piece lands on.
    P part;
    const char* name;
    const char* mesh;
    Vec3 size;
    // Measured from the joint and not from the centre of the part's block, so a piece keeps its
    // place on the body when the joint turns.
    Vec3 offset;
    Tone tone;
    Vec3 rotation{0.0f};  ///< degrees
};

// Front is +Z. Sizes follow the part blocks of SoldierPose::shape.
constexpr KitPiece kKit[] = {
    {P::torso, "Tunic Skirt", "box", {0.41f, 0.13f, 0.25f}, {0.0f, -0.03f, 0.0f}, Tone::uniform},
    {P::torso, "Collar", "box", {0.24f, 0.05f, 0.2f}, {0.0f, 0.585f, 0.0f}, Tone::trousers},
    {P::torso, "Belt", "box", {0.42f, 0.06f, 0.26f}, {0.0f, 0.06f, 0.0f}, Tone::leather},
    {P::torso, "Buckle", "box", {0.06f, 0.045f, 0.012f}, {0.0f, 0.06f, 0.132f}, Tone::metal},
    {P::torso, "Pouch L", "box", {0.09f, 0.08f, 0.05f}, {-0.11f, 0.09f, 0.145f}, Tone::leather},
    {P::torso, "Pouch R", "box", {0.09f, 0.08f, 0.05f}, {0.11f, 0.09f, 0.145f}, Tone::leather},
    {P::torso, "Strap L", "box", {0.035f, 0.5f, 0.012f}, {-0.1f, 0.33f, 0.125f}, Tone::leather},
    {P::torso, "Strap R", "box", {0.035f, 0.5f, 0.012f}, {0.1f, 0.33f, 0.125f}, Tone::leather},
    {P::torso, "Bread Bag", "box", {0.2f, 0.16f, 0.08f}, {0.12f, 0.0f, -0.14f}, Tone::trousers},
    {P::torso, "Canteen", "cylinder", {0.08f, 0.15f, 0.08f}, {-0.16f, 0.0f, -0.14f}, Tone::helmet},
    {P::head, "Nose", "box", {0.04f, 0.06f, 0.04f}, {0.0f, 0.12f, 0.12f}, Tone::skin},
    {P::head, "Eye L", "box", {0.04f, 0.02f, 0.01f}, {-0.05f, 0.17f, 0.111f}, Tone::dark},
    {P::head, "Eye R", "box", {0.04f, 0.02f, 0.01f}, {0.05f, 0.17f, 0.111f}, Tone::dark},
    {P::head, "Ear L", "box", {0.02f, 0.06f, 0.05f}, {-0.105f, 0.14f, 0.0f}, Tone::skin},
    {P::head, "Ear R", "box", {0.02f, 0.06f, 0.05f}, {0.105f, 0.14f, 0.0f}, Tone::skin},
    {P::head, "Helmet", "sphere", {0.3f, 0.2f, 0.32f}, {0.0f, 0.22f, 0.0f}, Tone::helmet},
    {P::head, "Helmet Rim", "cylinder", {0.35f, 0.03f, 0.35f}, {0.0f, 0.2f, -0.01f}, Tone::helmet},
    {P::head, "Helmet Skirt", "cylinder", {0.32f, 0.07f, 0.32f}, {0.0f, 0.17f, -0.03f}, Tone::helmet, {-12.0f, 0.0f, 0.0f}},
    {P::head, "Chin Strap", "box", {0.215f, 0.015f, 0.015f}, {0.0f, 0.06f, 0.04f}, Tone::leather},
    {P::lower_arm_left, "Cuff", "box", {0.1f, 0.04f, 0.1f}, {0.0f, -0.25f, 0.0f}, Tone::trousers},
    {P::lower_arm_left, "Hand", "box", {0.08f, 0.09f, 0.08f}, {0.0f, -0.32f, 0.0f}, Tone::skin},
    {P::lower_arm_right, "Cuff", "box", {0.1f, 0.04f, 0.1f}, {0.0f, -0.25f, 0.0f}, Tone::trousers},
    {P::lower_arm_right, "Hand", "box", {0.08f, 0.09f, 0.08f}, {0.0f, -0.32f, 0.0f}, Tone::skin},
    {P::lower_leg_left, "Boot", "box", {0.13f, 0.26f, 0.14f}, {0.0f, -0.33f, 0.0f}, Tone::boots},
    {P::lower_leg_left, "Toe", "box", {0.12f, 0.08f, 0.12f}, {0.0f, -0.42f, 0.08f}, Tone::boots},
    {P::lower_leg_right, "Boot", "box", {0.13f, 0.26f, 0.14f}, {0.0f, -0.33f, 0.0f}, Tone::boots},
    {P::lower_leg_right, "Toe", "box", {0.12f, 0.08f, 0.12f}, {0.0f, -0.42f, 0.08f}, Tone::boots},
    {P::rifle, "Butt", "box", {0.05f, 0.14f, 0.25f}, {0.0f, -0.03f, -0.18f}, Tone::wood},
    {P::rifle, "Receiver", "box", {0.045f, 0.06f, 0.25f}, {0.0f, 0.035f, 0.42f}, Tone::metal},
    {P::rifle, "Bolt", "box", {0.07f, 0.015f, 0.015f}, {0.04f, 0.05f, 0.4f}, Tone::metal},
    {P::rifle, "Barrel", "cylinder", {0.025f, 0.32f, 0.025f}, {0.0f, 0.02f, 0.94f}, Tone::metal, {90.0f, 0.0f, 0.0f}},
    {P::rifle, "Sling", "box", {0.012f, 0.025f, 0.8f}, {-0.03f, -0.07f, 0.3f}, Tone::leather, {-4.0f, 0.0f, 0.0f}},
};

}  // namespace

// Only tunic, trousers and helmet differ between the two uniforms; skin, wood, leather, boots and
// metal are shared.
Vec4 NpcFigure::color_of(Tone tone) const {
    const bool second = wears_second_uniform();
    switch (tone) {
        case Tone::uniform: return second ? alt_uniform_color : uniform_color;
        case Tone::trousers: return second ? alt_trouser_color : trouser_color;
        case Tone::skin: return skin_color;
        case Tone::helmet: return second ? alt_helmet_color : helmet_color;
        case Tone::wood: return rifle_color;
        case Tone::leather: return leather_color;
        case Tone::boots: return boot_color;
        case Tone::metal: return metal_color;
        case Tone::dark: return {0.06f, 0.05f, 0.05f, 1.0f};
    }
    // Reached only by a value outside the enum, as each tone returns above.
    return uniform_color;
}

bool NpcFigure::wears_second_uniform() const {
    // A set variant overrides the choice by place: 1 gives the second uniform, 0 or a higher
    // number the first.
    if (uniform_variant >= 0) return uniform_variant == 1;
    // By where the soldier stands when it is made: a mixed squad without touching the game's
    // random sequence.
    const Vec3 p = transform().position();
    // The parity of a weighted sum of x and z decides. At x 10, z 4 the sum is 12.54, which floors
    // to 12, even, so the first uniform; at x 11 it is 13.27, odd, so the second. Using floor
    // keeps the bands equally wide across zero, where a plain cast would send both -0.5 and 0.5 to
    // 0. The position is read again for each colour, so the pieces match only because the soldier
    // stays put while it is built.
    return (static_cast<long long>(std::floor(p.x * 0.73f + p.z * 1.31f)) & 1) != 0;
}

// Runs through the whole table for one part and makes each matching piece a child of the joint, so
// apply never has to touch the kit.
void NpcFigure::add_kit(Object& joint, SoldierPose::Part part) {
    Scene& scene = *object().scene();
    for (const KitPiece& piece : kKit) {
        if (piece.part != part) continue;
        Object& o = scene.create_object(piece.name, &joint);
        // Kit takes the soldier's layer, like the joints and meshes, so the whole figure is on one
        // layer.
        o.set_layer(object().layer());
        o.transform().set_local_position(piece.offset);
        // Pieces without a rotation in the table keep the one a new object starts with.
        if (piece.rotation != Vec3(0.0f)) o.transform().set_local_rotation(euler(piece.rotation.x, piece.rotation.y, piece.rotation.z));
        auto& renderer = o.add_component<MeshRenderer>();
        renderer.mesh = piece.mesh;
        renderer.size = piece.size;
        renderer.color = color_of(piece.tone);
    }
}

Vec4 NpcFigure::color_of(SoldierPose::Part part) const {
    switch (part) {
        case P::head: return color_of(Tone::skin);
        case P::rifle: return color_of(Tone::wood);
        case P::pelvis:
        case P::upper_leg_left:
        case P::upper_leg_right:
        case P::lower_leg_left:
        case P::lower_leg_right: return color_of(Tone::trousers);
        // The parts not named above, among them the torso and the lower arms, wear the tunic
        // colour.
        default: return color_of(Tone::uniform);
    }
}

void NpcFigure::on_create() {
    // The standing pose gives the joints their first places, so the figure already has a sensible
    // shape if it is never posed, as happens when nothing draws.
    const SoldierPose::Pose rest = SoldierPose::pose(SoldierPose::kStand, 0.0f, 0.0f);
    Scene& scene = *object().scene();
    for (std::size_t i = 0; i < SoldierPose::kPartCount; ++i) {
        const auto part = static_cast<SoldierPose::Part>(i);
        // The first part hangs from the soldier itself and later ones from a joint made earlier in
        // this loop. This needs each parent to have a lower index than its children; otherwise its
        // slot would still be empty here.
        Object* parent = i == 0 ? &object() : joints_[SoldierPose::index(SoldierPose::parent(part))].get();
        Object& joint = scene.create_object(kPartNames[i], parent);
        joint.set_layer(object().layer());
        joint.transform().set_local_position(rest[i].position);
        joint.transform().set_local_rotation(rest[i].rotation);
        const PartShape shape = SoldierPose::shape(part);
        // The block gets an object of its own so that it can sit off the joint: the joint stays at
        // the pivot, and turning it swings the block about that point instead of about the block's
        // middle.
        Object& mesh = scene.create_object(std::string(kPartNames[i]) + " Mesh", &joint);
        mesh.set_layer(object().layer());
        mesh.transform().set_local_position(shape.centre);
        auto& renderer = mesh.add_component<MeshRenderer>();
        renderer.size = shape.size;
        renderer.color = color_of(part);
        add_kit(joint, part);
        // Stored for the children that follow in this loop and for apply, which finds the joints
        // by the same index.
        joints_[i] = &joint;
    }
    // May find nothing this early; the late update looks again while it is null.
    render_ = engine().find_system<RenderSystem>();
}

Object* NpcFigure::joint(SoldierPose::Part part) const { return joints_[SoldierPose::index(part)].get(); }

// Poses are local to the parent joint, so writing each joint once is enough and the order does not
// matter. A joint that has been destroyed is passed over.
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
    if (render_ == nullptr) render_ = engine().find_system<RenderSystem>();
    if (!always_pose && (render_ == nullptr || !render_->attached())) return;
    Animator* animator = get_component<Animator>();
    // Without an enabled animator the figure holds its last pose.
    if (animator == nullptr || !animator->enabled()) return;
    // Built on the first frame that poses, from the controller in use then, and kept for later
    // frames.
    if (!sampler_) sampler_ = std::make_unique<SoldierPose>(animator->controller());
    apply(sampler_->sample(animator->controller()));
}

}  // namespace rl
