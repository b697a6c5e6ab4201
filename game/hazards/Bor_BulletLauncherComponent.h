#pragma once
// Makes an animated actor (a cannon, a mouth, a hatch) fire bullets. A
// bullet is made at a bone of the launcher's animation, held there with its
// physics off while the launch animation plays, and let go in the
// launcher's facing direction (EventSetDirection) when it ends.
//
// Two modes. Single shot: a launch plays the open animation with the
// bullet held (state 2), then the close animation lets it go (5), then
// closed (1). Stay open: "Open" opens (2, then 4), a launch fires (3, the
// bullet let go on leaving it), "Close" closes (5, then 1). Launches come
// from Bor_EventBulletLaunch (ignored in state 2), from triggers (with
// m_launchOnTrigger) or from the embedded timed spawner, which triggers
// switch on and off (with m_useTimer).
//
// No bullet is left held: the timer's launches, as the events, are ignored
// while a single shot holds its bullet, and a launch while firing lets the
// held bullet go before it makes the next.
//
// A state whose animation is not named counts as ended at once, so a
// launcher with a missing animation never stays stuck in it. Without an
// anim-light component the launcher changes states but finds no bone and
// makes no bullet. Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/spawn/TimedSpawner.h"

namespace ZOK {

class AnimLightComponent;
class Bor_EventBulletLaunch;
class TweenComponent;

class Bor_BulletLauncherComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BulletLauncherComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BulletLauncherComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_bulletPath;
    StringID m_spawnBone;
    f32 m_bulletDepthOffset = 0.f;
    i32 m_spawnInWorldRootScene = 1;
    StringID m_closedAnim; // state 1
    StringID m_openAnim;   // state 2
    StringID m_openedAnim; // state 4 (stored before the state-3 animation)
    StringID m_fireAnim;   // state 3
    StringID m_closeAnim;  // state 5
    i32 m_stayOpen = 0;
    i32 m_useTimer = 0;
    i32 m_launchOnTrigger = 0;
};

class Bor_BulletLauncherComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BulletLauncherComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BulletLauncherComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 {
        State_None = 0,
        State_Closed = 1,
        State_Opening = 2, // the whole shot in single-shot mode
        State_Firing = 3,
        State_Open = 4,
        State_Closing = 5,
    };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    void launchBullet(Bor_EventBulletLaunch* event);
    void changeState(State_t state);

    State_t getState() const { return m_state; }
    const ActorRef& getHeldBullet() const { return m_heldBullet; }
    i32 getBoneIndex() const { return m_boneIndex; }
    // Bullets made since the load.
    u32 getLaunchCount() const { return m_launchCount; }
    const TimedSpawner& getTimedSpawner() const { return m_timedSpawner; }
    TimedSpawnerData& getTimedSpawnerData() { return m_timedSpawnerData; }
    const TimedSpawnerData& getTimedSpawnerData() const { return m_timedSpawnerData; }

    static const StringID& openId();
    static const StringID& closeId();

protected:
    // The animation calls, through the anim-light component (overridden by
    // tests that drive the animation by hand).
    virtual void playAnim(const StringID& name);
    virtual bool isAnimEnded(const StringID& name) const;
    virtual i32 findBone(const StringID& name) const;
    virtual bool getBoneWorldPos(i32 index, Vec2d& out) const;

private:
    const Bor_BulletLauncherComponent_Template* getLauncherTemplate() const;
    void updateState();
    void glueHeldBullet();
    void releaseHeldBullet();
    Vec2d facing() const;

    TimedSpawnerData m_timedSpawnerData;
    TimedSpawner m_timedSpawner;
    State_t m_state = State_None;
    i32 m_boneIndex = -1;
    SpawneeGenerator m_bulletGenerator;
    ActorRef m_heldBullet;
    AnimLightComponent* m_animLight = nullptr;
    TweenComponent* m_tween = nullptr;
    u32 m_launchCount = 0;
};

} // namespace ZOK
