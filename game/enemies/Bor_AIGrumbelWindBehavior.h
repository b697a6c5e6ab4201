#pragma once
// A Grumbel caught in a gust: it turns to face into the wind (a u-turn when
// it looks the way the wind blows) and walks against it until the gusts
// stop, the walk ends or the ground goes. It lasts at least MinDuration
// seconds, even after one gust. The component that owns it hands it the
// gust (setData) before making it current and hears its end through
// onBehaviorFinished.
//
// Bor_AIGrumbelWindBehavior_Template is the movement template alone.
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class WindStim;

class Bor_AIGrumbelWindBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelWindBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelWindBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override;
};

class Bor_AIGrumbelWindBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelWindBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelWindBehavior, MemoryId::mId_Factory)

public:
    // The shortest walk into a gust, in seconds.
    static constexpr f32 MinDuration = 0.2f;

    Bor_AIGrumbelWindBehavior() : m_windDirection(), m_windTimer(0.f), m_windThisFrame(true) {}

    // The movement base's, then listens to the gusts.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Ends without ground, or without a gust since the last update once
    // the timer has run out.
    void update(f32 dt) override;
    // A gust keeps it going.
    void onEvent(Event* event) override;
    // Turns into the wind, or walks at once when already facing it.
    void onActivate() override;
    // After the u-turn walks; the walk's end finishes the behaviour.
    void onActionFinished() override;

    // The gust to walk against.
    void setData(const WindStim* stim);

    const Vec2d& getWindDirection() const { return m_windDirection; }
    f32 getWindTimer() const { return m_windTimer; }
    bool hasWindThisFrame() const { return m_windThisFrame; }

private:
    void startWalk();

    Vec2d m_windDirection;
    f32 m_windTimer; // seconds
    bool m_windThisFrame;
};

} // namespace ZOK
