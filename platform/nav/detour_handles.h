#pragma once
// Owning handles for Recast and Detour objects, which come from their own allocators.
#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace rl {

template <typename T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* p) const { Free(p); }
};

using DtNavMeshPtr = std::unique_ptr<dtNavMesh, FreeWith<dtNavMesh, dtFreeNavMesh>>;
using DtNavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, FreeWith<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using DtCrowdPtr = std::unique_ptr<dtCrowd, FreeWith<dtCrowd, dtFreeCrowd>>;
using RcHeightfieldPtr = std::unique_ptr<rcHeightfield, FreeWith<rcHeightfield, rcFreeHeightField>>;
using RcCompactHeightfieldPtr =
    std::unique_ptr<rcCompactHeightfield, FreeWith<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using RcContourSetPtr = std::unique_ptr<rcContourSet, FreeWith<rcContourSet, rcFreeContourSet>>;
using RcPolyMeshPtr = std::unique_ptr<rcPolyMesh, FreeWith<rcPolyMesh, rcFreePolyMesh>>;
using RcPolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, FreeWith<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

/// Detour tile data is freed by the mesh that owns it, so it must come from dtAlloc.
struct DtFree {
    void operator()(unsigned char* p) const { dtFree(p); }
};
using DtTileDataPtr = std::unique_ptr<unsigned char, DtFree>;

}  // namespace rl
