// The world's cell grid and the per-frame streaming: registration of
// pickables in cells, the cells each view sees, activation, staggered
// resource loading and unloading, deactivation.
#include <cmath>

#include "core/Assert.h"
#include "core/container/FixedArray.h"
#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/object/Pickable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/Cell.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "engine/world/WorldCells.h"
#include "engine/world/WorldGameServices.h"

namespace ZOK {

namespace {

using namespace WorldCells;

// Depths closer than this to the plane z = 0 cause no growth of a box.
constexpr f32 DepthEpsilon = 0.00001f;
constexpr f32 MaxFloat = MTH_HUGE_7DIGITS;

// The minimum lies above the maximum on both axes, which is what isEmptyBox tests. A view left
// with this box gets no cells.
const AABB EmptyBox(Vec2d(MaxFloat, MaxFloat), Vec2d(-MaxFloat, -MaxFloat));

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// floor(v / size) as a grid coordinate, kept within [0, count - 1]; safe
// for any float.
inline int gridCoordinate(f32 v, f32 size, int count) {
    const f32 c = std::floor(v / size);
    if (!(c >= 0.f))
        return 0; // below the grid, or not a number
    // Compared as floats because converting a value too large for an int is undefined: with size
    // 20 and count 250, 1e12 yields 249 without any conversion.
    if (c >= f32(count - 1))
        return count - 1;
    return int(c);
}
// Used for the upper end of a range: 45 over size 20 gives 3 where the floor gives 2, so the range
// has a spare cell unless its edge falls on a cell boundary.
inline int gridCoordinateCeil(f32 v, f32 size, int count) {
    const f32 c = std::ceil(v / size);
    if (!(c >= 0.f))
        return 0;
    if (c >= f32(count - 1))
        return count - 1;
    return int(c);
}

inline bool isEmptyBox(const AABB& b) { return b.m_min.x > b.m_max.x || b.m_min.y > b.m_max.y; }

inline void growBy(AABB& box, const Vec2d& d) {
    box.m_min -= d;
    box.m_max += d;
}

// Appends src to dst without giving dst's storage back (no allocation once
// dst has grown).
void copyList(World::CellIndexList& dst, const World::CellIndexList& src) {
    dst.clear();
    // A failed reserve leaves dst empty, and the next frame then finds no former cells to unload
    // on that layer.
    if (!dst.reserve(src.size()))
        return;
    for (u32 i = 0; i < src.size(); ++i)
        dst.push_back(src[i]);
}

// Objects resolved from handles, shared by the streaming steps.
SafeArray<BaseObject*> s_resolved;

// Each call replaces the content of s_resolved, so a caller has to finish with one cell before it
// resolves the next.
void resolveCell(const Cell& cell) {
    s_resolved.clear();
    ZOK_ASSERT_MSG(IdServer::instance(), "the record makes the id server");
    if (IdServer* ids = IdServer::instance())
        ids->getObjectListNoNull(cell.getObjects(), s_resolved);
}

} // namespace

// --- grid -------------------------------------------------------------------

void World::createCellIndexes() {
    // Only a new index starts empty. An index in use names the cells its
    // objects registered in: emptying it would orphan them, and an object
    // that does not move never registers again (a world loaded at once has
    // registered its whole scene when the load's end asks for the grid).
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        if (m_gridIndex[layer])
            continue;
        const u32 count = m_gridWidth[layer] * m_gridHeight[layer];
        m_gridIndex[layer] = static_cast<u16*>(Memory::mallocCategory(count * sizeof(u16), MemoryId::mId_Scene));
        // After a failed allocation the layer stays null: getGridValue answers NoCell and
        // createCellAt answers null, so nothing is registered there while the other layers work.
        if (m_gridIndex[layer])
            for (u32 i = 0; i < count; ++i)
                m_gridIndex[layer][i] = NoCell;
    }
    if (!m_gridIndex[0])
        freeGrid(); // without layer 0 the world uses no cells at all
}

void World::setIgnoreCells(int ignore) {
    if (ignore)
        ignoreCells();
    else
        createCellIndexes();
}

void World::ignoreCells() {
    // The objects leave first because a removal finds its cells through the index arrays and
    // returns at once when they are gone.
    for (u32 i = 0; i < m_scenes.size(); ++i)
        m_scenes[i]->disconnectFromCells();
    freeGrid();
}

void World::freeGrid() {
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        Memory::free(m_gridIndex[layer]);
        m_gridIndex[layer] = nullptr;
    }
}

u16 World::getGridValue(u32 layer, u32 column, u32 row) const {
    if (layer >= LayerCount || !m_gridIndex[layer] || column >= m_gridWidth[layer] || row >= m_gridHeight[layer])
        return NoCell;
    // Stored row by row: on layer 0, column 3 of row 2 is entry 2 * 250 + 3 = 503.
    return m_gridIndex[layer][row * m_gridWidth[layer] + column];
}

Cell* World::createCellAt(u32 layer, int column, int row) {
    if (layer >= LayerCount || !m_gridIndex[layer] || column < 0 || row < 0 || u32(column) >= m_gridWidth[layer] ||
        u32(row) >= m_gridHeight[layer])
        return nullptr;
    // The new cell's index is its place at the end of the list. The highest usable one is 65534,
    // as 65535 means no cell. Layer 0 has 62500 positions, but cells kept from a freed grid count
    // as well.
    const u32 index = m_cells[layer].size();
    if (index >= NoCell)
        return nullptr; // the grid index cannot name more cells
    Cell* cell = new (MemoryId::mId_Scene) Cell();
    if (!cell)
        return nullptr;
    if (!m_cells[layer].push_back(cell)) {
        delete cell;
        return nullptr;
    }
    // Written only once the cell is in the list, so a grid entry never names a cell that is not
    // there.
    m_gridIndex[layer][u32(row) * m_gridWidth[layer] + u32(column)] = u16(index);
    const Vec2d& size = m_cellSize[layer];
    // The multiplication is done in whole numbers, which loses nothing because the sizes 20, 80,
    // 320 and 1280 are whole. Column 3 of layer 0 starts at 60 - Extent.
    const Vec2d minimum(f32(int(size.x) * column) - Extent, f32(int(size.y) * row) - Extent);
    cell->init(minimum, size, short(column), short(row), this);
    // Marks the sides that lie on the edge of the grid, two of them for a corner cell.
    // computeCellRange puts objects from beyond the edge into these border cells.
    u8 open = 0;
    if (column == 0)
        open |= Cell::Open_Left;
    if (u32(column) + 1 == m_gridWidth[layer])
        open |= Cell::Open_Right;
    if (row == 0)
        open |= Cell::Open_Bottom;
    if (u32(row) + 1 == m_gridHeight[layer])
        open |= Cell::Open_Top;
    cell->setOpenSides(open);
    return cell;
}

Cell* World::getCellAtIndex(u32 layer, u16 column, u16 row) const {
    const u16 index = getGridValue(layer, column, row);
    return index == NoCell ? nullptr : m_cells[layer][index];
}

bool World::getCellIndexAtPos(u32 layer, const Vec2d& pos, int& column, int& row) const {
    const f32 fx = std::floor(pos.x);
    const f32 fy = std::floor(pos.y);
    // The floored position must lie strictly between the limits: x = -2499.5 floors to -2500 and
    // is refused, x = 2499.5 floors to 2499 and is accepted. The negated form refuses a NaN too,
    // and a refusal leaves column and row unset.
    if (!(fx > m_fminCellXCoord && fx < m_fmaxCellXCoord && fy > m_fminCellYCoord && fy < m_fmaxCellYCoord))
        return false;
    column = int(std::floor((pos.x + Extent) / m_cellSize[layer].x));
    row = int(std::floor((pos.y + Extent) / m_cellSize[layer].y));
    return true;
}

void World::cellHasObjects(Cell* cell, u32 layer) {
    if (!cell || layer >= LayerCount)
        return;
    const AABB& box = cell->getBox();
    // The bounds only grow. A cell that loses its last object stays inside them, and
    // getCellsFromBox passes over it by its object count.
    Vec2d& lo = m_occupiedMin[layer];
    Vec2d& hi = m_occupiedMax[layer];
    if (box.m_min.x < lo.x)
        lo.x = box.m_min.x;
    if (box.m_min.y < lo.y)
        lo.y = box.m_min.y;
    if (box.m_max.x > hi.x)
        hi.x = box.m_max.x;
    if (box.m_max.y > hi.y)
        hi.y = box.m_max.y;
}

// --- registration -----------------------------------------------------------

Vec2d World::mainViewGrowth() {
    const View* view = View::m_mainView;
    const Camera* camera = view ? view->getCamera() : nullptr;
    return camera ? camera->getDeltaXY() : Vec2d(0.f, 0.f);
}

u32 World::chooseLayer(const AABB& box) const {
    const f32 w = box.getWidth();
    const f32 h = box.getHeight();
    u32 layer = 0;
    // Stops at the first layer whose cells are larger than the box on both axes, or at the last
    // layer, where a larger box simply covers several cells.
    while (layer < LayerCount - 1 && (w >= m_cellSize[layer].x || h >= m_cellSize[layer].y))
        ++layer;
    const bool fits = w < m_cellSize[layer].x && h < m_cellSize[layer].y;
    // A box that fills little of its cell goes one layer down and spans several smaller cells. On
    // layer 1 the limit is 0.5 * (6400 + 1600) = 4000: a box of 50 by 10 has area 500 and moves to
    // layer 0, one of 70 by 70 has 4900 and stays.
    if (layer > 0 && fits) {
        const f32 area = m_cellSize[layer].x * m_cellSize[layer].y;
        if (w * h < 0.5f * (area + 0.25f * area))
            --layer;
    }
    return layer;
}

// Every range is clamped to the grid, first and last alike, so that a box
// lying wholly beyond the grid lands in the border cells instead of in no
// cell at all.
World::CellRange World::computeCellRange(u32 layer, const AABB& box) const {
    const Vec2d& size = m_cellSize[layer];
    const int w = int(m_gridWidth[layer]);
    const int h = int(m_gridHeight[layer]);
    CellRange r;
    // Both ends are inclusive. Shifted coordinates 30 to 45 on size 20 give columns 1 to 3. As
    // long as the box is not inverted, first never exceeds last, so at least one cell is visited.
    r.firstColumn = gridCoordinate(box.m_min.x + Extent, size.x, w);
    r.firstRow = gridCoordinate(box.m_min.y + Extent, size.y, h);
    r.lastColumn = gridCoordinateCeil(box.m_max.x + Extent, size.x, w);
    r.lastRow = gridCoordinateCeil(box.m_max.y + Extent, size.y, h);
    return r;
}

void World::registerOrRemoveObjectInCells(Pickable* p, int action, const AABB* keep, i8 keepLayer) {
    if (!p || !p->isAllowedInCells() || !usesCells())
        return;
    // A valid stored box marks an earlier registration. It is read now because
    // updateCellUpdateData replaces it further down.
    const bool wasRegistered = p->getCellUpdateBox().isValid();

    AABB box;
    u32 layer;
    if (action == 0) {
        box = p->updateAbsoluteAABB();
        // An object of a sub-scene keeps its holder's box around it, so the
        // holder stays visible and active wherever its content goes.
        if (Scene* scene = p->getScene())
            if (SubSceneActor* holder = scene->getSubSceneActorHolder())
                if (holder != p)
                    holder->growInternalRelativeAABBFromAbsolute(box, p->getDepth());
        // The box grows with the distance below z = 0: at z = -10 with a growth of (0.5, 0.3) it
        // gains 5 units on the left and right and 3 at the top and bottom. The holder has already
        // received the box without this growth.
        const f32 depth = 0.f - p->getDepth();
        if (depth >= DepthEpsilon) {
            const Vec2d g = mainViewGrowth();
            growBy(box, Vec2d(g.x * depth, g.y * depth));
        }
        layer = chooseLayer(box);
        // A zero answer leaves the cells, the stored box and the placement flag as they were.
        if (!p->updateCellsNeeded(box, layer))
            return;
        // The nested removal works from the box and layer stored last time, so it has to run
        // before updateCellUpdateData overwrites them.
        if (wasRegistered)
            registerOrRemoveObjectInCells(p, 1, &box, i8(layer));
        p->updateCellUpdateData(box, u8(layer));
    } else {
        // Through the signed type a stored 255 reads as -1, and the removal ends here.
        const i8 stored = i8(u8(p->getCellLayer()));
        if (!wasRegistered || stored < 0 || u32(stored) >= LayerCount)
            return;
        box = p->getCellUpdateBox();
        layer = u32(stored);
    }

    const CellRange range = computeCellRange(layer, box);
    CellRange skip = {1, 0, 1, 0}; // empty
    // Only cells of the same layer can be shared. For a move from columns 3 to 5 to columns 4 to 6
    // the removal visits column 3 alone, and the registration that follows covers 4 to 6.
    if (keep && keepLayer >= 0 && u32(keepLayer) == layer)
        skip = computeCellRange(layer, *keep);

    const ObjectRef ref = p->getRef();
    const f32 z = p->getDepth();
    // The cells the nested removal skipped still hold the reference, so a pickable with the flag
    // has addObject check for it, which keeps it from being entered twice.
    const int checkPresent = (p->getPlacementFlags() & Placement_RegisteredInCells) ? 1 : 0;
    // A spawned actor's first registration marks its cells for loading at the next pass in range;
    // otherwise it could wait several frames for the column's turn.
    const bool loadNow = action == 0 && !wasRegistered && p->getObjectType() == eActor &&
                         p->IsClassCRC(Actor::GetClassCRCStatic()) &&
                         static_cast<Actor*>(p)->hasActorFlag(Actor::ActorFlag_Spawned);
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            if (row >= skip.firstRow && row <= skip.lastRow && column >= skip.firstColumn && column <= skip.lastColumn)
                continue;
            Cell* cell = getCellAtIndex(layer, u16(column), u16(row));
            if (action != 0) {
                if (cell)
                    cell->removeObject(ref);
                continue;
            }
            // When no cell can be made the object is left out of this position and the loop goes
            // on with the others.
            if (!cell && !(cell = createCellAt(layer, column, row)))
                continue;
            // Two separate tests, because the range starts inverted and the first depth must set
            // both ends. It is never narrowed; projectViewToAABB uses it for cameras with a depth
            // range.
            if (z < m_minDepth)
                m_minDepth = z;
            if (z > m_maxDepth)
                m_maxDepth = z;
            cell->addObject(ref, layer, checkPresent);
            if (loadNow)
                cell->setLoadNow(true);
        }
    if (action == 0)
        p->setPlacementFlags(p->getPlacementFlags() | Placement_RegisteredInCells);
}

// --- cells of boxes and views -------------------------------------------------

void World::clearCellsEnable(u32 layer) {
    CellIndexList& enabled = m_enabledCells[layer];
    for (u32 i = 0; i < enabled.size(); ++i)
        m_cells[layer][enabled[i]]->disable();
    enabled.clear();
}

void World::getCellsFromBox(u32 layer, const Vec2d& c1, const Vec2d& c2, CellIndexList& out, u32 frame, int unique,
                            int enable) {
    if (layer >= LayerCount || !m_gridIndex[layer])
        return;
    Vec2d& lo = m_occupiedMin[layer];
    Vec2d& hi = m_occupiedMax[layer];
    // The minimum starts at 1e19 and falls with the first occupied cell. Without this exit the
    // swaps below would turn the inverted starting bounds into a range over everything.
    if (!(lo.x < NoObjectsBound))
        return;
    if (lo.x > hi.x) {
        const f32 t = lo.x;
        lo.x = hi.x;
        hi.x = t;
    }
    if (lo.y > hi.y) {
        const f32 t = lo.y;
        lo.y = hi.y;
        hi.y = t;
    }

    // The two points may be any opposite corners; top is the larger y.
    f32 left = c1.x < c2.x ? c1.x : c2.x;
    f32 right = c1.x < c2.x ? c2.x : c1.x;
    f32 top = c1.y > c2.y ? c1.y : c2.y;
    f32 bottom = c1.y > c2.y ? c2.y : c1.y;
    // Toward the occupied bounds: a box beyond them becomes the band
    // between their edge and the box.
    if (left < lo.x)
        left = lo.x;
    if (top > hi.y)
        top = hi.y;
    if (right > hi.x)
        right = hi.x;
    if (bottom < lo.y)
        bottom = lo.y;
    // With occupied bounds from 0 to 100, a box from 300 to 400 keeps left = 300 and gets right =
    // 100. The swap makes this the band from 100 to 300, which still names the cell at the
    // occupied edge.
    if (left > right) {
        const f32 t = left;
        left = right;
        right = t;
    }
    if (bottom > top) {
        const f32 t = bottom;
        bottom = top;
        top = t;
    }

    // Corners at the grid's edge (the occupied bounds reach it when border
    // cells hold objects) or beyond it name the border cells, so that a
    // view that reaches past the edge still sees the cells inside.
    const Vec2d& size = m_cellSize[layer];
    const int gw = int(m_gridWidth[layer]);
    const int gh = int(m_gridHeight[layer]);
    if (!(left == left && right == right && top == top && bottom == bottom))
        return; // not a number
    int first = gridCoordinate(left + Extent, size.x, gw);
    int last = gridCoordinate(right + Extent, size.x, gw);
    int bottomRow = gridCoordinate(bottom + Extent, size.y, gh);
    int topRow = gridCoordinate(top + Extent, size.y, gh);

    if (frame != AnyFrame) {
        // A range that is too wide shrinks around its middle: 10 to 90 is centred on 50, with half
        // of MaxQuerySpan on either side. The shortened range also applies to the collecting pass
        // below.
        if (last - first > MaxQuerySpan) {
            const int c = (first + last) / 2;
            first = c - MaxQuerySpan / 2;
            last = c + MaxQuerySpan / 2;
        }
        if (topRow - bottomRow > MaxQuerySpan) {
            const int c = (bottomRow + topRow) / 2;
            bottomRow = c - MaxQuerySpan / 2;
            topRow = c + MaxQuerySpan / 2;
        }
        // This pass enables and records cells with a margin of its own and adds nothing to out;
        // what the caller receives is decided by the second pass and its CollectMargin.
        const int m = EnableMargin[layer];
        const int r0 = clampInt(bottomRow - m, 0, gh - 1), r1 = clampInt(topRow + m, 0, gh - 1);
        const int k0 = clampInt(first - m, 0, gw - 1), k1 = clampInt(last + m, 0, gw - 1);
        for (int row = r0; row <= r1; ++row)
            for (int column = k0; column <= k1; ++column) {
                const u16 index = m_gridIndex[layer][u32(row) * u32(gw) + u32(column)];
                if (index == NoCell)
                    continue;
                Cell* cell = m_cells[layer][index];
                if (enable)
                    cell->enable(frame);
                if (cell->getObjectCount())
                    m_enabledCells[layer].push_back(index);
            }
    }

    const int m = CollectMargin[layer];
    const int r0 = clampInt(bottomRow - m, 0, gh - 1), r1 = clampInt(topRow + m, 0, gh - 1);
    const int k0 = clampInt(first - m, 0, gw - 1), k1 = clampInt(last + m, 0, gw - 1);
    for (int row = r0; row <= r1; ++row)
        for (int column = k0; column <= k1; ++column) {
            const u16 index = m_gridIndex[layer][u32(row) * u32(gw) + u32(column)];
            if (index == NoCell || !m_cells[layer][index]->getObjectCount())
                continue;
            if (unique && out.find(index) >= 0)
                continue;
            out.push_back(index);
        }
}

bool World::projectViewToAABB(View* view, AABB& out) const {
    if (!view)
        return false;
    // Such a view answers with its stored rectangle, and no projection replaces it.
    if (view->usesLastRect()) {
        out = view->getLastRect();
        return true;
    }
    out = EmptyBox;
    switch (view->getRectSource()) {
    case View::RectSource_Camera: {
        const Camera* camera = view->getCamera();
        if (!camera)
            return false;
        // The result can be ignored here because out is filled in both cases, with the camera's
        // position when nothing of the plane remains.
        if (!camera->usesDepthRange()) {
            projectFrustumOnPlane(camera, 0.f, 0, out);
        } else {
            // The union of the visible parts of three planes: z = 0 and the lowest and highest
            // depth registered so far. A plane cut away entirely adds nothing, and the camera's
            // own position is added at the end, so the box is not left empty.
            AABB part;
            if (projectFrustumOnPlane(camera, 0.f, 0, part))
                out.grow(part);
            if (projectFrustumOnPlane(camera, m_minDepth, 0, part))
                out.grow(part);
            if (projectFrustumOnPlane(camera, m_maxDepth, 0, part))
                out.grow(part);
            const Vec3d& p = camera->getPosition();
            AABB own(Vec2d(p.x, p.y));
            const f32 d = 0.f - p.z;
            if (d >= DepthEpsilon) {
                const Vec2d e = camera->getDeltaXY();
                growBy(own, Vec2d(e.x * d, e.y * d));
            }
            out.grow(own);
        }
        break;
    }
    case View::RectSource_Target:
        out = view->getTargetAABB();
        break;
    default:
        break;
    }
    // Stored for later readers: isPhysicalReady(view) and queries on views that reuse their last
    // rectangle.
    view->setLastRect(out);
    return true;
}

void World::intersectPolygonWithNegativePlane(const ClipPolygon& in, ClipPolygon& out, const Plane& plane) {
    // The two polygons must be different objects, since out is emptied before in is read.
    out.clear();
    const u32 n = in.size();
    if (n == 0)
        return;
    // Strictly less: a point exactly on the plane counts as outside.
    auto inside = [&](const Vec3d& v) { return plane.m_normal.dot(v) < plane.m_constant; };
    if (n == 1) {
        if (inside(in[0]))
            out.push_back(in[0]);
        return;
    }
    // Walks the edges from the previous corner to this one, starting with the closing edge. An
    // inside start is kept, and an edge that changes sides adds its crossing point. A square with
    // one corner outside keeps three corners and gains two crossings, five in all.
    for (u32 i = 0; i < n; ++i) {
        const Vec3d& start = in[i == 0 ? n - 1 : i - 1];
        const Vec3d& end = in[i];
        const bool startIn = inside(start);
        if (startIn)
            out.push_back(start);
        if (startIn != inside(end)) {
            Vec3d point;
            f32 t = 0.f;
            if (plane.testLineIntersection(start, end - start, point, t))
                out.push_back(point);
        }
    }
}

bool World::projectFrustumOnPlane(const Camera* camera, f32 z, int nearClip, AABB& out) const {
    static ClipPolygon s_polygons[2];
    ClipPolygon* a = &s_polygons[0];
    ClipPolygon* b = &s_polygons[1];
    a->clear();
    // Starts from a very large square in the plane z and cuts it with the frustum's planes. What
    // remains is the part the camera sees, bounded by the square where the frustum itself does not
    // close.
    a->push_back(Vec3d(-PolygonHalfSize, -PolygonHalfSize, z));
    a->push_back(Vec3d(PolygonHalfSize, -PolygonHalfSize, z));
    a->push_back(Vec3d(PolygonHalfSize, PolygonHalfSize, z));
    a->push_back(Vec3d(-PolygonHalfSize, PolygonHalfSize, z));
    if (nearClip) {
        intersectPolygonWithNegativePlane(*a, *b, camera->getNearPlane());
        ClipPolygon* t = a;
        a = b;
        b = t;
    }
    // The pointers change places after each cut, so one cut's result feeds the next and a holds
    // the final polygon. Each plane adds at most one corner to a convex polygon.
    for (u32 side = 0; side < Camera::SideCount; ++side) {
        intersectPolygonWithNegativePlane(*a, *b, camera->getSidePlane(side));
        ClipPolygon* t = a;
        a = b;
        b = t;
    }
    const Vec2d e = camera->getDeltaXY();
    if (a->size()) {
        out = AABB(Vec2d((*a)[0].x, (*a)[0].y));
        for (u32 i = 1; i < a->size(); ++i)
            out.grow(Vec2d((*a)[i].x, (*a)[i].y));
        // Grown by the same rule as the boxes of registered pickables, in proportion to the
        // distance below z = 0.
        const f32 d = 0.f - z;
        if (d >= DepthEpsilon)
            growBy(out, Vec2d(e.x * d, e.y * d));
        return true;
    }
    // Nothing of the plane is visible. The box becomes the camera's position, and false lets a
    // caller that joins several planes leave it out.
    const Vec3d& p = camera->getPosition();
    out = AABB(Vec2d(p.x, p.y));
    const f32 d = 0.f - p.z;
    if (d >= DepthEpsilon)
        growBy(out, Vec2d(e.x * d, e.y * d));
    return false;
}

void World::getCellsFromCamera(u32 layer, CellIndexList& out) {
    // The cells enabled by the last query are switched off first, so only those the views reach
    // now end up enabled.
    clearCellsEnable(layer);
    View* mainView = View::m_mainView;
    // Projected before the loop because each other view is compared with it. If it stays empty it
    // counts as disjoint from an ordinary rectangle, and the other views are then queried in full.
    AABB main = EmptyBox;
    if (mainView)
        projectViewToAABB(mainView, main);
    const u32 frame = FrameClock::main().getFrameCount();

    auto useView = [&](View* view) {
        // A view with a fixed query passes AnyFrame: its whole rectangle is collected, without the
        // span limit and without enabling cells.
        const u32 frameArg = view->isFixedCellQuery() ? u32(AnyFrame) : frame;
        AABB r;
        if (view == mainView) {
            r = main;
        } else {
            if (!projectViewToAABB(view, r))
                return;
            const AABB& m = main;
            const bool disjoint =
                r.m_min.x > m.m_max.x || m.m_min.x > r.m_max.x || r.m_min.y > m.m_max.y || m.m_min.y > r.m_max.y;
            if (!disjoint) {
                const bool rInsideM = r.m_min.x >= m.m_min.x && r.m_max.x <= m.m_max.x && r.m_min.y >= m.m_min.y &&
                                      r.m_max.y <= m.m_max.y;
                // A rectangle inside the main one would add no area, so it is not queried.
                if (rInsideM)
                    return;
                const bool mInsideR = m.m_min.x >= r.m_min.x && m.m_max.x <= r.m_max.x && m.m_min.y >= r.m_min.y &&
                                      m.m_max.y <= r.m_max.y;
                // A rectangle that contains the main one is queried in full; a partial overlap has
                // to pass the band test first.
                if (!mInsideR) {
                    // One band of R outside M larger than half of R.
                    const f32 w = r.getWidth();
                    const f32 h = r.getHeight();
                    const f32 half = 0.5f * w * h;
                    // Each band is the strip of R beyond one side of M, negative when R does not
                    // reach that side. With M from 0 to 10 on both axes and R 4 to 12 by 2 to 8,
                    // half is 24 and the largest band 2 * 6 = 12, so R is dropped. With R at 7 to
                    // 15 the band is 5 * 6 = 30 and R is queried.
                    const f32 bands[4] = {(m.m_min.x - r.m_min.x) * h, (r.m_max.x - m.m_max.x) * h,
                                          (m.m_min.y - r.m_min.y) * w, (r.m_max.y - m.m_max.y) * w};
                    bool large = false;
                    for (f32 band : bands)
                        if (band >= 0.f && band > half)
                            large = true;
                    if (!large) {
                        // The dropped view takes over the main rectangle, so isPhysicalReady(view)
                        // then tests an area that is being streamed.
                        if (mainView)
                            view->setLastRect(m);
                        return;
                    }
                }
            }
        }
        // An empty rectangle (no camera, or a view with no rectangle) sees
        // no cells.
        if (isEmptyBox(r))
            return;
        getCellsFromBox(layer, r.m_min, r.m_max, out, frameArg, 0, 1);
    };

    for (u32 i = 0; i < View::m_views.size(); ++i)
        if (View::m_views[i]->isActive())
            useView(View::m_views[i]);
    // Prefetch views are used without the active test, so their areas stay in the query until
    // stopPrefetch.
    for (u32 i = 0; i < m_prefetchViews.size(); ++i)
        useView(m_prefetchViews[i]);
}

// --- the frame --------------------------------------------------------------

void World::startFrame() {
    if (m_loading)
        return;
    const u32 frame = FrameClock::main().getFrameCount();
    static CellIndexList s_lists[LayerCount];
    // All four layers activate their objects before anything below reads the result; the static
    // lists keep their storage and are therefore emptied first.
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        s_lists[layer].clear();
        buildActiveObjectsList(layer, s_lists[layer], frame);
    }

    Scene* root = getRootScene();
    if (root && m_active) {
        // With the update flag cleared and no pause, neither branch runs and the objects skip the
        // filling.
        if (m_updateFlag) {
            root->fillUpdateList(getFrameLists().m_updateGroups);
        } else if (WorldGameServices::get().isInPause()) {
            // The objects still go through the filling; the groups are
            // thrown away.
            static ObjectGroup s_scratchGroups[2];
            root->fillUpdateList(s_scratchGroups);
            s_scratchGroups[0].clear();
            s_scratchGroups[1].clear();
        }
    }
    // Collected even when the world is not active. After the next swap this list is the one
    // checked for objects to deactivate.
    if (root)
        root->getActiveObjectsRecursive(m_activeObjects[m_currentActiveList]);

    for (u32 layer = 0; layer < LayerCount; ++layer) {
        // The order matters. Loading strikes the cells still in range from the previous list,
        // unloading treats what is left, and only then is the list replaced. With cells 4, 7, 9
        // before and 7, 9, 12 now, only 4 is left to unload.
        loadInRangeResources(layer, s_lists[layer]);
        unloadOutOfRangeResources(layer);
        copyList(m_previousInRangeCells[layer], s_lists[layer]);
    }
    // Comes last because it compares stamps that the activation above sets for this frame.
    desactivateOutOfRangeObjects(frame);
}

void World::buildActiveObjectsList(u32 layer, CellIndexList& cells, u32 frame) {
    // Without a grid the work does not depend on the layer, so it is done once, for layer 0. The
    // cell list stays empty, and no resources are streamed for such a world.
    if (!usesCells()) {
        if (layer != 0)
            return;
        for (u32 i = 0; i < m_scenes.size(); ++i) {
            const Scene::PickableList& pickables = m_scenes[i]->getPickables();
            for (u32 k = 0; k < pickables.size(); ++k)
                if (pickables[k]->isEnabled())
                    pickables[k]->setActiveForFrame(frame);
        }
        return;
    }
    getCellsFromCamera(layer, cells);
    if (layer != 0)
        return;
    // These actors are activated whatever the views see, and once per frame is enough.
    for (u32 i = 0; i < m_scenes.size(); ++i) {
        const Scene::ActorList& actors = m_scenes[i]->getAlwaysActiveActors();
        for (u32 k = 0; k < actors.size(); ++k)
            actors[k]->setActiveForFrame(frame);
    }
}

void World::loadInRangeResources(u32 layer, const CellIndexList& cells) {
    const u32 frame = FrameClock::main().getFrameCount();
    CellIndexList& previous = m_previousInRangeCells[layer];
    u32 readied = 0;
    for (u32 i = 0; i < cells.size(); ++i) {
        const u16 index = cells[i];
        const i32 at = previous.find(index);
        // Struck off before the test below: a cell that is in range but waits for its turn would
        // otherwise stay in the list and be unloaded.
        if (at >= 0)
            previous.removeAtUnordered(u32(at));
        Cell* cell = m_cells[layer][index];
        // With mask 7, frame 21 gives 21 & 7 = 5, so the cells whose column bits are 5 load now
        // and the others wait. A cell marked to load now ignores the turn.
        if (!cell->isLoadNow() && m_loadResourcesMask != 0xFFFFFFFFu &&
            (frame & m_loadResourcesMask) != cell->getColumnBits())
            continue;
        cell->setLoadNow(false);
        resolveCell(*cell);
        for (u32 k = 0; k < s_resolved.size(); ++k) {
            Pickable* p = DynamicCast<Pickable>(s_resolved[k]);
            if (!p)
                continue;
            // The stamp shields an object that also lies in a cell that just left the range:
            // unloadOutOfRangeResources passes over objects stamped this frame.
            p->setLastResourceFrame(frame);
            if (!p->areResourcesLoaded())
                p->loadResources();
            // The limit is tested before updatePhysicalReady, so at most MaxReadyPerLayer actors
            // become ready per layer and frame; the rest follow when their cell has another turn.
            if (p->getObjectType() == eActor && readied < MaxReadyPerLayer && !p->isPhysicalReady() &&
                p->updatePhysicalReady())
                ++readied;
        }
    }
}

void World::unloadOutOfRangeResources(u32 layer) {
    if (!m_unloadEnabled)
        return;
    const u32 frame = FrameClock::main().getFrameCount();
    const CellIndexList& previous = m_previousInRangeCells[layer];
    for (u32 i = 0; i < previous.size(); ++i) {
        resolveCell(*m_cells[layer][previous[i]]);
        for (u32 k = 0; k < s_resolved.size(); ++k) {
            Pickable* p = DynamicCast<Pickable>(s_resolved[k]);
            if (p && p->isAllowedInCells() && p->getLastResourceFrame() != frame)
                p->unloadResources();
        }
    }
}

void World::desactivateOutOfRangeObjects(u32 frame) {
    IdServer* ids = IdServer::instance();
    if (ids) {
        s_resolved.clear();
        // The other list holds the objects collected before the last swap.
        ids->getObjectListNoNullV2(m_activeObjects[1 - m_currentActiveList], &s_resolved);
        for (u32 i = 0; i < s_resolved.size(); ++i) {
            Pickable* p = DynamicCast<Pickable>(s_resolved[i]);
            // An older stamp means the object was not activated this frame: 41 at frame 42
            // qualifies. The isActive test spares objects that are already inactive.
            if (p && p->getLastActiveFrame() < frame && p->isActive())
                p->onBecomeInactive();
        }
        // These were asked for explicitly and are deactivated whatever their stamp says; a
        // reference whose object is gone is passed over.
        for (u32 i = 0; i < m_pendingDeactivations.size(); ++i)
            if (Pickable* p = DynamicCast<Pickable>(m_pendingDeactivations[i].getObject()))
                p->onBecomeInactive();
    }
    m_pendingDeactivations.clear();
}

bool World::isPhysicalReady(const AABB& box) {
    if (m_loading)
        return false;
    static CellIndexList s_list;
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        s_list.clear();
        // Asks without enabling cells, so a readiness test leaves the state of the frame's
        // streaming alone. Boxes wider than the span limit are still covered in full.
        getCellsFromBox(layer, box.m_min, box.m_max, s_list, AnyFrame, 1, 0);
        // Ends at the first cell that is not ready, so the cells after it are asked only by a
        // later call.
        for (u32 i = 0; i < s_list.size(); ++i)
            if (!m_cells[layer][s_list[i]]->checkForPhysicalReady())
                return false;
    }
    Scene* root = getRootScene();
    return root ? root->isPhysicalReady() : true;
}

} // namespace ZOK
