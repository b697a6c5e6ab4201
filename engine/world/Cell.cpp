/*
 * Keeps a grid cell's list of object handles and turns it into per-frame activation. Handles come
 * in through addObject; enable resolves them all in one call into the static m_solvedPointers,
 * then walks both lists together, activating objects or dropping those that left the cell. The
 * solved list is shared by all cells, so m_beingUpdatedCell names its current owner and every
 * early exit of enable resets it. checkForPhysicalReady walks the handles separately and starts
 * the loading of objects that still belong.
 */
#include "engine/world/Cell.h"

#include "core/Assert.h"
#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "core/object/BaseObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/object/Pickable.h"
#include "engine/world/World.h"

namespace ZOK {

SafeArray<BaseObject*> Cell::m_solvedPointers;
Cell* Cell::m_beingUpdatedCell = nullptr;

namespace {

constexpr f32 MaxFloat = MTH_HUGE;

constexpr f32 DepthEpsilon = 0.00001f;
constexpr f32 CellMargin = 0.1f;

// The main view's camera, or null.
const Camera* mainCamera() { return View::m_mainView ? View::m_mainView->getCamera() : nullptr; }

Vec2d depthFactor() {
    const Camera* camera = mainCamera();
    return camera ? camera->getDeltaXY() : Vec2d();
}

// Relative box + 2D position, stored as the absolute box; widened on each
// side by the factor times (0 - z) when the object lies in front of depth 0;
// joined with the cell update box when that is not empty.
AABB extendedBox(Pickable& p, const Vec2d& factor) {
    AABB box = p.updateAbsoluteAABB();
    // Depth is positive only for a negative z: at z = -4 with factor (0.5, 0.25) the box grows by
    // 2 in x and 1 in y on each side. At z = 0 or above it keeps its size.
    const f32 depth = 0.f - p.getDepth();
    if (depth >= DepthEpsilon) {
        const Vec2d widen = Vec2d(factor.x * depth, factor.y * depth);
        box.m_min -= widen;
        box.m_max += widen;
    }
    if (p.getCellUpdateBox().isValid())
        box.grow(p.getCellUpdateBox());
    return box;
}

AABB grown(const AABB& box, f32 margin) {
    return AABB(box.m_min - Vec2d(margin, margin), box.m_max + Vec2d(margin, margin));
}

} // namespace

Cell::Cell()
    : m_lastEnabledFrame(0xFFFFFFFFu), m_box(), m_flags(0), m_world(nullptr), m_objects(), m_objectHint(0),
      m_openSides(0) {}

void Cell::init(const Vec2d& pos, const Vec2d& size, short column, short row, World* world) {
    m_box = AABB(pos, pos + size);
    // Only the low three bits are kept: column 10 stores 2, column -1 stores 7.
    m_flags = (u32(u16(column)) & 7u) << Flag_ColumnShift;
    m_world = world;
    m_lastEnabledFrame = 0xFFFFFFFFu;
}

void Cell::addObject(ObjectRef ref, unsigned int worldValue, int checkPresent) {
    if (checkPresent && m_objects.find(ref, &m_objectHint) >= 0)
        return;
    if (!m_objects.push_back(ref))
        return;
    if (m_beingUpdatedCell == this && !m_solvedPointers.push_back(ref.getObject())) {
        // The two lists must stay index for index: give the handle back.
        m_objects.pop_back();
        return;
    }
    // The world is told only once the handle is in place, so a failed append reports nothing.
    if (m_world)
        m_world->cellHasObjects(this, worldValue);
}

void Cell::removeAt(u32 i) {
    // Both lists must use the same unordered removal, or later indices would pair a handle with
    // another object.
    m_objects.removeAtUnordered(i);
    if (m_beingUpdatedCell == this)
        m_solvedPointers.removeAtUnordered(i);
}

bool Cell::removeObject(ObjectRef ref) {
    const i32 i = m_objects.find(ref, &m_objectHint);
    if (i < 0)
        return false;
    removeAt(u32(i));
    return true;
}

bool Cell::checkObjectBelongsToCell(Pickable* object) const {
    if (!object)
        return false;
    const AABB box = extendedBox(*object, depthFactor());
    return box.checkOverlap(belongBox());
}

AABB Cell::belongBox() const {
    // The margin makes neighbouring cells overlap, so an object near a shared edge can belong to
    // both.
    AABB box = grown(m_box, CellMargin);
    if (m_openSides & Open_Left)
        box.m_min.x = -MaxFloat;
    if (m_openSides & Open_Right)
        box.m_max.x = MaxFloat;
    if (m_openSides & Open_Bottom)
        box.m_min.y = -MaxFloat;
    if (m_openSides & Open_Top)
        box.m_max.y = MaxFloat;
    return box;
}

bool Cell::checkForPhysicalReady() {
    u32 i = 0;
    while (i < m_objects.size()) {
        Pickable* p = DynamicCast<Pickable>(m_objects[i].getObject());
        if (!p || p->isPhysicalReady()) {
            ++i;
            continue;
        }
        p->updatePhysicalReady();
        if (p->isPhysicalReady()) {
            ++i;
            continue;
        }
        // Loaded but not ready yet: the caller has to ask again, and membership is not tested.
        if (p->areResourcesLoaded())
            return false;
        // At most one load is started per call, as the walk stops here.
        if (checkObjectBelongsToCell(p)) {
            p->loadResources();
            return false;
        }
        removeAt(i);
    }
    return true;
}

void Cell::enable(unsigned int frame) {
    m_beingUpdatedCell = this;
    m_solvedPointers.clear();
    // A repeated call in the same frame leaves the solved list empty and activates nothing.
    if (m_lastEnabledFrame == frame) {
        m_beingUpdatedCell = nullptr;
        return;
    }
    m_lastEnabledFrame = frame;

    const Camera* camera = mainCamera();
    const bool hasMainView = camera != nullptr;
    const Vec2d factor = camera ? camera->getDeltaXY() : Vec2d();
    // Left, top, right, bottom of the main view at depth 0.
    const AABB view = camera ? camera->getRectAtZero() : AABB();
    const f32 left = view.m_min.x, bottom = view.m_min.y, right = view.m_max.x, top = view.m_max.y;
    const AABB cellBox = belongBox();

    ZOK_ASSERT_MSG(IdServer::instance(), "the record makes the id server");
    if (IdServer* ids = IdServer::instance()) {
        ids->getObjectListV2(m_objects, m_solvedPointers);
    } else {
        for (u32 k = 0; k < m_objects.size(); ++k)
            m_solvedPointers.push_back(nullptr);
    }
    if (m_solvedPointers.size() != m_objects.size()) {
        // Resolution could not make room: nothing is activated this time.
        m_solvedPointers.clear();
        m_beingUpdatedCell = nullptr;
        return;
    }

    u32 i = 0;
    while (i < m_objects.size()) {
        Pickable* p = DynamicCast<Pickable>(m_solvedPointers[i]);
        if (!p) {
            // The last entry now sits at i, so i must not advance.
            removeAt(i);
            continue;
        }
        const u32 placement = p->getPlacementFlags();
        // The box is cached by frame number, so an object registered in several cells is measured
        // once per frame.
        if (!(placement & Pickable::Placement_FriezeRebuilt) && p->getViewAABBFrame() != frame)
            p->setViewAABB(extendedBox(*p, factor), frame);
        const AABB box = p->getViewAABB();
        if (p->getAppliedUpdateType() == Pickable::UpdateType_OnScreen) {
            const bool onScreen = hasMainView && left <= box.m_max.x && bottom <= box.m_max.y && right >= box.m_min.x &&
                                  top >= box.m_min.y;
            // An off-screen object of this type stays registered, even if it has left the cell,
            // because the overlap test below is skipped.
            if (!onScreen) {
                ++i;
                continue;
            }
        }
        // These objects are activated without an overlap test, so their box never removes them
        // here.
        if (placement & Pickable::Placement_FriezeRebuilt) {
            p->setActiveForFrame(frame);
            ++i;
        } else if (box.checkOverlap(cellBox)) {
            p->setActiveForFrame(frame);
            ++i;
        } else {
            removeAt(i);
        }
    }
    m_flags |= Flag_Enabled;
    m_beingUpdatedCell = nullptr;
}

} // namespace ZOK
