#pragma once
// The game's layer over the engine's AI component, the base of every game
// creature's mind. It adds, to what AIComponent does:
//   - the actor's polyline mover, cached at load, which EventDetach unsticks;
//   - a soft-collision radius, answered to Bor_EventQueryAIData;
//   - one reward request per life (the template's event, copied per actor),
//     sent to the game manager on the first hit that finds a receiver;
//   - crushes turned into hits (receiveCrush);
//   - checkpoint revival, or staying disabled once dead;
//   - the game material under the actor, or touching its phantom: a
//     damaging one punches the actor every frame, a bouncy one bounces it;
//   - playLastHitFx, the feedback effect of the last hit.
//
// Bor_AIComponent_Template's fields, after the base's: revive on checkpoint,
// ignore checkpoint, soft-collision radius, reward event (a tagged event:
// its class id under "NAME", then its fields), ignore damaging materials,
// check material contacts.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class Bor_EventSpawnReward;
class Bor_GameMaterial_Template;
class EventCrushed;
class PolyLine;
class PolyLineEdge;
class StickToPolylinePhysComponent;

class Bor_AIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_AIComponent_Template();
    ~Bor_AIComponent_Template() override;
    Bor_AIComponent_Template(const Bor_AIComponent_Template&) = delete;
    Bor_AIComponent_Template& operator=(const Bor_AIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // The reward request as a tagged member, made by the events factory.
    static void serializeRewardEvent(CSerializerObject* serializer, Bor_EventSpawnReward*& event,
                                     ESerializeFlags flags);

    i32 m_reviveOnCheckpoint;            // 1
    i32 m_ignoreCheckpoint;              // 0
    f32 m_softCollisionRadius;           // 0: before scaling
    Bor_EventSpawnReward* m_rewardEvent; // owned; null: no reward
    i32 m_ignoreDamagingMaterials;       // 0
    i32 m_checkMaterialContacts;         // 0
};

class Bor_AIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AIComponent, MemoryId::mId_ConfigTemplate)

public:
    // The feedback action of the last hit's effect.
    static constexpr u32 LastHitFeedbackAction = 0xBCE3AFFAu;
    // The collision filter of the material contact test.
    static constexpr u32 MaterialContactFilter = 30;

    Bor_AIComponent();
    ~Bor_AIComponent() override;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void receiveHit(HitStim* stim, int useLevelDamage, u32 damage) override;
    void receiveHit(ActorRef sender, u32 level, const Vec2d& dir, const Vec3d& pos, int useLevelDamage,
                    u32 damage) override;

    // --- added here ---
    virtual f32 getSoftCollisionRadius() const;

    // A crush by an enemy that deals damage becomes a hit of level 0.
    void receiveCrush(EventCrushed* event);
    void playLastHitFx();
    void updateMaterials();
    // 1 when a damaging material was applied.
    int processMaterial(PolyLine* polyline, const PolyLineEdge* edge, const Bor_GameMaterial_Template* material);

    const Bor_AIComponent_Template* getBorTemplate() const;
    StickToPolylinePhysComponent* getStickPhysComponent() const { return m_stickPhysComponent; }
    i32 getLastPunchType() const { return m_lastPunchType; }
    const Bor_EventSpawnReward* getRewardEvent() const { return m_rewardEvent; }
    const ObjectRef& getRewardReceiver() const { return m_rewardReceiver; }
    // A trap credits the reward of what it struck to the player who set it off.
    void setRewardReceiver(const ObjectRef& receiver) { m_rewardReceiver = receiver; }
    i32 isRewardSpawned() const { return m_rewardSpawned; }
    void setIgnoreHits(int ignore) { m_ignoreHits = ignore; }
    i32 isIgnoringHits() const { return m_ignoreHits; }
    void setSoftCollisionScale(f32 scale) { m_softCollisionScale = scale; }

protected:
    StickToPolylinePhysComponent* m_stickPhysComponent; // not owned; may stay null
    i32 m_lastPunchType;                                // -1: the last hit was no punch
    Bor_EventSpawnReward* m_rewardEvent;                // owned copy of the template's
    ObjectRef m_rewardReceiver;                         // the actor credited with the reward
    i32 m_rewardSpawned;
    i32 m_ignoreHits;
    f32 m_softCollisionScale;
};

} // namespace ZOK
