#pragma once
// A health reward: a pick-up that gives hit points to the player who takes
// it. It rests where it was spawned, may be carried off by a bird
// (Bor_EventHunterBirdBind) and dropped again (Unbind), and when touched
// (its trigger's EventTrigger or a Bor_EventRewardPickedUp) by a player:
// - who needs health and stands within the snap radius: taken at once;
// - who needs health from further away: it flies (snaps) to that player,
//   faster as it nears, and is taken on contact;
// - who needs none: it snaps to the player furthest behind along the view
//   direction who needs health, or, with nobody, is taken by the toucher,
//   as the substitute reward when there is one (spawned for the toucher by
//   the game manager), else as hit points.
// Taking it broadcasts EventPickRewardNotification. Inactive player slots
// (no player record) are skipped. A carried reward lets hits through.
//
// Bor_RewardAIComponent_Template's fields, after the AI component's: the
// resting, carried, taken and snap behaviours (tagged behaviour
// templates), the substitute reward (a tagged event), hit points given,
// maximum hit points added (uints), snap speed factor, snap radius.
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class Bor_EventSpawnReward;
class Bor_Player;
class Event;
class PlayerDetectorComponent;
class StickToPolylinePhysComponent;
class Trail3DComponent;
class TriggerComponent;

class Bor_RewardAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_RewardAIComponent_Template() = default;
    ~Bor_RewardAIComponent_Template() override;
    Bor_RewardAIComponent_Template(const Bor_RewardAIComponent_Template&) = delete;
    Bor_RewardAIComponent_Template& operator=(const Bor_RewardAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_resting = nullptr; // owned
    TemplateAIBehavior* m_carried = nullptr; // owned
    TemplateAIBehavior* m_taken = nullptr;   // owned
    TemplateAIBehavior* m_snap = nullptr;    // owned
    Event* m_substitute = nullptr;           // owned; used when it is a Bor_EventSpawnReward
    u32 m_hitPoints = 0;                     // given; 0: none
    u32 m_maxHitPoints = 0;                  // added to the maximum; 0: none
    f32 m_snapSpeedFactor = 1.f;
    f32 m_snapRadius = 3.f; // world units
};

class Bor_RewardAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardAIComponent, MemoryId::mId_Factory)

public:
    Bor_RewardAIComponent() = default;
    ~Bor_RewardAIComponent() override;
    Bor_RewardAIComponent(const Bor_RewardAIComponent&) = delete;
    Bor_RewardAIComponent& operator=(const Bor_RewardAIComponent&) = delete;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    void snapOrPickup(const ObjectRef& actor);
    bool findSnapPlayer();
    void pickup(const ObjectRef& actor);
    void onCarried();
    void onDropped();

    // The view direction the snap search scores along: the map direction of
    // the camera zone the main camera obeys (normalised by the search), or
    // the x axis.
    static Vec2d viewDirection();

    AIBehavior* getResting() const { return m_resting; }
    AIBehavior* getCarried() const { return m_carried; }
    AIBehavior* getTaken() const { return m_taken; }
    AIBehavior* getSnap() const { return m_snap; }
    // The snap player's slot, -1 for none.
    i32 getSnapPlayerIndex() const { return m_snapPlayer; }
    bool isTaken() const { return m_currentBehavior && m_currentBehavior == m_taken; }
    bool isSnapping() const { return m_currentBehavior && m_currentBehavior == m_snap; }
    i32 isTrailOn() const { return m_trailOn; }

    // Health rewards taken, hit points they gave and substitutes spawned
    // since the run began.
    static u32 s_takenTotal;
    static u32 s_hitPointsGiven;
    static u32 s_substitutesSpawned;
    static u32 s_snapsStarted;

private:
    const Bor_RewardAIComponent_Template* getRewardTemplate() const;
    // The record of the player of that slot, null for an inactive one.
    static Bor_Player* playerOfSlot(i32 slot);
    static Bor_Player* playerOfActor(const ObjectRef& actor);
    void setTrail(i32 on);
    void setPhysicsDisabled(int disabled);

    AIBehavior* m_resting = nullptr;
    AIBehavior* m_carried = nullptr;
    AIBehavior* m_taken = nullptr;
    AIBehavior* m_snap = nullptr;
    i32 m_snapPlayer = -1;
    Bor_EventSpawnReward* m_substitute = nullptr; // owned copy
    i32 m_trailOn = 0;
    StickToPolylinePhysComponent* m_physics = nullptr;
    PlayerDetectorComponent* m_detector = nullptr;
    TriggerComponent* m_trigger = nullptr;
    Trail3DComponent* m_trail = nullptr;
};

} // namespace ZOK
