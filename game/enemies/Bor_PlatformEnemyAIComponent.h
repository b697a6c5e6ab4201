#pragma once
// A ground enemy carried along a path by its actor's TweenComponent instead
// of walking: its mover stays disabled while the tween moves it, the tween
// is paused for every reaction (hit, crush, close-range attack, death) and
// resumed after a close-range attack, or after a hit when it stays on its
// tween; a hit that does not hands the enemy over to its mover, and so does
// death. Its speed along the path (the distance moved in the last frame)
// drives the "Speed" animation input. The ground enemy's snap onto the
// ground at start-up is off. Without a tween it is a ground enemy whose
// mover is disabled at load.
//
// Bor_PlatformEnemyAIComponent_Template's field, after the ground enemy's:
// stay on tween when hit. No instance field of its own.
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"

namespace ZOK {

class TweenComponent;

class Bor_PlatformEnemyAIComponent_Template : public Bor_GroundEnemyAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformEnemyAIComponent_Template, Bor_GroundEnemyAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformEnemyAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_stayOnTweenWhenHit = 0;
};

class Bor_PlatformEnemyAIComponent : public Bor_GroundEnemyAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformEnemyAIComponent, Bor_GroundEnemyAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformEnemyAIComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;
    void startReceiveHit(HitStim* stim) override;
    void startDeath() override;
    void startCrushed() override;
    void startCloseRangeAttack(int fromBehind) override;
    void onFinishedCloseRangeAttack() override;

    TweenComponent* getTween() const { return m_tween; }
    const Vec2d& getFrameMotion() const { return m_frameMotion; }

private:
    const Bor_PlatformEnemyAIComponent_Template* getPlatformTemplate() const;
    void pauseTween() const;
    void resumeTween() const;

    TweenComponent* m_tween = nullptr; // null: none on the actor
    Vec2d m_previousPos;
    Vec2d m_frameMotion;
};

} // namespace ZOK
