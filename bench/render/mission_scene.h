#pragma once
// A scene the size of a mission: terrain, houses and walls, woods and a squad of figures.
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/terrain_mesh.h"

namespace rl::bench {

class MissionScene {
public:
    /// Builds and uploads everything; the same seed gives the same scene.
    MissionScene(Renderer& renderer, unsigned seed = 44);

    /// The player's view from the ridge across the valley.
    CameraView camera() const { return camera_; }
    Lighting lighting() const { return lighting_; }
    /// Queues every object; between begin_frame and end_frame.
    void draw(Renderer& renderer) const;
    int object_count() const { return static_cast<int>(objects_.size() + terrain_.size()); }

    /// The mission's ground: 512 m square at 2 m spacing.
    static HeightGrid ground();

    static constexpr int kTerrainLevels = 3;
    static constexpr float kFullDetailDistance = 120.0f;  ///< world units

private:
    struct TerrainPiece {
        TerrainChunk chunk;
        std::vector<MeshHandle> levels;
    };
    struct Object {
        MeshHandle mesh;
        Material material;
        Mat4 model;
    };
    void add_houses(Renderer& renderer, std::vector<Vec3> spots);
    void add_trees(Renderer& renderer, const std::vector<Vec3>& spots);
    void add_soldiers(Renderer& renderer, const std::vector<Vec3>& spots);

    HeightGrid grid_;
    CameraView camera_;
    Lighting lighting_;
    std::vector<TerrainPiece> terrain_;
    std::vector<Object> objects_;
};

}  // namespace rl::bench
