#pragma once
// The byte layout of a saved navigation mesh (private to platform/nav).
#include <cstddef>
#include <span>
#include <vector>

#include "platform/nav/nav_tile_set.h"

namespace rl {

std::vector<std::byte> write_nav_mesh_file(const NavTileSet& tiles);
/// Never trusts the bytes: sizes, counts, indices and a checksum are all checked before use.
NavTileSetResult read_nav_mesh_file(std::span<const std::byte> bytes);

}  // namespace rl
