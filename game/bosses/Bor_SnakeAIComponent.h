#pragma once
// The head of a snake-like creature: a chain of body parts (Bor_SnakeBodyPart_Mixed.h)
// that follows, at fixed arc-length spacing, the path the head travelled.
// The head moves through a graph of node actors (Bor_BossMorayNodeComponent,
// path following in Bor_SnakeAIComponent_Path.cpp); every frame the
// component records the head's position into a trajectory, places each part
// on it, rebuilds one collision polyline around the whole body and maps
// hits on that outline to parts (Bor_SnakeAIComponent_Outline.cpp), drops
// destroyed parts and decides whether the creature is dead.
//
// Parts come in one render kind per snake: actor parts spawn and drive an
// actor each; sprite parts are quads of the snake's own atlas, drawn here.
//
// Bor_SnakeAIComponent_Template's record (25 fields): head polyline name,
// the parts (a list of polymorphic part templates through
// BodyPartFactory_Template), depth step (0.002), alternate draw order,
// polyline game material, atlas texture, recently-left node memory (0),
// trajectory step (0.1), default acceleration (1), player-distance offset,
// near and far distances (5, 10), near and far multipliers (0.7, 1.3),
// multiplier rise and fall rates (1, 1), first part counts as head, hit
// mode (0-3), every hit offered to every part, every event passed to every
// live part, close-range attack start and stop distances (4, 6), death
// animation, attack animation, death behaviour. A part of a class the
// factory does not make fails the read naming its class (its record has no
// size to skip it by).
//
// Instance data: the activation mode (0 or 1; another value fails the
// read). The derived morays call the public non-virtual steps from their
// own Update and onEvent.
//
// The trajectory keeps the body's length plus one step of samples: older
// samples are dropped, as no part reads them.
//
// Scene state only, not in checkpoints. Main thread only; a warm frame
// allocates nothing.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/AtlasDynamicObject.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"
#include "gameplay/sequence/TrajectoryProvider.h"

namespace ZOK {

class AnimLightComponent;
class BodyPart;
class BodyPartBase;
class BodyPartBase_Template;
class Bor_EventBossMorayNodeReached;
class FXControllerComponent;
class HitStim;

// How the body polyline's hits reach parts.
enum SnakeHitMode : i32 {
    SnakeHit_None = 0,       // the body polyline takes no hits
    SnakeHit_BeforeTail = 1, // part n - 2 takes every hit; dies with one part left
    SnakeHit_Struck = 2,     // the struck part (head and tail hits move inward)
    SnakeHit_TailOnly = 3,   // only the last part takes hits
};

class Bor_SnakeAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SnakeAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SnakeAIComponent_Template, MemoryId::mId_Factory)

public:
    typedef Vector<BodyPartBase_Template*> PartTemplateList;

    Bor_SnakeAIComponent_Template() = default;
    ~Bor_SnakeAIComponent_Template() override;
    Bor_SnakeAIComponent_Template(const Bor_SnakeAIComponent_Template&) = delete;
    Bor_SnakeAIComponent_Template& operator=(const Bor_SnakeAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
    void onTemplateLoaded() override;

    StringID m_headPolyline;
    PartTemplateList m_parts; // owned, head end first
    f32 m_depthStep = 0.002f;
    i32 m_alternateDrawOrder = 0;
    Path m_gameMaterial;
    Path m_atlasTexture;
    u32 m_recentNodeMemory = 0;
    f32 m_trajectoryStep = 0.1f; // times the actor's scale
    f32 m_acceleration = 1.f;    // units per second squared
    Vec2d m_headOffset;          // turned by the head's angle + pi/2
    f32 m_nearDistance = 5.f;
    f32 m_farDistance = 10.f;
    f32 m_nearMultiplier = 0.7f;
    f32 m_farMultiplier = 1.3f;
    f32 m_multiplierRise = 1.f; // per second
    f32 m_multiplierFall = 1.f; // per second
    i32 m_firstPartIsHead = 0;
    i32 m_hitMode = SnakeHit_None;
    i32 m_hitAllParts = 0;
    i32 m_forwardEventsToParts = 0;
    f32 m_attackStartDistance = 4.f;
    f32 m_attackStopDistance = 6.f;
    StringID m_deathAnim;
    StringID m_attackAnim;
    StringID m_deathBehavior;

    // Computed on load.
    i32 m_useMultiplier = 0;
    i32 m_usePolyline = 0;
};

class Bor_SnakeAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SnakeAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SnakeAIComponent, MemoryId::mId_Factory)

public:
    typedef Bor_BossMorayNodeComponent::NodeData NodeData;
    typedef Bor_BossMorayNodeComponent::NodeList NodeList;
    typedef Vector<BodyPartBase*> PartList;
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> NodeMemory;

    // The death fade when neither an animation nor a behaviour takes it.
    static constexpr f32 DeathFadeTime = 0.8f;

    Bor_SnakeAIComponent() = default;
    ~Bor_SnakeAIComponent() override;
    Bor_SnakeAIComponent(const Bor_SnakeAIComponent&) = delete;
    Bor_SnakeAIComponent& operator=(const Bor_SnakeAIComponent&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return m_renderKind == 2; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    virtual void onEndReached();

    // --- steps (the morays call them from their own Update and onEvent) ---
    void clear();
    void resetMovement();
    void initScale();
    void initTrajectory(const Vec2d& start, const Vec2d& direction);
    bool destroyBodyPart(BodyPartBase* part, u32 index);
    bool validateBodyParts(f32 dt);
    void updateBodyParts(f32 dt);
    void updateDeadBodyParts(f32 dt);
    void positionBodyPartsOnTrajectory(f32 startDistance);
    void updateAI();
    bool useCloseRangeAttack() const;
    void updateCloseRangeAttack(f32 squaredDistance);

    // Outline and hits (Bor_SnakeAIComponent_Outline.cpp).
    void updatePolyline(f32 dt);
    void updatePolyline_actor(f32 dt);
    void updatePolyline_sprite(f32 dt);
    void processHitStim(HitStim* stim);
    bool processBodyPartHitStim(HitStim* stim, u32 index, int otherSide);
    // The struck edge of a stim on the body polyline; 0xFFFFFFFF for none.
    u32 getStimEdgeIndex(const HitStim* stim) const;

    // Path following (Bor_SnakeAIComponent_Path.cpp).
    void updateNodes(f32 dt);
    void processActivateEvent(Event* event);
    void setInitialNode(Bor_BossMorayNodeComponent* node);
    void setCurrentNode(Bor_BossMorayNodeComponent* prev, Bor_BossMorayNodeComponent* current, int initialise);
    void startNode(Bor_BossMorayNodeComponent* node, const NodeData& next);
    void processNodeReached(const Bor_EventBossMorayNodeReached* event);
    static Bor_BossMorayNodeComponent* getNode(const ObjectRef& ref);
    NodeData chooseNextNode(Bor_BossMorayNodeComponent* prev, Bor_BossMorayNodeComponent* current);
    i32 chooseNextNode_usingSelector(Bor_BossMorayNodeComponent* prev, Bor_BossMorayNodeComponent* current,
                                     const NodeList& candidates);
    i32 chooseNextNode_targetPlayer(Bor_BossMorayNodeComponent* prev, Bor_BossMorayNodeComponent* current,
                                    const NodeList& candidates);
    bool useUpdateSpeedMultiplier() const;
    void updateSpeedMultiplier(f32 squaredDistance);
    void blendSpeedAndMultiplier(f32 dt);

    // The signed angle of a direction from +x: acos of its x (clamped),
    // negated when y is not above 0.
    static f32 signedAngle(const Vec2d& dir);

    // --- state ---
    const Bor_SnakeAIComponent_Template* getSnakeTemplate() const;
    u32 getLivePartCount() const { return m_liveParts.size(); }
    u32 getDeadPartCount() const { return m_deadParts.size(); }
    const PartList& getLiveParts() const { return m_liveParts; }
    const PartList& getDeadParts() const { return m_deadParts; }
    BodyPartBase* getLivePart(u32 i) const { return i < m_liveParts.size() ? m_liveParts[i] : nullptr; }
    ProceduralPolyline& getBodyPolyline() { return m_polyline; }
    const ProceduralPolyline& getBodyPolyline() const { return m_polyline; }
    const TrajectoryProvider& getTrajectory() const { return m_trajectory; }
    AtlasDynamicObject& getAtlas() { return m_atlas; }
    i32 getRenderKind() const { return m_renderKind; }
    f32 getTotalLength() const { return m_totalLength; }
    u32 getHeadPolylineEnd() const { return m_headPolylineEnd; }
    void setHeadPolylineEnd(u32 end) { m_headPolylineEnd = end; }
    i32 isDead() const { return m_dead; }
    i32 isCloseRangeAttacking() const { return m_closeRangeAttacking; }
    i32 getActivationMode() const { return m_activationMode; }
    void setActivationMode(i32 mode) { m_activationMode = mode; }
    const ObjectRef& getLastHitter() const { return m_lastHitter; }
    const ObjectRef& getPreviousNode() const { return m_previousNode; }
    const ObjectRef& getCurrentNode() const { return m_currentNode; }
    const ObjectRef& getNextNode() const { return m_nextNode; }
    const ObjectRef& getNodeSelector() const { return m_nodeSelector; }
    void setNodeSelector(const ObjectRef& ref) { m_nodeSelector = ref; }
    const NodeMemory& getRecentNodes() const { return m_recentNodes; }
    f32 getSpeed() const { return m_speed; }
    void setSpeed(f32 v) { m_speed = v; }
    f32 getTargetSpeed() const { return m_targetSpeed; }
    void setTargetSpeed(f32 v) { m_targetSpeed = v; }
    f32 getAcceleration() const { return m_acceleration; }
    f32 getDistanceOnSegment() const { return m_distanceOnSegment; }
    f32 getSpeedMultiplier() const { return m_speedMultiplier; }
    f32 getTargetMultiplier() const { return m_targetMultiplier; }
    void setSpeedMultiplier(f32 v) { m_speedMultiplier = v; }
    void setTargetMultiplier(f32 v) { m_targetMultiplier = v; }
    i32 isMultiplierDisabled() const { return m_multiplierDisabled; }
    i32 isTrajectoryJustInitialised() const { return m_trajectoryJustInitialised; }
    void setTrajectoryLengthFactor(f32 f) { m_trajectoryLengthFactor = f; }
    // Counts for the demo's report.
    u32 getNodesReached() const { return m_nodesReached; }
    u32 getPartHits() const { return m_partHits; }
    u32 getPartsLost() const { return m_partsLost; }
    // The quads the last Draw queued (none while the atlas is not loaded).
    u32 getLastDrawQuads() const { return m_lastDrawQuads; }

protected:
    AnimLightComponent* m_headAnim = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    i32 m_activationMode = 0;
    i32 m_renderKind = 0;
    PartList m_liveParts; // owned; 0 next to the head
    PartList m_deadParts; // owned; flying off until their keep-alive ends
    f32 m_totalLength = 0.f;
    u32 m_headPolylineEnd = 0;
    ProceduralPolyline m_polyline;
    TrajectoryProvider m_trajectory;
    f32 m_trajectoryLengthFactor = 1.f;
    i32 m_trajectoryJustInitialised = 0;
    Vec2d m_lastHeadPos;
    ObjectRef m_previousNode;
    ObjectRef m_currentNode;
    ObjectRef m_nextNode;
    ObjectRef m_nodeSelector;
    NodeMemory m_recentNodes;
    f32 m_speed = 0.f;
    f32 m_targetSpeed = 0.f;
    f32 m_distanceOnSegment = 0.f;
    f32 m_acceleration = 0.f;
    f32 m_speedMultiplier = 1.f;
    f32 m_targetMultiplier = 1.f;
    i32 m_multiplierDisabled = 0;
    ObjectRef m_lastHitter;
    i32 m_closeRangeAttacking = 0;
    i32 m_dead = 0;
    AtlasDynamicObject m_atlas;
    // The curve length of the segment the head is on, computed when the
    // segment starts (negative: not yet).
    f32 m_segmentCurveLength = -1.f;
    u32 m_nodesReached = 0;
    u32 m_partHits = 0;
    u32 m_partsLost = 0;
    u32 m_lastDrawQuads = 0;
};

} // namespace ZOK
