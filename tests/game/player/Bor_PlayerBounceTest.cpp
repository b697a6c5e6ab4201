// The hero's bounces and surroundings on the real mover and physics world:
// the height and time table, the launch with its kept side speed, u-turn
// and start motion, the wind tunnel's flights, bounce to layer and jump to
// position; low roofs, landing on characters, bounce edges, currents and
// the mood flag; and the roads end to end.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/boot/Singletons.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace ZOK;
using herotest::Hero;

// A wind tunnel: answers the hero's query with its entry, exit and level,
// or does not answer at all.
class TunnelListener final : public IEventListener {
public:
    // While answers is false the query goes back untouched, so the hero works with the values the
    // query was built with; the "no answer" row of the flights test depends on that.
    void onEvent(Event* e) override {
        if (!answers)
            return;
        if (auto* q = DynamicCast<Bor_EventQueryWindTunnelInfo>(e)) {
            q->m_first = a;
            q->m_second = b;
            q->m_tunnel = level;
        }
    }
    bool answers = true;
    Vec2d a, b;
    i32 level = 0;
};

// A character the hero may land on: a phantom in the world and the answers
// of a crushable character.
class CharacterListener final : public IEventListener {
public:
    // Serves the three questions of one landing: may this character be crushed, was it crushed, is
    // it dead. The first crush sets dead, and later death queries report it, so a test that wants
    // a second crush on the same character has to clear dead by hand.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventInteractionQuery>(e))
            q->setAnswer(interaction);
        else if (auto* c = DynamicCast<EventCrushed>(e)) {
            ++crushes;
            dead = true;
            c->setCrushed(keepBounce ? 1 : 0);
        } else if (auto* d = DynamicCast<EventQueryIsDead>(e))
            d->setIsDead(dead ? 1 : 0);
    }
    // The hero crushes a character that answers 1; the landing test answers 4 and expects no crush
    // and no bounce.
    i32 interaction = 1;
    bool keepBounce = true;
    bool dead = false;
    int crushes = 0;
};

// Adds characters and wind tunnels to the ground fixture. Phantoms point at m_characterShape and
// actors hold raw pointers to the listeners, so both have to outlive whatever uses them; the order
// in TearDown keeps to this.
class HeroBounceTest : public herotest::HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        m_heroTpl.m_phantomShape = new PhysShapeBox(Vec2d(0.4f, 1.f));
    }
    void TearDown() override {
        // The phantoms leave the world before the base teardown, while m_world can still take them
        // back, and each is removed before it is deallocated.
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        HeroGroundFixture::TearDown();
        // The listeners go last: they were registered on their actors by raw pointer, so they are
        // kept until the base teardown is through.
        m_characters.clear();
    }
    // A hero in the air at pos under gravity (0, -g).
    Hero& airHero(const Vec2d& pos, f32 g = 20.f) {
        Hero& h = hero(pos);
        // Gravity and its unit direction are separate fields and these tests call hero methods
        // directly, so both are written here. The launch height depends on the first: with the
        // default 20, a 3.5 high bounce needs sqrt(2 * 20 * 3.5), about 11.83.
        h.m_currentGravity = Vec2d(0.f, -g);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        return h;
    }
    // A crushable character whose phantom stands at pos.
    CharacterListener& character(const Vec2d& pos) {
        Actor* actor = new Actor();
        actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        // The actor goes into the base fixture's list, the same one that line() with an owner
        // appends to. Tests that index m_owners therefore depend on the order of their calls.
        m_owners.push_back(actor);
        auto listener = std::make_unique<CharacterListener>();
        // One listener is registered under each of the three event classes, because registration
        // goes by class CRC; a class left out here would never reach it.
        for (u32 crc : {EventInteractionQuery::GetClassCRCStatic(), EventCrushed::GetClassCRCStatic(),
                        EventQueryIsDead::GetClassCRCStatic()})
            actor->registerEvent(crc, listener.get());
        PhysPhantomInitCommonInfo info;
        info.m_pos = pos;
        info.m_angle = 0.f;
        // The owner reference is the link from a physics overlap back to the actor whose listener
        // answers.
        info.m_owner = actor->getRef();
        info.m_shape = &m_characterShape;
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* phantom = m_world.allocPhantom(info);
        // The bounds are brought up to date first, so that the phantom enters the world with a box
        // that matches its position and shape.
        phantom->updateAABB();
        m_world.insertPhantom(phantom, 0.f);
        m_phantoms.push_back(phantom);
        // Taken before the move below. The listener lives on the heap, so the reference stays good
        // when the unique_ptr moves and when m_characters grows.
        CharacterListener& out = *listener;
        m_characters.emplace_back(actor, std::move(listener));
        return out;
    }
    Actor* tunnel(TunnelListener& listener) {
        Actor* actor = new Actor();
        m_owners.push_back(actor);
        // The listener stays the caller's and is held by raw pointer, so it must be alive whenever
        // the hero queries this actor.
        actor->registerEvent(Bor_EventQueryWindTunnelInfo::GetClassCRCStatic(), &listener);
        return actor;
    }

    PhysShapeCircle m_characterShape{0.5f};
    std::vector<PhysPhantom*> m_phantoms;
    std::vector<std::pair<Actor*, std::unique_ptr<CharacterListener>>> m_characters;
};

// --- the launch --------------------------------------------------------------

TEST_F(HeroBounceTest, TheHeightAndTimeTable) {
    Hero& h = airHero(Vec2d(0.f, 5.f));
    struct Case {
        u32 type, kind;
        f32 height, time;
    };
    // Rows are type, kind, height, time. The kind picks the height within a type: type 1 gives 3.5
    // for kind 1 and 7.5 for kind 3. Type 4 accepts kind 0 with the height of kind 1, while type 1
    // with kind 0 has no entry. Pairs without an entry give zero for both values, as does type 5,
    // whose flight is worked out from the tunnel's ends instead.
    const Case cases[] = {
        {1, 1, 3.5f, 0.5f}, {1, 3, 7.5f, 0.5f}, {2, 2, 5.5f, 0.5f}, {6, 1, 2.5f, 0.5f},
        {3, 2, 5.5f, 0.f},  {4, 1, 5.f, 0.f},   {4, 0, 5.f, 0.f},   {4, 3, 10.f, 0.f},
        {1, 4, 0.f, 0.f},   {1, 0, 0.f, 0.f},   {7, 1, 0.f, 0.f},   {5, 1, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        h.m_bounceType = c.type;
        h.m_bounceKind = c.kind;
        // Seeded with -1 so that the rows expecting zero prove that both outputs are written even
        // when there is no entry.
        f32 height = -1.f, time = -1.f;
        h.getCurrentBounceData(height, time);
        EXPECT_FLOAT_EQ(height, c.height) << c.type << " " << c.kind;
        EXPECT_FLOAT_EQ(time, c.time) << c.type << " " << c.kind;
    }
}

TEST_F(HeroBounceTest, ABounceJumpLaunchesAlongItsDirectionAndIsConsumed) {
    Hero& h = airHero(Vec2d(0.f, 5.f));
    m_mover->setSpeed(Vec2d(3.f, -2.f));
    m_mover->setForce(Vec2d(0.f, 0.f));
    // processBounce records the bounce and leaves the speed alone; performBounce carries it out.
    // The 0.15 wait timer checked below does not hold back a direct call to performBounce.
    h.processBounce(0, Vec2d(0.f, 1.f), 1, m_mover->getSpeed(), StringID());
    EXPECT_EQ(h.m_bounceKind, 1u);
    EXPECT_FLOAT_EQ(h.m_bounceWaitTimer, 0.15f);
    // The factor scales the launch force, hence the times two in the expected value, and must be
    // back at 1 afterwards so that it does not leak into the next bounce.
    h.m_bounceStimFactor = 2.f;
    h.performBounce();
    // Type 1 keeps the side speed; the force gives sqrt(2 g h) in a frame.
    EXPECT_FLOAT_EQ(m_mover->getSpeed().x, 3.f);
    // The fall of -2 is wiped and the upward push is not yet in the speed: it waits in the force
    // until the mover updates.
    EXPECT_FLOAT_EQ(m_mover->getSpeed().y, 0.f);
    // sqrt(140), about 11.83. Dividing by the frame time turns this speed into the force that
    // yields it within one frame.
    const f32 v = std::sqrt(2.f * 20.f * 3.5f);
    EXPECT_NEAR(m_mover->getForce().y, v / Singletons::m_this.getFrameTime() * 2.f, 0.01f);
    // A zero direction is the mark for "no bounce pending"; the tests below read it in that sense.
    EXPECT_EQ(h.m_bounceDir, Vec2d(0.f, 0.f));
    EXPECT_FLOAT_EQ(h.m_bounceStimFactor, 1.f);
    EXPECT_FLOAT_EQ(h.m_bounceHitDelayTimer, m_heroTpl.m_bounceHitDelay);
    EXPECT_FLOAT_EQ(h.m_airControlTimer, 0.5f);
    EXPECT_FLOAT_EQ(h.m_airControlTime, 0.5f);
    EXPECT_EQ(h.getLastBounceKind(), 1u);
    // A type without a table still consumes the bounce: no upward push.
    m_mover->setForce(Vec2d(0.f, 0.f));
    h.processBounce(0, Vec2d(0.f, 1.f), 7, Vec2d(0.f, 0.f), StringID());
    // The first bounce left this timer running, so it is cleared to show that the second one
    // starts it again.
    h.m_bounceHitDelayTimer = 0.f;
    h.performBounce();
    EXPECT_FLOAT_EQ(m_mover->getForce().y, 0.f);
    EXPECT_EQ(h.m_bounceDir, Vec2d(0.f, 0.f));
    EXPECT_FLOAT_EQ(h.m_bounceHitDelayTimer, m_heroTpl.m_bounceHitDelay);
}

TEST_F(HeroBounceTest, KeptSideSpeedByType) {
    Hero& h = airHero(Vec2d(0.f, 5.f));
    struct Case {
        u32 type;
        Vec2d dir, speed, bounceSpeed;
        f32 maxSide;
        Vec2d kept;
    };
    // Which side speed survives depends on the type. Type 1 keeps the mover's 3; type 6 takes -4
    // from the speed handed to processBounce; type 3 keeps the mover's speed but limits its size,
    // so 3 under a limit of 2 becomes 2 and -3 becomes -2; type 2 drops it. The part along the
    // bounce direction, here -2, goes in each row.
    const Case cases[] = {
        {1, Vec2d(0.f, 1.f), Vec2d(3.f, -2.f), Vec2d(9.f, 9.f), 10.f, Vec2d(3.f, 0.f)},
        {6, Vec2d(0.f, 1.f), Vec2d(3.f, -2.f), Vec2d(-4.f, 1.f), 10.f, Vec2d(-4.f, 0.f)},
        // Type 3 along the bounce direction's side, clamped with its sign.
        {3, Vec2d(0.f, 1.f), Vec2d(3.f, -2.f), Vec2d(0.f, 0.f), 10.f, Vec2d(3.f, 0.f)},
        {3, Vec2d(0.f, 1.f), Vec2d(3.f, -2.f), Vec2d(0.f, 0.f), 2.f, Vec2d(2.f, 0.f)},
        {3, Vec2d(0.f, 1.f), Vec2d(-3.f, -2.f), Vec2d(0.f, 0.f), 2.f, Vec2d(-2.f, 0.f)},
        {2, Vec2d(0.f, 1.f), Vec2d(3.f, -2.f), Vec2d(0.f, 0.f), 10.f, Vec2d(0.f, 0.f)},
    };
    for (const Case& c : cases) {
        m_heroTpl.m_bounceType3MaxSideSpeed = c.maxSide;
        // Set again for each row, because the launch of the previous row overwrote the mover's
        // speed.
        m_mover->setSpeed(c.speed);
        h.processBounce(0, c.dir, c.type, c.bounceSpeed, StringID());
        h.performBounceJump();
        EXPECT_NEAR(m_mover->getSpeed().x, c.kept.x, 1e-5f) << c.type << " " << c.maxSide;
        EXPECT_NEAR(m_mover->getSpeed().y, c.kept.y, 1e-5f) << c.type;
    }
}

TEST_F(HeroBounceTest, TheTypeTwoUTurn) {
    Hero& h = airHero(Vec2d(0.f, 5.f));
    struct Case {
        Vec2d dir;
        bool flipped;
        bool turns;
    };
    // The hero turns when the bounce throws it against its facing: to the right while flipped, or
    // to the left while not. The last two rows pair a side part of 0.000005 with the facing that
    // would turn by sign alone, so they show that a nearly vertical bounce counts as having no
    // side.
    const Case cases[] = {
        {Vec2d(1.f, 0.f), false, false}, {Vec2d(1.f, 0.f), true, true},        {Vec2d(-1.f, 0.f), false, true},
        {Vec2d(-1.f, 0.f), true, false}, {Vec2d(0.000005f, 1.f), true, false}, {Vec2d(-0.000005f, 1.f), false, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, or a turn started by an earlier row would be read as this row's
        // result.
        h.m_uTurning = 0;
        m_moverActor->setFlipped(c.flipped ? 1 : 0);
        h.processBounce(0, c.dir, 2, Vec2d(0.f, 0.f), StringID());
        h.performBounceJump();
        EXPECT_EQ(h.m_uTurning != 0, c.turns) << c.dir.x << " " << c.flipped;
    }
}

TEST_F(HeroBounceTest, TheStartMotionTowardsTheStimButNeverForAHurtingBounce) {
    Hero& h = airHero(Vec2d(1.f, 5.f));
    h.processBounce(0, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    // The motion is the stim position minus the hero's: (2, 4) - (1, 5) = (1, -1), spread over the
    // template's start motion time.
    h.m_bounceStimPos = Vec2d(2.f, 4.f);
    h.performBounceJump();
    EXPECT_EQ(h.m_bounceMoveOffset, Vec2d(1.f, -1.f));
    EXPECT_FLOAT_EQ(h.m_bounceMoveDuration, m_heroTpl.m_bounceStartMotionTime);
    // Wiped by hand so that the zeros at the end show that the hurting launch wrote no motion, not
    // that an old one was removed.
    h.m_bounceMoveOffset = Vec2d(0.f, 0.f);
    h.m_bounceMoveDuration = 0.f;
    // A first argument above zero makes the bounce hurt. Level 3 is also recorded as a received
    // hit of type 4 with level 2 and damage 3.
    h.processBounce(3, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    EXPECT_EQ(h.m_receivedHitType, 4u);
    EXPECT_EQ(h.m_receivedHitLevel, 2u);
    EXPECT_EQ(h.m_receivedHitDamage, 3u);
    // The stim position is given again, so the missing motion can be put down to the hurt level
    // and not to a missing target.
    h.m_bounceStimPos = Vec2d(2.f, 4.f);
    h.performBounceJump();
    EXPECT_EQ(h.m_bounceMoveOffset, Vec2d(0.f, 0.f));
    EXPECT_FLOAT_EQ(h.m_bounceMoveDuration, 0.f);
}

TEST_F(HeroBounceTest, WindTunnelFlights) {
    struct Case {
        const char* name;
        Vec2d heroPos, dir, a, b;
        i32 level;
        bool answers;
        Vec2d speed;
        f32 time;
        f32 gravityMultiplier;
    };
    // The exit lies 4 above the hero and must be reached with 20 still left upwards: w =
    // sqrt(480), about 21.91. Under gravity 10 the climb takes (21.91 - 20) / 10, about 0.19 s.
    const f32 w = std::sqrt(400.f + 2.f * 10.f * 4.f);
    const f32 tAbove = (w - 20.f) / 10.f;
    // In "level exit" 8 units at speed 20 take 0.4 s with gravity off. In "exit above" the side
    // speed covers 4 units during the climb. In "exit below" the hero starts with no vertical
    // speed and must reach 24 over a drop of 4: the pull is 576 / 8 = 72, so gravity is multiplied
    // by 7.2, the flight lasts 24 / 72 = 1/3 s and the side speed is 12. Rows with time 0 are
    // plain launches along the direction, with gravity left as it was.
    const Case cases[] = {
        {"past the end", Vec2d(12.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), 0, true,
         Vec2d(20.f, 0.f), 0.f, 1.f},
        {"level exit", Vec2d(2.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), 0, true, Vec2d(20.f, 0.f),
         0.4f, 0.f},
        {"exit above", Vec2d(0.f, 1.f), Vec2d(0.f, 1.f), Vec2d(0.f, 0.f), Vec2d(4.f, 5.f), 0, true,
         Vec2d(4.f / tAbove, w), tAbove, 1.f},
        {"exit below", Vec2d(0.f, -1.f), Vec2d(0.f, -1.f), Vec2d(0.f, 0.f), Vec2d(4.f, -5.f), 2, true,
         Vec2d(4.f / (24.f / (576.f / 8.f)), 0.f), 24.f / (576.f / 8.f), (576.f / 8.f) / 10.f},
        // A level exit with no side speed cannot be flown: straight with V0.
        {"no side speed", Vec2d(0.f, 1.f), Vec2d(0.f, 1.f), Vec2d(0.f, 0.f), Vec2d(5.f, 1.f), 1, true,
         Vec2d(0.f, 0.85f), 0.f, 1.f},
        // A tunnel that does not answer: level -1, A and B zero.
        {"no answer", Vec2d(0.f, 1.f), Vec2d(0.f, 1.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 0, false, Vec2d(0.f, 24.f),
         0.f, 1.f},
    };
    for (const Case& c : cases) {
        clearAll();
        Hero& h = airHero(c.heroPos, 10.f);
        TunnelListener listener;
        listener.a = c.a;
        listener.b = c.b;
        listener.level = c.level;
        listener.answers = c.answers;
        Actor* t = tunnel(listener);
        // Starting from 1 lets the check tell a flight that left gravity alone (1) from those that
        // changed it (0 or 7.2).
        m_mover->setGravityMultiplier(1.f);
        h.processBounce(0, c.dir, 5, Vec2d(0.f, 0.f), StringID());
        // processBounce takes no sender, so it is filled in here; performBounce asks this actor
        // for the tunnel's ends and level. With a real stim the sender arrives through onEvent.
        h.m_bounceSender = t->getRef();
        h.performBounce();
        EXPECT_NEAR(m_mover->getSpeed().x, c.speed.x, 1e-3f) << c.name;
        EXPECT_NEAR(m_mover->getSpeed().y, c.speed.y, 1e-3f) << c.name;
        EXPECT_NEAR(h.m_airControlTime, c.time, 1e-4f) << c.name;
        EXPECT_NEAR(m_mover->getGravityMultiplier(), c.gravityMultiplier, 1e-4f) << c.name;
        // Flight times come from divisions by speeds and distances that can be zero, as in "no
        // side speed"; this check names an infinite or undefined result directly.
        EXPECT_TRUE(std::isfinite(m_mover->getSpeed().x) && std::isfinite(m_mover->getSpeed().y)) << c.name;
        EXPECT_EQ(h.m_bounceDir, Vec2d(0.f, 0.f)) << c.name;
    }
    // A tunnel that is gone: nothing moves, the bounce is still consumed.
    clearAll();
    Hero& h = airHero(Vec2d(0.f, 1.f), 10.f);
    // A speed other than zero, so that "nothing moves" means that the old speed is kept, not
    // reset.
    m_mover->setSpeed(Vec2d(1.f, 2.f));
    h.processBounce(0, Vec2d(0.f, 1.f), 5, Vec2d(0.f, 0.f), StringID());
    h.m_bounceSender = ObjectRef();
    h.performBounce();
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(1.f, 2.f));
    EXPECT_EQ(h.m_bounceDir, Vec2d(0.f, 0.f));
}

TEST_F(HeroBounceTest, BounceStimReception) {
    Hero& h = airHero(Vec2d(3.f, 4.f));
    BounceStim stim;
    // A radial stim derives its direction from the positions: from (0, 0) to the hero at (3, 4) is
    // length 5, which gives (0.6, 0.8). No direction is set on the stim itself.
    stim.setPos(Vec2d(0.f, 0.f));
    stim.m_value = 1; // radial
    stim.m_bounceType = 2;
    stim.m_forceFactor = 1.5f;
    Actor sender;
    stim.setSender(sender.getRef());
    // The buffered jump press is moved, not copied: the bounce repeat timer takes over its 0.1 and
    // the jump buffer drops to 0, so one press does not serve both.
    h.m_jumpBufferTimer = 0.1f;
    h.onEvent(&stim);
    EXPECT_NEAR(h.m_bounceDir.x, 0.6f, 1e-5f);
    EXPECT_NEAR(h.m_bounceDir.y, 0.8f, 1e-5f);
    EXPECT_EQ(h.m_bounceKind, 2u);
    EXPECT_FLOAT_EQ(h.m_bounceRepeatTimer, 0.1f);
    EXPECT_FLOAT_EQ(h.m_jumpBufferTimer, 0.f);
    EXPECT_FLOAT_EQ(h.m_bounceWaitTimer, 0.f);
    EXPECT_FLOAT_EQ(h.m_bounceStimFactor, 1.5f);
    EXPECT_EQ(h.m_bounceSender, sender.getRef());
    // The stim carries the outcome back to its sender: 0 here for an accepted bounce, 1 below for
    // a refused one.
    EXPECT_EQ(stim.m_runValue, 0);
    // Refused while swinging, hanging or climbing.
    for (Hero::EStance s : {Hero::Stance_Swing, Hero::Stance_Hang, Hero::Stance_Climb}) {
        // Clears the bounce accepted before, so that a zero direction after the event proves that
        // the refused stim left nothing behind.
        h.resetBounce();
        h.m_stance = s;
        BounceStim refused;
        // An explicit upward direction makes this a usable stim, which leaves the stance as the
        // reason for the refusal.
        refused.m_direction = Vec2d(0.f, 1.f);
        h.onEvent(&refused);
        EXPECT_EQ(refused.m_runValue, 1) << s;
        EXPECT_EQ(h.m_bounceDir, Vec2d(0.f, 0.f));
    }
}

TEST_F(HeroBounceTest, BounceToLayerAndJumpToPosition) {
    Hero& h = airHero(Vec2d(0.f, 1.f));
    // Refusals while disabled.
    h.m_playerDisabled = 1;
    Bor_EventBounceToLayer layer;
    Actor target;
    layer.m_target = target.getRef();
    layer.m_offset = Vec2d(1.f, 2.f);
    h.onEvent(&layer);
    EXPECT_EQ(layer.m_handled, 0);
    EXPECT_EQ(h.m_pendingBounceToLayer, 0u);
    Bor_EventJumpToPos jump;
    jump.m_targetPos = Vec2d(5.f, 5.f);
    h.onEvent(&jump);
    EXPECT_EQ(h.m_pendingJumpToPosSet, 0u);
    h.m_playerDisabled = 0;
    // The same event object is sent again once the hero is enabled. Its target and offset are
    // stored in the state at once, before processPendingEvents runs; the pending flag asks for the
    // state change.
    h.onEvent(&layer);
    EXPECT_EQ(layer.m_handled, 1);
    EXPECT_EQ(h.m_pendingBounceToLayer, 1u);
    EXPECT_EQ(h.m_stateBounceToLayer.getTarget(), target.getRef());
    EXPECT_EQ(h.m_stateBounceToLayer.getOffset(), Vec2d(1.f, 2.f));
    // On the ground the target is set and the state kept.
    h.changeState(&h.m_stateIdle);
    h.onEvent(&jump);
    // The jump request waits until this call. On the ground the call hands the target to the state
    // without entering it.
    h.processPendingEvents();
    EXPECT_EQ(h.m_stateJumpToPos.getTargetKind(), u32(StateJumpToPos::Target_Pos));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    // In the air it flies; the kinds of target.
    PolyLine* rail = line({Vec2d(0.f, 8.f), Vec2d(4.f, 8.f)});
    struct Case {
        Vec2d pos;
        ObjectRef target;
        u32 kind;
    };
    // The reference decides the kind: empty means the plain position, a polyline means a place on
    // that line, and an actor means the object. The last two rows leave the position at zero
    // because it does not pick the target.
    const Case cases[] = {{Vec2d(5.f, 5.f), ObjectRef(), StateJumpToPos::Target_Pos},
                          {Vec2d(0.f, 0.f), rail->getRef(), StateJumpToPos::Target_Poly},
                          {Vec2d(0.f, 0.f), target.getRef(), StateJumpToPos::Target_Obj}};
    for (const Case& c : cases) {
        // Each row starts from falling; otherwise the jump state left by the row before would
        // satisfy the state check without a new jump.
        h.changeState(&h.m_stateFalling);
        Bor_EventJumpToPos j;
        j.m_targetPos = c.pos;
        j.m_target = c.target;
        j.m_mode = 0;
        // For a polyline target this value comes back from getPosOnEdge as 0.5; for the other two
        // kinds the place on the edge stays 0.
        j.m_duration = 0.5f;
        h.onEvent(&j);
        h.processPendingEvents();
        EXPECT_EQ(h.m_stateJumpToPos.getTargetKind(), c.kind);
        EXPECT_EQ(h.getCurrentState(), &h.m_stateJumpToPos);
        // A polyline's target keeps the event's edge and place on it.
        EXPECT_FLOAT_EQ(h.m_stateJumpToPos.getPosOnEdge(), c.kind == StateJumpToPos::Target_Poly ? 0.5f : 0.f);
    }
    // The stop flag ends a running jump, and only that.
    Bor_EventJumpToPos stop;
    // The last row left the hero in the jump to position, so the stop has something to end and
    // drops it into falling. Sent again from idle it changes nothing, and the request is still
    // used up.
    stop.m_flag = 1;
    h.onEvent(&stop);
    h.processPendingEvents();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    h.changeState(&h.m_stateIdle);
    h.onEvent(&stop);
    h.processPendingEvents();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(h.m_pendingJumpToPosSet, 0u);
}

// --- surroundings ------------------------------------------------------------

TEST_F(HeroBounceTest, LowRoofs) {
    GameMaterial_Template plain;
    const StringID plainId = material("world/plain.gmt", plain);
    GameMaterial_Template soft;
    soft.m_solid = 0;
    const StringID softId = material("world/soft.gmt", soft);
    Bor_GameMaterial_Template ignoring;
    // This flag makes the low roof check pass over the polyline, though it is just as solid and
    // flat as the plain one.
    ignoring.m_reserved2 = 1;
    const StringID ignoringId = material("world/ignoring.gmt", ignoring);
    struct Case {
        const char* name;
        Vec2d from, to;
        const StringID* material;
        bool own;
        bool lowRoof;
    };
    // The hero stands at the origin. Each refused row breaks one condition: 0.1 is too low where
    // 0.9 counts; a rise of 1 over 0.4 is too steep; an edge that starts at x = 0.36 is met at its
    // corner. The last three share the accepted geometry, so the material or the owner alone makes
    // the difference.
    const Case cases[] = {
        {"a flat roof", Vec2d(-2.f, 0.9f), Vec2d(2.f, 0.9f), nullptr, false, true},
        {"a roof of plain material", Vec2d(-2.f, 0.9f), Vec2d(2.f, 0.9f), &plainId, false, true},
        {"below 0.8 r", Vec2d(-2.f, 0.1f), Vec2d(2.f, 0.1f), nullptr, false, false},
        {"steeper than the side rule", Vec2d(-0.3f, 0.5f), Vec2d(0.1f, 1.5f), nullptr, false, false},
        {"a corner only", Vec2d(0.36f, 0.96f), Vec2d(3.f, 0.96f), nullptr, false, false},
        {"not solid", Vec2d(-2.f, 0.9f), Vec2d(2.f, 0.9f), &softId, false, false},
        {"low-roof ignored", Vec2d(-2.f, 0.9f), Vec2d(2.f, 0.9f), &ignoringId, false, false},
        {"the hero's own polyline", Vec2d(-2.f, 0.9f), Vec2d(2.f, 0.9f), nullptr, true, false},
    };
    for (const Case& c : cases) {
        clearAll();
        // The points run from right to left, so that the edge's left normal faces down towards the
        // hero, as a ceiling's must.
        PolyLine* roof = line({c.to, c.from});
        if (c.material)
            dress(roof, *c.material);
        Hero& h = airHero(Vec2d(0.f, 0.f));
        if (c.own)
            roof->setOwnerActor(m_moverActor);
        h.checkLowRoof();
        EXPECT_EQ((h.m_moveFlags & Hero::MoveFlag_LowRoof) != 0, c.lowRoof) << c.name;
        // The line is detached from the mover's actor before the next clearAll takes the scene
        // down.
        roof->setOwnerActor(nullptr);
    }
    // The flag goes again once the roof is gone.
    clearAll();
    Hero& h = airHero(Vec2d(0.f, 0.f));
    // The flag is set by hand with no roof in the world: the check has to clear it as well as set
    // it.
    h.m_moveFlags |= Hero::MoveFlag_LowRoof;
    h.checkLowRoof();
    EXPECT_EQ(h.m_moveFlags & Hero::MoveFlag_LowRoof, 0u);
}

TEST_F(HeroBounceTest, LandingOnCharacters) {
    struct Case {
        f32 fallSpeed;
        int crushes;
    };
    // The two rows pin the limit: a fall of exactly 8 crushes, 7.99 does not.
    for (const Case& c : {Case{8.f, 1}, Case{7.99f, 0}}) {
        clearAll();
        CharacterListener& one = character(Vec2d(0.f, -1.f));
        Hero& h = airHero(Vec2d(0.f, 0.f));
        m_mover->setSpeed(Vec2d(0.f, -c.fallSpeed));
        // The result is false even in the row that crushes; the landing shows in the crush count
        // and the pending bounce.
        EXPECT_FALSE(h.checkFallOnCharacter());
        EXPECT_EQ(one.crushes, c.crushes) << c.fallSpeed;
        EXPECT_EQ(h.m_bounceDir != Vec2d(0.f, 0.f), c.crushes == 1) << c.fallSpeed;
    }
    // Two characters are crushed, the hero bounces once; the surf window
    // of a jump is kept.
    clearAll();
    // At 0.3 to either side both phantoms are under the hero at once.
    CharacterListener& a = character(Vec2d(-0.3f, -1.f));
    CharacterListener& b = character(Vec2d(0.3f, -1.f));
    Hero& h = airHero(Vec2d(0.f, 0.f));
    m_mover->setSpeed(Vec2d(0.f, -9.f));
    // A timer of -1 stands for the window opened by a jump. The crush must leave it, whereas the
    // next scene expects the template's crush time in its place.
    h.m_surfingHoldTimer = -1.f;
    h.checkFallOnCharacter();
    EXPECT_EQ(a.crushes, 1);
    EXPECT_EQ(b.crushes, 1);
    EXPECT_EQ(h.m_bounceDir, Vec2d(0.f, 1.f));
    EXPECT_EQ(h.m_bounceType, 1u);
    EXPECT_FLOAT_EQ(h.m_surfingHoldTimer, -1.f);
    // Outside a surf window the crush bounce opens one.
    clearAll();
    character(Vec2d(0.f, -1.f));
    Hero& again = airHero(Vec2d(0.f, 0.f));
    m_mover->setSpeed(Vec2d(0.f, -9.f));
    again.checkFallOnCharacter();
    EXPECT_FLOAT_EQ(again.m_surfingHoldTimer, m_heroTpl.m_crushBounceSurfTime);
    EXPECT_TRUE(m_mover->isSurfing());
    // A character that does not answer interaction 1 is left alone.
    clearAll();
    CharacterListener& other = character(Vec2d(0.f, -1.f));
    // Same place and same fall speed as the scenes that crush, so the answer is what spares this
    // character.
    other.interaction = 4;
    Hero& third = airHero(Vec2d(0.f, 0.f));
    m_mover->setSpeed(Vec2d(0.f, -9.f));
    third.checkFallOnCharacter();
    EXPECT_EQ(other.crushes, 0);
    EXPECT_EQ(third.m_bounceDir, Vec2d(0.f, 0.f));
}

TEST_F(HeroBounceTest, TheMainPlayerIsRewardedForACrushThatKills) {
    RewardManager rewards;
    // The check below reads tag 17, so the count has to reach beyond it.
    rewards.setTagCount(20);
    rewards.computeRewardManager();
    CharacterListener& one = character(Vec2d(0.f, -1.f));
    Hero& h = airHero(Vec2d(0.f, 0.f));
    EventPlayerIndexChange index(0);
    // The hero becomes player 0, the index under which the session counts and the tag is read.
    h.processPlayerIndexChange(&index);
    h.m_specialLevelFlag = 1;
    m_mover->setSpeed(Vec2d(0.f, -9.f));
    // The session and its player have to exist before the crush, or there would be no entry to
    // count in.
    rewards.Session_New();
    rewards.Action_AddPlayer(0);
    h.checkFallOnCharacter();
    EXPECT_EQ(one.crushes, 1);
    EXPECT_FLOAT_EQ(rewards.getTagValue(&rewards.getCurrentSession(), 0, 17), 1.f);
    // Without the level flag nothing is counted.
    one.dead = false;
    h.m_specialLevelFlag = 0;
    h.resetBounce();
    h.checkFallOnCharacter();
    // The crush itself still happens and the tag stays at 1, so the flag gates the reward and not
    // the landing.
    EXPECT_EQ(one.crushes, 2);
    EXPECT_FLOAT_EQ(rewards.getTagValue(&rewards.getCurrentSession(), 0, 17), 1.f);
}

TEST_F(HeroBounceTest, BounceEdges) {
    Bor_GameMaterial_Template reverse;
    reverse.m_bouncingEdge = 1;
    reverse.m_reverseBounce = 1;
    const StringID reverseId = material("world/reverse.gmt", reverse);
    Bor_GameMaterial_Template typed;
    typed.m_bouncingEdge = 1;
    typed.m_bounceType = Bor_GameMaterial_Template::BounceType_6;
    const StringID typedId = material("world/typed.gmt", typed);
    // A 45 degree slope: its direction is (s, s) and its left normal (-s, s), with s about 0.707.
    PolyLine* slope = line({Vec2d(0.f, 0.f), Vec2d(4.f, 4.f)}, true);
    Hero& h = airHero(Vec2d(1.f, 2.f));
    // Dropped while another bounce is pending.
    h.processBounce(0, Vec2d(1.f, 0.f), 2, Vec2d(0.f, 0.f), StringID());
    // setBounceEdgeCheck notes the contact and checkBounceEdge turns it into a bounce. With one
    // already pending the note is thrown away, not kept for later: the old direction stays and the
    // check direction is cleared.
    h.setBounceEdgeCheck(Vec2d(0.f, 1.f), 0, slope->getRef(), 0, Vec2d(0.f, 0.f), StringID());
    h.checkBounceEdge();
    EXPECT_EQ(h.m_bounceDir, Vec2d(1.f, 0.f));
    EXPECT_EQ(h.m_bounceEdgeCheckDir, Vec2d(0.f, 0.f));
    struct Case {
        const StringID* material;
        u32 type;
        Vec2d dir;
    };
    const f32 s = std::sqrt(0.5f);
    const Case cases[] = {
        {nullptr, 3, Vec2d(-s, s)},       // the edge's left normal, type 3
        {&typedId, 6, Vec2d(-s, s)},      // the material's type
        {&reverseId, 4, Vec2d(0.f, 1.f)}, // against gravity, whatever the slope
    };
    for (const Case& c : cases) {
        // Needed for each row, since the bounce of the row before would still be pending and the
        // new contact would be dropped.
        h.resetBounce();
        h.setBounceEdgeCheck(Vec2d(s, s), 0, slope->getRef(), 0, Vec2d(2.f, -3.f),
                             c.material ? *c.material : StringID());
        h.checkBounceEdge();
        EXPECT_EQ(h.m_bounceType, c.type);
        EXPECT_NEAR(h.m_bounceDir.x, c.dir.x, 1e-5f);
        EXPECT_NEAR(h.m_bounceDir.y, c.dir.y, 1e-5f);
        EXPECT_EQ(h.m_bounceSpeed, Vec2d(2.f, -3.f));
        EXPECT_EQ(h.m_bounceEdgeCheckDir, Vec2d(0.f, 0.f));
        EXPECT_EQ(h.m_blockedThisFrame, slope->getRef());
    }
    // A hurting edge sets the hit nature 2.
    h.resetBounce();
    // Starts from another value, so the 2 expected below must have been written by the hurting
    // edge.
    h.m_lastHitNature = 3;
    h.setBounceEdgeCheck(Vec2d(s, s), 2, slope->getRef(), 0, Vec2d(0.f, 0.f), StringID());
    h.checkBounceEdge();
    EXPECT_EQ(h.m_bounceHurtLevel, 2u);
    EXPECT_EQ(h.m_lastHitNature, 2u);
}

TEST_F(HeroBounceTest, TheOwnerIsToldOfTheBounce) {
    PolyLine* pad = line({Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)}, true);
    struct BounceLog final : IEventListener {
        void onEvent(Event* e) override {
            if (auto* b = DynamicCast<EventBouncedOnPolyline>(e))
                seen.push_back(*b);
        }
        // Holds copies of the events, because the pointer passed to onEvent is not kept beyond the
        // call.
        std::vector<EventBouncedOnPolyline> seen;
    } log;
    // The pad is the first line made with an owner, so its actor is m_owners[0].
    m_owners[0]->registerEvent(EventBouncedOnPolyline::GetClassCRCStatic(), &log);
    Hero& h = airHero(Vec2d(1.f, 1.f));
    h.setBounceEdgeCheck(Vec2d(1.f, 0.f), 0, pad->getRef(), 0, Vec2d(0.f, -5.f), StringID());
    h.checkBounceEdge();
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].getPolyline(), pad->getRef());
    EXPECT_EQ(log.seen[0].getEdgeIndex(), 0u);
    // The impulse is the pad's normal (0, 1), neither the contact direction (1, 0) nor the
    // incoming speed (0, -5).
    EXPECT_EQ(log.seen[0].getImpulse(), Vec2d(0.f, 1.f));
    // The log is a local that ends before the fixture's actor does, so its pointer is taken off
    // the actor first.
    m_owners[0]->unregisterEvent(EventBouncedOnPolyline::GetClassCRCStatic(), &log);
}

TEST_F(HeroBounceTest, CurrentsDragAndHandTheirSpeedOver) {
    GameMaterial_Template river;
    river.m_conveyorSpeed = 2.f;
    const StringID riverId = material("world/river.gmt", river);
    GameMaterial_Template stream;
    stream.m_conveyorSpeed = 3.f;
    const StringID streamId = material("world/stream.gmt", stream);
    PolyLine* a = line({Vec2d(-5.f, -5.f), Vec2d(5.f, -5.f)}, true);
    dress(a, riverId);
    PolyLine* b = line({Vec2d(-5.f, -5.f), Vec2d(5.f, -5.f)}, true);
    dress(b, streamId);
    // b was the second line made with an owner, hence index 1. The owner's angle turns the flow: a
    // quarter turn makes the speed of 3 point along y.
    m_owners[1]->setAngle(1.5707964f); // the second flows up
    Hero& h = airHero(Vec2d(0.f, 0.f));
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    // Entering the first: drifted by its velocity, no hand-over.
    h.m_polylineRegions.push_back({a->getRef(), Hero::currentRegionType()});
    // Half a second at speed 2 moves the actor by 1. The drift acts on the position, and the
    // mover's own speed stays 0 while the hero is inside.
    h.updateRegionCurrent(0.5f);
    EXPECT_NEAR(m_moverActor->getPos().x, 1.f, 1e-5f);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
    // Changing: the first's velocity is handed over, then the second drifts.
    h.m_polylineRegions.clear();
    h.m_polylineRegions.push_back({b->getRef(), Hero::currentRegionType()});
    // The order shows in the numbers: x speed 2 comes from the current just left, and y position
    // 1.5 is half a second at 3 in the new one.
    h.updateRegionCurrent(0.5f);
    EXPECT_NEAR(m_mover->getSpeed().x, 2.f, 1e-5f);
    EXPECT_NEAR(m_moverActor->getPos().y, 1.5f, 1e-4f);
    // Leaving: once.
    h.m_polylineRegions.clear();
    h.updateRegionCurrent(0.5f);
    // The second call finds no current to leave. A repeated hand-over would show as a y speed of 6
    // instead of 3.
    h.updateRegionCurrent(0.5f);
    EXPECT_NEAR(m_mover->getSpeed().x, 2.f, 1e-5f);
    EXPECT_NEAR(m_mover->getSpeed().y, 3.f, 1e-4f);
    EXPECT_EQ(h.m_regionCurrentPolyline, 0u);
    // A dead hero is in no current.
    h.m_polylineRegions.push_back({a->getRef(), Hero::currentRegionType()});
    h.changeState(&h.m_stateDeath);
    h.updateRegionCurrent(0.5f);
    EXPECT_EQ(h.m_regionCurrentPolyline, 0u);
    EXPECT_EQ(h.m_regionCurrentVelocity, Vec2d(0.f, 0.f));
}

TEST_F(HeroBounceTest, TheMoodFlag) {
    Hero& h = airHero(Vec2d(0.f, 0.f));
    // The references are empty on purpose: the mood flag goes by the region's type, and a
    // current's type does not raise it.
    h.m_polylineRegions.push_back({ObjectRef(), Hero::currentRegionType()});
    h.updateMoodZone();
    EXPECT_EQ(h.m_moodValue, 0u);
    h.m_polylineRegions.push_back({ObjectRef(), Hero::moodZoneRegionType()});
    h.updateMoodZone();
    EXPECT_EQ(h.m_moodValue, 1u);
}

// --- end to end on the mover -------------------------------------------------

TEST_F(HeroBounceTest, WalkingOntoABouncyEdgeBouncesThroughTheJumpState) {
    Bor_GameMaterial_Template bouncy;
    bouncy.m_bouncingEdge = 1;
    bouncy.m_bounceType = Bor_GameMaterial_Template::BounceType_1;
    const StringID bouncyId = material("world/bouncy.gmt", bouncy);
    // The floor runs on to x = 2 under the pad's start at 1.5, so there is no gap to fall into
    // before the bouncy edge.
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(2.f, 0.f)});
    PolyLine* pad = line({Vec2d(1.5f, 0.5f), Vec2d(6.f, 0.5f)});
    dress(pad, bouncyId);
    Hero& h = hero(Vec2d(-1.f, 1.f), floor);
    land();
    bool jumped = false;
    // At most 240 frames, stopping on the first one in the jump state, so that the speed is read
    // while the hero is still going up.
    for (int i = 0; i < 240 && !jumped; ++i) {
        frame(1.f, 0.f);
        jumped = h.getCurrentState() == &h.m_stateJump;
    }
    ASSERT_TRUE(jumped) << "at " << pos().x << " " << pos().y;
    // The jump state's take-off carried the bounce out: a type-1 bounce
    // that throws the hero up.
    EXPECT_EQ(h.getLastBounceKind(), 1u);
    EXPECT_GT(m_mover->getSpeed().y, 1.f);
}

// A bouncy step the mover may not stand on, as the demo's pad: walking into
// its low side bounces the hero up, and coming down on its top bounces it
// again; it is never stood on.
TEST_F(HeroBounceTest, ABouncyStepThatCannotBeStoodOnBouncesTheHeroFromItsSideAndFromAbove) {
    Bor_GameMaterial_Template bouncy;
    bouncy.m_bouncingEdge = 1;
    bouncy.m_bounceType = Bor_GameMaterial_Template::BounceType_1;
    // This keeps the mover from sticking to the pad, so each contact with it has to end in a
    // bounce.
    bouncy.m_noStick = 1;
    const StringID bouncyId = material("world/pad.gmt", bouncy);
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(80.f, 0.f)});
    Hero& h = hero(Vec2d(-1.f, 1.f), floor);
    land();
    const f32 r = m_mover->getRadius();
    // Built after the hero, since it is sized by the mover's radius: the step is half a radius
    // high, low enough to be met from the side, and 20 radii long, so that the first bounce can
    // come down on its top.
    PolyLine* pad = line({Vec2d(2.f, 0.5f * r), Vec2d(2.f + 20.f * r, 0.5f * r)});
    dress(pad, bouncyId);
    std::vector<f32> takeOffs; // where each bounce's jump started
    bool wasJumping = false;
    for (int i = 0; i < 600 && takeOffs.size() < 2; ++i) {
        frame(1.f, 0.f);
        const bool jumping = h.getCurrentState() == &h.m_stateJump;
        // Counts the change into the jump state, since one jump lasts many frames and would
        // otherwise be recorded on each of them.
        if (jumping && !wasJumping)
            takeOffs.push_back(pos().x);
        wasJumping = jumping;
        ASSERT_NE(m_mover->getStickedPolyline(), pad) << "stood on the pad at " << pos().x;
    }
    ASSERT_EQ(takeOffs.size(), 2u) << "at " << pos().x << " " << pos().y << " first "
                                   << (takeOffs.empty() ? 0.f : takeOffs[0]) << " r " << r;
    EXPECT_LT(takeOffs[0], 2.f) << "against the pad's side";
    EXPECT_GT(takeOffs[1], 2.f) << "on its top";
    // One radius is added because the hero's centre may be past the pad's end while its rim still
    // touches it.
    EXPECT_LT(takeOffs[1], 2.f + 20.f * r + r);
    EXPECT_EQ(h.getLastBounceKind(), 1u);
}

TEST_F(HeroBounceTest, ACurrentCarriesTheHeroAndItsSpeedIsAddedWhenItLeaves) {
    GameMaterial_Template river;
    river.m_conveyorSpeed = 3.f;
    const StringID riverId = material("world/river.gmt", river);
    // A closed region polyline, owned by an actor at angle 0: it flows right.
    // Regions are not collision: the polyline stays out of the physics.
    PolyLine* region = new PolyLine();
    for (const Vec2d& p :
         {Vec2d(-2.f, -10.f), Vec2d(2.f, -10.f), Vec2d(2.f, 10.f), Vec2d(-2.f, 10.f), Vec2d(-2.f, -10.f)})
        region->addPoint(p);
    // The points were added one by one, so the derived data is rebuilt before isPointInside is
    // asked.
    region->forceRecomputeData();
    m_lines.push_back(region);
    m_owners.push_back(new Actor());
    region->setOwnerActor(m_owners.back());
    dress(region, riverId);
    Hero& h = airHero(Vec2d(0.f, 5.f));
    // Without gravity the hero leaves through the right side at x = 2 and not through the bottom,
    // so the speed at the end comes from the current.
    m_mover->setGravityMultiplier(0.f);
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    const f32 start = pos().x;
    bool carried = false;
    for (int i = 0; i < 120; ++i) {
        // The frame's region list, as the region system gives it.
        h.m_polylineRegions.clear();
        if (region->isPointInside(pos()))
            h.m_polylineRegions.push_back({region->getRef(), Hero::currentRegionType()});
        // Runs before the mover's update, with the list built from the position at the start of
        // the frame. At speed 3 the drift is 0.05 a frame, so the 2 units to the edge take about
        // 40 of the 120 frames.
        h.updateRegionCurrent(1.f / 60.f);
        m_mover->Update(1.f / 60.f);
        carried = carried || h.m_regionCurrentPolyline != 0;
        // The break comes after updateRegionCurrent has seen the empty list, so the hand-over has
        // already taken place.
        if (h.m_polylineRegions.empty())
            break;
    }
    EXPECT_TRUE(carried);
    EXPECT_GT(pos().x, start + 1.9f);
    EXPECT_EQ(h.m_regionCurrentPolyline, 0u);
    EXPECT_NEAR(m_mover->getSpeed().x, 3.f, 0.05f) << "the current's speed handed over";
}

TEST_F(HeroBounceTest, AWindTunnelThrowsTheHeroOntoItsExit) {
    Hero& h = airHero(Vec2d(0.f, 1.f), 10.f);
    m_mover->setGravityMultiplier(1.f);
    TunnelListener listener;
    listener.a = Vec2d(-1.f, 1.f);
    listener.b = Vec2d(6.f, 1.f);
    listener.level = 0;
    Actor* t = tunnel(listener);
    BounceStim stim;
    // Here the sender travels with the stim, the way performBounce normally finds the tunnel.
    stim.setSender(t->getRef());
    stim.setPos(Vec2d(0.f, 1.f));
    stim.m_direction = Vec2d(1.f, 0.f);
    stim.m_bounceType = 5;
    h.onEvent(&stim);
    h.performBounce();
    // A level exit: no gravity for the flight, the side speed onto B.
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.f);
    const f32 t0 = h.m_airControlTime;
    EXPECT_NEAR(t0, 6.f / 20.f, 1e-5f);
    // Any force left on the mover would be added to the flight and bend it away from the exit.
    m_mover->setForce(Vec2d(0.f, 0.f));
    // 6 units at speed 20 take 0.3 s, which is 18 frames at 1/60 s.
    for (int i = 0; i < 18; ++i)
        m_mover->Update(1.f / 60.f);
    EXPECT_NEAR(pos().x, 6.f, 0.1f);
    EXPECT_NEAR(pos().y, 1.f, 0.1f);
}

TEST_F(HeroBounceTest, LandingOnACharacterCrushesItOnceAndBouncesOnce) {
    PolyLine* floor = line({Vec2d(-10.f, -3.f), Vec2d(10.f, -3.f)});
    (void)floor;
    CharacterListener& victim = character(Vec2d(0.f, -2.f));
    Hero& h = airHero(Vec2d(0.f, 2.f));
    // Well above the fall speed of 8 that a crush needs.
    m_mover->setSpeed(Vec2d(0.f, -12.f));
    int bounces = 0;
    for (int i = 0; i < 30; ++i) {
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.checkFallOnCharacter();
        // The pending bounce is carried out before the mover's update, so the hero turns upwards
        // in the frame of the crush. A second landing on the same character would raise both
        // counts checked below.
        if (h.m_bounceDir != Vec2d(0.f, 0.f)) {
            ++bounces;
            h.performBounce();
        }
        m_mover->Update(1.f / 60.f);
    }
    EXPECT_EQ(victim.crushes, 1);
    EXPECT_EQ(bounces, 1);
}

} // namespace
