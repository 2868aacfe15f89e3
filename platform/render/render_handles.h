#pragma once
// Handles to what the renderer holds on the GPU. Zero is "none"; a released handle stays dead.
#include <cstdint>

namespace rl {

template <class Tag>
struct RenderHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RenderHandle&) const = default;
};

using MeshHandle = RenderHandle<struct MeshTag>;
using TextureHandle = RenderHandle<struct TextureTag>;
using TargetHandle = RenderHandle<struct TargetTag>;  ///< an offscreen render target
using FontHandle = RenderHandle<struct FontTag>;

}  // namespace rl
