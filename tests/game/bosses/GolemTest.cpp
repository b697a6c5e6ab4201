// The golem on the puzzles' world: the boss actor with a real animated
// component whose skeleton carries the five piece bones and the three
// weak-point bones, whose animation end the test decides; three weak points
// linked by their tags, whose EventGeneric the log keeps with the golem's
// own; players for the trigger and the pupils. The face pieces are actors
// the test puts in the golem's list (their spawning from the templates, and
// the depths, which only actors made from a template keep, are
// GolemSpawnTest's).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_GolemAIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;
using Golem = Bor_GolemAIComponent;

constexpr f32 GolemTestPi = 3.14159265359f;

// The generic events the watched actors get ("Open", "Close"), and the
// music broadcast; one log per actor.
class GolemLog final : public IEventListener {
public:
    // Keeps the actor's raw pointer so that unwatch() can undo the registration, which means the
    // log has to be unwatched while its actors still exist.
    void watch(Actor& a) {
        a.registerEvent(EventGeneric::GetClassCRCStatic(), this);
        m_watched.push_back(&a);
    }
    void unwatch() {
        for (Actor* a : m_watched)
            a->unregisterEvent(EventGeneric::GetClassCRCStatic(), this);
        m_watched.clear();
    }
    // The log keeps arrival order, so tests can compare whole sequences. A generic event with any
    // other id is logged as "?", which makes an unexpected one fail the comparison instead of
    // passing unseen; events of other types are dropped.
    void onEvent(Event* e) override {
        if (auto* m = DynamicCast<EventPlayMusic>(e))
            music.push_back(m->m_music);
        else if (auto* g = DynamicCast<EventGeneric>(e))
            generics.push_back(g->m_id == StringID("Open") ? "Open" : g->m_id == StringID("Close") ? "Close" : "?");
    }
    std::vector<u32> music;
    std::vector<std::string> generics;

private:
    std::vector<Actor*> m_watched;
};

// Builds a golem whose timing the test controls: time moves through Update(dt), and animations end
// when animEnded() says so. golem() has to come before piece(), bone(), trigger() and the other
// helpers, because they go through m_golem or m_anim without a null check.
class GolemFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // An event manager is created if there is none yet, and the flag tells TearDown whether it
        // is this fixture's to destroy.
        if (!EventManager::instance())
            m_ownEvents = EventManager::create() != nullptr;
        EventManager::instance()->registerEvent(EventPlayMusic::GetClassCRCStatic(), &m_music);
        if (!AIManager::instance())
            m_ai.reset(new AIManager());
        // The order fixes the bone indices used throughout: the pieces take 0 to 4 in this order
        // and the weak points, added next, take 5 to 7.
        const char* pieceBones[5] = {"brow_l", "brow_r", "eye_l", "eye_r", "nose"};
        for (u32 i = 0; i < 5; ++i) {
            m_tpl.m_pieces[i].m_bone = StringID(pieceBones[i]);
            m_skeleton.addBone(StringID(pieceBones[i]), -1);
        }
        for (u32 bone : {Golem::WeakPoint1Bone, Golem::WeakPoint2Bone, Golem::WeakPoint3Bone})
            m_skeleton.addBone(StringID(bone), -1);
        // One id for the wake-up and one for each of the three hits. The ids differ, so the log
        // shows which element was played and not just that music was.
        for (u32 music : {0x100u, 0x101u, 0x102u, 0x103u}) {
            EventPlayMusic e;
            e.m_music = music;
            m_tpl.m_music.push_back(e);
        }
        // X goes in before Y; the pupil test reads them back as inputs 0 and 1.
        m_pieceAnimTpl.m_inputs.push_back(InputDesc(StringID(Golem::PupilXInput), InputType_F32));
        m_pieceAnimTpl.m_inputs.push_back(InputDesc(StringID(Golem::PupilYInput), InputType_F32));
    }
    void TearDown() override {
        // Comes first because the logs hold raw actor pointers, and the actors start to go further
        // down.
        for (GolemLog* log : {&m_music, &m_wp[0], &m_wp[1], &m_wp[2], &m_self})
            log->unwatch();
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayMusic::GetClassCRCStatic(), &m_music);
        // Pieces whose flight did not end go now.
        for (const ActorRef& ref : m_pieceActors)
            if (Actor* a = ref.getActor())
                a->requestDestruction();
        // Destruction is just requested above; the flush carries it out while the scene and the
        // managers are still there.
        m_scene.flushPending(0);
        PuzzleFixture::TearDown();
        // The managers go after the world. The pointer is empty when an AI manager already
        // existed, and the reset then does nothing.
        m_ai.reset();
        if (m_ownEvents)
            EventManager::destroy();
    }
    // Bone i from start to end, with a scale.
    void bone(u32 i, const Vec2d& start, const Vec2d& end, const Vec2d& scale = Vec2d(1.f, 1.f)) {
        // Writes straight into the component's bone array with no bounds check, so i has to stay
        // below the eight bones that SetUp adds.
        AnimBoneDyn& b = m_anim->getBones()[i];
        b.m_pos = start;
        b.m_posEnd = end;
        b.m_scale = scale;
    }
    // The golem at the origin with its three weak points linked (as the
    // level's data does) and its bones laid out.
    Golem& golem(bool withWeakPoints = true) {
        Actor& g = actorAt(Vec2d(0.f, 0.f));
        m_golemActor = &g;
        m_self.watch(g);
        if (withWeakPoints) {
            const u32 tags[3] = {Golem::WeakPoint1Tag, Golem::WeakPoint2Tag, Golem::WeakPoint3Tag};
            // Weak point i gets tag i + 1, so m_weak[1] and m_wp[1] stand for what the tests'
            // messages call weak point 2.
            for (u32 i = 0; i < 3; ++i) {
                m_weak[i] = &actorAt(Vec2d(20.f + f32(i), 0.f));
                m_wp[i].watch(*m_weak[i]);
                link(g, *m_weak[i]).addTag(StringID(tags[i]), String8(""));
            }
        }
        // The golem's own component is added last, when the links, the skeleton and the bone
        // positions it works from are already in place.
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(g, m_animTpl);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        m_ctl.attach(*m_anim);
        // Every bone is one unit long and points along +x, so its angle is 0 until a test moves
        // it. Bone 2 starts at (2, 1), which the pupil test relies on.
        for (u32 i = 0; i < 8; ++i)
            bone(i, Vec2d(f32(i), 1.f), Vec2d(f32(i) + 1.f, 1.f));
        m_golem = zoktest::addLoadedComponent<Golem>(g, m_tpl);
        return *m_golem;
    }
    // A face piece of that kind on bone index, as addElement makes it.
    Actor& piece(u32 kind, i32 boneIndex) {
        Actor* a = new Actor();
        char name[32];
        std::snprintf(name, sizeof name, "piece_%u", kind);
        a->setUserFriendly(String8(name));
        m_scene.registerPickable(a);
        m_scene.flushPending(0);
        // The eyes need an animated component for the two pupil inputs. The other pieces get a
        // plain light component, whose alpha the flight test reads.
        if (kind == Golem::Kind_EyeLeft || kind == Golem::Kind_EyeRight)
            zoktest::addLoadedComponent<AnimatedComponent>(*a, m_pieceAnimTpl);
        else
            zoktest::addLoadedComponent<AnimLightComponent>(*a, m_pieceLightTpl);
        // A piece starts hidden, so that finding it enabled later proves the golem showed the
        // face.
        a->disable();
        Golem::Golelement e;
        e.m_actor = ActorRef(a);
        e.m_kind = kind;
        e.m_bone = boneIndex;
        e.m_depthOffset = 0.01f;
        m_golem->getPieces().push_back(e);
        // Kept as a reference, because a piece can be destroyed during the test; the reference
        // then gives null and TearDown passes over it.
        m_pieceActors.push_back(ActorRef(a));
        return *a;
    }
    void allPieces() {
        // Kind k sits on bone k - 1, in the order of SetUp's bone names: kind 1 on bone 0, up to
        // kind 5 on bone 4.
        for (u32 kind = 1; kind <= 5; ++kind)
            piece(kind, i32(kind - 1));
    }
    // The animation asked for is committed; it has ended or not.
    void animEnded(bool ended) {
        // Call this after the golem has asked for an animation and before the Update that should
        // notice the end. It changes no golem state by itself; the next Update does.
        m_anim->processAnim();
        m_ctl.play(ended);
    }
    void trigger(const Actor& activator) {
        EventTrigger t;
        t.m_activated = 1;
        t.setSender(activator.getRef());
        t.setActivator(activator.getRef());
        // The event goes straight to the component and not through the actor, so the state changes
        // before this returns and GolemLog does not see it.
        m_golem->onEvent(&t);
    }
    void decisiveHit() {
        EventBossTobbonHit hit;
        m_golem->onEvent(&hit);
    }
    // Reads what was asked for, not what plays: it is right immediately after trigger(), before
    // any animEnded().
    StringID requested() const { return m_anim->getAnimToPlay(); }
    // From the first update to standing with the face shown.
    void wake(Actor& player) {
        // Both updates pass no time, so the attack timer is still at its starting 0 and the next
        // Update would begin a wind-up. On return the logs already hold music 0x100 and two "Open"
        // events for weak point 2.
        m_golem->Update(0.f);
        trigger(player);
        animEnded(true);
        m_golem->Update(0.f);
    }

    bool m_ownEvents = false;
    std::unique_ptr<AIManager> m_ai;
    // The component is given this object's address, so the skeleton has to outlive it; as a
    // fixture member it lasts until after TearDown.
    AnimSkeleton m_skeleton;
    AnimatedComponent_Template m_animTpl;
    AnimatedComponent_Template m_pieceAnimTpl;
    AnimLightComponent_Template m_pieceLightTpl;
    // A test that needs other values changes them before calling golem(), as the flight time test
    // does.
    Bor_GolemAIComponent_Template m_tpl;
    doortest::ControlledAnim m_ctl;
    AnimatedComponent* m_anim = nullptr;
    Golem* m_golem = nullptr;
    Actor* m_golemActor = nullptr;
    Actor* m_weak[3] = {nullptr, nullptr, nullptr};
    // This log listens to the event manager's broadcasts, while m_wp and m_self each listen to
    // actors directly.
    GolemLog m_music;
    GolemLog m_wp[3];
    GolemLog m_self;
    std::vector<ActorRef> m_pieceActors;
};

TEST_F(GolemFixture, TheStateTableRunsFrameByFrameFromWaitingToTheBlowAndBack) {
    Actor& player = playerAt(0, Vec2d(-5.f, 1.f));
    golem();
    allPieces();
    m_golem->Update(0.1f);
    EXPECT_EQ(m_golem->getState(), 0u) << "waiting";
    // getWeakPoint() counts from 0, like m_weak, so 1 is the second weak point.
    EXPECT_EQ(m_golem->getWeakPoint(1).getActor(), m_weak[1]);

    trigger(player);
    EXPECT_EQ(m_golem->getState(), 1u) << "waking";
    EXPECT_EQ(requested(), StringID(Golem::WakeAnim));
    EXPECT_EQ(m_music.music, std::vector<u32>({0x100u})) << "music 0 at the wake-up";
    EXPECT_EQ(m_wp[1].generics, std::vector<std::string>({"Open"})) << "weak point 2 opens first";
    trigger(player);
    EXPECT_EQ(m_music.music.size(), 1u) << "a trigger after the wake-up is ignored";

    animEnded(false);
    m_golem->Update(0.1f);
    EXPECT_EQ(m_golem->getState(), 1u) << "the wake-up plays on";
    EXPECT_FALSE(m_golem->isFaceShown());
    for (const auto& p : m_golem->getPieces())
        EXPECT_FALSE(p.m_actor.getActor()->isEnabled()) << "hidden until the wake-up ends";

    animEnded(true);
    m_golem->Update(0.1f);
    EXPECT_EQ(m_golem->getState(), 2u) << "standing";
    EXPECT_EQ(requested(), StringID("Stand"));
    EXPECT_TRUE(m_golem->isFaceShown());
    for (const auto& p : m_golem->getPieces())
        EXPECT_TRUE(p.m_actor.getActor()->isEnabled());
    // One "Open" came from the trigger and one from entering the standing state.
    EXPECT_EQ(m_wp[1].generics.size(), 2u) << "standing opens the weak point again";

    // The attack timer starts at 0: the first wind-up follows at once.
    m_golem->Update(0.25f);
    EXPECT_EQ(m_golem->getState(), 7u) << "wind-up";
    EXPECT_EQ(requested(), StringID(Golem::WindUpAnim));
    // Both timers are still full: the 0.25 s of the update that starts the wind-up is not taken
    // off them.
    EXPECT_FLOAT_EQ(m_golem->getAttackTimer(), 10.f);
    EXPECT_FLOAT_EQ(m_golem->getWindUpTimer(), 2.f);

    m_golem->Update(0.25f); // 1.75 left
    EXPECT_EQ(m_wp[1].generics.size(), 2u) << "still open";
    // 2 - 2 * 0.25 = 1.5, so the close happens at exactly 1.5 and not just below it.
    // Quarter-second steps are exact in binary, which makes this boundary dependable.
    m_golem->Update(0.25f); // 1.5 left: closed
    ASSERT_EQ(m_wp[1].generics.size(), 3u);
    EXPECT_EQ(m_wp[1].generics.back(), "Close") << "closed 1.5 s before the blow";
    for (int i = 0; i < 5; ++i)
        m_golem->Update(0.25f); // 0.25 left after the fifth
    EXPECT_EQ(m_golem->getState(), 7u);
    // Three events up to the first "Close", then one more for each of the five updates in the
    // loop: 3 + 5 = 8.
    EXPECT_EQ(m_wp[1].generics.size(), 8u) << "closed again at every update";
    m_golem->Update(0.25f);
    EXPECT_EQ(m_golem->getState(), 8u) << "attack";
    EXPECT_EQ(requested(), StringID("ATTACK"));
    // Eight updates have run since the wind-up began: two single ones, five in the loop and the
    // last one. That leaves 10 - 2 = 8 s.
    EXPECT_FLOAT_EQ(m_golem->getAttackTimer(), 10.f - 8 * 0.25f) << "counting down from the wind-up's start";

    // Commits the attack animation without ending it, to show that the end of the animation, not
    // time, leads back to standing.
    animEnded(false);
    m_golem->Update(0.25f);
    EXPECT_EQ(m_golem->getState(), 8u);
    animEnded(true);
    m_golem->Update(0.25f);
    EXPECT_EQ(m_golem->getState(), 2u) << "back to standing";
    EXPECT_EQ(m_wp[1].generics.back(), "Open");
    // Eleven updates, or 2.75 s, have passed since the wind-up began, well short of the 10 s
    // interval.
    m_golem->Update(0.25f);
    EXPECT_EQ(m_golem->getState(), 2u) << "the next wind-up waits for the interval";
}

TEST_F(GolemFixture, ATriggerByAnActorThatIsNoPlayerLeavesItWaiting) {
    Actor& other = actorAt(Vec2d(-2.f, 0.f));
    golem();
    m_golem->Update(0.1f);
    // The activator is a real actor, but no player stands behind it. The checks below show that
    // neither the music nor the weak point reacts either.
    trigger(other);
    EXPECT_EQ(m_golem->getState(), 0u);
    EXPECT_TRUE(m_music.music.empty());
    EXPECT_TRUE(m_wp[1].generics.empty());
}

TEST_F(GolemFixture, ThreeHitsKnockThePiecesOffByKindAndKillItAFourthDoesNothing) {
    Actor& player = playerAt(0, Vec2d(-5.f, 1.f));
    golem();
    allPieces();
    wake(player);
    auto expelled = [&]() {
        std::vector<u32> kinds;
        // Gathers in list order, not in the order the pieces came off, and includes earlier hits.
        // That is why the second hit is expected to give all five kinds from 1 to 5.
        for (const auto& p : m_golem->getPieces())
            if (p.m_expelled)
                kinds.push_back(p.m_kind);
        return kinds;
    };
    decisiveHit();
    EXPECT_EQ(m_golem->getState(), 3u);
    EXPECT_EQ(requested(), StringID("hit"));
    EXPECT_EQ(m_golem->getHitsTaken(), 1u);
    EXPECT_EQ(expelled(), std::vector<u32>({Golem::Kind_EyeBrowRight, Golem::Kind_EyeRight}));
    EXPECT_EQ(m_music.music.back(), 0x101u) << "music 1 after the first hit";
    animEnded(true);
    m_golem->Update(0.1f);
    EXPECT_EQ(m_golem->getState(), 2u);
    // The number of hits taken picks the weak point that standing opens: none gives the second,
    // one the first and two the third.
    EXPECT_EQ(m_wp[0].generics, std::vector<std::string>({"Open"})) << "weak point 1 after one hit";

    decisiveHit();
    EXPECT_EQ(m_golem->getHitsTaken(), 2u);
    EXPECT_EQ(expelled(), std::vector<u32>({1u, 2u, 3u, 4u, 5u}));
    animEnded(true);
    m_golem->Update(0.1f);
    EXPECT_EQ(m_wp[2].generics, std::vector<std::string>({"Open"})) << "weak point 3 after two";

    decisiveHit();
    // The third hit kills inside onEvent, with no Update needed.
    EXPECT_EQ(m_golem->getState(), 6u) << "dead";
    EXPECT_EQ(requested(), StringID("DEATH"));
    EXPECT_EQ(m_self.generics, std::vector<std::string>({"Open"})) << "the level hears its own actor open";
    EXPECT_EQ(m_music.music, std::vector<u32>({0x100u, 0x101u, 0x102u, 0x103u}));

    // The template has four music elements, so playing one for a fourth hit would mean reading
    // index 4, past the end.
    decisiveHit();
    EXPECT_EQ(m_golem->getState(), 6u);
    EXPECT_EQ(m_golem->getHitsTaken(), 3u);
    EXPECT_EQ(m_self.generics.size(), 1u);
    EXPECT_EQ(m_music.music.size(), 4u) << "no fifth music element";
    // After an ordinary hit, this same ended animation would bring the golem back to standing.
    animEnded(true);
    m_golem->Update(0.1f);
    EXPECT_EQ(m_golem->getState(), 6u) << "the golem stays dead";
    EXPECT_TRUE(m_wp[2].generics.size() == 1u) << "a dead golem opens nothing";
}

TEST_F(GolemFixture, AKnockedOffPieceFliesThreeSecondsFadingOverItsLastQuarterThenGoes) {
    golem(false);
    Actor& nose = piece(Golem::Kind_Nose, 4);
    // This update comes before the position is set, because a piece that has not been launched is
    // moved to its bone at each update. The flight then starts from wherever the actor is.
    m_golem->Update(0.f);
    nose.setPos(Vec3d(2.f, 3.f, 0.f));
    nose.setAngle(0.5f);
    // A speed of 15 at 45 degrees gives about (10.6, 10.6).
    const Vec2d velocity = Vec2d(1.f, 0.f).Rotate(GolemTestPi / 4.f) * 15.f;
    m_golem->startExpulse(Golem::Kind_Nose, velocity);
    const auto& p = m_golem->getPieces()[0];
    EXPECT_EQ(p.m_spinSign, 0) << "the default launch's x (about 10.6) is above 1";
    AnimLightComponent* light = nose.GetComponent<AnimLightComponent>();
    struct Row {
        f32 t;
        f32 fade;
    };
    // The flight lasts 3 s, so its last quarter starts at 2.25 s and the fade is (3 - t) / 0.75
    // from there: at 2.5 s, 0.5 / 0.75 = 2/3.
    const Row rows[] = {{0.25f, 1.f}, {1.f, 1.f}, {2.25f, 1.f}, {2.5f, 2.f / 3.f}, {2.75f, 1.f / 3.f}};
    f32 t = 0.f;
    u32 updates = 0;
    for (const Row& r : rows) {
        // Time runs on from row to row. The small margin keeps a rounding error in t from adding a
        // step.
        while (t < r.t - 1e-4f) {
            m_golem->Update(0.25f);
            t += 0.25f;
            ++updates;
        }
        SCOPED_TRACE(r.t);
        EXPECT_NEAR(p.m_fade, r.fade, 1e-4f);
        EXPECT_NEAR(light->getAlpha(), r.fade, 1e-4f);
        EXPECT_NEAR(p.m_depthTravel, r.t / 3.f, 1e-4f) << "one unit of depth over the flight";
        EXPECT_NEAR(nose.getPos().x, 2.f + velocity.x * r.t, 1e-3f);
        // The fall is 15 units per second squared: at 1 s the height is 3 + 10.6 - 7.5, about 6.1.
        // A plain Euler sum with these large steps would be off by almost 1.9 by then, far beyond
        // the tolerance.
        EXPECT_NEAR(nose.getPos().y, 3.f + velocity.y * r.t - 7.5f * r.t * r.t, 1e-3f);
        // The turn goes by the number of updates and not by elapsed time, so the same flight at a
        // shorter frame time turns further.
        EXPECT_NEAR(nose.getAngle(), 0.5f + 0.1745329f * f32(updates), 1e-4f) << "+10 degrees per update";
    }
    EXPECT_EQ(m_golem->countFlying(), 1u);
    // The twelfth quarter second. The element stays in the list, marked finished, and its actor
    // goes at the flush below.
    m_golem->Update(0.25f); // 3 s
    EXPECT_TRUE(p.m_finished);
    EXPECT_EQ(m_golem->countFlying(), 0u);
    EXPECT_EQ(m_golem->getPiecesFlown(), 1u);
    m_scene.flushPending(0);
    EXPECT_EQ(p.m_actor.getActor(), nullptr) << "the piece's actor is destroyed";
}

TEST_F(GolemFixture, AFlightTimeOfZeroOrLessEndsTheFlightAtItsFirstUpdate) {
    for (f32 flight : {0.f, -1.f}) {
        SCOPED_TRACE(flight);
        m_tpl.m_flightTime = flight;
        // Each round makes a new golem with its own empty list, so the piece is at index 0 both
        // times.
        golem(false);
        piece(Golem::Kind_Nose, 4);
        m_golem->Update(0.f);
        m_golem->startExpulse(Golem::Kind_Nose, Vec2d(10.f, 10.f));
        m_golem->Update(0.016f);
        EXPECT_TRUE(m_golem->getPieces()[0].m_finished);
        // The fade is a share of the flight time, so a time of 0 is where a division could give
        // infinity or NaN.
        EXPECT_TRUE(std::isfinite(m_golem->getPieces()[0].m_fade));
        // Removes this round's piece before the next round registers another under the same name.
        m_scene.flushPending(0);
    }
}

TEST_F(GolemFixture, TheSpinSignIsSetOnlyForALaunchAlongXInZeroToOne) {
    golem(false);
    for (u32 kind = 1; kind <= 5; ++kind)
        piece(kind, i32(kind - 1));
    m_golem->Update(0.f);
    const Vec2d launches[5] = {Vec2d(0.5f, 1.f), Vec2d(1.f, 1.f), Vec2d(0.f, 1.f), Vec2d(1.5f, 1.f), Vec2d(-0.5f, 1.f)};
    // The range leaves out 0 and includes 1: 0.5 and 1 set the sign, while 0, 1.5 and -0.5 do not.
    const i32 expected[5] = {1, 1, 0, 0, 0};
    for (u32 kind = 1; kind <= 5; ++kind)
        m_golem->startExpulse(kind, launches[kind - 1]);
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(m_golem->getPieces()[i].m_spinSign, expected[i]) << launches[i].x;
    m_golem->Update(0.1f);
    // The full 10 degrees for one update, although just 0.1 s passed. Without the sign the angle
    // would grow by the same amount.
    EXPECT_NEAR(m_golem->getPieces()[0].m_angle, -0.1745329f, 1e-5f) << "the angle decreases with the sign";
}

TEST_F(GolemFixture, PupilsAimAtTheClosestPlayerAndSnapOnlyWithinTheRate) {
    struct Row {
        const char* name;
        Vec2d player;
        Vec2d factor;
    };
    // The eye's bone starts at (2, 1).
    const Row rows[] = {
        {"ahead", Vec2d(12.f, 1.f), Vec2d(1.f, 0.5f)},
        {"above", Vec2d(2.f, 11.f), Vec2d(0.5f, 0.f)},
        {"below", Vec2d(2.f, -9.f), Vec2d(0.5f, 1.f)},
        {"at 45 degrees up", Vec2d(12.f, 11.f), Vec2d(0.75f, 0.25f)},
    };
    golem(false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // 0.5 is the centre on both axes and y is 0 at the top. The factor is linear in the angle:
        // 45 degrees up gives 0.75 and 0.25, where a cosine and sine would give about 0.85 and
        // 0.15.
        const Vec2d f = m_golem->getPupilFactor(Vec2d(2.f, 1.f), r.player);
        EXPECT_NEAR(f.x, r.factor.x, 1e-5f);
        EXPECT_NEAR(f.y, r.factor.y, 1e-5f);
    }
    // A turned golem measures from its facing.
    m_golemActor->setAngle(GolemTestPi / 2.f);
    // With the golem turned a quarter, a player straight above is straight ahead and x is 1;
    // unturned it would be 0.5.
    EXPECT_NEAR(m_golem->getPupilFactor(Vec2d(2.f, 1.f), Vec2d(2.f, 11.f)).x, 1.f, 1e-5f);
    m_golemActor->setAngle(0.f);

    // Through the update: the default rate moves by 0.0001 of the gap...
    Actor& player = playerAt(0, Vec2d(12.f, 1.f));
    Actor& eye = piece(Golem::Kind_EyeLeft, 2);
    m_golem->Update(0.f);
    // The step is taken per call: with a time of 0 the pupil still moves from 0.5 by 0.0001 * 0.5
    // = 0.00005 towards its target of 1.
    m_golem->UpdatePupil(0.f);
    const auto& p = m_golem->getPieces()[0];
    EXPECT_NEAR(p.m_pupil.x, 0.5f + 0.0001f * 0.5f, 1e-7f);
    EXPECT_FLOAT_EQ(p.m_pupil.y, 0.5f) << "already there";
    AnimatedComponent* anim = eye.GetComponent<AnimatedComponent>();
    EXPECT_FLOAT_EQ(anim->getInputs()[0].getF32(), p.m_pupil.x);
    EXPECT_FLOAT_EQ(anim->getInputs()[1].getF32(), p.m_pupil.y);
    // ... and snaps when within it.
    m_golem->getPieces()[0].m_pupil.x = 1.f - 0.00005f;
    // The gap left is 0.00005, less than the rate of 0.0001, so x lands on 1 and does not just
    // creep closer.
    m_golem->UpdatePupil(0.f);
    EXPECT_FLOAT_EQ(p.m_pupil.x, 1.f);
    (void)player;
}

TEST_F(GolemFixture, PiecesKeepToTheirBonesAndWeakPointsRideJustInFrontTurnedAQuarterBack) {
    golem();
    m_golemActor->setScale(Vec2d(2.f, 3.f));
    Actor& brow = piece(Golem::Kind_EyeBrowLeft, 0);
    bone(0, Vec2d(1.f, 1.f), Vec2d(1.f, 3.f), Vec2d(0.5f, 2.f)); // pointing up
    bone(5, Vec2d(4.f, 4.f), Vec2d(5.f, 4.f));                   // weak point 1's, along +x
    bone(6, Vec2d(6.f, 6.f), Vec2d(6.f, 6.f));                   // weak point 2's, of no length
    m_golem->Update(0.f);
    EXPECT_EQ(m_golem->getWeakPointBone(0), 5);
    EXPECT_FLOAT_EQ(brow.getPos().x, 1.f);
    EXPECT_FLOAT_EQ(brow.getPos().y, 1.f);
    EXPECT_NEAR(brow.getAngle(), GolemTestPi / 2.f, 1e-5f);
    // The golem's scale and the bone's multiply axis by axis: 2 * 0.5 = 1 and 3 * 2 = 6.
    EXPECT_FLOAT_EQ(brow.getScale().x, 1.f);
    EXPECT_FLOAT_EQ(brow.getScale().y, 6.f);
    EXPECT_FLOAT_EQ(m_weak[0]->getPos().x, 4.f);
    EXPECT_FLOAT_EQ(m_weak[0]->getPos().y, 4.f);
    // A bone along +x has angle 0, and the quarter turn back makes it -pi/2. The face pieces above
    // take their bone's angle unchanged.
    EXPECT_NEAR(m_weak[0]->getAngle(), -GolemTestPi / 2.f, 1e-5f);
    // -pi/2 for the bone less another pi/2 gives -pi; the angle is not wrapped round to +pi.
    EXPECT_NEAR(m_weak[1]->getAngle(), -GolemTestPi, 1e-5f) << "a bone of no length points at -pi/2";
}

TEST_F(GolemFixture, WithoutAnAnimatedComponentNoPieceIsMadeAndNothingBreaks) {
    Actor& g = actorAt(Vec2d(0.f, 0.f));
    // Built without golem(), so m_anim stays null and animEnded() and requested() cannot be used
    // in this test.
    m_golem = zoktest::addLoadedComponent<Golem>(g, m_tpl);
    m_golem->Update(0.1f);
    EXPECT_TRUE(m_golem->getPieces().empty());
    Actor& player = playerAt(0, Vec2d(-5.f, 1.f));
    trigger(player);
    m_golem->Update(0.1f);
    EXPECT_EQ(m_golem->getState(), 1u) << "no animation ever ends";
    // The hit arrives while the golem is still waking and has no pieces to knock off, and it is
    // counted all the same.
    decisiveHit();
    EXPECT_EQ(m_golem->getHitsTaken(), 1u);
}

} // namespace
