// The mesh renderer's colour properties by name, as scenes and effects set them.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

TEST(MeshRendererColors, PropertiesByNameReachTheMaterial) {
    Engine engine;
    MeshRenderer& r = engine.scenes().active_scene().create_object("Crate").add_component<MeshRenderer>();
    EXPECT_TRUE(r.set_color("_TintColor", Vec4(0.5f, 1.0f, 1.0f, 0.25f)));
    EXPECT_TRUE(r.set_color("_Color", Vec4(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_FALSE(r.set_color("_EmissionColor", Vec4(1.0f)));
    const Material m = r.material();
    EXPECT_EQ(m.combined_color(), Vec4(0.5f, 0.0f, 0.0f, 0.25f));
}

}  // namespace
}  // namespace rl
