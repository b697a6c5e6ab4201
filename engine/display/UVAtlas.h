#pragma once
// A texture's UV atlas: numbered cells of the texture, each a rectangle of
// texture coordinates, read from the texture's atlas file or from the atlas
// container (UVAtlasManager). A texture holds its atlas through
// Texture::getAtlas.
//
// Atlas record (big-endian, no magic): version u32 (2 when written, ignored
// when read), cell count u32, then per cell its index (s32) and uA, vA, uB,
// vB (f32). Cells are written in ascending index order.
#include "core/archive/ReadFailure.h"
#include "core/container/Map.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;

// One cell: its first corner (u0, v0) and the opposite one (u1, v1). The
// default cell is the whole texture.
struct UVdata {
    UVdata() : m_uv0(0.f, 0.f), m_uv1(1.f, 1.f) {}
    UVdata(const Vec2d& uv0, const Vec2d& uv1) : m_uv0(uv0), m_uv1(uv1) {}
    Vec2d m_uv0;
    Vec2d m_uv1;
};

class UVAtlas {
public:
    typedef Map<i32, UVdata> UVMap;

    // Bytes of one cell in the record.
    static constexpr u32 CellBytes = 20;

    UVAtlas() : m_name("noname") {}

    // Reads or writes one atlas record by the archive's direction. Reading
    // clears the cells first; a repeated index keeps its last cell. A cell
    // count that the bytes left cannot hold fails the archive (BadCount)
    // before anything is stored, and a record that breaks off leaves the
    // atlas without cells.
    void serialize(ArchiveMemory& archive);

    // Reads the atlas file `path` (opened as given through the file
    // manager) into `atlas` and names it after the file, without its
    // extension. 0, the atlas untouched, when the file does not open or its
    // record is bad; `why` (when given) then tells the cause.
    static int openFile(UVAtlas& atlas, const String& path, ReadFailure* why = nullptr);

    void setName(const String& name) { m_name = name; }
    const String& getName() const { return m_name; }

    // Adds or replaces the cell of that index.
    void addUV(i32 index, const UVdata& data) { m_uvMap[index] = data; }
    u32 getNumberUV() const { return u32(m_uvMap.size()); }
    bool hasIndex(i32 index) const { return m_uvMap.find(index) != m_uvMap.end(); }
    // The cell of that index; the whole texture, (0, 0) to (1, 1), when the
    // atlas has none of it.
    const UVdata& getUVDatabyIndex(i32 index) const;
    const UVdata& getUVDataAt(u32 index) const { return getUVDatabyIndex(i32(index)); }
    // The four corners of the cell in the order (uA, vA), (uA, vB),
    // (uB, vB), (uB, vA); those of the whole texture for a missing cell.
    void get4UVbyIndex(i32 index, Vec2d* out) const;
    void get4UVAt(i32 index, Vec2d* out) const { get4UVbyIndex(index, out); }
    const UVMap& getUVMap() const { return m_uvMap; }
    void clear() { m_uvMap.clear(); }

    ZOK_ENGINE_ALLOCATION()

private:
    String m_name;
    UVMap m_uvMap; // ordered by cell index
};

} // namespace ZOK
