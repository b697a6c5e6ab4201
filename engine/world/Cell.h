#pragma once
// One rectangle of a world's cell grid. It keeps the handles of the
// pickables registered in it and, when the camera's neighbourhood reaches
// it, makes them active for the frame (enable).
//
// Cells read the main view (View::m_mainView): its camera's rectangle at
// depth 0 and its per-distance half extents. Without a main view with a
// camera nothing of update type 0 counts as on screen and no box is widened
// by its depth.
//
// Main thread only. While a cell's enable runs, m_solvedPointers holds its
// objects resolved from their handles, index for index; addObject and
// removeObject on that cell keep both lists at the same index.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class BaseObject;
class Pickable;
class World;

class Cell {
public:
    // Flags, numbered from the most significant bit.
    enum : u32 {
        Flag_Enabled = 0x80000000u,    // bit 0
        Flag_ColumnMask = 0x70000000u, // bits 1-3: low three bits of the column index
        Flag_ColumnShift = 28,
        Flag_LoadNow = 0x08000000u // bit 4: the world's load-now bit
    };

    // Sides of a cell at the edge of its grid: objects beyond the grid are
    // registered in the border cells, so those cells reach out that way.
    enum : u8 { Open_Left = 1, Open_Right = 2, Open_Bottom = 4, Open_Top = 8 };
    typedef SafeArray<ObjectRef> ObjectList;

    Cell();
    ~Cell() {}

    // Box = [position, position + size], column bits, world; clears enabled
    // and load-now; last enabled frame 0xFFFFFFFF. The row is not stored.
    void init(const Vec2d& pos, const Vec2d& size, short column, short row, World* world);

    // With checkPresent set, a handle already there changes nothing.
    // Otherwise the handle is appended (and, when this cell is being
    // enabled, its object to m_solvedPointers), then the world is told.
    void addObject(ObjectRef ref, unsigned int worldValue, int checkPresent);
    // The first equal handle leaves (the last takes its place), the same
    // index of m_solvedPointers too when this cell is being enabled.
    bool removeObject(ObjectRef ref);

    // Whether the object's box (widened by its depth in front of 0, joined
    // with its cell update box) overlaps the cell grown by 0.1. Stores the
    // object's absolute box.
    bool checkObjectBelongsToCell(Pickable* object) const;
    // False as soon as an object that belongs is not physically ready;
    // objects that no longer belong are dropped.
    bool checkForPhysicalReady();

    // Makes the cell's objects active for the frame (once per frame).
    void enable(unsigned int frame);
    void disable() { m_flags &= ~u32(Flag_Enabled); }

    bool isEnabled() const { return (m_flags & Flag_Enabled) != 0; }
    u32 getFlags() const { return m_flags; }
    void setFlags(u32 flags) { m_flags = flags; }
    u32 getColumnBits() const { return (m_flags & Flag_ColumnMask) >> Flag_ColumnShift; }
    bool isLoadNow() const { return (m_flags & Flag_LoadNow) != 0; }
    void setLoadNow(bool on) { m_flags = on ? (m_flags | Flag_LoadNow) : (m_flags & ~u32(Flag_LoadNow)); }
    u32 getLastEnabledFrame() const { return m_lastEnabledFrame; }
    const AABB& getBox() const { return m_box; }
    void setOpenSides(u8 sides) { m_openSides = sides; }
    u8 getOpenSides() const { return m_openSides; }
    // The box an object must overlap to belong: the cell grown by 0.1,
    // unbounded on its open sides.
    AABB belongBox() const;
    World* getWorld() const { return m_world; }
    const ObjectList& getObjects() const { return m_objects; }
    u32 getObjectCount() const { return m_objects.size(); }

    static SafeArray<BaseObject*> m_solvedPointers;
    static Cell* m_beingUpdatedCell;

private:
    // Removes entry i from the handles (and from m_solvedPointers when this
    // cell is being enabled), the last entry taking its place.
    void removeAt(u32 i);

    u32 m_lastEnabledFrame;
    AABB m_box;
    u32 m_flags;
    World* m_world;
    ObjectList m_objects;
    int m_objectHint;
    u8 m_openSides;
};

} // namespace ZOK
