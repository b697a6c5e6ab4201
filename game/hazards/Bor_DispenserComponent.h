#pragma once
// A dispenser hands out goods when a player punches it (or, by template
// choice, when a trigger fires on it): each dispense sends a copy of the
// template's goods event (spawn rewards around the dispenser on its
// shuffled angles, or a power-up to the puncher) or launches its actor's
// child launcher's children. Goods are limited or unlimited; while some
// player is wounded the low-life goods go first; a cool-down follows each
// dispense; a strong punch empties a limited dispenser at once. It plays
// idle, react, dispense, empty and emptied animations, rumbles the pad of a
// player who walks into its player detector, and writes a hit-rate
// animation input that quick successive dispenses raise to 1.
//
// States: 0 not started, 1 idle, 2 reacting, 3 dispensed (cool-down),
// 4 emptying, 5 emptied (final).
//
// Bor_DispenserComponent_Template's fields, in order: goods count (0:
// unlimited), low-life goods count, a float kept for the data (1.0), cool-
// down (seconds), hit-rate window (seconds), spawn offset, angles (radians,
// a counted array), use the child launcher, idle animation, react to
// players, react rumble, react, dispense, empty and emptied animations,
// goods event and low-life goods event (tagged events: class id under
// "NAME", then the fields), disable the soft collision, the soft collision
// (nested), dispense on punch (else on trigger), allow non-players, disable
// the actor when emptied.
// The instance's, in checkpoint data only (flags 4 or 8): goods left
// (0xFFFFFFFF: unlimited), state.
//
// A dispenser without an animated component treats every animation as
// finished at once, so that its states still advance. Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "game/ai/Bor_SoftCollision.h"

namespace ZOK {

class AnimatedComponent;
class Event;
class PhantomComponent;
class PlayerDetectorComponent;
class PunchStim;

class Bor_DispenserComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DispenserComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DispenserComponent_Template, MemoryId::mId_Factory)

public:
    Bor_DispenserComponent_Template() = default;
    ~Bor_DispenserComponent_Template() override;
    Bor_DispenserComponent_Template(const Bor_DispenserComponent_Template&) = delete;
    Bor_DispenserComponent_Template& operator=(const Bor_DispenserComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_goodsCount = 0;                         // 0: unlimited
    u32 m_lowLifeGoodsCount = 0;                  // 0: none
    f32 m_keptFactor = 1.f;                       // carried by the data; no behaviour reads it
    f32 m_cooldownDuration = 0.f;                 // seconds
    f32 m_hitRateWindow = 0.f;                    // seconds over which the hit-rate input falls from 1 to 0
    Vec3d m_spawnOffset;                          // x, y turned by the actor's angle; z added as is
    Vector<Angle, MemoryId::mId_Vector> m_angles; // radians, added to the actor's angle
    i32 m_useChildLauncher = 0;
    StringID m_idleAnim;
    i32 m_reactToPlayers = 0;
    StringID m_reactRumble;
    StringID m_reactAnim;
    StringID m_dispenseAnim;
    StringID m_emptyAnim;
    StringID m_emptiedAnim;
    Event* m_goodsEvent = nullptr;        // owned; null: none
    Event* m_lowLifeGoodsEvent = nullptr; // owned; null: none
    i32 m_disableSoftCollision = 1;
    Bor_SoftCollision_Template m_softCollision;
    i32 m_dispenseOnPunch = 1; // 0: on EventTrigger
    i32 m_allowNonPlayers = 0;
    i32 m_disableActorWhenEmptied = 0;
};

class Bor_DispenserComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_DispenserComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DispenserComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 {
        State_NotStarted = 0,
        State_Idle = 1,
        State_React = 2,
        State_Dispensed = 3,
        State_Emptying = 4,
        State_Emptied = 5,
    };
    static constexpr u32 Unlimited = 0xFFFFFFFFu;
    // The animation input the hit rate goes to ("HitRate").
    static constexpr StringID HitRateInput{0xC747E3EDu};
    // The punch type that empties a dispenser at once, as a hit level above this does.
    static constexpr i32 StrongPunchType = 6;
    static constexpr u32 StrongHitLevel = 1;

    Bor_DispenserComponent() = default;
    ~Bor_DispenserComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void onActorClearComponents() override;
    void updateAnimInput() override;

    // 1 when goods were handed out.
    int dispense(ActorRef activator, int all);
    bool hasGoodsRemaining() const;
    bool hasLowLifeGoodsRemaining() const;
    void changeState(State_t state, int force);

    const Bor_DispenserComponent_Template* getDispenserTemplate() const;
    State_t getState() const { return m_state; }
    u32 getGoodsLeft() const { return m_goodsLeft; }
    u32 getLowLifeGoodsLeft() const { return m_lowLifeGoodsLeft; }
    f32 getCooldownTimer() const { return m_cooldownTimer; }
    f32 getHitRateInput() const { return m_hitRateInput; }
    const Vector<Angle, MemoryId::mId_Vector>& getAngles() const { return m_angles; }
    u32 getNextAngleIndex() const { return m_nextAngleIndex; }
    const Event* getGoodsEvent() const { return m_goodsEvent; }
    const Bor_SoftCollision& getSoftCollision() const { return m_softCollision; }
    // Dispenses so far (goods handed out, child launches included).
    u32 getDispenseCount() const { return m_dispenseCount; }

private:
    void processPunchStim(PunchStim* stim);
    // 1 when the chosen event handed something out.
    int dispenseOne(ActorRef activator);
    void updateState(f32 dt);
    bool currentAnimFinished() const;
    void playAnim(const StringID& name);
    static Event* cloneEvent(const Event* source);

    u32 m_goodsLeft = 0;
    State_t m_state = State_NotStarted;
    u32 m_lowLifeGoodsLeft = 0;
    f32 m_cooldownTimer = 0.f;                    // seconds
    f32 m_hitRateTimer = 0.f;                     // seconds
    f32 m_hitRateInput = 0.f;                     // 0 to 1
    Vector<Angle, MemoryId::mId_Vector> m_angles; // the template's, shuffled once at load
    u32 m_nextAngleIndex = 0;
    Event* m_goodsEvent = nullptr;        // owned clone
    Event* m_lowLifeGoodsEvent = nullptr; // owned clone
    Bor_SoftCollision m_softCollision;
    u32 m_prevDetectedCount = 0;
    u32 m_dispenseCount = 0;
    AnimatedComponent* m_animated = nullptr;       // needed; without it animations end at once
    ActorComponent* m_childLauncher = nullptr;     // needed with m_useChildLauncher
    PhantomComponent* m_phantom = nullptr;         // optional
    PlayerDetectorComponent* m_detector = nullptr; // optional
};

} // namespace ZOK
