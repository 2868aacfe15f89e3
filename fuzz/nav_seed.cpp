// Writes a saved navigation mesh (ground with a wall and a platform, several tiles) to the file
// named on the command line, as the first seed of the navmesh fuzz target.
#include <cstdio>
#include <fstream>

#include "platform/nav/nav_mesh.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nav_seed FILE\n");
        return 2;
    }
    rl::NavGeometry geometry;
    geometry.add_ground(-15.0f, -15.0f, 15.0f, 15.0f);
    geometry.add_box({rl::Vec3(0.0f, 1.0f, 0.0f), rl::Vec3(0.3f, 1.0f, 5.0f)});
    geometry.add_box({rl::Vec3(8.0f, 0.3f, 8.0f), rl::Vec3(3.0f, 0.3f, 3.0f)});
    rl::NavBuildSettings settings;
    settings.tile_size = 32;
    const rl::NavMeshResult built = rl::NavMesh::build(geometry, settings);
    if (!built) {
        std::fprintf(stderr, "nav_seed: %s\n", built.error.c_str());
        return 1;
    }
    const auto bytes = built.mesh->serialize();
    std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    return 0;
}
