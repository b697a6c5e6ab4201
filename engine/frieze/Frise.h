#pragma once
// A frieze: the pickable that draws a strip of terrain or decor along a list
// of points and gives it collision. It holds its points (frieze-local), the
// path of its configuration (an "fcg" resource) and the per-instance
// settings read from the scene file; from these a build makes its meshes,
// collision polylines and fluid surface.
//
// This class holds the object as a scene file gives it: the record, the
// placement and the loading steps that need no build. The configuration
// lookup, the build, the colour application and the physics registration
// are seams (see the .cpp) that the frieze subsystem fills in.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "engine/actors/ActorBind.h"
#include "engine/object/Pickable.h"
#include "engine/physics/PolyPointList.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class DataFluid;
class FriezeFullData;
class FriezeMeshAnimData;
class FriezeMeshStaticData;
class FriezePlugin;
class FriseConfig;
class MeshOverlayData;
class ResourceGroup;

class Frise : public Pickable {
    ZOK_DECLARE_CLASS_CRC(Frise, Pickable)
    ZOK_DECLARE_CREATE_NEW(Frise, MemoryId::mId_Frieze)

public:
    // m_flags bits (bit 31 the most significant).
    enum : u32 {
        Flag_RecomputePending = 0x80000000u,  // the next update rebuilds
        Flag_CollisionDisabled = 0x40000000u, // by EventDisableCollision
        Flag_PhysicRegistered = 0x20000000u,  // collision polylines in the physics world
        Flag_AnimatedTexture = 0x10000000u,   // a texture configuration is an animation
        Flag_NeedsUpdate = 0x08000000u        // needs a per-frame update
    };

    // What getAnchorPos answers, from the bounds of the points.
    enum AnchorMode : int {
        Anchor_None = 0, // read as Anchor_Center on load
        Anchor_Center = 1,
        Anchor_Min = 2,
        Anchor_Max = 3,
        Anchor_Min2 = 4,  // as Anchor_Min
        Anchor_Max2 = 5,  // as Anchor_Max
        Anchor_Custom = 6 // m_anchorPos
    };

    // Members at their initial values; base-object type 2; not physically
    // ready; recompute pending.
    Frise();
    ~Frise() override;

    // --- record ---
    // Object group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The Pickable record, then the frieze's groups in their fixed order
    // (see the .cpp). A failed read leaves the stream failed.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // --- loading ---
    // Called by the scene when it finishes reading its data: would resolve
    // the configuration ahead of onLoaded. Does nothing until the
    // configuration reader exists (see the .cpp).
    void preloadFileDependencies();
    // onLoaded(1), then the recompute-pending bit is cleared: the frieze
    // keeps the computed data it has.
    void postCheckPoint();
    // Collision enabled, alpha 1, anchor mode 0 read as 1, configuration
    // chosen, Pickable::onLoaded, placement from the world initial values
    // (type not 1, or a moving frieze), the build (type not 1), colours and
    // physical readiness.
    void onLoaded(HotReloadType type) override;
    // Stores the configuration path. Resolving it to a FriseConfig resource
    // (and the default-configuration fall-back) is a seam: m_config stays
    // invalid for now.
    void setFriseConfig(const Path& path);

    // --- computed data (seams of the build) ---
    // Sets the recompute-pending bit and runs executeRecomputeData.
    void forceRecomputeData();
    // The build. Not built yet: does nothing (the pending bit is left as is).
    void executeRecomputeData();
    // Colour factors into the meshes. Not built yet: does nothing.
    void applyColorFactors();

    // --- configuration and resources ---
    // The frieze's own resource group; null until the frieze makes one.
    ResourceGroup* getResourceGroup() const;
    const ResourceID& getResourceGroupID() const { return m_resourceGroup; }
    // The configuration in use, or null.
    FriseConfig* getConfig() const;
    const Path* getTemplatePath() const override { return &m_configPath; }
    const Path& getConfigPath() const { return m_configPath; }
    // True when a configuration is set and forces z; false while none is.
    bool isZForced() const override;

    // --- Pickable overrides ---
    Vec3d getAnchorPos() const override;
    void set2DPos(const Vec2d& pos) override;
    void setPos(const Vec3d& pos) override;
    void offsetPosition(const Vec3d& delta, int applyToInitial) override;
    void setDepth(f32 z) override;
    void rotate(f32 angle, int applyToInitial, const Vec3d* pivot) override;
    void setTaggedForDeletion() override;
    bool updatePhysicalReady() override;
    void onAddedToScene(Scene* scene) override;

    // Static display matrix applied to a point (x, y, z): rotated by the
    // angle, then moved by the position (without translation when
    // withTranslation is 0).
    Vec3d transformPos(const Vec3d& p, int withTranslation) const;

    // --- fields ---
    f32 getAlpha() const { return m_alpha; }
    void setAlpha(f32 alpha) { m_alpha = alpha; }
    PolyPointList& getPointsList() { return m_pointsList; }
    const PolyPointList& getPointsList() const { return m_pointsList; }
    i32 getAnchorMode() const { return m_anchorMode; }
    void setAnchorMode(i32 mode) { m_anchorMode = mode; }
    const Vec2d& getAnchorPosLocal() const { return m_anchorPos; }
    void setAnchorPosLocal(const Vec2d& pos) { m_anchorPos = pos; }
    u32 getPipeMode() const { return m_pipeMode; }
    void setPipeMode(u32 mode) { m_pipeMode = mode; }
    const Color& getColorFactor() const { return m_colorFactor; }
    void setColorFactor(const Color& c) { m_colorFactor = c; }
    const Color& getColorFog() const { return m_colorFog; }
    void setColorFog(const Color& c) { m_colorFog = c; }
    u32 getStoredValue() const { return m_storedValue; }
    void setStoredValue(u32 v) { m_storedValue = v; }
    i32 getUseInternalTarget() const { return m_useInternalTarget; }
    void setUseInternalTarget(i32 on) { m_useInternalTarget = on; }
    f32 getUvXStart() const { return m_uvXStart; }
    void setUvXStart(f32 v) { m_uvXStart = v; }
    f32 getUvYStart() const { return m_uvYStart; }
    void setUvYStart(f32 v) { m_uvYStart = v; }
    bool isFlipped() const { return m_isFlipped; }
    void setFlipped(bool on) { m_isFlipped = on; }
    bool getUvYFlip() const { return m_uvYFlip; }
    void setUvYFlip(bool on) { m_uvYFlip = on; }
    f32 getUvYSize() const { return m_uvYSize; }
    void setUvYSize(f32 v) { m_uvYSize = v; }
    const Vec2d& getFillOffset() const { return m_fillOffset; }
    void setFillOffset(const Vec2d& v) { m_fillOffset = v; }
    f32 getAnimPhaseOffset() const { return m_animPhaseOffset; }
    void setAnimPhaseOffset(f32 v) { m_animPhaseOffset = v; }
    i32 isDynamicRequested() const { return m_isDynamicRequested; }
    void setDynamicRequested(i32 on) { m_isDynamicRequested = on; }
    u32 getAtlasIndex() const { return m_atlasIndex; }
    void setAtlasIndex(u32 v) { m_atlasIndex = v; }
    f32 getThickness() const { return m_thickness; }
    void setThickness(f32 v) { m_thickness = v; }
    i32 getCornerMode() const { return m_cornerMode; }
    void setCornerMode(i32 mode) { m_cornerMode = mode; }
    i32 isDynamic() const { return m_isDynamic; }
    u32 getFriseFlags() const { return m_flags; }
    bool hasFriseFlag(u32 flag) const { return (m_flags & flag) != 0; }
    ObjBinding* getBinding() { return &m_binding; }

protected:
    f32 m_alpha;                // first field after the Pickable's
    u32 m_animFlags;            // bit 0 simulation, bit 1 vertex-animation phase
    ResourceID m_resourceGroup; // the frieze's own group (none yet)
    PolyPointList m_pointsList; // frieze-local points; its loop flag closes the strip
    i32 m_anchorMode;           // AnchorMode
    Vec2d m_anchorPos;          // local anchor of Anchor_Custom
    Path m_configPath;
    u32 m_pipeMode;
    Color m_colorFactor;
    Color m_colorFog;
    u32 m_storedValue; // carried by the record only
    i32 m_useInternalTarget;
    f32 m_uvXStart;
    f32 m_uvYStart;
    bool m_isFlipped;
    bool m_uvYFlip;
    f32 m_uvYSize;
    Vec2d m_fillOffset;
    f32 m_animPhaseOffset;
    i32 m_isDynamicRequested;
    u32 m_atlasIndex;
    f32 m_thickness;
    i32 m_cornerMode;    // 0 to 5
    ResourceID m_config; // invalid: no configuration
    i32 m_regionRegistered;
    f32 m_time;
    f32 m_animPhase;
    Color m_lightFactor;
    u32 m_hasFilling;
    DataFluid* m_meshFluidData;
    MeshOverlayData* m_meshOverlayData;
    FriezeMeshAnimData* m_meshAnimData;
    FriezeMeshStaticData* m_meshStaticData;
    FriezeFullData* m_fullData;
    ObjectRef m_visualPolyline;
    i32 m_isDynamic; // moving frieze (copied from the request by the build)
    u32 m_flags;
    ObjBinding m_binding;
    u32 m_collisionsInGlobalSpace;
    FriezePlugin* m_plugin;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_eventListeners;
    u32 m_lightRefreshCountdown;
};

} // namespace ZOK
