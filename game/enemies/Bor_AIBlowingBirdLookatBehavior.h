#pragma once
// A bird that blows across an arc. Each sweep waits sweepPause, turns its
// look angle from the start angle to the end angle at sweepSpeed while the
// attack action plays, waits sweepPause again and turns around: through the
// u-turn action, or by an instant flip when the template has none. The look
// angle feeds an animation input (degrees, folded to the front, so never
// above 90), and the bird flips once when its look passes the vertical.
//
// Bor_AIBlowingBirdLookatBehavior_Template's fields, after the behaviour
// name: u-turn action, attack action (tagged action templates, owned),
// sweep pause (seconds), sweep speed (Angle per second), sweep start angle,
// sweep end angle (Angles).
//
// Scene data only; main thread only.
#include "core/math/Angle.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIBlowingBirdLookatBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowingBirdLookatBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBlowingBirdLookatBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIBlowingBirdLookatBehavior_Template() = default;
    ~Bor_AIBlowingBirdLookatBehavior_Template() override;
    Bor_AIBlowingBirdLookatBehavior_Template(const Bor_AIBlowingBirdLookatBehavior_Template&) = delete;
    Bor_AIBlowingBirdLookatBehavior_Template& operator=(const Bor_AIBlowingBirdLookatBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_uturnAction = nullptr;  // owned
    AIAction_Template* m_attackAction = nullptr; // owned
    f32 m_sweepPause = 0.3f;                     // seconds
    Angle m_sweepSpeed = Angle(MTH_PI / 3.f);    // per second
    Angle m_sweepStartAngle;
    Angle m_sweepEndAngle;
};

class Bor_AIBlowingBirdLookatBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowingBirdLookatBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBlowingBirdLookatBehavior, MemoryId::mId_Factory)

public:
    // The animation input fed with the look angle, in degrees.
    static constexpr u32 LookAngleInput = 0xA829BB36u;

    Bor_AIBlowingBirdLookatBehavior() = default;
    ~Bor_AIBlowingBirdLookatBehavior() override = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onActionFinished() override;

    void startAttack();
    void updateAttack(f32 dt);
    void onFinishedUturn();
    void onFinishedAttack();

    // The input's value: the look angle in degrees, folded to the front.
    f32 getLookInputDegrees() const;
    f32 getLookAngle() const { return m_lookAngle; }
    f32 getTimer() const { return m_timer; }
    AIAction* getUturnAction() const { return m_uturnAction; }
    AIAction* getAttackAction() const { return m_attackAction; }

private:
    const Bor_AIBlowingBirdLookatBehavior_Template* getBirdTemplate() const;
    void flip();

    AIAction* m_uturnAction = nullptr;
    AIAction* m_attackAction = nullptr;
    f32 m_lookAngle = 0.f; // radians
    f32 m_timer = 0.f;     // seconds
};

} // namespace ZOK
