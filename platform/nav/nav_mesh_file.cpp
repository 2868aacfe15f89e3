/*
 * Packs a NavTileSet into one block of bytes and reads it back. Writing builds the payload first,
 * because the header in front of it holds the payload's size and checksum. Reading goes through
 * the header, the size and the checksum, then the mesh parameters, then one tile after another.
 * Each tile passes a chain of checks in which later ones index by values that earlier ones have
 * bounded, so their order matters. Failures come back as text in the result, and an empty string
 * means that a check passed.
 */
#include "platform/nav/nav_mesh_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "platform/engine/fnv1a.h"
#include "platform/engine/math.h"

namespace rl {
namespace {

// "RLNV", then the layout version, Detour's tile version and a byte-order probe.
constexpr std::uint32_t kMagic = 0x564e4c52u;
constexpr std::uint32_t kVersion = 1;
// Written in the machine's own byte order: a machine of the opposite order reads 0x04030201 here
// and refuses the file.
constexpr std::uint32_t kByteOrder = 0x01020304u;
// 4 * 4 + 2 * 8 = 32 bytes. It must match the header fields that write_nav_mesh_file() puts and
// read_nav_mesh_file() gets.
constexpr std::size_t kHeaderSize = 4 * sizeof(std::uint32_t) + 2 * sizeof(std::uint64_t);
// Also keeps the 64-bit sums in layout_of() far from overflowing.
constexpr std::int64_t kMaxCount = 1 << 20;  // per tile; far above what one tile can hold
// Metres. Detour's searches visit every tile cell their box covers, so a hair-thin tile would
// make one search take for ever.
constexpr float kLeastTileWidth = 0.1f;
constexpr float kMostTileWidth = 100000.0f;

// Appends the raw bytes of each value with no padding between them, so the order of the calls is
// the file format. Reader must get the same types in the same order.
class Writer {
public:
    template <typename T>
    void put(const T& value) {
        const auto* p = reinterpret_cast<const std::byte*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void put_bytes(const std::vector<unsigned char>& data) {
        const auto* p = reinterpret_cast<const std::byte*>(data.data());
        bytes.insert(bytes.end(), p, p + data.size());
    }
    std::vector<std::byte> bytes;
};

// A cursor over bytes it does not own, which must outlive it. A read that does not fit returns
// false and leaves the cursor where it was.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
    template <typename T>
    bool get(T& value) {
        // offset_ never passes the size, so this subtraction cannot wrap as offset_ + sizeof(T)
        // might. With 32 bytes and the cursor at 30, two are left and a 4-byte value is refused.
        if (bytes_.size() - offset_ < sizeof(T)) return false;
        // Copied rather than cast, because a value can start at an address that is not aligned for
        // its type.
        std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return true;
    }
    bool get_bytes(std::size_t count, std::vector<unsigned char>& out) {
        // The count comes from the file, so it is compared with what is left before assign()
        // allocates that much.
        if (bytes_.size() - offset_ < count) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset_);
        out.assign(p, p + count);
        offset_ += count;
        return true;
    }
    bool at_end() const { return offset_ == bytes_.size(); }

private:
    std::span<const std::byte> bytes_;
    std::size_t offset_ = 0;
};

// Does not check the offset: callers must first know that the whole value lies inside the data.
template <typename T>
T read_at(const std::vector<unsigned char>& data, std::int64_t offset) {
    T value;
    std::memcpy(&value, data.data() + offset, sizeof(T));
    return value;
}

// Rounds up to a multiple of four: 13 becomes 16, and 12 stays 12.
std::int64_t align4(std::int64_t size) { return (size + 3) & ~std::int64_t{3}; }

// Where each array of a Detour tile starts, as dtCreateNavMeshData lays them out.
struct TileLayout {
    // Byte offsets from the start of the tile; end is the size the whole tile must have.
    std::int64_t verts = 0, polys = 0, links = 0, detail_meshes = 0, detail_verts = 0, detail_tris = 0,
                 bv_nodes = 0, end = 0;
};

// Each array starts where the padded one before it ends, so one wrong count would shift all that
// follow. A vertex takes 12 bytes, three floats: 5 vertices put polys 60 bytes after verts. The
// counts must have passed counts_sane().
TileLayout layout_of(const dtMeshHeader& h) {
    TileLayout l;
    l.verts = align4(sizeof(dtMeshHeader));
    l.polys = l.verts + align4(std::int64_t{12} * h.vertCount);
    l.links = l.polys + align4(static_cast<std::int64_t>(sizeof(dtPoly)) * h.polyCount);
    l.detail_meshes = l.links + align4(static_cast<std::int64_t>(sizeof(dtLink)) * h.maxLinkCount);
    l.detail_verts = l.detail_meshes + align4(static_cast<std::int64_t>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    l.detail_tris = l.detail_verts + align4(std::int64_t{12} * h.detailVertCount);
    l.bv_nodes = l.detail_tris + align4(std::int64_t{4} * h.detailTriCount);
    const std::int64_t off_mesh = l.bv_nodes + align4(static_cast<std::int64_t>(sizeof(dtBVNode)) * h.bvNodeCount);
    l.end = off_mesh + align4(static_cast<std::int64_t>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return l;
}

bool counts_sane(const dtMeshHeader& h) {
    for (const int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                            h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > kMaxCount) return false;
    // One detail mesh per polygon lets indices_sane() use the same index for both arrays. With no
    // off-mesh connections, their base is simply the polygon count. Detour ends its free list of
    // links at the last link, so there has to be at least one.
    return h.polyCount > 0 && h.detailMeshCount == h.polyCount && h.offMeshConCount == 0 &&
           h.offMeshBase == h.polyCount && h.maxLinkCount >= 1;
}

// The count is of floats, not of points, so callers pass three for each vertex.
bool floats_finite(const std::vector<unsigned char>& data, std::int64_t offset, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        if (!std::isfinite(read_at<float>(data, offset + 4 * i))) return false;
    return true;
}

dtPoly poly_at(const std::vector<unsigned char>& data, const TileLayout& l, int index) {
    return read_at<dtPoly>(data, l.polys + static_cast<std::int64_t>(sizeof(dtPoly)) * index);
}

// Detour walks rays and paths across polygon edges: each polygon must be convex with distinct
// corners, and an inner neighbour must share the edge it is linked across, or a walk can go
// round in circles for ever. Called once every index is known to be in range.
bool shapes_sane(const std::vector<unsigned char>& data, const dtMeshHeader& h, const TileLayout& l) {
    constexpr float kSlack = 1e-6f;
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly poly = poly_at(data, l, p);
        const int n = poly.vertCount;
        // The index wraps round, so i + 1 and i + 2 are good for the last corners too. Offset 8
        // skips the height: shapes are judged in the ground plane, from x and z.
        const auto corner = [&](int i) {
            const std::int64_t at = l.verts + std::int64_t{12} * poly.verts[i % n];
            return Vec2(read_at<float>(data, at), read_at<float>(data, at + 8));
        };
        bool turns_left = false, turns_right = false;
        float area = 0.0f;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j)
                if (poly.verts[i] == poly.verts[j]) return false;
            // The cross product of two edges in a row gives the way the outline turns. The unit
            // square (0,0), (1,0), (1,1), (0,1) turns by +1 at each corner, and its area sum is 2,
            // twice its real area.
            const Vec2 e = corner(i + 1) - corner(i), f = corner(i + 2) - corner(i + 1);
            const float turn = e.x * f.y - e.y * f.x;
            turns_left = turns_left || turn > kSlack;
            turns_right = turns_right || turn < -kSlack;
            area += corner(i).x * corner(i + 1).y - corner(i + 1).x * corner(i).y;
        }
        // Either winding will do, but not a mixture. Turns within the slack count as straight, so
        // a corner in the middle of a straight edge is accepted.
        if ((turns_left && turns_right) || std::abs(area) <= kSlack) return false;
        for (int j = 0; j < n; ++j) {
            const unsigned short nei = poly.neis[j];
            // Zero marks an edge with no neighbour, and DT_EXT_LINK one that leads to another
            // tile. Other values are a polygon index plus one.
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            if (nei - 1 == p) return false;
            const dtPoly other = poly_at(data, l, nei - 1);
            // Neighbours with the same winding run along their common edge in opposite directions:
            // an edge from corner 3 to 7 here must be one from 7 to 3 there.
            const unsigned short a = poly.verts[j], b = poly.verts[(j + 1) % n];
            bool shared = false;
            for (int k = 0; k < other.vertCount; ++k)
                shared = shared || (other.verts[k] == b && other.verts[(k + 1) % other.vertCount] == a);
            if (!shared) return false;
        }
    }
    return true;
}

// Every corner lies in its tile's box, and the box is of a size the game could build: Detour's
// distance sums overflow on coordinates near the float limit and then find no nearest edge.
bool corners_inside(const std::vector<unsigned char>& data, const dtMeshHeader& h, const TileLayout& l) {
    constexpr float kMostCoordinate = 1e6f;  // metres
    // With a box from 0 to 48, a corner at -0.5 still passes and one at -1.5 does not.
    constexpr float kSlack = 1.0f;
    // The comparisons are written as the negation of what is wanted, so that a NaN fails them as
    // well.
    for (int a = 0; a < 3; ++a)
        if (!(std::abs(h.bmin[a]) <= kMostCoordinate && std::abs(h.bmax[a]) <= kMostCoordinate && h.bmin[a] <= h.bmax[a]))
            return false;
    const auto inside = [&](std::int64_t offset, std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i)
            for (int a = 0; a < 3; ++a) {
                const float v = read_at<float>(data, offset + 12 * i + 4 * a);
                if (!(v >= h.bmin[a] - kSlack && v <= h.bmax[a] + kSlack)) return false;
            }
        return true;
    };
    return inside(l.verts, h.vertCount) && inside(l.detail_verts, h.detailVertCount);
}

// Every index Detour follows must land inside its array.
bool indices_sane(const std::vector<unsigned char>& data, const dtMeshHeader& h, const TileLayout& l) {
    for (int p = 0; p < h.polyCount; ++p) {
        const auto poly = read_at<dtPoly>(data, l.polys + static_cast<std::int64_t>(sizeof(dtPoly)) * p);
        const auto detail = read_at<dtPolyDetail>(data, l.detail_meshes + static_cast<std::int64_t>(sizeof(dtPolyDetail)) * p);
        // Has to come before the loop over the corners, since verts and neis have room for just
        // DT_VERTS_PER_POLYGON entries.
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return false;
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short nei = poly.neis[j];
            // A neighbour is stored as its index plus one, so a value equal to polyCount is still
            // the last polygon.
            if (poly.verts[j] >= h.vertCount || (!(nei & DT_EXT_LINK) && nei > h.polyCount)) return false;
        }
        // Added in 64 bits, because a large base plus a count could wrap round in 32 and look
        // small.
        if (std::int64_t{detail.vertBase} + detail.vertCount > h.detailVertCount ||
            std::int64_t{detail.triBase} + detail.triCount > h.detailTriCount)
            return false;
        // Detour's closest-point search takes the nearest boundary edge of the detail triangles
        // and follows a null pointer when there is none.
        bool has_boundary = false;
        for (int t = 0; t < detail.triCount; ++t) {
            // A detail triangle is four bytes: three corners and a byte of edge flags. Corners
            // below poly.vertCount are the polygon's own and the rest are its detail vertices, so
            // 4 corners and 2 detail vertices allow 0 to 5.
            const std::size_t tri = static_cast<std::size_t>(l.detail_tris + 4 * (std::int64_t{detail.triBase} + t));
            for (int k = 0; k < 3; ++k)
                if (data[tri + k] >= poly.vertCount + detail.vertCount) return false;
            // Each edge has two bits of the flag byte: bits 0-1, 2-3 and 4-5.
            for (int k = 0; k < 3; ++k)
                if (((data[tri + 3] >> (k * 2)) & DT_DETAIL_EDGE_BOUNDARY) != 0) has_boundary = true;
        }
        // This also refuses a polygon with no detail triangles at all.
        if (!has_boundary) return false;
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const auto node = read_at<dtBVNode>(data, l.bv_nodes + static_cast<std::int64_t>(sizeof(dtBVNode)) * n);
        // A leaf holds a polygon index; a negative value is how many nodes to jump ahead when the
        // box is missed. The jump may end just past the last node: of 10 nodes, number 7 may hold
        // -3 but not -4.
        if (node.i >= h.polyCount || (node.i < 0 && -std::int64_t{node.i} > h.bvNodeCount - n)) return false;
    }
    return true;
}

// Returns the first fault found, or an empty string. The length is checked before the header is
// read, the header before the layout is worked out, and the layout before the arrays are read.
std::string tile_error(const NavTileData& tile, int max_polys) {
    const std::string name = "tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ")";
    if (tile.data.size() < sizeof(dtMeshHeader)) return name + " is too short";
    const auto h = read_at<dtMeshHeader>(tile.data, 0);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return name + " is not a Detour tile of this version";
    if (h.x != tile.x || h.y != tile.y || h.layer != 0 || !counts_sane(h) || h.polyCount > max_polys)
        return name + " has a broken header";
    const TileLayout layout = layout_of(h);
    // An exact match puts all the arrays inside the data, which the unchecked reads below depend
    // on.
    if (layout.end != static_cast<std::int64_t>(tile.data.size())) return name + " has the wrong size";
    if (!floats_finite(tile.data, layout.verts, std::int64_t{3} * h.vertCount) ||
        !floats_finite(tile.data, layout.detail_verts, std::int64_t{3} * h.detailVertCount) ||
        !std::isfinite(h.bvQuantFactor) || !std::isfinite(h.bmin[0] + h.bmin[1] + h.bmin[2] + h.bmax[0] + h.bmax[1] + h.bmax[2]))
        return name + " has coordinates that are not numbers";
    if (!corners_inside(tile.data, h, layout)) return name + " has corners outside its bounds";
    if (!indices_sane(tile.data, h, layout)) return name + " has an index out of range";
    if (!shapes_sane(tile.data, h, layout)) return name + " has polygons that do not fit together";
    return {};
}

NavTileSetResult fail(std::string why) {
    NavTileSetResult result;
    result.error = "navigation mesh file: " + std::move(why);
    return result;
}

// Reads fields in the order write_nav_mesh_file() puts them. After an error the set can be partly
// filled, and the caller drops it.
std::string read_payload(Reader& in, NavTileSet& set) {
    std::uint32_t tile_count = 0;
    if (!in.get(set.source_key) || !in.get(set.origin) || !in.get(set.tile_width) || !in.get(set.max_tiles) ||
        !in.get(set.max_polys_per_tile) || !in.get(tile_count))
        return "it ends inside its header";
    // The tile width test is negated so that it refuses a NaN too. Tile and polygon numbers share
    // the kNavRefBits bits of one reference, so both together must fit.
    if (!std::isfinite(set.origin[0]) || !std::isfinite(set.origin[1]) || !std::isfinite(set.origin[2]) ||
        !(set.tile_width >= kLeastTileWidth && set.tile_width <= kMostTileWidth) || set.max_tiles < 1 || set.max_tiles > kNavMaxTiles ||
        set.max_polys_per_tile < 1 || nav_bits_for(set.max_tiles) + nav_bits_for(set.max_polys_per_tile) > kNavRefBits ||
        tile_count > static_cast<std::uint32_t>(set.max_tiles))
        return "its mesh parameters are out of range";
    for (std::uint32_t i = 0; i < tile_count; ++i) {
        NavTileData tile;
        std::uint32_t size = 0;
        if (!in.get(tile.x) || !in.get(tile.y) || !in.get(size) || !in.get_bytes(size, tile.data))
            return "it ends inside tile " + std::to_string(i);
        if (std::string e = tile_error(tile, set.max_polys_per_tile); !e.empty()) return e;
        set.tiles.push_back(std::move(tile));
    }
    return in.at_end() ? std::string{} : "it has bytes after its last tile";
}

}  // namespace

std::vector<std::byte> write_nav_mesh_file(const NavTileSet& set) {
    Writer payload;
    payload.put(set.source_key);
    payload.put(set.origin);
    payload.put(set.tile_width);
    payload.put(set.max_tiles);
    payload.put(set.max_polys_per_tile);
    payload.put(static_cast<std::uint32_t>(set.tiles.size()));
    for (const NavTileData& tile : set.tiles) {
        payload.put(tile.x);
        payload.put(tile.y);
        payload.put(static_cast<std::uint32_t>(tile.data.size()));
        payload.put_bytes(tile.data);
    }
    // Covers the payload alone; the header fields are compared one by one when read.
    Fnv1a checksum;
    checksum.add_bytes(payload.bytes);

    Writer file;
    file.put(kMagic);
    file.put(kVersion);
    file.put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    file.put(kByteOrder);
    file.put(static_cast<std::uint64_t>(payload.bytes.size()));
    file.put(checksum.value());
    file.bytes.insert(file.bytes.end(), payload.bytes.begin(), payload.bytes.end());
    // A member is not moved out by a plain return, so without std::move the whole file would be
    // copied.
    return std::move(file.bytes);
}

NavTileSetResult read_nav_mesh_file(std::span<const std::byte> bytes) {
    Reader in(bytes);
    std::uint32_t magic = 0, version = 0, detour_version = 0, byte_order = 0;
    std::uint64_t payload_size = 0, checksum = 0;
    if (!in.get(magic) || !in.get(version) || !in.get(detour_version) || !in.get(byte_order) || !in.get(payload_size) ||
        !in.get(checksum))
        return fail("it is too short to be a navigation mesh");
    // Checked before the versions, so that some other kind of file is not reported as one from
    // another version of the game.
    if (magic != kMagic) return fail("it is not a navigation mesh");
    if (version != kVersion || detour_version != static_cast<std::uint32_t>(DT_NAVMESH_VERSION) || byte_order != kByteOrder)
        return fail("it was written by another version of the game");
    // The reads above took exactly kHeaderSize bytes, so the file is at least that long and the
    // subspan is valid.
    const std::span<const std::byte> payload = bytes.subspan(kHeaderSize);
    // Compared before the checksum, so a file cut short is reported by its length: a payload size
    // of 1000 needs 1032 bytes in all.
    if (payload.size() != payload_size) return fail("it is " + std::to_string(bytes.size()) + " bytes, not the " +
                                                    std::to_string(kHeaderSize + payload_size) + " it should be");
    Fnv1a actual;
    actual.add_bytes(payload);
    if (actual.value() != checksum) return fail("its checksum does not match; it is damaged");

    NavTileSetResult result;
    Reader body(payload);
    // On failure a fresh result is returned, so none of the tiles read so far reach the caller.
    if (std::string e = read_payload(body, result.tiles); !e.empty()) return fail(std::move(e));
    return result;
}

}  // namespace rl
