// The bouncing body: its template record, the boost and the load, the
// pushes of hits and landings, the set-back onto an edge, the choice of the
// most head-on contact, its own polylines, its users, paused frames and the
// turn upright.
#include "gameplay/physics/BounceOnPolylinePhysComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../../support/Bytes.h"
#include "StickToPolylineTestSupport.h"
#include "engine/physics/PhysPhantom.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/platforms/PolylineTestSupport.h"

namespace bouncetest {

using namespace ZOK;
using testsupport::Bytes;

constexpr f32 Dt = 1.f / 60.f;

// A floor from (-10, 0) to (10, 0), facing up, and bouncing bodies made
// from m_bounceTpl.
class BounceTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        m_floor = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    }
    void TearDown() override {
        for (Actor* a : m_actorsMade)
            delete a;
        m_actorsMade.clear();
        MoverFixture::TearDown();
    }

    Actor* actorAt(const Vec2d& pos) {
        Actor* a = new Actor();
        a->setPos(Vec3d(pos.x, pos.y, 0.f));
        a->setScale(Vec2d(1.f, 1.f));
        m_actorsMade.push_back(a);
        return a;
    }
    // The body on actor a (a new actor at pos when null), loaded and active.
    BounceOnPolylinePhysComponent* body(const Vec2d& pos, const Vec2d& speed = Vec2d(), Actor* a = nullptr) {
        if (!a)
            a = actorAt(pos);
        auto* c = zoktest::addLoadedComponent<BounceOnPolylinePhysComponent>(*a, m_bounceTpl);
        c->onBecomeActive();
        c->setSpeed(speed);
        return c;
    }
    // A character of that weight (with a mover), or one without a mover
    // (weight < 0).
    Actor* user(f32 weight) {
        Actor* a = actorAt(Vec2d(50.f, 50.f));
        if (weight >= 0.f) {
            m_userTpls.push_back(std::make_unique<StickToPolylinePhysComponent_Template>());
            m_userTpls.back()->m_weight = weight;
            ActorComponent* mover = m_userTpls.back()->createComponent();
            mover->setTemplate(m_userTpls.back().get());
            a->addComponent(mover);
            mover->setActor(a);
        }
        return a;
    }
    static void stick(BounceOnPolylinePhysComponent* c, const Actor* who, i32 on, const Vec2d& speed = Vec2d()) {
        EventStickOnPolyline e;
        e.setActor(who->getRef());
        e.setSpeed(speed);
        e.setStuck(on);
        c->getActor()->onEvent(&e);
    }
    static SCollidableContact contactOn(const PolyLine* p, u32 edge, const Vec2d& point) {
        SCollidableContact c;
        c.m_owner = p->getRef();
        c.m_collidable = p->getRef();
        c.m_edgeIndex = edge;
        c.m_contactPoint = point;
        return c;
    }

    RegionsManager m_regions;
    AnimSkeleton m_skeleton; // outlives the actors' animation components
    BounceOnPolylinePhysComponent_Template m_bounceTpl;
    PolyLine* m_floor = nullptr;
    std::vector<Actor*> m_actorsMade;
    std::vector<std::unique_ptr<StickToPolylinePhysComponent_Template>> m_userTpls;
};

TEST_F(BounceTest, ClassesAndTemplateRecord) {
    EXPECT_EQ(BounceOnPolylinePhysComponent::GetClassCRCStatic(), 0x8106BEF6u);
    EXPECT_EQ(BounceOnPolylinePhysComponent_Template::GetClassCRCStatic(), 0x18FBE896u);
    std::unique_ptr<ActorComponent> made(m_bounceTpl.createComponent());
    EXPECT_EQ(made->GetObjectClassCRC(), 0x8106BEF6u);
    EXPECT_TRUE(made->IsClassCRC(PhysComponent::GetClassCRCStatic()));
    EXPECT_EQ(m_bounceTpl.getComponentClassCRC(), 0x8106BEF6u);

    // Written by hand: the nine physics floats, then restitution 0.5, min
    // bounce speed 20, decay 0.75, unit 2, hit force 100, align 1.
    const u32 words[15] = {0x3F800000u, 0x40000000u, 0x3F800000u, 0x3F800000u, 0x3F800000u,
                           0x3C888889u, 0x41A00000u, 0x3FC00000u, 0x3F800000u, 0x3F000000u,
                           0x41A00000u, 0x3F400000u, 0x40000000u, 0x42C80000u, 0x3F800000u};
    Bytes hand;
    for (u32 w : words)
        testsupport::putBE32(hand, w);
    BounceOnPolylinePhysComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, hand);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_weight, 2.f);
    EXPECT_EQ(read.m_restitution, 0.5f);
    EXPECT_EQ(read.m_minBounceSpeed, 20.f);
    EXPECT_EQ(read.m_loadDecay, 0.75f);
    EXPECT_EQ(read.m_loadUnit, 2.f);
    EXPECT_EQ(read.m_hitForce, 100.f);
    EXPECT_EQ(read.m_alignFactor, 1.f);
    EXPECT_EQ(testsupport::writeRecord(read), hand);

    // The defaults through our own writer, and back.
    const Bytes defaults = testsupport::writeRecord(m_bounceTpl);
    ASSERT_EQ(defaults.size(), 15u * 4u);
    const u32 own[6] = {0x3F333333u, 0x41700000u, 0x3F51EB85u, 0x3F800000u, 0x43200000u, 0x3E4CCCCDu};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(testsupport::be32At(defaults, (9 + i) * 4), own[i]) << i;
    BounceOnPolylinePhysComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, defaults).failed);
    EXPECT_EQ(testsupport::writeRecord(back), defaults);
    EXPECT_TRUE(testsupport::readRecord(back, Bytes(defaults.begin(), defaults.end() - 1)).failed);
}

// The boost a bounce gets: the load factor, then the surface's facing.
TEST_F(BounceTest, BoostByLoadAndFacing) {
    const Vec2d up(0.f, 1.f);
    struct Row {
        const char* name;
        f32 userWeight; // < 0: nobody stands on the body
        f32 loadUnit;
        Vec2d normal, bounce;
        f32 factor;
        Vec2d boost;
    } rows[] = {
        // 0.82^10 = 0.137 is below 0.17.
        {"a load of 10 units", 10.f, 1.f, up, Vec2d(), 0.13745f, Vec2d()},
        {"no load", -1.f, 1.f, up, Vec2d(), 1.f, Vec2d(0.f, 15.f)},
        {"one unit", 1.f, 1.f, up, Vec2d(0.f, 2.3f), 0.82f, Vec2d(0.f, 10.f)},
        {"no load unit, no load", -1.f, 0.f, up, Vec2d(), 1.f, Vec2d(0.f, 15.f)},
        {"no load unit, some load", 2.f, 0.f, up, Vec2d(), 0.f, Vec2d()},
        {"already fast enough", -1.f, 1.f, up, Vec2d(0.f, 15.5f), 1.f, Vec2d()},
        {"a slope facing up", -1.f, 1.f, Vec2d(0.6f, 0.8f), Vec2d(), 1.f, Vec2d(7.2f, 9.6f)},
        {"a wall", -1.f, 1.f, Vec2d(1.f, 0.f), Vec2d(), 1.f, Vec2d()},
        {"a roof", -1.f, 1.f, Vec2d(0.f, -1.f), Vec2d(), 1.f, Vec2d()},
    };
    for (const Row& row : rows) {
        m_bounceTpl.m_loadUnit = row.loadUnit;
        BounceOnPolylinePhysComponent* c = body(Vec2d(0.f, 5.f));
        c->setCurrentGravityDir(Vec2d(0.f, -1.f));
        if (row.userWeight >= 0.f)
            stick(c, user(row.userWeight), 1);
        EXPECT_NEAR(c->getLoadFactor(), row.factor, 1e-4f) << row.name;
        const Vec2d boost = c->computeBoostVector(row.bounce, row.normal);
        EXPECT_NEAR(boost.x, row.boost.x, 1e-4f) << row.name;
        EXPECT_NEAR(boost.y, row.boost.y, 1e-4f) << row.name;
    }
}

// One-frame pushes: a hit, a landing user; without gravity.
TEST_F(BounceTest, PushesLastOneFrame) {
    m_world.setDefaultGravity(Vec2d(0.f, 0.f));
    const Vec2d dir(0.6f, 0.8f);
    struct Row {
        const char* name;
        u32 hitLevel;
        bool onPhantom; // the hit's contact is the body's phantom, else the floor
        bool landing;   // a user lands at speed dir instead
        bool pausedFirst;
        f32 speed; // along dir after the push
    } rows[] = {
        {"a hit of level 2 adds 480", 2, true, false, false, 480.f * Dt},
        {"a hit of level 0 adds 160", 0, true, false, false, 160.f * Dt},
        {"a hit elsewhere", 2, false, false, false, 0.f},
        {"a hit during a pause waits", 2, true, false, true, 480.f * Dt},
        {"a landing pushes by its speed", 0, false, true, false, 1.f},
    };
    for (const Row& row : rows) {
        BounceOnPolylinePhysComponent* c = body(Vec2d(0.f, 5.f));
        if (row.landing) {
            stick(c, user(1.f), 1, dir);
        } else {
            HitStim hit;
            hit.setLevel(row.hitLevel);
            hit.setDirection(dir);
            SCollidableContact contact;
            contact.m_collidable = row.onPhantom ? c->getPhantom()->getRef() : m_floor->getRef();
            hit.addContact(contact);
            c->getActor()->onEvent(&hit);
        }
        if (row.pausedFirst) {
            c->Update(0.f);
            EXPECT_EQ(c->getSpeed(), Vec2d()) << row.name;
        }
        for (int frame = 0; frame < 2; ++frame) {
            c->Update(Dt);
            EXPECT_NEAR(c->getSpeed().x, dir.x * row.speed, 1e-4f) << row.name << " frame " << frame;
            EXPECT_NEAR(c->getSpeed().y, dir.y * row.speed, 1e-4f) << row.name << " frame " << frame;
        }
    }
}

// The set-back along the motion line, the normal and the reflection, with
// restitution 1 and no boost; a radius of 1.
TEST_F(BounceTest, SetBackAndReflection) {
    m_bounceTpl.m_restitution = 1.f;
    m_bounceTpl.m_minBounceSpeed = 0.f;
    struct Row {
        const char* name;
        Vec2d pos, speed, point;
        Vec2d placed, impulse;
    } rows[] = {
        {"centre on the contact point: stays", Vec2d(0.f, 0.f), Vec2d(0.f, -1.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f),
         Vec2d(0.f, 1.f)},
        {"motion along the edge: stays", Vec2d(0.f, 0.5f), Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.5f),
         Vec2d(1.f, 0.f)},
        {"no motion: stays", Vec2d(0.f, 0.5f), Vec2d(), Vec2d(0.f, 0.f), Vec2d(0.f, 0.5f), Vec2d()},
        {"straight down", Vec2d(0.f, 0.5f), Vec2d(0.f, -2.f), Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(0.f, 2.f)},
        {"slanting", Vec2d(0.f, 0.5f), Vec2d(1.f, -1.f), Vec2d(0.f, 0.f), Vec2d(-0.5f, 1.f), Vec2d(1.f, 1.f)},
        // Past the end: the normal runs from the end point to the centre,
        // (2, 1) / sqrt 5; the set-back divides by the distance to it.
        {"past the end", Vec2d(11.f, 0.5f), Vec2d(0.f, -1.f), Vec2d(10.f, 0.f), Vec2d(11.f, 0.5f / std::sqrt(1.25f)),
         Vec2d(0.8f, -0.6f)},
    };
    for (const Row& row : rows) {
        BounceOnPolylinePhysComponent* c = body(row.pos, row.speed);
        c->processContact(contactOn(m_floor, 0, row.point));
        const Vec2d placed = c->getActor()->get2DPos();
        EXPECT_NEAR(placed.x, row.placed.x, 1e-5f) << row.name;
        EXPECT_NEAR(placed.y, row.placed.y, 1e-5f) << row.name;
        EXPECT_NEAR(c->getBounceImpulse().x, row.impulse.x, 1e-5f) << row.name;
        EXPECT_NEAR(c->getBounceImpulse().y, row.impulse.y, 1e-5f) << row.name;
        EXPECT_EQ(c->getPhantom()->getPos(), placed) << row.name;
    }
}

// A ball dropped on the floor bounces at the next frame; paused frames keep
// the bounce (and the angle) for later.
TEST_F(BounceTest, BouncesOffTheFloorAfterAPause) {
    BounceOnPolylinePhysComponent* c = body(Vec2d(0.f, 1.5f), Vec2d(0.f, -60.f + 40.f * Dt));
    Actor* a = c->getActor();
    a->setAngle(1.f);
    c->Update(Dt);
    // Fallen 1 into the floor, set back on it; 60 x 0.7 up, above the boost.
    EXPECT_NEAR(a->get2DPos().y, 1.f, 1e-4f);
    EXPECT_NEAR(a->getAngle(), 0.8f, 1e-6f);
    EXPECT_NEAR(c->getBounceImpulse().y, 42.f, 1e-3f);
    const Vec2d speed = c->getSpeed();
    for (int i = 0; i < 3; ++i)
        c->Update(0.f);
    EXPECT_NEAR(c->getBounceImpulse().y, 42.f, 1e-3f) << "the bounce waits";
    EXPECT_EQ(c->getSpeed(), speed);
    EXPECT_NEAR(a->get2DPos().y, 1.f, 1e-4f);
    EXPECT_NEAR(a->getAngle(), 0.8f, 1e-6f);
    c->Update(Dt);
    EXPECT_NEAR(c->getSpeed().y, 42.f - 40.f * Dt, 1e-3f);
    EXPECT_EQ(c->getBounceImpulse(), Vec2d());
    EXPECT_NEAR(a->get2DPos().y, 1.f + (42.f - 40.f * Dt) * Dt, 1e-4f);
}

// A slow ball topped up to 15, or not when loaded.
TEST_F(BounceTest, SlowBallIsToppedUpUnlessLoaded) {
    for (f32 weight : {-1.f, 10.f}) {
        BounceOnPolylinePhysComponent* c = body(Vec2d(0.f, 1.05f), Vec2d(0.f, -6.f + 40.f * Dt));
        if (weight >= 0.f)
            stick(c, user(weight), 1);
        c->resetForces();
        c->Update(Dt);
        EXPECT_NEAR(c->getBounceImpulse().y, weight < 0.f ? 15.f : 4.2f, 1e-3f) << weight;
    }
}

// Of a floor hit first and a wall, the contact met most head-on bounces.
TEST_F(BounceTest, MostHeadOnContactBounces) {
    line({Vec2d(2.f, -10.f), Vec2d(2.f, 10.f)}); // faces -x
    m_world.setDefaultGravity(Vec2d(0.f, 0.f));
    m_bounceTpl.m_radius = 0.5f;
    struct Row {
        const char* name;
        Vec2d start, move; // move per frame
        bool wall;
    } rows[] = {
        {"the floor first in time, the wall head-on", Vec2d(1.2f, 0.65f), Vec2d(0.6f, -0.4f), true},
        {"the wall first in time, the floor head-on", Vec2d(1.35f, 0.9f), Vec2d(0.4f, -0.6f), false},
    };
    for (const Row& row : rows) {
        BounceOnPolylinePhysComponent* c = body(row.start, row.move / Dt);
        c->Update(Dt);
        const Vec2d impulse = c->getBounceImpulse();
        EXPECT_EQ(impulse.x < 0.f, row.wall) << row.name;
        EXPECT_EQ(impulse.y < 0.f, row.wall) << row.name;
        EXPECT_NEAR(impulse.norm(), row.move.norm() / Dt * 0.7f, 1e-3f) << row.name;
    }
}

// A body whose actor owns the polyline falls through it; another bounces.
TEST_F(BounceTest, OwnPolylinesAreIgnored) {
    Actor* owner = actorAt(Vec2d(0.f, 3.05f));
    m_skeleton.addBone(StringID("root"));
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(polylinetest::makeAnimPolyline("ledge", 2));
    m_skeleton.setPolylineBank(bank);
    AnimLightComponent* anim = polylinetest::addLoadedAnim(owner, &m_skeleton);
    PolylineComponent_Template polyTpl;
    polyTpl.m_polylineParams.push_back(PolylineParameters());
    PolylineComponent* poly = static_cast<PolylineComponent*>(polyTpl.createComponent());
    poly->setTemplate(&polyTpl);
    owner->addComponent(poly);
    poly->setActor(owner);
    poly->onActorLoaded(Pickable::HotReloadType(0));
    poly->onResourceReady();
    poly->onBecomeActive();
    const Vec2d points[2] = {Vec2d(-10.f, 2.f), Vec2d(10.f, 2.f)};
    anim->beginPolylineFrame();
    anim->addCurrentPolyline(StringID("ledge"), points, 2);
    polylinetest::sendAnimUpdated(owner);
    ASSERT_NE(poly->getPolylineFromAnimRef(StringID("ledge")), nullptr);

    BounceOnPolylinePhysComponent* own = body(Vec2d(), Vec2d(0.f, -6.f), owner);
    BounceOnPolylinePhysComponent* other = body(Vec2d(0.f, 3.05f), Vec2d(0.f, -6.f));
    own->Update(Dt);
    other->Update(Dt);
    EXPECT_EQ(own->getBounceImpulse(), Vec2d());
    EXPECT_LT(owner->get2DPos().y, 3.f);
    EXPECT_NEAR(other->getBounceImpulse().y, 15.f, 1e-3f);
    EXPECT_NEAR(other->getActor()->get2DPos().y, 3.f, 1e-4f);
}

// Users come and go: a character with a mover weighs its mover's weight,
// anyone else the load unit; an unknown leaver changes nothing.
TEST_F(BounceTest, UsersArriveAndLeave) {
    m_bounceTpl.m_loadUnit = 1.5f;
    BounceOnPolylinePhysComponent* c = body(Vec2d(0.f, 5.f));
    Actor* heavy = user(4.f);
    Actor* plain = user(-1.f);
    Actor* stranger = user(2.f);
    struct Step {
        Actor* who;
        i32 on;
        std::vector<Actor*> users;
        f32 load;
    } steps[] = {
        {heavy, 1, {heavy}, 4.f},
        {plain, 1, {heavy, plain}, 5.5f},
        {stranger, 0, {heavy, plain}, 5.5f},
        {heavy, 0, {plain}, 1.5f},
        {heavy, 1, {plain, heavy}, 5.5f},
        {plain, 0, {heavy}, 4.f},
        {heavy, 0, {}, 0.f},
        {heavy, 0, {}, 0.f},
    };
    int i = 0;
    for (const Step& s : steps) {
        stick(c, s.who, s.on);
        ASSERT_EQ(c->getUsers().size(), s.users.size()) << "step " << i;
        for (u32 u = 0; u < s.users.size(); ++u)
            EXPECT_EQ(c->getUsers()[u], s.users[u]->getRef()) << "step " << i;
        EXPECT_FLOAT_EQ(c->getLoad(), s.load) << "step " << i;
        ++i;
    }
}

// The angle closes a fifth of its gap to upright each frame, the short way.
TEST_F(BounceTest, TurnsUprightAgainstGravity) {
    struct Row {
        Vec2d gravity;
        f32 angle, expected;
    } rows[] = {
        {Vec2d(0.f, -40.f), 1.f, 0.8f},
        {Vec2d(0.f, -40.f), 3.f, 2.4f},
        {Vec2d(0.f, -40.f), -3.1f, -2.48f},
        {Vec2d(40.f, 0.f), 0.f, 0.2f * 1.5707964f},
        {Vec2d(), 1.f, 1.f},
    };
    for (const Row& row : rows) {
        m_world.setDefaultGravity(row.gravity);
        BounceOnPolylinePhysComponent* c = body(Vec2d(0.f, 50.f));
        c->getActor()->setAngle(row.angle);
        c->alignWithGravity();
        EXPECT_NEAR(c->getActor()->getAngle(), row.expected, 1e-5f) << row.angle;
    }
}

// The phantom: made at load with the radius, in the world while active,
// given back with the component.
TEST_F(BounceTest, PhantomFollowsActivation) {
    m_bounceTpl.m_radius = 0.5f;
    Actor* a = actorAt(Vec2d(3.f, 4.f));
    a->setScale(Vec2d(2.f, 2.f));
    BounceOnPolylinePhysComponent* c = body(Vec2d(), Vec2d(), a);
    ASSERT_NE(c->getPhantom(), nullptr);
    EXPECT_EQ(m_world.getPhantomsInUse(), 1u);
    EXPECT_EQ(c->getShape().getRadius(), 1.f);
    EXPECT_EQ(c->getPhantom()->getOwner(), a->getRef());
    EXPECT_EQ(c->getPhantom()->getCollisionGroup(), CollisionGroup_Environment);
    EXPECT_TRUE(c->isPhantomInserted());
    EXPECT_NE(c->getPhantom()->getIsland(), nullptr);
    c->onBecomeActive();
    c->onBecomeInactive();
    EXPECT_FALSE(c->isPhantomInserted());
    EXPECT_EQ(c->getPhantom()->getIsland(), nullptr);
    c->onBecomeInactive();
    c->onBecomeActive();
    EXPECT_NE(c->getPhantom()->getIsland(), nullptr);
    // A reload makes a fresh one.
    c->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(m_world.getPhantomsInUse(), 1u);
    EXPECT_FALSE(c->isPhantomInserted());
    delete a;
    m_actorsMade.pop_back();
    EXPECT_EQ(m_world.getPhantomsInUse(), 0u);
}

} // namespace bouncetest
