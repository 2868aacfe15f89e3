// A bomb's blast as the player sees it, drawn through the real OpenGL driver: a glowing orange
// fireball first, dark smoke over the same spot a moment later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_types.h"
#include "game/mission/jet_bomb_run.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "tests/render/test_support.h"

namespace rl {
namespace {

constexpr int kSecond = 60;  // frames

int brightness(Rgba8 c) { return c.r + c.g + c.b; }

class ExplosionLook : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        if (IsSkipped()) return;
        AudioSystem::set_default_output(AudioOutput::silent);
        EngineSettings settings;
        settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        engine_ = std::make_unique<Engine>(settings);
        register_game_types();
        // A camera at the origin looking down +Z, and the jet's bombs held back, for their blast.
        const std::filesystem::path scene = folder_.path() / "blast.scene.json";
        std::ofstream(scene) << R"({ "objects": [
            { "name": "Eye", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
            { "name": "Bombs", "components": [ { "type": "JetBombRun", "drop_after": 1000, "explosion": { "prefab": "explosion" } } ] }
        ] })";
        engine_->scenes().load_now(scene.string());
        engine_->system<RenderSystem>().attach(renderer_.get(), full_view());
    }
    void TearDown() override {
        if (engine_) engine_->system<RenderSystem>().attach(nullptr, {});
        engine_.reset();
        test::GlTest::TearDown();
    }
    Rgba8 centre() {
        engine_->system<RenderSystem>().render();
        return renderer_->read_pixels(full_view()).at(kWidth / 2, kHeight / 2);
    }
    void blast_at(Vec3 ground) {
        const Object& blast = *engine_->find_object_of_type<JetBombRun>()->explosion;
        engine_->instantiate(blast, ground, identity_rotation());
    }

    test::TempFolder folder_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(ExplosionLook, AGlowingFireballFirstThenDarkSmokeOverTheSpot) {
    engine_->run_frames(1);
    const Rgba8 sky = centre();
    blast_at(Vec3(0.0f, -1.5f, 20.0f));  // the fireball's middle in the middle of the view

    engine_->run_frames(kSecond / 4);
    const Rgba8 fire = centre();
    EXPECT_GT(fire.r, 200) << "bright";
    EXPECT_GT(fire.r, fire.g + 40) << "and orange";
    EXPECT_GT(fire.g, fire.b) << "and orange";

    engine_->run_frames(kSecond);
    const Rgba8 smoke = centre();
    EXPECT_LT(brightness(smoke) * 4, brightness(sky) * 3) << "the smoke darkens the sky behind it";
    EXPECT_LT(std::abs(smoke.r - smoke.b), 40) << "and is grey, not fire";
}

}  // namespace
}  // namespace rl
