#pragma once
// The Pokka carried along a path by its actor's TweenComponent: it idles
// on the path with its mover disabled, bristles at a touching player (and
// from the next frame hits every touching player each frame), and is
// squashed by a light crush. Its punches go to the Pokka component's
// processHit. Deactivated, it stops the tween and gives the body back to
// its mover; without a tween it idles in place.
//
// Bor_AIPokkaTweenedBehavior_Template's fields, after the base's: two
// floats that are read and not used.
//
// Main thread only.
#include "game/enemies/Bor_AIPokkaRoamingBaseBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;
class TweenComponent;

class Bor_AIPokkaTweenedBehavior_Template : public Bor_AIPokkaRoamingBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPokkaTweenedBehavior_Template, Bor_AIPokkaRoamingBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPokkaTweenedBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_unused1 = 500.f;
    f32 m_unused2 = 1.f;
};

class Bor_AIPokkaTweenedBehavior : public Bor_AIPokkaRoamingBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPokkaTweenedBehavior, Bor_AIPokkaRoamingBaseBehavior)

public:
    enum State_t : i32 {
        State_None = 0,
        State_Tweening = 1,
        State_Stopped = 2,
        State_TinyCrush = 3,
        State_Bristle = 4,
    };

    // "None", "Tweening", "Stopped", "TinyCrush", "Bristle"; "?" outside
    // them.
    static const char* getStateName(State_t state);

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override { resetState(); }
    void onDeactivate() override;

    void setState(State_t state);
    void resetState();
    bool checkIfSwitchToBristle();

    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    i32 isCrushed() const { return m_crushed; }

private:
    TweenComponent* getTween() const;

    State_t m_state = State_None;
    f32 m_timeInState = 0.f;
    i32 m_crushed = 0;
    StickToPolylinePhysComponent* m_mover = nullptr;
};

} // namespace ZOK
