#pragma once
// Base of every object placed in a scene (actors, friezes, sub-scene
// actors): the initial placement read from the scene file and the current
// one changed at run time, three bounding boxes, the user-friendly name, the
// update type, the bookkeeping of its registration in the world's cells, its
// enabled and active state, its use of resources and its scene's handle.
//
// Placement values are local to the scene that holds the object; when that
// scene is embedded through a sub-scene actor (its holder), the holder's
// placement gives the frame, recursively up to the root scene.
//
// Main thread only; the class-wide lists are not guarded.
#include "core/container/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/BaseObject.h"
#include "core/string/String8.h"

namespace ZOK {

class ArchiveMemory;
class Camera;
class Event;
class ObjectGroup;
class Path;
class ResourceGroup;
class Scene;
class String;
class World;
struct Matrix44;
struct PickingInfo2D;

// Placement of an object saved while its properties are edited.
struct PickablePropertyEditState {
    u32 m_ref;          // object handle
    Vec3d m_initialPos; // initial 2D position and local initial Z
    f32 m_initialAngle;
    Vec2d m_initialScale;
    Vec3d m_pos;
    f32 m_angle;
    Vec2d m_scale;
};

class Pickable : public BaseObject {
    ZOK_DECLARE_CLASS_CRC(Pickable, BaseObject)

public:
    enum UpdateType : int {
        UpdateType_OnScreen = 0,   // active only while its view box overlaps the main view
        UpdateType_CellEnabled = 1 // active whenever its cell is enabled
    };
    enum HotReloadType : int {
        HotReload_None = 0,   // first load
        HotReload_Reload = 1, // reload in place
        HotReload_End = 2     // the reload that ends a hot reload
    };
    enum PickableEditorChangeType : int { EditorChange_None = 0 };

    // State flags, numbered from the most significant bit.
    enum : u32 {
        Flag_Active = 0x80000000u,            // bit 0
        Flag_Selected = 0x40000000u,          // bit 1
        Flag_PhysicalReady = 0x20000000u,     // bit 2
        Flag_AlwaysVisible = 0x10000000u,     // bit 3
        Flag_DataError = 0x04000000u,         // bit 5
        Flag_TaggedForDeletion = 0x02000000u, // bit 6
        Flag_UpdateTypeForced = 0x01000000u   // bit 7
    };
    // Placement flags, numbered the same way.
    enum : u32 {
        Placement_FriezeRebuilt = 0x80000000u,  // bit 0: cached view box used as is
        Placement_UpdateTypeMask = 0x60000000u, // bits 1-2: update type as applied
        Placement_UpdateTypeShift = 29,
        Placement_SubScene = 0x04000000u // bit 5: set by sub-scene actors
    };

    static constexpr f32 MaxInitialZ = 5000.f;
    static constexpr u32 InvalidFrame = 0xFFFFFFFFu;

    // New object id and handle (BaseObject), type 8, fields at their
    // defaults; cell data reset and current placement taken from the
    // initial one.
    Pickable();
    ~Pickable() override;

    // --- serialisation ---
    // Object id, then the groups chosen by the flags (see the .cpp).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // --- virtual operations, in slot order ---
    virtual void setTaggedForDeletion();                                               // 7
    virtual void setUpdateType(UpdateType type, int force);                            // 8
    virtual Vec3d getAnchorPos() const { return m_pos; }                               // 9
    virtual void set2DPos(const Vec2d& pos);                                           // 10
    virtual void setPos(const Vec3d& pos);                                             // 11
    virtual f32 getLocalInitialZ() const { return m_initialZ; }                        // 12
    virtual Vec2d getLocalInitialScale() const { return m_initialScale; }              // 13
    virtual bool isZForced() const { return false; }                                   // 14
    virtual void offsetPosition(const Vec3d& offset, int initial);                     // 15
    virtual void setDepth(f32 z);                                                      // 16
    virtual i32 addObjectInGroupForUpdate(ObjectGroup* groups, int activate);          // 17
    virtual void addObjectInGroupForDraw();                                            // 18
    virtual void notifyParentsAndChildren(PickableEditorChangeType) {}                 // 19
    virtual void onChildChanged(ObjectRef, PickableEditorChangeType) {}                // 20
    virtual void onParentChanged(ObjectRef, PickableEditorChangeType) {}               // 21
    virtual void setSelected(PickingInfo2D* info);                                     // 22
    virtual void reservedSlot23() {}                                                   // 23
    virtual void hotReloadFromMem(ArchiveMemory* archive);                             // 24
    virtual void finalizeReload(int loaded, int active, int enabled, int allowedCell); // 25
    virtual void requestDestruction() {}                                               // 26
    virtual Pickable* clone(Scene* scene, int) const { return nullptr; }               // 27
    virtual void rotate(f32 angle, int initial, const Vec3d* pivot);                   // 28
    virtual void setAngle(f32 angle);                                                  // 29
    virtual void scale(const Vec2d& delta, int initial);                               // 30
    virtual void setScale(const Vec2d& scale);                                         // 31
    virtual void enable();                                                             // 32
    virtual void disable() { m_enabled = 0; }                                          // 33
    virtual void onLoaded(HotReloadType type);                                         // 34
    virtual void onLoadedFromScene(HotReloadType type) { onLoaded(type); }             // 35
    virtual void loadResources();                                                      // 36
    virtual void unloadResources();                                                    // 37
    virtual bool updatePhysicalReady() { return hasFlag(Flag_PhysicalReady); }         // 38
    virtual void update(f32 dt) {}                                                     // 39
    virtual void draw() {}                                                             // 40
    virtual void draw2D() {}                                                           // 41
    virtual void onEvent(Event* event) {}                                              // 42
    virtual void onSceneActive() {}                                                    // 43
    virtual void onSceneInactive() {}                                                  // 44
    virtual void onBecomeActive() { setFlag(Flag_Active, true); }                      // 45
    virtual void onBecomeInactive() { setFlag(Flag_Active, false); }                   // 46
    virtual void storeCurrentToInitial();                                              // 47
    virtual void onAddedToScene(Scene* scene);                                         // 48
    virtual void onRemovedFromScene(Scene* scene, int destroy);                        // 49
    // Flags the object and hands the text to the data-error sink, if any.
    virtual void setDataError(const String& text);                  // 50
    virtual const Path* getTemplatePath() const { return nullptr; } // 51

    // --- placement in the holder's frame ---
    Vec3d getLocalPos() const;
    void setLocalPos(const Vec3d& pos);
    void setLocal2DPos(const Vec2d& pos);
    f32 getLocalAngle() const;
    void setLocalAngle(f32 angle);
    Vec3d getLocalInitialPos() const { return Vec3d(m_initialPos, getLocalInitialZ()); }
    void setLocalInitialPos(const Vec3d& pos);
    f32 getLocalInitialRot() const { return m_initialAngle; }
    void setLocalInitialRot(f32 angle) { m_initialAngle = angle; }
    void setLocalInitialScale(const Vec2d& scale) { m_initialScale = scale; }

    // --- initial placement in world space ---
    Vec3d getWorldInitialPos() const;
    void setWorldInitialPos(const Vec3d& pos);
    f32 getWorldInitialZ() const;
    f32 getWorldInitialRot() const;
    void setWorldInitialRot(f32 angle);
    Vec2d getWorldInitialScale() const;
    void setWorldInitialScale(const Vec2d& scale);

    // --- current placement ---
    const Vec3d& getPos() const { return m_pos; }
    Vec2d get2DPos() const { return m_pos.truncateTo2D(); }
    f32 getDepth() const { return m_pos.z; }
    f32 getAngle() const { return m_angle; }
    const Vec2d& getScale() const { return m_scale; }
    // Current placement = world initial placement, written directly.
    void initializePosAngleScaleFromInitialValues();
    // The same through setPos, setAngle and setScale, then resetCellUpdateInfo.
    void resetCurrentInfos();
    // Rotation by the angle and translation by the position.
    void computePlacementMatrix(Matrix44& out, int) const;

    // --- scene ---
    Scene* getScene() const;
    World* getWorld() const;
    const ObjectRef& getSceneRef() const { return m_scene; }
    // Whether the scene is active; false for null. Objects below the scenes
    // (polylines) ask it when they enter one.
    static bool isSceneActive(const Scene* scene);

    // --- cells ---
    void registerInWorldCells();
    void unregisterFromWorldCells();
    void setAllowedCell(int allowed) { m_allowedInCells = allowed; }
    i32 isAllowedInCells() const { return m_allowedInCells; }
    bool updateCellsNeeded(const AABB& box, u32 layer) const;
    void updateCellUpdateData(const AABB& box, u8 layer);
    void resetCellUpdateInfo();
    const AABB& getCellUpdateBox() const { return m_cellUpdateBox; }
    u32 getCellLayer() const { return m_cellLayer; }
    // Queues the object for a new cell registration (worlds that are active).
    // The list belongs to the main thread: under a SceneLoaderScope nothing
    // is queued nor read of the world (objects read by the scene loader are
    // registered when their load ends on the main thread).
    void setModified();
    // Marks the calling thread's scene-loader work for its lifetime.
    class SceneLoaderScope {
    public:
        SceneLoaderScope();
        ~SceneLoaderScope();
        SceneLoaderScope(const SceneLoaderScope&) = delete;
        SceneLoaderScope& operator=(const SceneLoaderScope&) = delete;
    };
    i32 isModified() const { return m_modified; }
    // Once per frame: registers every queued object again, empties the list.
    static void registerAllModifiedInWorldCells();
    static const SafeArray<ObjectRef, 8>& getModifiedList() { return m_modifiedList; }

    // --- activation ---
    void setActiveForFrame(u32 frame);
    bool isVisible(const Camera* camera);

    // --- editing ---
    void preChangeProperties();
    void postChangeProperties();
    void generateNewUserFriendly(const String8& base);
    void resetDataError() { setFlag(Flag_DataError, false); }
    // Where the texts of data errors go (the program prints them); null:
    // nowhere, the flag alone tells.
    typedef void (*DataErrorSink)(const Pickable& object, const String& text);
    static void setDataErrorSink(DataErrorSink sink);
    // Hands the text to the sink without flagging the object: a fault of one
    // part of it that leaves the rest working.
    void reportDataError(const String& text) const;
    static const SafeArray<PickablePropertyEditState, 8>& getPropertyEditStates() { return m_PropertyEditStates; }

    // --- resources ---
    ResourceGroup* getResourceGroup_Slow();
    i32 areResourcesLoaded() const { return m_resourcesLoaded; }

    // --- state ---
    u32 getFlags() const { return m_flags; }
    bool hasFlag(u32 flag) const { return (m_flags & flag) != 0; }
    void setFlag(u32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    bool isActive() const { return hasFlag(Flag_Active); }
    bool isPhysicalReady() const { return hasFlag(Flag_PhysicalReady); }
    bool hasDataError() const { return hasFlag(Flag_DataError); }
    i32 isEnabled() const { return m_enabled; }
    i32 isUpdateTypeOverridden() const { return m_updateTypeOverridden; }
    UpdateType getUpdateType() const { return m_updateType; }
    u32 getPlacementFlags() const { return m_placementFlags; }
    void setPlacementFlags(u32 flags) { m_placementFlags = flags; }
    UpdateType getAppliedUpdateType() const {
        return UpdateType((m_placementFlags & Placement_UpdateTypeMask) >> Placement_UpdateTypeShift);
    }
    u32 getLastActiveFrame() const { return m_lastActiveFrame; }
    u32 getLastVisibleFrame() const { return m_lastVisibleFrame; }
    void setLastVisibleFrame(u32 frame) { m_lastVisibleFrame = frame; }
    u32 getLastResourceFrame() const { return m_lastResourceFrame; }
    void setLastResourceFrame(u32 frame) { m_lastResourceFrame = frame; }
    const String8& getUserFriendly() const { return m_userFriendly; }
    void setUserFriendly(const String8& name) { m_userFriendly = name; }
    const AABB& getRelativeAABB() const { return m_relativeAABB; }
    void setRelativeAABB(const AABB& box) { m_relativeAABB = box; }
    const AABB& getAABB() const { return m_absoluteAABB; }
    void setAABB(const AABB& box) { m_absoluteAABB = box; }
    // Absolute box = relative box moved by the 2D position; stored and answered.
    const AABB& updateAbsoluteAABB() {
        const Vec2d p = get2DPos();
        m_absoluteAABB = AABB(m_relativeAABB.m_min + p, m_relativeAABB.m_max + p);
        return m_absoluteAABB;
    }
    // The view box that the cells cached, and the frame it was computed in.
    const AABB& getViewAABB() const { return m_viewAABB; }
    u32 getViewAABBFrame() const { return m_viewAABBFrame; }
    void setViewAABB(const AABB& box, u32 frame) {
        m_viewAABB = box;
        m_viewAABBFrame = frame;
    }
    i32 getDestroyOnRemoval() const { return m_destroyOnRemoval; }
    void setDestroyOnRemoval(i32 destroy) { m_destroyOnRemoval = destroy; }
    i32 getObjectGroupIndex() const { return m_objectGroupIndex; }
    void setObjectGroupIndex(i32 index) { m_objectGroupIndex = index; }
    i32 isSerializable() const { return m_serializable; }
    void setSerializable(i32 serializable) { m_serializable = serializable; }

protected:
    void applyUpdateTypeToPlacement();
    Pickable* getHolder() const;

    u32 m_lastActiveFrame;      // 1
    u32 m_lastVisibleFrame;     // 2
    u32 m_flags;                // 3
    i32 m_allowedInCells;       // 4
    i32 m_enabled;              // 5
    i32 m_updateTypeOverridden; // 6
    UpdateType m_updateType;    // 7
    AABB m_cellUpdateBox;       // 8
    u32 m_cellLayer;            // 9: 0xFF none
    AABB m_viewAABB;            // 10
    u32 m_viewAABBFrame;        // 11
    u32 m_placementFlags;       // 12
    u32 m_lastResourceFrame;    // 13
    String8 m_userFriendly;     // 14
    AABB m_relativeAABB;        // 15
    AABB m_nextRelativeAABB;    // 16
    AABB m_absoluteAABB;        // 17
    i32 m_resourcesLoaded;      // 18
    Vec3d m_pos;                // 19
    Vec2d m_initialPos;         // 20
    f32 m_initialZ;             // 21
    f32 m_initialAngle;         // 22
    f32 m_angle;                // 23
    Vec2d m_initialScale;       // 24
    Vec2d m_scale;              // 25
    i32 m_serializable;         // 26
    i32 m_destroyOnRemoval;     // 27
    i32 m_nextAABBPending;      // 28
    ObjectRef m_scene;          // 29
    i32 m_modified;             // 30
    i32 m_objectGroupIndex;     // 31

    static SafeArray<PickablePropertyEditState, 8> m_PropertyEditStates;
    static SafeArray<ObjectRef, 8> m_modifiedList;
};

} // namespace ZOK
