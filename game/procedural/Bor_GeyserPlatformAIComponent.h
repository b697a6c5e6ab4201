#pragma once
// A geyser: a column of fluid that grows out of a base point (the actor, or
// the start of a bone) along an axis, opens and closes, and whose current
// length drives everything else. By template the column pushes bodies as a
// force zone, throws the actors entering it as a wind tunnel, sends the
// actors it touches to the platform polyline at its top (reach mode), punches
// along its length, and lets the players standing in it ask whether they may
// jump. It draws itself as one fading, scrolling strip and carries a platform
// polyline at its top (built here, or an animation bone moved by the length),
// plays a column effect whose particle generators it sizes to the column,
// and lays region polylines around the column.
//
// The column, its force and its users are in Bor_GeyserPlatformAIComponent.cpp;
// the strip, the platform, the effects and the regions in
// Bor_GeyserPlatformDrawing.cpp.
//
// Template record: the graphic template's fields, then the 68 fields in the
// order of SerializeImpl (the force modifier is one nested object block, the
// generator names an array under "VAL", the regions an array of 4-field
// blocks). Instance record (flags 0xC3, after the graphic component's): the
// start-open switch (-1: the template's), the length and the angle (the
// largest float: unset). Scene data only, not in checkpoints.
//
// Drivers (an AI action, the shooter's vacuum, a creature) call open, close,
// forceOpen, forceClose and setTarget. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysShapes.h"
#include "engine/resources/ResourceID.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {

class AnimLightComponent;
class FXControllerComponent;
class PolylineComponent;
class PolyLine;
class Bor_GeyserPlatformAIComponent_Template;

class Bor_GeyserPlatformAIComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GeyserPlatformAIComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GeyserPlatformAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoHandle = 0xFFFFFFFFu;
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    static constexpr f32 Unset = 3.4028235e38f; // the largest float
    // The wind tunnel's list of actors inside the column, per frame.
    static constexpr u32 MaxWindTunnelActors = 32;
    // Below this force length the jump query is not answered.
    static constexpr f32 MinJumpLength = 1e-05f;
    // Bounce type of the wind tunnel's stim, punch type of the column's.
    static constexpr i32 WindTunnelBounceType = 5;
    static constexpr i32 ColumnPunchType = 4;

    // A column frame: origin, axes, flip sign (-1 flipped), angle (radians).
    struct Frame {
        Vec2d m_pos;
        Vec2d m_xAxis = Vec2d(1.f, 0.f);
        Vec2d m_yAxis = Vec2d(0.f, 1.f);
        f32 m_flip = 1.f;
        f32 m_angle = 0.f;
    };
    struct Frame3d {
        Vec3d m_pos;
        Vec2d m_xAxis = Vec2d(1.f, 0.f);
        Vec2d m_yAxis = Vec2d(0.f, 1.f);
        f32 m_flip = 1.f;
        f32 m_angle = 0.f;
    };
    // A player who asked the jump query lately.
    struct User {
        ActorRef m_actor;
        u32 m_fxHandle = NoHandle;
        u32 m_lastFrame = 0; // the engine frame counter at its last query
    };
    typedef SafeArray<User, 8, MemoryId::mId_SafeArray> UserList;
    typedef SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> ActorList;

    Bor_GeyserPlatformAIComponent();
    ~Bor_GeyserPlatformAIComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onEvent(Event* event) override;

    const Bor_GeyserPlatformAIComponent_Template* getGeyserTemplate() const;

    // --- drivers ---
    void open();
    void close();
    // At full length (or none) at once.
    void forceOpen();
    void forceClose();
    // Aims the column at a world point (angle and length by the locks).
    void setTarget(const Vec3d& target);
    // 1 while open.
    int getState() const { return m_isOpen; }

    // --- frames ---
    Vec2d getScale() const;
    Frame getWorldTransform2d(int withAngle) const;
    Frame getLocalTransform2d(int keepUnmirrored) const;
    Frame3d getTransform() const;
    // The column's base and angle in actor space (wind tunnel, punch, regions).
    void getColumnInActorSpace(Vec2d& base, f32& angle) const;
    // current length x factor + offset while open, 0 closed.
    f32 getForceLength() const;

    // --- one frame, step by step (Update runs them in order) ---
    void updateUsers(f32 dt);
    void updateLength(f32 dt);
    void updateForce(f32 dt);
    void updateWindTunnel(f32 dt);
    void updateReachPlatform(f32 dt);
    void updateStim(f32 dt);
    void updateAutoClose(f32 dt);
    // Drawing, platform, effects, regions (Bor_GeyserPlatformDrawing.cpp).
    void updatePatch(f32 dt);
    void updatePolyline(f32 dt);
    void updateFX(f32 dt);
    void updateRegions(f32 dt);
    void growAABB();
    // The strip's record as the next draw makes it; false when nothing is drawn.
    bool buildPatchParams(BezierPatchParams& out) const;
    // A strip count from a length in cells: the drawer's choice for a
    // negative or non-finite value, capped at the drawer's limit.
    static u32 segmentCount(f32 cells, u32 limit);

    // --- state the tests and the frame report read ---
    f32 getLength() const { return m_length; }
    f32 getAngle() const { return m_angle; }
    f32 getCurrentLength() const { return m_currentLength; }
    f32 getPreviousLength() const { return m_previousLength; }
    f32 getLengthStage1() const { return m_lengthStage1; }
    f32 getLengthStage2() const { return m_lengthStage2; }
    f32 getOpenRatio() const { return m_openRatio; }
    i32 getStateChanged() const { return m_stateChanged; }
    f32 getOpenDelayTimer() const { return m_openDelayTimer; }
    f32 getAutoCloseTimer() const { return m_autoCloseTimer; }
    const UserList& getUsers() const { return m_users; }
    const ActorList& getWindTunnelActors() const { return m_windTunnelActors; }
    const ActorList& getReachActors() const { return m_reachActors; }
    const Vec2d& getWindTunnelStart() const { return m_windTunnelStart; }
    const Vec2d& getWindTunnelEnd() const { return m_windTunnelEnd; }
    const PhysForceModifier_Instance& getForceInstance() const { return m_forceInstance; }
    const PhysShapePolygon& getStimShape() const { return m_stimShape; }
    u32 getBaseBoneIndex() const { return m_baseBoneIndex; }
    u32 getPlatformBoneIndex() const { return m_platformBoneIndex; }
    i32 isRegistered() const { return m_registered; }
    const Vec2d& getPatchStart() const { return m_patchStart; }
    const Vec2d& getPatchEnd() const { return m_patchEnd; }
    const Vec2d& getPatchSide() const { return m_patchSide; }
    const BezierPatch& getPatch() const { return m_patch; }
    const ProceduralPolyline& getProceduralPolyline() const { return m_proceduralPolyline; }
    ProceduralPolyline& getProceduralPolyline() { return m_proceduralPolyline; }
    u32 getColumnFxHandle() const { return m_columnFxHandle; }
    const Vector<PolyLine*>& getRegionPolylines() const { return m_regionPolylines; }
    const ResourceID& getTexture() const { return m_texture; }
    // Platform users: the procedural polyline's or the animated one's.
    u32 getPlatformUserCount() const;

    // Instance fields.
    i32 m_startOpen = -1;
    f32 m_length = Unset;
    f32 m_angle = Unset;

private:
    void playAnim(const StringID& name);
    void registerObjects(int on);
    void resolveLength();
    void onHit(class HitStim* hit);
    void onJumpQuery(class Bor_EventQueryCanJumpFromCurrent* query);
    void sendJumpToPlatform(Actor* actor, int final, const ObjectRef& sender);
    // Drawing and effects (Bor_GeyserPlatformDrawing.cpp).
    void preparePlatform();
    void createRegions();
    void deleteRegions();
    void initBoxGenerators();
    void updateBallisticGenerators();
    void updateUserFX();
    void clear();

    i32 m_isOpen = 1;
    f32 m_lengthStage1 = 0.f;
    f32 m_lengthStage2 = 0.f;
    f32 m_openRatio = 0.f;
    f32 m_currentLength = 0.f;
    f32 m_previousLength = 0.f;
    f32 m_time = 0.f;
    i32 m_stateChanged = 0;
    AnimLightComponent* m_animComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    PolylineComponent* m_polylineComponent = nullptr;
    u32 m_baseBoneIndex = NoBone;
    u32 m_platformBoneIndex = NoBone;
    PhysForceModifier_Instance m_forceInstance;
    PhysShapePolygon m_stimShape;
    UserList m_users;
    ActorList m_windTunnelActors;
    Vec2d m_windTunnelStart;
    Vec2d m_windTunnelEnd;
    ActorList m_reachActors;
    f32 m_openDelayTimer = 0.f;
    f32 m_autoCloseTimer = 0.f;
    i32 m_registered = 0;

    Vec2d m_patchStart;
    Vec2d m_patchEnd;
    Vec2d m_patchSide = Vec2d(0.f, 1.f);
    ResourceID m_texture;
    BezierPatch m_patch;
    ProceduralPolyline m_proceduralPolyline;
    ProceduralPolyline::PointArray m_platformPoints;
    u32 m_columnFxHandle = NoHandle;
    Vector<PolyLine*> m_regionPolylines; // owned; null for a region without id or material
};

class Bor_GeyserPlatformAIComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GeyserPlatformAIComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GeyserPlatformAIComponent_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 NoWindTunnel = 0xFFFFFFFFu;
    static constexpr u32 NoFaction = 0xFFFFFFFFu;
    enum FxGeneratorMode : i32 { FxGenerator_Ballistic = 0, FxGenerator_Box = 1 };

    // A polyline laid around the column, a region of the regions manager.
    struct RegionData {
        f32 m_widthMargin = 0.f;  // added to the force zone's half width
        f32 m_lengthMargin = 0.f; // added beyond both ends
        StringID m_regionId;      // invalid: no region
        Path m_gameMaterial;      // empty: no region
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    // Which of the column's behaviours the template asks; every operation
    // reads them through this one function.
    struct Modes {
        bool force = false;      // no punch, no reach, no wind tunnel
        bool windTunnel = false; // a tunnel kind and a platform polyline
        bool reach = false;      // reach set and a platform polyline
        bool any() const { return force || windTunnel || reach; }
    };
    Modes getModes() const;

    Bor_GeyserPlatformAIComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_GeyserPlatformAIComponent::GetClassCRCStatic(); }
    // The widest of the widths, and the strip cells per unit of length.
    void onTemplateLoaded() override;

    StringID m_baseBone;
    i32 m_ignoreActorScale = 0;
    f32 m_defaultLength = 10.f;
    i32 m_lockLength = 0;
    i32 m_lockAngle = 1;
    f32 m_openSmoothing = 0.03f;
    f32 m_openSmoothing2 = 0.03f;
    f32 m_closeSmoothing = 0.03f;
    f32 m_closeSmoothing2 = 0.03f;
    f32 m_wobbleAmplitude = 0.f;
    f32 m_wobbleFrequency = 1.f; // radians per second
    f32 m_jumpHeightRatio = 0.5f;
    i32 m_openOnHit = 0;
    f32 m_hitOpenDelay = 0.f;   // seconds
    f32 m_autoCloseDelay = 0.f; // seconds
    i32 m_defaultStartOpen = 1;
    i32 m_toggleOnTrigger = 1;
    Path m_texturePath;
    f32 m_patchStartOffset = 0.f;
    f32 m_patchEndOffset = 0.f;
    f32 m_patchEndFactor = 1.f;
    f32 m_patchStartWidth = 1.f;
    f32 m_patchEndWidth = 2.f;
    i32 m_patchAcross = 0;
    f32 m_tileLengthU = 0.f;
    f32 m_tileLengthV = 0.f;
    Vec2d m_uvScrollSpeed;
    i32 m_uvMode = 0; // 0 or 1; read outside them: 0
    f32 m_fadeInLength = 2.f;
    f32 m_fadeOutLength = 2.f;
    f32 m_zOffset = 0.f;
    f32 m_tessellationStep = 1.f;
    PhysForceModifier m_forceModifier;
    Vec2d m_forceDirection = Vec2d(1.f, 0.f);
    f32 m_forceLengthOffset = 0.f;
    f32 m_forceLengthFactor = 1.f;
    f32 m_forceBaseWidth = 1.f;
    f32 m_forceTopWidth = 2.f;
    f32 m_forceFadeDistance = 0.f;
    i32 m_proceduralPlatform = 0;
    Path m_platformGameMaterial;
    f32 m_platformWidth = 1.f;
    StringID m_platformBone;
    StringID m_platformPolylineRef;
    f32 m_platformBoneFactor = 1.f;
    f32 m_platformBoneOffset = 0.f;
    f32 m_usedShrink = 2.f;
    StringID m_columnFx;
    i32 m_placeFxAtBase = 0;
    i32 m_fxGeneratorMode = FxGenerator_Box; // read outside 0 and 1: 0
    Vector<StringID> m_fxGenerators;
    f32 m_fxHeightOffset = 0.f;
    f32 m_fxHeightFactor = 1.f;
    f32 m_fxWidthFactor = 1.f;
    f32 m_fxLifetimeOffset = 0.f;
    f32 m_fxLifetimeFactor = 1.f;
    StringID m_userFx;
    StringID m_closedFx;
    f32 m_closedFxLength = 0.1f;
    StringID m_openAnim;
    StringID m_closeAnim;
    i32 m_punchMode = 0;
    i32 m_reachPlatform = 0;
    u32 m_faction = NoFaction;
    u32 m_windTunnelKind = NoWindTunnel;
    Vector<RegionData> m_regions;
    i32 m_geyserBehavior = 0;
    i32 m_registerInAIManager = 1;

    // Computed on load, not serialised.
    f32 m_maxWidth = 0.f;
    f32 m_segmentsPerLength = 0.f;
};

} // namespace ZOK
