/*
 * Carries a scene object's placement from serialised data to its live state, and from there to the
 * world's cells and the frame's active list. Loading fills the initial placement, onLoaded derives
 * the current one through the chain of holders, and the setters queue the object's handle through
 * setModified until registerAllModifiedInWorldCells empties that queue. Activation goes through
 * physical readiness and stamps a frame number, so an object is appended once per frame. Property
 * edits are bracketed by preChangeProperties and postChangeProperties, which share a list of saved
 * states keyed by handle. A hot reload saves the state flags, unloads, reads the data again and
 * then restores them.
 */
#include "engine/object/Pickable.h"

#include <atomic>
#include <cmath>
#include <ctime>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2dRotate.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"

namespace ZOK {

// Ties the class to this number at compile time: a change that alters the class CRC stops the
// build here.
static_assert(Pickable::GetClassCRCStatic() == 0x2371CC09u, "class CRC of Pickable");

// The demo data tool and the tests build pickables without the resource
// manager: its calls are then skipped.

SafeArray<PickablePropertyEditState, 8> Pickable::m_PropertyEditStates;
// Holds handles, not pointers, so an object that is gone by the time the queue is processed
// resolves to null and is skipped.
SafeArray<ObjectRef, 8> Pickable::m_modifiedList;

namespace {
// Scene-loader work running on this thread.
thread_local u32 t_sceneLoaderDepth = 0;
} // namespace

// The depth is a count so that scopes can nest: after two entries and one exit it is 1, and
// setModified still returns early. It is per thread, so a scope must end on the thread that opened
// it.
Pickable::SceneLoaderScope::SceneLoaderScope() { ++t_sceneLoaderDepth; }
Pickable::SceneLoaderScope::~SceneLoaderScope() { --t_sceneLoaderDepth; }

namespace {

// Shared by all objects and not reset here; it keeps names generated within the same second apart.
u32 s_userFriendlyCounter = 0;

// Used as min = +MaxFloat and max = -MaxFloat to build an inverted box, which updateCellsNeeded
// reads as "nothing stored yet".
constexpr f32 MaxFloat = MTH_HUGE;

Vec2d mul(const Vec2d& a, const Vec2d& b) { return Vec2d(a.x * b.x, a.y * b.y); }
// Divides per axis without a zero test; callers pass a holder's scale, whose components must be
// non-zero.
Vec2d div(const Vec2d& a, const Vec2d& b) { return Vec2d(a.x / b.x, a.y / b.y); }

// The values of UpdateType, without names. SerializeImpl passes the count 2 by hand, so the table,
// the enum and that count have to change together.
const CSerializerObject::EnumValue s_updateTypes[] = {{0, nullptr}, {1, nullptr}};

u32 currentFrame() { return FrameClock::main().getFrameCount(); }

// Whether a holder is a horizontally flipped actor.
bool isFlipped(const Pickable* holder) {
    // The class test comes first because the static_cast is valid just for an Actor; a holder of
    // another class counts as not flipped.
    return holder->IsClassCRC(Actor::GetClassCRCStatic()) && static_cast<const Actor*>(holder)->isFlipped() != 0;
}

// Registration in the world's cells (no box given, layer -1), when the world
// places its objects in cells.
void registerInCells(World* world, Pickable* object) {
    if (world && world->usesCells())
        world->registerOrRemoveObjectInCells(object, 0);
}

// Unlike registration, removal does not ask usesCells; a null world is simply skipped. The last
// argument tells the two apart: 0 registers, 1 removes.
void removeFromCells(World* world, Pickable* object) {
    if (world)
        world->registerOrRemoveObjectInCells(object, 1);
}

} // namespace

// The object starts enabled, inactive and physically ready, so a subclass that has to wait for
// resources must clear Flag_PhysicalReady itself.
Pickable::Pickable()
    : m_lastActiveFrame(InvalidFrame), m_lastVisibleFrame(0), m_flags(Flag_PhysicalReady), m_allowedInCells(1),
      m_enabled(1), m_updateTypeOverridden(0), m_updateType(UpdateType_OnScreen),
      m_cellUpdateBox(Vec2d(MaxFloat, MaxFloat), Vec2d(-MaxFloat, -MaxFloat)), m_cellLayer(0xFF), m_viewAABB(),
      m_viewAABBFrame(InvalidFrame), m_placementFlags(0), m_lastResourceFrame(InvalidFrame), m_userFriendly(),
      m_relativeAABB(), m_nextRelativeAABB(), m_absoluteAABB(), m_resourcesLoaded(0), m_pos(), m_initialPos(),
      m_initialZ(0.f), m_initialAngle(0.f), m_angle(0.f), m_initialScale(1.f, 1.f), m_scale(1.f, 1.f),
      m_serializable(1), m_destroyOnRemoval(0), m_nextAABBPending(0), m_scene(), m_modified(0), m_objectGroupIndex(1) {
    resetCellUpdateInfo();
    // This goes through virtual setters, but during construction they resolve to the versions of
    // this class; subclass overrides do not run yet.
    resetCurrentInfos();
}

// This destructor neither leaves the cells nor clears a queued handle: onRemovedFromScene does the
// first, and the queue's null test covers the second.
Pickable::~Pickable() { m_userFriendly.release(); }

// --- serialisation ---------------------------------------------------------

void Pickable::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of the calls below is the data layout: reading and writing share this code, so
    // moving a field breaks data already written.
    BaseObject::SerializeImpl(serializer, flags);
    const u32 f = u32(flags);
    const bool fixups = !serializer->hasProperty(SerializerProperty_NoLoadFixups);

    // Must run before any field is read, because it saves the old placement that
    // postChangeProperties compares with at the end.
    if ((f & (ESerializeFlag_EditRead | ESerializeFlag_EditWrite)) && fixups)
        preChangeProperties();

    if (f & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_initialPos);
        serializer->Serialize(nullptr, m_initialZ);
        serializer->Serialize(nullptr, m_initialAngle);
        serializer->Serialize(nullptr, m_initialScale);
        serializer->Serialize(nullptr, m_userFriendly);
        serializer->Serialize(nullptr, m_updateTypeOverridden);
        serializer->SerializeEnum(nullptr, m_updateType, s_updateTypes, 2);
    }
    if (f & ESerializeFlag_Data) {
        // The relative box as an object of its own (min, then max).
        if (serializer->OpenObjectGroup(nullptr, 0)) {
            serializer->Serialize(nullptr, m_relativeAABB.m_min);
            serializer->Serialize(nullptr, m_relativeAABB.m_max);
            serializer->CloseObjectGroup();
        }
    }
    if (f & ESerializeFlag_State) {
        serializer->Serialize(nullptr, m_pos);
        serializer->Serialize(nullptr, m_angle);
        serializer->Serialize(nullptr, m_scale);
    }
    if (f & ESerializeFlag_Checkpoint) {
        serializer->Serialize(nullptr, m_allowedInCells);
        serializer->Serialize(nullptr, m_enabled);
    }
    if ((f & ESerializeFlag_DataRead) && fixups) {
        // Uses m_pos as it stands after the groups above. A relative box from -1 to 1 on x with
        // m_pos.x = 5 gives 4 to 6.
        const Vec2d p = m_pos.truncateTo2D();
        m_absoluteAABB = AABB(m_relativeAABB.m_min + p, m_relativeAABB.m_max + p);
    }
    if ((f & ESerializeFlag_EditRead) && fixups)
        postChangeProperties();
}

// --- simple virtual operations ---------------------------------------------

void Pickable::setTaggedForDeletion() {
    // Disabling also keeps setActiveForFrame from appending the object, unless Flag_DataError is
    // set.
    setFlag(Flag_TaggedForDeletion, true);
    disable();
}

// Copies m_updateType into bits 1-2 and leaves the other placement flags alone. Type 1 shifted by
// 29 gives 0x20000000, which getAppliedUpdateType shifts back to 1.
void Pickable::applyUpdateTypeToPlacement() {
    m_placementFlags = (m_placementFlags & ~u32(Placement_UpdateTypeMask)) |
                       ((u32(m_updateType) << Placement_UpdateTypeShift) & Placement_UpdateTypeMask);
}

// A forced type sticks: later unforced calls return at once, while another forced call may replace
// it. An unforced call that gets through finds the forced flag already clear, so the last line
// leaves it so.
void Pickable::setUpdateType(UpdateType type, int force) {
    if (!force && hasFlag(Flag_UpdateTypeForced))
        return;
    m_updateType = type;
    applyUpdateTypeToPlacement();
    setFlag(Flag_UpdateTypeForced, force != 0);
}

void Pickable::set2DPos(const Vec2d& pos) {
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    setModified();
}

void Pickable::setPos(const Vec3d& pos) {
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    // Depth goes through the virtual setter so that a subclass overriding setDepth also sees moves
    // made with setPos. The extra setModified costs little, as a queued object returns at its
    // first test.
    setDepth(pos.z);
    setModified();
}

void Pickable::setDepth(f32 z) {
    m_pos.z = z;
    setModified();
}

void Pickable::setAngle(f32 angle) {
    m_angle = angle;
    setModified();
}

void Pickable::setSelected(PickingInfo2D* info) { setFlag(Flag_Selected, info != nullptr); }

void Pickable::offsetPosition(const Vec3d& offset, int initial) {
    if (initial)
        setWorldInitialPos(getWorldInitialPos() + offset);
    else
        setPos(m_pos + offset);
}

void Pickable::rotate(f32 angle, int initial, const Vec3d* pivot) {
    // With a pivot the position turns around it first, then the object's own angle changes. For
    // pivot (1, 0), position (3, 0) and a half turn, d is (2, 0), r is (-2, 0) and the result is
    // (-1, 0); z keeps its value.
    if (pivot) {
        const Vec3d p = initial ? getWorldInitialPos() : m_pos;
        const Vec3d d = p - *pivot;
        const Vec2d r = rotateStd(d.truncateTo2D(), angle);
        const Vec3d moved(pivot->x + r.x, pivot->y + r.y, pivot->z + d.z);
        if (initial)
            setWorldInitialPos(moved);
        else
            setPos(moved);
    }
    if (initial)
        setWorldInitialRot(getWorldInitialRot() + angle);
    else
        setAngle(angle + m_angle);
}

void Pickable::scale(const Vec2d& delta, int initial) {
    // The delta is added, not multiplied: a current scale of 2 with delta 0.5 gives 2.5. The sum
    // starts from the current scale even when the initial one is to be changed.
    const Vec2d s = m_scale + delta;
    if (initial) {
        setWorldInitialScale(s);
        // Reads the value back rather than using s, so what an override of getLocalInitialScale
        // answers also decides the current scale.
        setScale(getWorldInitialScale());
    } else {
        setScale(s);
    }
}

void Pickable::setScale(const Vec2d& scale) {
    // Exact comparison: setting the same scale again neither queues the object nor sends the
    // event.
    if (scale.x == m_scale.x && scale.y == m_scale.y)
        return;
    setModified();
    m_scale = scale;
    // Sent after m_scale is written, so handlers read the new scale. The event lives on the stack
    // and must not be kept beyond the call.
    EventScaleChanged event;
    onEvent(&event);
}

void Pickable::enable() {
    // Registers just on the change from disabled to enabled; repeated calls do nothing more.
    // m_enabled is still 0 while the registration runs.
    if (!m_enabled && m_allowedInCells) {
        registerInCells(getWorld(), this);
    }
    m_enabled = 1;
}

void Pickable::onLoaded(HotReloadType type) {
    initializePosAngleScaleFromInitialValues();
    // SerializeImpl writes m_updateType directly, so the placement flags have to be brought into
    // line after a load.
    applyUpdateTypeToPlacement();
}

void Pickable::storeCurrentToInitial() {
    setWorldInitialPos(m_pos);
    setWorldInitialRot(m_angle);
    setWorldInitialScale(m_scale);
}

void Pickable::onAddedToScene(Scene* scene) {
    m_scene = scene ? scene->getRef() : ObjectRef();
    // A scene without a world leaves m_allowedInCells as it was.
    if (scene)
        if (World* world = scene->getWorld())
            m_allowedInCells = world->usesCells() ? 1 : 0;
    resetCellUpdateInfo();
}

void Pickable::onRemovedFromScene(Scene* scene, int destroy) {
    // Has to come before m_scene is cleared: getWorld finds the world through the scene, and
    // afterwards the object could not be taken out of its cells.
    if (isCellObjectType())
        if (World* world = getWorld())
            removeFromCells(world, this);
    m_scene = ObjectRef();
    resetCellUpdateInfo();
}

// --- holder frame ----------------------------------------------------------

Pickable* Pickable::getHolder() const {
    // Null means either no scene or a scene without a holder; the placement methods treat both as
    // the world frame.
    Scene* scene = getScene();
    return scene ? scene->getSubSceneActorHolder() : nullptr;
}

Scene* Pickable::getScene() const { return m_scene.isValid() ? DynamicCast<Scene>(m_scene.getObject()) : nullptr; }

bool Pickable::isSceneActive(const Scene* scene) { return scene && scene->isActive(); }

World* Pickable::getWorld() const {
    Scene* scene = getScene();
    return scene ? scene->getWorld() : nullptr;
}

void Pickable::setLocalInitialPos(const Vec3d& pos) {
    m_initialPos = pos.truncateTo2D();
    m_initialZ = pos.z;
}

// Applies flip, scale, rotation and translation, in that order. With an unrotated, flipped holder
// at (10, 0) of scale 2, local (3, 1) becomes (-3, 1), then (-6, 2), then world (4, 2). The
// holder's own initial position recurses the same way up to the root.
Vec3d Pickable::getWorldInitialPos() const {
    Vec3d p(m_initialPos, getLocalInitialZ());
    if (Pickable* h = getHolder()) {
        Vec2d xy = p.truncateTo2D();
        if (isFlipped(h))
            xy.x = -xy.x;
        xy = rotateStd(mul(xy, h->m_scale), h->getWorldInitialRot());
        const Vec3d hp = h->getWorldInitialPos();
        p = Vec3d(xy.x + hp.x, xy.y + hp.y, p.z + hp.z);
    }
    return p;
}

void Pickable::setWorldInitialPos(const Vec3d& w) {
    Pickable* h = getHolder();
    if (!h) {
        setLocalInitialPos(w);
        return;
    }
    // Undoes getWorldInitialPos step by step in reverse: world (4, 2) with the holder at (10, 0),
    // flipped and of scale 2, gives (-6, 2), (6, 2) and local (3, 1). A change to either method
    // must be mirrored in the other.
    const Vec3d hp = h->getWorldInitialPos();
    Vec2d d = rotateStd(Vec2d(w.x - hp.x, w.y - hp.y), -h->getWorldInitialRot());
    if (isFlipped(h))
        d.x = -d.x;
    d = div(d, h->m_scale);
    setLocalInitialPos(Vec3d(d, w.z - hp.z));
}

f32 Pickable::getWorldInitialZ() const {
    f32 z = getLocalInitialZ();
    for (Pickable* h = getHolder(); h; h = h->getHolder())
        z += h->getLocalInitialZ();
    return z;
}

// A flipped holder mirrors the sense of rotation: local 0.3 in a flipped holder at 1.0 gives 0.7,
// and 1.3 without the flip.
f32 Pickable::getWorldInitialRot() const {
    f32 r = m_initialAngle;
    if (Pickable* h = getHolder()) {
        if (isFlipped(h))
            r = -r;
        r = h->getWorldInitialRot() + r;
    }
    return r;
}

void Pickable::setWorldInitialRot(f32 r) {
    if (Pickable* h = getHolder()) {
        if (isFlipped(h))
            r = -r;
        r = r - h->getWorldInitialRot();
    }
    m_initialAngle = r;
}

Vec2d Pickable::getWorldInitialScale() const {
    Vec2d s = getLocalInitialScale();
    if (Pickable* h = getHolder())
        s = mul(s, h->getWorldInitialScale());
    return s;
}

// Divides by the holder's world scale, which getWorldInitialScale multiplies back in: world 6 in a
// holder of 2 stores 3.
void Pickable::setWorldInitialScale(const Vec2d& s) {
    if (Pickable* h = getHolder())
        m_initialScale = div(s, h->getWorldInitialScale());
    else
        m_initialScale = s;
}

// Reverses setLocalPos: translation, rotation, flip and scale are undone in that order, using the
// holder's current placement. Depth is only shifted, never scaled.
Vec3d Pickable::getLocalPos() const {
    Vec3d p = m_pos;
    if (Pickable* h = getHolder()) {
        p -= h->m_pos;
        Vec2d xy = rotateStd(p.truncateTo2D(), -h->m_angle);
        if (isFlipped(h))
            xy.x = -xy.x;
        xy = div(xy, h->m_scale);
        p = Vec3d(xy, p.z);
    }
    return p;
}

void Pickable::setLocalPos(const Vec3d& pos) {
    Vec3d p = pos;
    if (Pickable* h = getHolder()) {
        Vec2d xy = mul(p.truncateTo2D(), h->m_scale);
        if (isFlipped(h))
            xy.x = -xy.x;
        xy = rotateStd(xy, h->m_angle);
        p = Vec3d(xy, p.z) + h->m_pos;
    }
    setPos(p);
}

void Pickable::setLocal2DPos(const Vec2d& pos) {
    Vec2d xy = pos;
    if (Pickable* h = getHolder()) {
        xy = mul(rotateStd(xy, h->m_angle), h->m_scale);
        if (isFlipped(h))
            xy.x = -xy.x;
        xy += h->m_pos.truncateTo2D();
    }
    set2DPos(xy);
}

f32 Pickable::getLocalAngle() const {
    Pickable* h = getHolder();
    return h ? m_angle - h->m_angle : m_angle;
}

void Pickable::setLocalAngle(f32 angle) {
    Pickable* h = getHolder();
    setAngle(h ? angle + h->m_angle : angle);
}

// Bypasses the setters, so the object is not queued for the cells and no EventScaleChanged is
// sent.
void Pickable::initializePosAngleScaleFromInitialValues() {
    m_pos = getWorldInitialPos();
    m_angle = getWorldInitialRot();
    m_scale = getWorldInitialScale();
}

void Pickable::resetCurrentInfos() {
    setPos(getWorldInitialPos());
    setAngle(getWorldInitialRot());
    setScale(getWorldInitialScale());
    // Forgetting the stored box makes the next updateCellsNeeded answer true, however small the
    // move was.
    resetCellUpdateInfo();
}

// Laid out for row vectors, with the translation in the last row: the point (1, 0) goes to (c +
// m_pos.x, s + m_pos.y). The scale is not part of the matrix.
void Pickable::computePlacementMatrix(Matrix44& out, int) const {
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
            out.m[r][c] = 0.f;
    const f32 c = std::cos(m_angle);
    const f32 s = std::sin(m_angle);
    out.m[0][0] = c;
    out.m[0][1] = s;
    out.m[1][0] = -s;
    out.m[1][1] = c;
    out.m[2][2] = 1.f;
    out.m[3][0] = m_pos.x;
    out.m[3][1] = m_pos.y;
    out.m[3][2] = m_pos.z;
    out.m[3][3] = 1.f;
}

// --- cells -----------------------------------------------------------------

void Pickable::registerInWorldCells() { registerInCells(getWorld(), this); }

void Pickable::unregisterFromWorldCells() {
    if (!isCellObjectType())
        return;
    removeFromCells(getWorld(), this);
}

bool Pickable::updateCellsNeeded(const AABB& box, u32 layer) const {
    const AABB& old = m_cellUpdateBox;
    // An inverted box on either side, stored or given, forces an update, since distances to it
    // would mean nothing.
    if (old.m_min.x > old.m_max.x || old.m_min.y > old.m_max.y)
        return true;
    if (box.m_min.x > box.m_max.x || box.m_min.y > box.m_max.y)
        return true;
    // The distance is squared, so corners may move up to 0.1 units: a shift of 0.05 gives 0.0025
    // and is ignored. Small moves add up, because the comparison is with the stored box, not with
    // the last one tested.
    if ((box.m_min - old.m_min).sqrnorm() > 0.01f)
        return true;
    if ((box.m_max - old.m_max).sqrnorm() > 0.01f)
        return true;
    return layer != m_cellLayer;
}

void Pickable::updateCellUpdateData(const AABB& box, u8 layer) {
    m_cellUpdateBox = box;
    m_cellLayer = layer;
}

void Pickable::resetCellUpdateInfo() {
    m_cellUpdateBox = AABB(Vec2d(MaxFloat, MaxFloat), Vec2d(-MaxFloat, -MaxFloat));
    m_cellLayer = 0xFF;
}

void Pickable::setModified() {
    // The loader test must stay ahead of getWorld, so that a loading thread does not reach the
    // world or the shared list.
    if (m_modified || !m_allowedInCells || t_sceneLoaderDepth)
        return;
    World* world = getWorld();
    if (!world || !world->isActive())
        return;
    if (!m_modifiedList.push_back(m_ref))
        return; // no room: the object is not queued (and not marked)
    // Set after the push succeeded, so an object that found no room is tried again at its next
    // change.
    m_modified = 1;
}

void Pickable::registerAllModifiedInWorldCells() {
    // Registration may queue more objects; those are handled in this pass
    // too, before the list is emptied.
    for (u32 i = 0; i < m_modifiedList.size(); ++i) {
        BaseObject* object = m_modifiedList[i].getObject();
        // The class is checked before the static_cast; a null or foreign object is passed over and
        // its handle goes with the final clear.
        if (!object || !object->IsClassCRC(Pickable::GetClassCRCStatic()))
            continue;
        Pickable* pickable = static_cast<Pickable*>(object);
        registerInCells(pickable->getWorld(), pickable);
        // Cleared after the registration: a setModified on the same object during it finds the
        // mark still set and does not queue it twice.
        pickable->m_modified = 0;
    }
    m_modifiedList.clear();
}

// --- activation ------------------------------------------------------------

void Pickable::setActiveForFrame(u32 frame) {
    // Stamped before any test, so objects that are not ready or not enabled also count as wanted
    // in this frame.
    m_lastResourceFrame = frame;
    if (!hasFlag(Flag_DataError) && !hasFlag(Flag_PhysicalReady)) {
        updatePhysicalReady();
        // Still not ready means no activation in this call. Friezes request their resources here;
        // other types just wait for a later call.
        if (!hasFlag(Flag_PhysicalReady)) {
            if (m_objectType == eFrise)
                loadResources();
            return;
        }
    }
    // An object with a data error is let through even when disabled, and it also skipped the
    // readiness test above.
    if ((m_enabled || hasFlag(Flag_DataError)) && frame != m_lastActiveFrame) {
        m_lastActiveFrame = frame;
        if (Scene* scene = getScene())
            scene->appendActiveObject(this); // once per frame: the last active frame guards it
        if (!hasFlag(Flag_Active))
            onBecomeActive();
    }
}

i32 Pickable::addObjectInGroupForUpdate(ObjectGroup* groups, int activate) {
    // A negative index keeps the object out of the groups. There is no upper check, so groups must
    // have an entry for m_objectGroupIndex.
    if (groups && m_objectGroupIndex >= 0)
        groups[m_objectGroupIndex].addElement(this);
    const u32 frame = currentFrame();
    // An object never made active counts as earlier than any frame.
    if (activate && (m_lastActiveFrame == InvalidFrame || m_lastActiveFrame < frame)) {
        if (!m_resourcesLoaded)
            loadResources();
        // Asked again right after loadResources, so an object whose data is already there becomes
        // active in this same call.
        updatePhysicalReady();
        if (hasFlag(Flag_PhysicalReady)) {
            if (!hasFlag(Flag_Active))
                onBecomeActive();
            m_lastActiveFrame = frame;
            if (Scene* scene = getScene())
                scene->appendActiveObject(this); // once per frame: the last active frame guards it
        }
    }
    return m_objectGroupIndex;
}

// Draw group 0 or 1 of the world manager's lists.
void Pickable::addObjectInGroupForDraw() {
    ObjectGroup* groups = World::getFrameLists().m_drawGroups;
    if (groups && m_objectGroupIndex >= 0 && m_objectGroupIndex < 2)
        groups[m_objectGroupIndex].addElement(this);
}

// Also refreshes m_absoluteAABB, except for always-visible objects, which return before that.
bool Pickable::isVisible(const Camera* camera) {
    if (hasFlag(Flag_AlwaysVisible))
        return true;
    const Vec2d p = m_pos.truncateTo2D();
    m_absoluteAABB = AABB(m_relativeAABB.m_min + p, m_relativeAABB.m_max + p);
    // The camera's position and its per-axis factor that, times a depth
    // difference, gives the half size of the view; a null camera means the
    // main view's camera, and without one both are zero.
    if (!camera && View::m_mainView)
        camera = View::m_mainView->getCamera();
    const Vec3d cam = camera ? camera->getPosition() : Vec3d();
    const Vec2d factor = camera ? camera->getDeltaXY() : Vec2d();
    const f32 depth = cam.z - m_pos.z;
    // With factor 0.5 and a depth of 10 the box grows by 5 per side: x from 8 to 9 becomes 3 to
    // 14, which misses a camera at x = 0. With a positive factor, an object beyond the camera's z
    // gets a negative widen; once the box inverts, no camera position passes.
    const Vec2d widen(factor.x * depth, factor.y * depth);
    const Vec2d lo = m_absoluteAABB.m_min - widen;
    const Vec2d hi = m_absoluteAABB.m_max + widen;
    // Squared distance from the camera to the nearest point of the box.
    f32 dx = 0.f, dy = 0.f;
    if (cam.x < lo.x)
        dx = lo.x - cam.x;
    else if (cam.x > hi.x)
        dx = cam.x - hi.x;
    if (cam.y < lo.y)
        dy = lo.y - cam.y;
    else if (cam.y > hi.y)
        dy = cam.y - hi.y;
    return dx * dx + dy * dy == 0.f;
}

// --- resources -------------------------------------------------------------

ResourceGroup* Pickable::getResourceGroup_Slow() {
    // Both the object type and the class CRC must agree before the cast.
    if (m_objectType == eActor && IsClassCRC(Actor::GetClassCRCStatic()))
        return static_cast<Actor*>(this)->getResourceGroup();
    if (m_objectType == eFrise && IsClassCRC(Frise::GetClassCRCStatic()))
        return static_cast<Frise*>(this)->getResourceGroup();
    return nullptr;
}

void Pickable::loadResources() {
    m_lastResourceFrame = currentFrame();
    if (m_resourcesLoaded)
        return;
    // Set even when there is no group or no manager. The flag pairs one added user with one
    // removal in unloadResources, so repeated calls do not add users twice.
    m_resourcesLoaded = 1;
    if (ResourceGroup* group = getResourceGroup_Slow())
        if (ResourceManager* rm = ResourceManager::instance())
            rm->addUserToResourcePhysicalData(group);
}

void Pickable::unloadResources() {
    if (!m_resourcesLoaded)
        return;
    m_resourcesLoaded = 0;
    // Makes setActiveForFrame ask updatePhysicalReady again before activating the object.
    setFlag(Flag_PhysicalReady, false);
    if (ResourceGroup* group = getResourceGroup_Slow())
        if (ResourceManager* rm = ResourceManager::instance())
            rm->removeUserToResourcePhysicalData(group);
}

// --- property edits --------------------------------------------------------

void Pickable::preChangeProperties() {
    PickablePropertyEditState* state = nullptr;
    for (u32 i = 0; i < m_PropertyEditStates.size(); ++i)
        if (m_PropertyEditStates[i].m_ref == m_ref.getValue()) {
            state = &m_PropertyEditStates[i];
            break;
        }
    if (!state) {
        PickablePropertyEditState zero{};
        // With no room for a state nothing is saved, and postChangeProperties then skips its
        // placement part.
        if (!m_PropertyEditStates.push_back(zero))
            return;
        state = &m_PropertyEditStates.back();
    }
    state->m_ref = m_ref.getValue();
    state->m_initialPos = getLocalInitialPos();
    state->m_initialAngle = m_initialAngle;
    state->m_initialScale = getLocalInitialScale();
    state->m_pos = m_pos;
    state->m_angle = m_angle;
    state->m_scale = m_scale;
}

void Pickable::postChangeProperties() {
    // The clamp to -5000..5000 runs before the comparison below, so an out-of-range depth is
    // compared and applied as its limit.
    if (m_initialZ < -MaxInitialZ)
        m_initialZ = -MaxInitialZ;
    else if (m_initialZ > MaxInitialZ)
        m_initialZ = MaxInitialZ;

    i32 index = -1;
    for (u32 i = 0; i < m_PropertyEditStates.size(); ++i)
        if (m_PropertyEditStates[i].m_ref == m_ref.getValue()) {
            index = i32(i);
            break;
        }
    if (index >= 0) {
        const PickablePropertyEditState saved = m_PropertyEditStates[u32(index)];
        // The threshold is on the squared distance, so moves of up to about 0.003 units are not
        // applied. The angle test further down compares the plain difference.
        if ((getLocalInitialPos() - saved.m_initialPos).sqrnorm() > 0.00001f)
            setPos(getWorldInitialPos());
        if ((getLocalInitialScale() - saved.m_initialScale).sqrnorm() > 0.00001f)
            setScale(getLocalInitialScale());
        const f32 newAngle = m_initialAngle;
        if (std::fabs(newAngle - saved.m_initialAngle) > 0.00001f) {
            // Subclasses turn their own data in rotate; the initial angle it
            // changes is then set back.
            rotate(newAngle - saved.m_initialAngle, 1, nullptr);
            setAngle(newAngle);
            m_initialAngle = newAngle;
        }
    }
    applyUpdateTypeToPlacement();
    // Order does not matter in this list, because states are found by a scan for the handle.
    if (index >= 0)
        m_PropertyEditStates.removeAtUnordered(u32(index));
}

void Pickable::generateNewUserFriendly(const String8& base) {
    // Works on a copy and cuts it at the first '@', so suffixes do not pile up: "Door@12" gives
    // "Door". At time 1000 with the counter at 3 the result is "Door@10003".
    String8 b(base.isEmpty() ? m_userFriendly : base);
    const char* text = b.cStr();
    u32 cut = 0;
    while (text[cut] && text[cut] != '@')
        ++cut;
    if (text[cut] == '@')
        b.truncate(cut);
    ++s_userFriendlyCounter;
    String8 name;
    name.setTextFormat("%s@%u%i", b.cStr(), u32(std::time(nullptr)), i32(s_userFriendlyCounter));
    m_userFriendly = name;
}

// --- hot reload ------------------------------------------------------------

void Pickable::hotReloadFromMem(ArchiveMemory* archive) {
    // Read before anything is undone, because unloadResources and onBecomeInactive clear some of
    // these values. finalizeReload needs the old ones.
    const i32 loaded = m_resourcesLoaded;
    const i32 active = hasFlag(Flag_Active) ? 1 : 0;
    const i32 enabled = m_enabled;
    const i32 allowedCell = m_allowedInCells;
    resetDataError();
    if (loaded)
        unloadResources();
    if (enabled)
        onBecomeInactive();
    // Without an archive the data stays as it is, but the object is still unloaded and brought
    // back.
    if (archive) {
        archive->rewindForReading();
        CSerializerObjectBinary serializer(archive);
        Serialize(&serializer, ESerializeFlag_DataRead);
    }
    finalizeReload(loaded, active, enabled, allowedCell);
}

void Pickable::finalizeReload(int loaded, int active, int enabled, int allowedCell) {
    ResourceManager* rm = ResourceManager::instance();
    if (rm)
        rm->flushPendingOps();
    onLoaded(HotReload_None);
    if (loaded)
        loadResources();
    // Flushed again between loading and the readiness check, so updatePhysicalReady runs after the
    // operations that loadResources queued.
    if (rm)
        rm->flushPendingOps();
    updatePhysicalReady();
    if (enabled)
        enable();
    else
        disable();
    // Comes after enable, which therefore still tests the value of m_allowedInCells from before
    // this restore.
    setAllowedCell(allowedCell);
    if (active)
        onBecomeActive();
}

// The release store and acquire load let one thread install the sink while another reports; what
// was written before the store is visible to the reader.
static std::atomic<Pickable::DataErrorSink> s_dataErrorSink{nullptr};

void Pickable::setDataErrorSink(DataErrorSink sink) { s_dataErrorSink.store(sink, std::memory_order_release); }

void Pickable::setDataError(const String& text) {
    // Flagged first, so the sink already sees hasDataError answer true.
    setFlag(Flag_DataError, true);
    reportDataError(text);
}

void Pickable::reportDataError(const String& text) const {
    // Loaded once into a local, so the null test and the call use the same pointer even if the
    // sink is replaced meanwhile.
    if (DataErrorSink sink = s_dataErrorSink.load(std::memory_order_acquire))
        sink(*this, text);
}

} // namespace ZOK
