// The bullet launcher: its states in both modes with the animations named
// or not, launches ignored while shooting, the bullet held at the bone
// (physics off, depth offset) and let go along the facing direction, the
// timed launches switched by triggers, the "Open" and "Close" events, and
// its template and instance records.
#include "game/hazards/Bor_BulletLauncherComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace bulletlaunchertest {
namespace {

using namespace ZOK;
typedef Bor_BulletLauncherComponent L;
typedef Bor_BulletLauncherComponent_Template T;

// On a bullet: the launch events and the directions it is given.
class BulletRecorder : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(BulletRecorder, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(BulletRecorder, MemoryId::mId_ConfigTemplate)

public:
    // Update and draw are refused, so the recorder changes only when an event reaches it.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Both event classes are registered on the bullet's actor while it loads, before the launcher
    // hands it anything, so the launch event sent right after the spawn is already counted.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(Bor_EventBulletLaunch::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetDirection::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventBulletLaunch>(event))
            ++launches;
        if (EventSetDirection* d = DynamicCast<EventSetDirection>(event)) {
            directions.push_back(d->getDirection());
            senders.push_back(d->getSender());
            // The physics state is sampled while the direction event is being delivered, not
            // afterwards. That is how a test can tell which came first, the direction or the
            // physics being switched back on.
            const PhysComponent* phys = m_actor->GetComponent<PhysComponent>();
            physicsOffWhenGone = phys && phys->isDisabled();
        }
    }
    int launches = 0;
    std::vector<Vec2d> directions;
    std::vector<ObjectRef> senders;
    // Stays false for a bullet without a PhysComponent, so it tells something only about bullets
    // made from actor/bullet.act.
    bool physicsOffWhenGone = false;
};

class BulletRecorder_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BulletRecorder_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BulletRecorder_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) BulletRecorder(); }
    u32 getComponentClassCRC() const override { return BulletRecorder::GetClassCRCStatic(); }
};

// The animation driven by hand: the last name played is the current one,
// and it ends when the test says so.
class HandLauncher : public L {
public:
    std::vector<StringID> played;
    // Holds for the animation played last. A test sets it to true before the Update that should
    // see the end.
    bool ended = false;
    bool boneFound = true;
    Vec2d bone = Vec2d(2.f, 3.f);

protected:
    // Starting an animation clears the ended flag, so one "ended = true" finishes one animation.
    // After Opening ends, playing "close" resets the flag, and the launcher waits in Closing until
    // the test sets it again.
    void playAnim(const StringID& name) override {
        played.push_back(name);
        ended = false;
    }
    // An invalid name counts as ended at once, which is what lets a state without its animation
    // pass on the next Update. A valid name has ended only if it was also the last one played.
    bool isAnimEnded(const StringID& name) const override {
        return !name.isValid() || (ended && !played.empty() && played.back() == name);
    }
    // The index 4 is arbitrary, as getBoneWorldPos below ignores it. What matters is that it
    // differs from -1, the answer for a bone that was not found.
    i32 findBone(const StringID&) const override { return boneFound ? 4 : -1; }
    bool getBoneWorldPos(i32, Vec2d& out) const override {
        out = bone;
        return true;
    }
};

class BulletLauncherTest : public spawntest::SpawnFixture {
protected:
    void registerRecordClasses() override {
        SpawnFixture::registerRecordClasses();
        // The bullet is spawned from a template record, so the factories must know both the
        // component and its template before the templates are put in place.
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<BulletRecorder>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<BulletRecorder_Template>();
        // A game event: the generic fillers do not know it.
        m_record.m_actorsManager->getEventsFactoryPtr()->RegisterObject<Bor_EventBulletLaunch>();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        // The normal bullet: physics that can be switched off while it is held, and the recorder
        // to see what it is told.
        putTemplate("actor/bullet.act", {PhysComponent_Template::CreateNewObjectStatic(),
                                         BulletRecorder_Template::CreateNewObjectStatic()});
        // The same bullet without physics, for the case where there is nothing to switch off or
        // on.
        putTemplate("actor/plain.act", {BulletRecorder_Template::CreateNewObjectStatic()});
    }
    // Names all five animations and leaves stay-open, timer and trigger launch at their default of
    // 0, so the plain fixture is a single-shot launcher. Each test changes m_tpl from here.
    void SetUp() override {
        SpawnFixture::SetUp();
        m_tpl.m_bulletPath = Path("actor/bullet.act");
        m_tpl.m_spawnBone = StringID("mouth");
        m_tpl.m_bulletDepthOffset = 0.25f;
        m_tpl.m_spawnInWorldRootScene = 0;
        m_tpl.m_closedAnim = StringID("closed");
        m_tpl.m_openAnim = StringID("open");
        m_tpl.m_openedAnim = StringID("opened");
        m_tpl.m_fireAnim = StringID("fire");
        m_tpl.m_closeAnim = StringID("close");
    }
    // Makes a new actor with its own launcher on m_tpl, so template changes must be made before
    // this call. On return the launcher is loaded and active, which means State_Closed if the
    // closed animation is named and State_None if it is not.
    HandLauncher* launcher(f32 angle = 0.f, int flipped = 0) {
        Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        a->setAngle(angle);
        a->setFlipped(flipped);
        auto* l = new HandLauncher();
        l->setTemplate(&m_tpl);
        a->addComponent(l);
        l->onActorLoaded(Pickable::HotReloadType(0));
        l->onBecomeActive();
        return l;
    }
    // The event goes in through the actor, not straight to the component, so the launcher's own
    // registration for it is exercised too. The same holds for the two helpers below.
    static void launch(L* l) {
        Bor_EventBulletLaunch e;
        l->getActor()->onEvent(&e);
    }
    static void generic(L* l, const char* id) {
        EventGeneric e;
        e.m_id = StringID(id);
        l->getActor()->onEvent(&e);
    }
    static void trigger(L* l, int activated) {
        EventTrigger e;
        e.m_activated = activated;
        l->getActor()->onEvent(&e);
    }
    // Gives null both when the reference no longer leads to an actor and when that actor has no
    // recorder.
    static BulletRecorder* recorder(const ActorRef& bullet) {
        Actor* a = bullet.getActor();
        return a ? a->GetComponent<BulletRecorder>() : nullptr;
    }
    T m_tpl;
};

// Walks one whole single shot: Closed, Opening with the bullet held, Closing with the bullet let
// go, and Closed again. The bullet is made on the launch event itself, before any Update.
TEST_F(BulletLauncherTest, SingleShotOpensShootsAndClosesAndLetsTheBulletGoOnClosing) {
    HandLauncher* l = launcher();
    EXPECT_EQ(l->getState(), L::State_Closed);
    launch(l);
    EXPECT_EQ(l->getState(), L::State_Opening);
    ASSERT_EQ(l->getLaunchCount(), 1u);
    // Kept as a reference of its own, because the checks after the shot need this bullet when the
    // launcher has already let it go.
    const ActorRef bullet = l->getHeldBullet();
    BulletRecorder* r = recorder(bullet);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->launches, 1) << "the launch event handed on";
    EXPECT_TRUE(bullet.getActor()->GetComponent<PhysComponent>()->isDisabled());
    EXPECT_FLOAT_EQ(bullet.getActor()->getPos().z, l->getActor()->getPos().z + 0.25f);
    launch(l);
    EXPECT_EQ(l->getLaunchCount(), 1u) << "ignored while shooting";
    // The bone is moved after the launch, so the bullet can only reach 2.5, 3.5 if its position is
    // read again on Update and not just once at the spawn.
    l->bone = Vec2d(2.5f, 3.5f);
    l->Update(1.f / 60.f);
    EXPECT_FLOAT_EQ(bullet.getActor()->getPos().x, 2.5f) << "glued to the bone";
    EXPECT_FLOAT_EQ(bullet.getActor()->getPos().y, 3.5f);
    EXPECT_TRUE(r->directions.empty());
    // Ends "open". The Update that sees this both changes the state and lets the bullet go: it
    // gets its direction, its physics come back and the 0.25 depth offset is removed.
    l->ended = true;
    l->Update(1.f / 60.f);
    EXPECT_EQ(l->getState(), L::State_Closing);
    ASSERT_EQ(r->directions.size(), 1u);
    EXPECT_FLOAT_EQ(r->directions[0].x, 1.f);
    EXPECT_EQ(r->senders[0], l->getActor()->getRef());
    EXPECT_FALSE(bullet.getActor()->GetComponent<PhysComponent>()->isDisabled()) << "physics back on";
    EXPECT_FLOAT_EQ(bullet.getActor()->getPos().z, l->getActor()->getPos().z) << "the offset taken off";
    l->ended = true;
    l->Update(1.f / 60.f);
    EXPECT_EQ(l->getState(), L::State_Closed);
    // "opened" and "fire" are named in the template but do not appear here: a single shot uses
    // only the closed, open and close animations.
    const std::vector<StringID> want = {StringID("closed"), StringID("open"), StringID("close"), StringID("closed")};
    EXPECT_EQ(l->played, want);
    // A launch while closing goes at once.
    launch(l);
    // One flag for two Updates. The first takes Opening to Closing and, by playing "close", clears
    // the flag; the second therefore stays in Closing. The next launch thus arrives while the
    // launcher is closing and is accepted as the third.
    l->ended = true;
    l->Update(1.f / 60.f);
    l->Update(1.f / 60.f);
    launch(l);
    EXPECT_EQ(l->getLaunchCount(), 3u) << "from state 5";
}

// In this mode opening makes no bullet: "Open" and "Close" move the launcher, and each launch runs
// Firing, where the bullet is held until the fire animation ends or "Close" cuts it short.
TEST_F(BulletLauncherTest, StayOpenFiresWhileOpenAndCloseLetsAFiringBulletGo) {
    m_tpl.m_stayOpen = 1;
    HandLauncher* l = launcher();
    generic(l, "Open");
    EXPECT_EQ(l->getState(), L::State_Opening);
    l->ended = true;
    l->Update(1.f / 60.f);
    EXPECT_EQ(l->getState(), L::State_Open);
    launch(l);
    EXPECT_EQ(l->getState(), L::State_Firing);
    BulletRecorder* r = recorder(l->getHeldBullet());
    ASSERT_NE(r, nullptr);
    // Playing "fire" cleared the ended flag, so this Update leaves the launcher in Firing with its
    // bullet.
    l->Update(1.f / 60.f);
    EXPECT_TRUE(r->directions.empty()) << "held while firing";
    l->ended = true;
    l->Update(1.f / 60.f);
    EXPECT_EQ(l->getState(), L::State_Open);
    EXPECT_EQ(r->directions.size(), 1u) << "let go on leaving state 3";
    launch(l);
    BulletRecorder* second = recorder(l->getHeldBullet());
    ASSERT_NE(second, nullptr);
    // There is no Update between this event and the checks, so the bullet must be let go while the
    // event is handled, not on the next frame.
    generic(l, "Close");
    EXPECT_EQ(l->getState(), L::State_Closing);
    EXPECT_EQ(second->directions.size(), 1u) << "Close while firing lets it go at once";
    l->ended = true;
    l->Update(1.f / 60.f);
    EXPECT_EQ(l->getState(), L::State_Closed);
    // A launch does not need "Open" first: from Closed it skips Opening and goes to Firing.
    launch(l);
    EXPECT_EQ(l->getState(), L::State_Firing) << "from closed straight to firing";
    // A generic event with another id leaves the state alone, even in the middle of a shot.
    generic(l, "Something");
    EXPECT_EQ(l->getState(), L::State_Firing);
}

// An unnamed animation is reported as ended, so its state lasts until the next Update. One Update
// makes one step: without "open" the single shot goes from Opening to Closing, and stops there
// because "close" is named and has just begun.
TEST_F(BulletLauncherTest, AStateWithoutItsAnimationEndsAtOnce) {
    const struct {
        const char* name;
        int stayOpen;
        bool closed, open, fire, close;
        // The state after loading, after one launch, and after one Update in which no named
        // animation has ended.
        L::State_t first, afterLaunch, afterOneUpdate;
    } rows[] = {
        {"single shot, all named", 0, true, true, true, true, L::State_Closed, L::State_Opening, L::State_Opening},
        {"single shot, no closed animation: no state yet", 0, false, true, true, true, L::State_None, L::State_Opening,
         L::State_Opening},
        {"single shot, no open animation: shot ends at once", 0, true, false, true, true, L::State_Closed,
         L::State_Opening, L::State_Closing},
        {"stay open, no fire animation", 1, true, true, false, true, L::State_Closed, L::State_Firing, L::State_Open},
        {"stay open, all named", 1, true, true, true, true, L::State_Closed, L::State_Firing, L::State_Firing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_stayOpen = row.stayOpen;
        // A default StringID is invalid, which isAnimEnded treats as already over.
        m_tpl.m_closedAnim = row.closed ? StringID("closed") : StringID();
        m_tpl.m_openAnim = row.open ? StringID("open") : StringID();
        m_tpl.m_fireAnim = row.fire ? StringID("fire") : StringID();
        m_tpl.m_closeAnim = row.close ? StringID("close") : StringID();
        HandLauncher* l = launcher();
        EXPECT_EQ(l->getState(), row.first);
        launch(l);
        EXPECT_EQ(l->getState(), row.afterLaunch);
        l->Update(1.f / 60.f);
        EXPECT_EQ(l->getState(), row.afterOneUpdate);
    }
}

// The direction is the actor's right-hand axis turned by its angle, then negated if it is flipped.
// A quarter turn takes (1, 0) to (0, 1), and the flip makes that (0, -1).
TEST_F(BulletLauncherTest, TheBulletGoesAlongTheFacingDirection) {
    const struct {
        const char* name;
        f32 angle;
        int flipped;
        Vec2d direction;
    } rows[] = {
        {"right", 0.f, 0, Vec2d(1.f, 0.f)},
        {"flipped: left", 0.f, 1, Vec2d(-1.f, 0.f)},
        {"turned up", 1.5707964f, 0, Vec2d(0.f, 1.f)},
        {"turned up and flipped", 1.5707964f, 1, Vec2d(0.f, -1.f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HandLauncher* l = launcher(row.angle, row.flipped);
        launch(l);
        const ActorRef bullet = l->getHeldBullet();
        ASSERT_NE(bullet.getActor(), nullptr);
        // The bullet takes over the launcher's flip as well, so its picture and its direction
        // agree.
        EXPECT_EQ(bullet.getActor()->isFlipped(), row.flipped);
        l->ended = true;
        l->Update(1.f / 60.f);
        BulletRecorder* r = recorder(bullet);
        ASSERT_EQ(r->directions.size(), 1u);
        // Compared with a tolerance because the cosine of a float quarter turn is a tiny number
        // and not exactly 0.
        EXPECT_NEAR(r->directions[0].x, row.direction.x, 1e-5f);
        EXPECT_NEAR(r->directions[0].y, row.direction.y, 1e-5f);
        EXPECT_TRUE(r->physicsOffWhenGone) << "the direction comes before the physics";
    }
}

// A launch that cannot make a bullet still runs the states, so the animations play as usual; only
// the launch count stays at 0.
TEST_F(BulletLauncherTest, NoBoneNoPathOrNoPhysicsStillChangeStates) {
    HandLauncher* noBone = launcher();
    // Cleared after the launcher has been loaded and made active, yet the index is -1 afterwards:
    // the bone is looked up when launching, not just at load.
    noBone->boneFound = false;
    launch(noBone);
    EXPECT_EQ(noBone->getState(), L::State_Opening);
    EXPECT_EQ(noBone->getBoneIndex(), -1);
    EXPECT_EQ(noBone->getLaunchCount(), 0u);
    m_tpl.m_bulletPath = Path();
    HandLauncher* noPath = launcher();
    launch(noPath);
    EXPECT_EQ(noPath->getLaunchCount(), 0u);
    // This actor has no PhysComponent. The launch counts all the same, and letting go must still
    // send the direction.
    m_tpl.m_bulletPath = Path("actor/plain.act");
    HandLauncher* plain = launcher();
    launch(plain);
    ASSERT_EQ(plain->getLaunchCount(), 1u);
    const ActorRef bullet = plain->getHeldBullet();
    plain->ended = true;
    plain->Update(1.f / 60.f);
    ASSERT_NE(recorder(bullet), nullptr);
    EXPECT_EQ(recorder(bullet)->directions.size(), 1u) << "let go without physics";
    // The real anim-light lookup without one: no bone.
    m_tpl.m_bulletPath = Path("actor/bullet.act");
    Actor* a = place<Actor>();
    // The plain component and not HandLauncher, so its own findBone runs on an actor that was
    // given no animation.
    L* bare = zoktest::addLoadedComponent<L>(*a, m_tpl);
    launch(bare);
    EXPECT_EQ(bare->getLaunchCount(), 0u);
    EXPECT_EQ(bare->getBoneIndex(), -1);
}

// The same trigger event has two uses. With m_launchOnTrigger it launches, whatever its activated
// value; with m_useTimer that value switches the timed launches on or off.
TEST_F(BulletLauncherTest, TriggersLaunchOrSwitchTheTimer) {
    m_tpl.m_launchOnTrigger = 1;
    HandLauncher* onTrigger = launcher();
    trigger(onTrigger, 0);
    EXPECT_EQ(onTrigger->getLaunchCount(), 1u) << "the flag is not looked at";
    trigger(onTrigger, 1);
    // The first shot's "open" has not ended, so the launcher is still in Opening and the second
    // trigger is dropped.
    EXPECT_EQ(onTrigger->getLaunchCount(), 1u) << "not while shooting";

    m_tpl.m_useTimer = 1;
    // Cleared so that a launch counted below can come only from the timer.
    m_tpl.m_launchOnTrigger = 0;
    HandLauncher* timed = launcher();
    timed->getTimedSpawnerData().m_interval = 1.f;
    timed->getTimedSpawnerData().m_delay = 0.f;
    // 120 frames of 1/60 make two seconds, twice the interval, so a timer running before its
    // trigger would show.
    for (int frame = 0; frame < 120; ++frame)
        timed->Update(1.f / 60.f);
    EXPECT_EQ(timed->getLaunchCount(), 0u) << "off until a trigger";
    trigger(timed, 1);
    timed->Update(1.f / 60.f);
    EXPECT_EQ(timed->getLaunchCount(), 1u) << "at once after switching on";
    std::vector<int> launchFrames;
    // Starts at the launch already counted, so only the later ones are noted.
    u32 seen = 1;
    for (int frame = 1; frame <= 250; ++frame) {
        // Set on every frame, so each shot passes through its states within a few frames and is
        // over long before the next tick. Otherwise ticks would be lost to a shot in progress.
        timed->ended = true;
        timed->Update(0.01f);
        if (timed->getLaunchCount() != seen) {
            seen = timed->getLaunchCount();
            launchFrames.push_back(frame);
        }
    }
    // 250 frames of 0.01 make 2.5 seconds, which holds two more ticks one second apart.
    ASSERT_EQ(launchFrames.size(), 2u) << "one a second";
    // Summing 0.01 as a float may cross the interval a frame early or late, hence the margin of
    // one frame.
    EXPECT_NEAR(launchFrames[1] - launchFrames[0], 100, 1);
    // Three seconds follow with the shot long finished, so it is the switched-off timer and not a
    // busy launcher that keeps the count.
    trigger(timed, 0);
    for (int frame = 0; frame < 300; ++frame)
        timed->Update(0.01f);
    EXPECT_EQ(timed->getLaunchCount(), seen) << "switched off";
}

// Every bullet made is let go once: a timer faster than the shot, or a
// launch while the last bullet is still firing, never leaves one held with
// its physics off.
TEST_F(BulletLauncherTest, NoBulletIsLeftHeldByALaunchDuringAShot) {
    m_tpl.m_useTimer = 1;
    HandLauncher* timed = launcher();
    // A tenth of a second, shorter than the shot played below, so ticks fall due while the bullet
    // is still held.
    timed->getTimedSpawnerData().m_interval = 0.1f;
    timed->getTimedSpawnerData().m_delay = 0.f;
    trigger(timed, 1);
    timed->Update(0.05f);
    ASSERT_EQ(timed->getLaunchCount(), 1u);
    const ActorRef first = timed->getHeldBullet();
    // The open animation runs for half a second: five of the timer's ticks.
    for (int frame = 0; frame < 10; ++frame)
        timed->Update(0.05f);
    EXPECT_EQ(timed->getLaunchCount(), 1u) << "the timer waits while the shot holds its bullet";
    EXPECT_EQ(timed->getHeldBullet(), first);
    timed->ended = true;
    // The check goes through the reference taken earlier, since a launch is accepted in Closing
    // and the launcher may hold another bullet by then.
    timed->Update(0.05f);
    ASSERT_NE(recorder(first), nullptr);
    EXPECT_EQ(recorder(first)->directions.size(), 1u) << "let go as it closes";
    EXPECT_FALSE(first.getActor()->GetComponent<PhysComponent>()->isDisabled());

    // The stay-open mode differs here: a launch during Firing is not ignored but replaces the
    // shot. The old bullet must be let go first, or the launcher would lose its only hold on it
    // and leave it with physics off.
    m_tpl.m_useTimer = 0;
    m_tpl.m_stayOpen = 1;
    HandLauncher* open = launcher();
    generic(open, "Open");
    open->ended = true;
    open->Update(1.f / 60.f);
    launch(open);
    ASSERT_EQ(open->getState(), L::State_Firing);
    const ActorRef held = open->getHeldBullet();
    // "fire" has not ended, so the first bullet is still held when the second launch comes.
    open->Update(1.f / 60.f);
    launch(open);
    EXPECT_EQ(open->getLaunchCount(), 2u);
    ASSERT_NE(recorder(held), nullptr);
    EXPECT_EQ(recorder(held)->directions.size(), 1u) << "the held bullet goes before the next is made";
    EXPECT_FALSE(held.getActor()->GetComponent<PhysComponent>()->isDisabled());
    EXPECT_NE(open->getHeldBullet(), held);
}

// Only the end of the record is compared byte by byte, from the bone on: eleven values of four
// bytes, with the path of varying length before them.
TEST(Bor_BulletLauncherRecordTest, TwelveFieldsWithTheOpenIdleBeforeTheFireAnimation) {
    const T defaults;
    EXPECT_TRUE(defaults.m_bulletPath.isEmpty());
    EXPECT_FALSE(defaults.m_spawnBone.isValid());
    EXPECT_EQ(defaults.m_bulletDepthOffset, 0.f);
    EXPECT_EQ(defaults.m_spawnInWorldRootScene, 1);
    EXPECT_EQ(defaults.m_stayOpen, 0);
    EXPECT_EQ(defaults.m_useTimer, 0);
    EXPECT_EQ(defaults.m_launchOnTrigger, 0);
    T t;
    t.m_bulletPath = Path("actor/b.act");
    t.m_spawnBone = StringID(0x11u);
    t.m_bulletDepthOffset = 0.5f;
    t.m_spawnInWorldRootScene = 0;
    t.m_closedAnim = StringID(0x21u);
    t.m_openAnim = StringID(0x22u);
    // The ids follow the names of the animations, not their place in the record: 0x24 is written
    // before 0x23. Swapping the two fields in the serializer would therefore change the bytes.
    t.m_openedAnim = StringID(0x24u);
    t.m_fireAnim = StringID(0x23u);
    t.m_closeAnim = StringID(0x25u);
    t.m_stayOpen = 1;
    t.m_useTimer = 1;
    t.m_launchOnTrigger = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    testsupport::Bytes tail;
    for (u32 v : {0x11u})
        testsupport::putBE32(tail, v);
    testsupport::putBEF32(tail, 0.5f);
    for (u32 v : {0u, 0x21u, 0x22u, 0x24u, 0x23u, 0x25u, 1u, 1u, 1u})
        testsupport::putBE32(tail, v);
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(testsupport::Bytes(bytes.end() - tail.size(), bytes.end()), tail);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_openedAnim, StringID(0x24u));
    EXPECT_EQ(back.m_fireAnim, StringID(0x23u));
    // Writing the record read back must give the same bytes, which covers the fields not checked
    // by name, the path among them.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Cuts of 1, 3, 5 and so on bytes fall inside fields as well as between them, and a read that
    // runs short must report failure and not keep defaults quietly.
    for (size_t cut = 1; cut <= bytes.size(); cut += 2) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

TEST(Bor_BulletLauncherRecordTest, TheInstanceHoldsTheTimingInItsGroup) {
    L l;
    EXPECT_EQ(l.getTimedSpawnerData().m_delay, 0.f);
    EXPECT_EQ(l.getTimedSpawnerData().m_interval, 1.f);
    EXPECT_EQ(l.getTimedSpawnerData().m_perBurst, -1);
    EXPECT_EQ(l.getTimedSpawnerData().m_bursts, -1);
    EXPECT_EQ(l.getTimedSpawnerData().m_burstDelay, 0.f);
    // Each of the five values differs from its default above, so a field that is not written or
    // not read shows up in the comparison.
    l.getTimedSpawnerData().m_delay = 0.5f;
    l.getTimedSpawnerData().m_interval = 2.f;
    l.getTimedSpawnerData().m_perBurst = 3;
    l.getTimedSpawnerData().m_bursts = 4;
    l.getTimedSpawnerData().m_burstDelay = 1.5f;
    const testsupport::Bytes bytes = testsupport::writeRecord(l);
    L back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_TRUE(back.getTimedSpawnerData() == l.getTimedSpawnerData());
    // Runs up to the full length, so the empty record is tried too and must fail.
    for (size_t cut = 1; cut <= bytes.size(); ++cut) {
        L truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace bulletlaunchertest
