#pragma once
// A soldier's low-poly body: one block per part with its kit on it (helmet and rim, face, tunic,
// belt and pouches, trousers and boots, a rifle with its sling), posed every frame from its
// animator ("AnimState" and "Attack") after the animators have run.
#include <array>
#include <memory>

#include "platform/anim/soldier_pose.h"
#include "platform/engine/reflect.h"

namespace rl {

class RenderSystem;

class NpcFigure : public Component {
public:
    Vec4 uniform_color{0.38f, 0.40f, 0.36f, 1.0f};  ///< field grey
    Vec4 trouser_color{0.33f, 0.35f, 0.31f, 1.0f};
    Vec4 skin_color{0.80f, 0.64f, 0.52f, 1.0f};
    Vec4 helmet_color{0.30f, 0.33f, 0.28f, 1.0f};
    Vec4 rifle_color{0.32f, 0.22f, 0.14f, 1.0f};
    /// The faction's second uniform, worn by about half its soldiers.
    Vec4 alt_uniform_color{0.44f, 0.43f, 0.34f, 1.0f};
    Vec4 alt_trouser_color{0.36f, 0.36f, 0.30f, 1.0f};
    Vec4 alt_helmet_color{0.36f, 0.37f, 0.30f, 1.0f};
    Vec4 leather_color{0.20f, 0.15f, 0.10f, 1.0f};  ///< belt, pouches, straps, sling
    Vec4 boot_color{0.09f, 0.08f, 0.07f, 1.0f};
    Vec4 metal_color{0.20f, 0.20f, 0.22f, 1.0f};
    int uniform_variant = -1;  ///< 0 or 1; -1: chosen by where the soldier first stands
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
            .field("alt_uniform_color", &NpcFigure::alt_uniform_color)
            .field("alt_trouser_color", &NpcFigure::alt_trouser_color)
            .field("alt_helmet_color", &NpcFigure::alt_helmet_color)
            .field("leather_color", &NpcFigure::leather_color)
            .field("boot_color", &NpcFigure::boot_color)
            .field("metal_color", &NpcFigure::metal_color)
            .field("uniform_variant", &NpcFigure::uniform_variant)
            .field("always_pose", &NpcFigure::always_pose);
    }

    /// What a piece of the figure is made of, for its colour.
    enum class Tone { uniform, trousers, skin, helmet, wood, leather, boots, metal, dark };

private:
    Vec4 color_of(SoldierPose::Part part) const;
    Vec4 color_of(Tone tone) const;
    bool wears_second_uniform() const;
    void add_kit(Object& joint, SoldierPose::Part part);
    void apply(const SoldierPose::Pose& pose);

    std::array<Ref<Object>, SoldierPose::kPartCount> joints_;
    std::unique_ptr<SoldierPose> sampler_;
    /// Found once: the figure asks it every frame whether anything draws.
    const RenderSystem* render_ = nullptr;
};

}  // namespace rl
