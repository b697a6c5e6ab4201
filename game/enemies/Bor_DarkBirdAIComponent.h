#pragma once
// The mind of a dark bird perched on a music score: absent (no behaviour,
// actor disabled) until the score opens, then flying in along a curve from
// its fly offset to its perch (or placed there at once when the score asks)
// and living there as a ground enemy that moves with the score; when the
// score closes it flies off along the mirrored curve and disables itself,
// to come back at the next opening. A vacuum tears it off the score, and so
// does a hit (or only its death, as its template says): it then falls by
// its own physics. A bounce trigger plays its bounce behaviour, except
// while it leaves. It always stays upright.
//
// Bor_DarkBirdAIComponent_Template's fields, after the ground enemy's: fly
// offset (Vec3d, from the perch), detach on death (int), leave and bounce
// behaviours (tagged behaviour templates). Instance data: the ground
// enemy's.
//
// Scene data only, not in checkpoints. Main thread only.
#include "core/math/Vec3d.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"

namespace ZOK {

class Bor_MusicScoreCloseEvent;
class Bor_MusicScoreOpenEvent;

class Bor_DarkBirdAIComponent_Template : public Bor_GroundEnemyAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_DarkBirdAIComponent_Template, Bor_GroundEnemyAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_DarkBirdAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_DarkBirdAIComponent_Template() : m_flyOffset(1.f, 1.f, 1.f) {}
    ~Bor_DarkBirdAIComponent_Template() override;
    Bor_DarkBirdAIComponent_Template(const Bor_DarkBirdAIComponent_Template&) = delete;
    Bor_DarkBirdAIComponent_Template& operator=(const Bor_DarkBirdAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vec3d m_flyOffset;                             // where the flights start and end, from the perch
    i32 m_detachOnDeath = 0;                       // 0: the first hit tears it off; 1: only its death
    TemplateAIBehavior* m_leaveBehavior = nullptr; // owned, each null when empty
    TemplateAIBehavior* m_bounceBehavior = nullptr;
};

class Bor_DarkBirdAIComponent : public Bor_GroundEnemyAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DarkBirdAIComponent, Bor_GroundEnemyAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DarkBirdAIComponent, MemoryId::mId_Factory)

public:
    // The bound bird's perch is raised by this much so that it draws in
    // front of its score.
    static constexpr f32 BoundDepthRaise = 0.02f;

    Bor_DarkBirdAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;
    void startRoam(int restart) override;
    void startReceiveHit(HitStim* stim) override;
    void startDeath() override;
    void startSpawn() override;

    void attach();
    void detach();
    void processMusicScoreOpen(const Bor_MusicScoreOpenEvent* event);
    void processMusicScoreClose(const Bor_MusicScoreCloseEvent* event);

    AIBehavior* getLeaveBehavior() const { return m_leaveBehavior; }
    AIBehavior* getBounceBehavior() const { return m_bounceBehavior; }
    bool hasAppeared() const { return m_appeared; }
    bool isAttached() const { return m_attached; }

private:
    const Bor_DarkBirdAIComponent_Template* getBirdTemplate() const;
    void hide();

    bool m_appeared = false; // the score has opened and the bird has not left since
    bool m_attached = false;
    AIBehavior* m_leaveBehavior = nullptr; // in the component's behaviour list
    AIBehavior* m_bounceBehavior = nullptr;
};

} // namespace ZOK
