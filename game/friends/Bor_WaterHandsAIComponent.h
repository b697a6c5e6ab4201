#pragma once
// Water hands: a creature of hands on long arms rising from a root under
// the water's surface. Each player who swims in the creature's water
// within its detection range gets a hand, which tracks him, winds up,
// strikes and either punches him or, when he has a single hit point left,
// catches him, drags him to the root and kills him there.
//
// Hands are actors. Linked hands (children of the creature's links) idle
// in place between attacks; spawned hands (from the template's hand path)
// rise where they are needed, fade out near home and are destroyed once
// back there. The arms are drawn as patch curves from the root to each
// hand. One hit kills the creature: every hand goes home, the caught are
// released and a Glet reward is spawned for the hitter. A dead creature is
// stored with checkpoints, and a reloaded checkpoint disables it.
//
// The hands' animation markers ("MRK_Catch") and triggers reach the
// creature through its listening on each hand actor.
//
// Template record: the game AI base's fields, then an unused box, the hand
// path, track speed, move speed, wait time, hold time, anticipation time,
// an unused flag, spawn under target, strike reach, animation variants.
// Instance: the detection range (scene data), the dead flag (checkpoints).
//
// Main thread only; a frame allocates nothing once the slots exist.
#include <vector>

#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/display/BezierPatch.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class FXControllerComponent;
class LinkComponent;
class PatchCurveComponent;

class Bor_WaterHandsAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WaterHandsAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WaterHandsAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    AABB m_auxBox;            // read, not used
    Path m_handPath;          // empty: only linked hands
    f32 m_trackSpeed = 2.f;   // the lead point's top speed while tracking
    f32 m_moveSpeed = 3.f;    // and in every other moving state
    f32 m_waitTime = 2.f;     // where the target was lost
    f32 m_holdTime = 0.5f;    // on the hit point after a strike
    f32 m_anticipTime = 0.5f; // wind-up before a strike
    i32 m_auxFlag = 1;        // read, not used
    i32 m_spawnUnderTarget = 0;
    f32 m_strikeReach = 2.5f;  // how far a strike follows, and a miss's overshoot
    i32 m_useAnimVariants = 1; // 0: always the first animation set
};

class Bor_WaterHandsAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaterHandsAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaterHandsAIComponent, MemoryId::mId_Factory)

public:
    enum HandState : u32 {
        State_None = 0,
        State_Track = 1,
        State_Anticipate = 2,
        State_Strike = 3,
        State_Overreach = 4,
        State_ReturnHome = 5,
        State_Wait = 6,
        State_HitHold = 7,
        State_DragHome = 8,
        State_AtHome = 9,
        State_Idle = 10,
        State_ReturnToStart = 11,
    };
    static constexpr u32 NoFx = 0xFFFFFFFFu;
    static constexpr u32 SnapBoneId = 0x4897C384u;
    static constexpr u32 SwimRegionId = 0x4B05AAA2u;
    static constexpr u32 StrikeFrameCount = 9;
    static constexpr f32 MoveFactor = 0.1f;

    struct SlotAttack {
        BezierPatch patch;
        ObjectRef target;
        ActorRef hand;
        u32 fxHandle = NoFx;
        Vec2d targetPos;
        Vec2d homePos;
        Vec2d leadPos;
        f32 targetAngle = 0.f;
        f32 angle = 0.f;
        u32 animVariant = 0;
        u32 state = State_None;
        f32 timer = 0.f;
        f32 alpha = 1.f;
        f32 strikeStep = 0.f;
        u32 strikeFrames = 0;
        Vec2d catchPos;
        bool isGrabbing = false;
        bool targetLost = false;
        bool isSpawned = false;
        bool isCatching = true;
        bool missed = false;
    };
    // Slots own their arm patches (a copy is a fresh drawer): a vector, with
    // room reserved at load.
    using SlotList = std::vector<SlotAttack>;

    Bor_WaterHandsAIComponent();
    ~Bor_WaterHandsAIComponent() override;

    bool needsDraw() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;

    void updateDeath();
    void updateDetect(f32 dt);
    void prepareAttack();
    void newSpawnAttack(Actor* player);
    void newLinkAttack(Actor* hand);
    bool queryIsDead(Actor* player) const;
    bool queryIsCaught(Actor* player) const;
    u32 playFx(const Vec3d& pos);
    void stopFx(u32 handle);
    void updateRotation(f32 dt);
    void updateAttack(f32 dt);
    void changeState(SlotAttack& slot, u32 state);
    void snapPlayerCaught(SlotAttack& slot);
    Vec2d getPosHandbySnapBone(SlotAttack& slot) const;
    void playAnim(SlotAttack& slot, u32 state);
    static f32 getAngle(const Actor* hand, const Actor* target);
    f32 getBezierAngle(SlotAttack& slot) const;
    void idleSin(SlotAttack& slot, f32 dt);
    // True while the hand moves; false once it is at its target.
    bool moveHand(SlotAttack& slot, f32 dt, f32 k);
    void receiveHit(HitStim* stim);
    using Bor_AIComponent::receiveHit;
    void releaseAll();
    void growAABB();

    // Not dead, not caught, and grabbed by no hand of this creature.
    bool isAvailable(Actor* player) const;
    // In the creature's water and within its detection range.
    bool isInReach(Actor* player) const;
    // The hand's snap bone in world space; false without one.
    bool getSnapBonePos(const Actor* hand, Vec2d& out) const;

    const Bor_WaterHandsAIComponent_Template* getHandsTemplate() const;
    SlotList& getSlots() { return m_slots; }
    const SlotList& getSlots() const { return m_slots; }
    ObjectRef getWaterPolyline() const { return m_waterPolyline; }
    f32 getDetectRange() const { return m_detectRange; }
    void setDetectRange(f32 range) { m_detectRange = range; }
    bool isDying() const { return m_isDying; }
    bool isDead() const { return m_isDead; }
    bool isDeadSaved() const { return m_isDeadSaved; }
    u32 getAnimVariantCount() const { return m_animVariantCount; }
    u32 getIdleFx() const { return m_idleFx; }
    // Strikes begun, punches and catches dealt since load.
    u32 getStrikeCount() const { return m_strikeCount; }
    u32 getPunchCount() const { return m_punchCount; }
    u32 getCatchCount() const { return m_catchCount; }
    static const char* getStateName(u32 state);

private:
    SlotAttack* findSlotByHand(const ObjectRef& hand);
    void releaseSlot(SlotAttack& slot);
    bool isLinkedWithDeath() const;

    PatchCurveComponent* m_patchCurve = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    LinkComponent* m_linkComponent = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    ObjectRef m_waterPolyline;
    SpawneeGenerator m_handGenerator;
    SlotList m_slots;
    f32 m_detectRange = 20.f;
    bool m_isDying = false;
    bool m_isDead = false;
    bool m_isDeadSaved = false;
    u32 m_animVariantCount = 3;
    u32 m_idleFx = NoFx;
    u32 m_strikeCount = 0;
    u32 m_punchCount = 0;
    u32 m_catchCount = 0;

    // The reach answers of the running Update: a tracking hand asks of its
    // player in updateAttack and again in updateRotation, and the water
    // test (a crossing count over the water's edges) costs most of a
    // hand's frame. Kept by player and exact position, emptied as each
    // Update starts; unused outside one.
    struct ReachAnswer {
        ObjectRef player;
        Vec2d at;
        bool inReach;
    };
    static constexpr u32 ReachAnswerCount = 4;
    mutable ReachAnswer m_reachAnswers[ReachAnswerCount];
    mutable u32 m_reachAnswerCount = 0;
    bool m_inUpdate = false;
};

} // namespace ZOK
