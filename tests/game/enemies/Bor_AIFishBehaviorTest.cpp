// The released fish: the rule of the struggle slot, the trigger that sets it
// off, its flight toward the release anchor (accelerating, spinning), its
// bounces, the hurting walls that stop it, the spike-hit slot's class test,
// and its record.
#include <gtest/gtest.h>

#include "core/file/FileServer.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PhysShapes.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIFishBehavior.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace releasedfishtest {

using namespace ZOK;
typedef Bor_AIFishBehavior F;

// One frame is 0.1 s. With the fixture's numbers a released fish has speeds 1, 2, 3 and then 4,
// and stands at 0.1, 0.3, 0.6 and 1.0 after the first four frames.
constexpr f32 Dt = 0.1f;

class FishTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The registration tables install how the enemies read sub-anchors.
        ObjectFactory components;
        registerActorComponentsFactory_Misc(components);
        // The behavior template is handed to m_tpl below. The tests change its fields through
        // m_fishTpl, and do so before calling fish(), which builds the behavior from them.
        m_fishTpl = new Bor_AIFishBehavior_Template();
        m_fishTpl->m_releaseAction = new aitest::RecAction_Template();
        m_fishTpl->m_spikeHitAction = new Bor_AIReceiveCameraEjectHitAction_Template();
        // An acceleration of 10 adds 1 to the speed per frame, so the top speed of 4 is reached on
        // the fourth.
        m_fishTpl->m_releaseMaxSpeed = 4.f;
        m_fishTpl->m_releaseAcceleration = 10.f;
        m_fishTpl->m_rotationSpeed = Angle(2.f);
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_behavior = m_fishTpl;
    }
    void TearDown() override {
        // The fish is destroyed before the fixture's world is taken down around it.
        m_fish.reset();
        CreatureFixture::TearDown();
    }
    // The fish at the origin; its release anchor at that offset; with a
    // body, a circle phantom of radius 0.5.
    F* fish(Vec3d anchor = Vec3d(0.f, 10.f, 0.f), bool body = false) {
        // This destroys the former fish with its components, so older m_ai and m_phantom pointers
        // end here. m_phantom is set again just for a fish with a body; a test that drops such a
        // fish sets it to null itself.
        m_fish.reset(new Actor());
        Bor_SubAnchor_Template release;
        release.m_name = StringID("release");
        release.m_offset = anchor;
        // The anchor template is shared by all fish of a test, so it is emptied first; otherwise a
        // second fish would carry two anchors named release.
        m_anchorsTpl.getAnchors().clear();
        m_anchorsTpl.getAnchors().push_back(release);
        zoktest::addLoadedComponent<Bor_SubAnchorComponent>(*m_fish, m_anchorsTpl);
        if (body) {
            m_phantomTpl.reset(new PhantomComponent_Template());
            m_phantomTpl->setShape(new PhysShapeCircle(0.5f));
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_fish, *m_phantomTpl);
        }
        m_fish->onBecomeActive();
        m_ai = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_fish, m_tpl);
        // A missing component or a behavior of another class gives null, which the callers check
        // before using the fish.
        return m_ai ? DynamicCast<F>(m_ai->getCurrentBehavior()) : nullptr;
    }
    void activate() {
        EventActivate e;
        e.setActivate(1);
        m_fish->onEvent(&e);
    }

    Bor_FixedAIComponent_Template m_tpl;
    Bor_AIFishBehavior_Template* m_fishTpl = nullptr; // m_tpl's
    // One frame: the body, then the mind.
    void step(int frames = 1) {
        // The body is updated first, so it sweeps the way the mind moved the fish in the frame
        // before. Contacts therefore lag one frame: the move from 0.1 to 0.3 made in frame two is
        // swept in frame three.
        for (int i = 0; i < frames; ++i) {
            if (m_phantom)
                m_phantom->Update(Dt);
            m_ai->Update(Dt);
        }
    }

    Bor_SubAnchorComponent_Template m_anchorsTpl;
    // The templates are declared before m_fish, so they are destroyed after it and outlive the
    // components loaded from them.
    std::unique_ptr<PhantomComponent_Template> m_phantomTpl;
    PhantomComponent* m_phantom = nullptr;
    std::unique_ptr<Actor> m_fish;
    Bor_FixedAIComponent* m_ai = nullptr;
};

// Game materials read through the template database from a disc in memory,
// for the walls that hurt.
class FishMaterialTest : public FishTest {
protected:
    void SetUp() override {
        FishTest::SetUp();
        // The disc in memory is installed before the file server is created, and the template
        // database comes last because it reads through both.
        FileOpenServices::install(&m_disc);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_db = TemplateDatabase::create();
        // The database is told to read cooked files, which matches material() storing its files
        // under their cooked names.
        m_db->setCookedData(1);
    }
    void TearDown() override {
        // The order is the reverse of SetUp: the fish goes first, then the materials still held by
        // the world while their database exists, then the database, the server and the disc.
        FishTest::TearDown();
        World::getMaterialClients().freeUsedTemplates();
        TemplateDatabase::destroy();
        delete m_fileServer;
        FileOpenServices::install(nullptr);
    }
    StringID material(const char* path, u32 hurt) {
        Bor_GameMaterial_Template fields;
        fields.m_hurtLevel = hurt;
        const std::string cooked = tpltest::textOf(m_fileServer->getCookedName(Path(path).getString(), 1));
        // The file has to be on the disc under its cooked name before the database is asked for
        // the path.
        m_disc.put(cooked, tools::writeGameMaterialFile(fields));
        // This is an EXPECT because a fatal ASSERT returns without a value, which does not compile
        // in a function that returns a StringID.
        EXPECT_NE(m_db->getTemplate<Bor_GameMaterial_Template>(this, Path(path)), nullptr) << path;
        return Path(path).getStringID();
    }
    // A vertical wall at x, of that material (none when invalid).
    PolyLine* wall(f32 x, const StringID& id = StringID()) {
        // The wall reaches from -5 to 5, so a fish flying along y = 0 with its radius of 0.5
        // cannot pass above or below it.
        PolyLine* p = line({Vec2d(x, -5.f), Vec2d(x, 5.f)});
        if (id.isValid()) {
            p->getPointList().setGameMaterial(id);
            // The material is set after the line was built, so the data derived from its points is
            // computed again.
            p->forceRecomputeData();
        }
        return p;
    }

    tpltest::FakeDisc m_disc;
    FileServer* m_fileServer = nullptr;
    TemplateDatabase* m_db = nullptr;
};

// The struggle action is never current: activation releases only a fish
// whose template has none.
TEST_F(FishTest, ActivationReleasesOnlyWithoutAStruggleAction) {
    for (bool struggle : {false, true}) {
        SCOPED_TRACE(struggle);
        // The old slot is deleted before it is replaced. In the first pass it is null, which
        // delete accepts.
        delete m_fishTpl->m_struggleAction;
        m_fishTpl->m_struggleAction = struggle ? new aitest::RecAction_Template() : nullptr;
        F* f = fish();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getCurrentAction(), nullptr);
        activate();
        // One comparison covers both rows: the release action is current exactly when there is no
        // struggle action.
        EXPECT_EQ(f->getCurrentAction() == f->getReleaseAction(), !struggle);
        // The fish goes before the next pass deletes the struggle template it was built from.
        m_fish.reset();
        m_anchorsTpl.getAnchors().clear();
    }
}

TEST_F(FishTest, ATriggerSetsItOffTowardTheAnchorAcceleratingAndSpinning) {
    // With a struggle action present, activation alone would not release the fish, so the release
    // seen below comes from the trigger.
    m_fishTpl->m_struggleAction = new aitest::RecAction_Template();
    F* f = fish();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getReleaseTarget(), Vec3d(0.f, 10.f, 0.f));
    // A trigger that reports deactivation is not a release; it leaves the fish without a current
    // action.
    EventTrigger off;
    off.m_activated = 0;
    m_fish->onEvent(&off);
    EXPECT_EQ(f->getCurrentAction(), nullptr);
    EventTrigger on;
    on.m_activated = 1;
    m_fish->onEvent(&on);
    ASSERT_EQ(f->getCurrentAction(), f->getReleaseAction());
    // The direction is the way from the fish at the origin to the anchor at (0, 10), brought to
    // length one.
    EXPECT_EQ(f->getFlightDirection(), Vec2d(0.f, 1.f));
    m_ai->Update(Dt);
    // Speed is raised before the move: 10 * 0.1 gives 1, and that new speed moves the fish 1 * 0.1
    // = 0.1. The spin adds 2 * 0.1 = 0.2 radians in the same frame.
    EXPECT_FLOAT_EQ(f->getSpeed(), 1.f);
    EXPECT_NEAR(m_fish->getPos().y, 0.1f, 1e-5f);
    EXPECT_NEAR(m_fish->getAngle(), 0.2f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        m_ai->Update(Dt);
    // Six frames would give a speed of 6 without the cap.
    EXPECT_FLOAT_EQ(f->getSpeed(), 4.f) << "capped at the top speed";
    // A second trigger while flying changes nothing.
    const Vec3d before = m_fish->getPos();
    // Being released anew would start the acceleration over, which would show as a lower speed.
    m_fish->onEvent(&on);
    EXPECT_FLOAT_EQ(f->getSpeed(), 4.f);
    EXPECT_EQ(m_fish->getPos(), before);
}

TEST_F(FishTest, WithoutSpinTheAngleStays) {
    m_fishTpl->m_rotateWhileFlying = 0;
    F* f = fish();
    ASSERT_NE(f, nullptr);
    // There is no struggle action here, so activation is enough to set the fish flying.
    activate();
    m_ai->Update(Dt);
    EXPECT_EQ(m_fish->getAngle(), 0.f);
}

TEST_F(FishTest, ASpikeHitSlotOfAnotherClassGivesNoAction) {
    delete m_fishTpl->m_spikeHitAction;
    m_fishTpl->m_spikeHitAction = new aitest::RecAction_Template();
    F* f = fish();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getSpikeHitAction(), nullptr);
    // The first fish made no action from this slot, so its template can be replaced while that
    // fish still stands.
    delete m_fishTpl->m_spikeHitAction;
    m_fishTpl->m_spikeHitAction = new Bor_AIReceiveCameraEjectHitAction_Template();
    m_fish.reset();
    m_anchorsTpl.getAnchors().clear();
    f = fish();
    EXPECT_NE(f->getSpikeHitAction(), nullptr);
}

// A bounce mirrors the flight across the wall; a fish already moving away
// from what it touches keeps its course.
TEST_F(FishMaterialTest, ItBouncesOffAWallOnlyWhileMovingIntoIt) {
    m_fishTpl->m_rotateWhileFlying = 0;
    const struct {
        const char* name;
        Vec3d anchor;
        f32 wallX;
        f32 flightX; // after the frames
    } rows[] = {
        {"flying into the wall", Vec3d(10.f, 0.f, 0.f), 0.7f, -1.f},
        {"flying away from it", Vec3d(-10.f, 0.f, 0.f), 0.3f, -1.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The walls of the former row are removed, or the second fish would also meet the wall at
        // 0.7.
        clearAll();
        // A circle of radius 0.5 at the origin does not reach the wall at 0.7 and must fly into
        // it, while it overlaps the wall at 0.3 from the start and is already leaving.
        wall(r.wallX);
        F* f = fish(r.anchor, true);
        ASSERT_NE(f, nullptr);
        activate();
        ASSERT_EQ(f->getCurrentAction(), f->getReleaseAction());
        int turns = 0;
        Vec2d course = f->getFlightDirection();
        for (int i = 0; i < 15; ++i) {
            step();
            // Changes of course are counted frame by frame, because two bounces in a row could
            // cancel out and leave the final direction looking right.
            if (f->getFlightDirection() != course)
                ++turns;
            course = f->getFlightDirection();
        }
        EXPECT_EQ(f->getCurrentAction(), f->getReleaseAction()) << "a bounce does not end the flight";
        EXPECT_NEAR(course.x, r.flightX, 1e-4f);
        EXPECT_NEAR(course.y, 0.f, 1e-4f);
        EXPECT_LE(turns, 1) << "one bounce, never a second one on the way out";
        m_fish.reset();
        m_phantom = nullptr;
    }
}

// A polyline the fish owns is its own: it flies straight through it, even
// of a hurting material; the same wall owned by nobody stops it.
TEST_F(FishMaterialTest, ItFliesStraightThroughItsOwnPolyline) {
    const StringID spikes = material("world/fish_own_spikes.gmt", 2);
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        clearAll();
        F* f = fish(Vec3d(10.f, 0.f, 0.f), true);
        ASSERT_NE(f, nullptr);
        PolyLine* w = wall(0.7f, spikes);
        if (own)
            w->setOwnerActor(m_fish.get());
        activate();
        // Unhindered, ten frames carry the fish to 1.0 + 6 * 0.4 = 3.4. Beyond 1.2, the wall at
        // 0.7 plus the radius of 0.5, the whole circle has passed.
        step(10);
        if (own) {
            EXPECT_EQ(f->getCurrentAction(), f->getReleaseAction());
            EXPECT_GT(m_fish->getPos().x, 1.2f) << "past the wall";
            EXPECT_EQ(f->getFlightDirection(), Vec2d(1.f, 0.f));
        } else {
            EXPECT_EQ(f->getCurrentAction(), static_cast<AIAction*>(f->getSpikeHitAction()));
            // The level reported is the one written into the material, carried from the wall to
            // the behavior.
            EXPECT_EQ(f->getSpikeHitLevel(), 2u);
        }
        // The wall outlives the fish in this loop, so its owner is cleared before the actor is
        // destroyed.
        w->setOwnerActor(nullptr);
        m_fish.reset();
        m_phantom = nullptr;
    }
}

// Walls of two hurting materials met in one sweep: the larger hurt level is
// the hit the fish takes, against its flight.
TEST_F(FishMaterialTest, TwoHurtingWallsInOneSweepGiveTheLargerHurt) {
    const StringID sting = material("world/fish_sting.gmt", 1);
    const StringID spikes = material("world/fish_spikes.gmt", 3);
    const StringID plain = material("world/fish_plain.gmt", 0);
    const struct {
        const char* name;
        StringID first, second;
        u32 level;
    } rows[] = {
        {"the larger second", sting, spikes, 3},
        {"the larger first", spikes, sting, 3},
        {"one hurting, one plain", plain, sting, 1},
    };
    // The same two materials appear in both orders, so keeping the first or the last hit instead
    // of the larger one would fail a row.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        // Both within one frame's sweep (the third frame's, from 0.1 to 0.3).
        wall(0.7f, r.first);
        // At x = 0.1 the circle reaches 0.6 and touches neither wall; at 0.3 it reaches 0.8, past
        // both. One sweep therefore meets the two together.
        wall(0.75f, r.second);
        F* f = fish(Vec3d(10.f, 0.f, 0.f), true);
        ASSERT_NE(f, nullptr);
        activate();
        // The loop ends with the release action, so the checks see the fish right after the hit;
        // 20 frames bound it if no hit comes.
        for (int i = 0; i < 20 && f->getCurrentAction() == f->getReleaseAction(); ++i)
            step();
        ASSERT_NE(f->getSpikeHitAction(), nullptr);
        EXPECT_EQ(f->getCurrentAction(), static_cast<AIAction*>(f->getSpikeHitAction()));
        EXPECT_EQ(f->getSpikeHitLevel(), r.level);
        // The fish flies along +x, so a hit against its flight points along -x.
        EXPECT_NEAR(f->getSpikeHitDirection().x, -1.f, 1e-4f);
        // The contact is handled before the third frame's move, so the fish stays at the 0.3 it
        // had reached in the second.
        EXPECT_LE(m_fish->getPos().x, 0.3f + 1e-4f) << "stopped where it met the walls";
        m_fish.reset();
        m_phantom = nullptr;
    }
}

TEST_F(FishTest, TheRecordReadsBackAndTruncationFails) {
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    Bor_AIFishBehavior_Template tpl;
    tpl.m_releaseAction = new aitest::RecAction_Template();
    tpl.m_releaseMaxSpeed = 6.f;
    // Spinning is on by default, so writing 0 shows that the flag is really read back.
    tpl.m_rotateWhileFlying = 0;
    tpl.m_rotationSpeed = Angle(1.5f);
    tpl.m_unusedFloat2 = 0.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIFishBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_struggleAction, nullptr);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_releaseAction), nullptr);
    EXPECT_EQ(back.m_releaseMaxSpeed, 6.f);
    // This field was not set above, so its default of 1 makes the round trip.
    EXPECT_EQ(back.m_releaseAcceleration, 1.f);
    EXPECT_EQ(back.m_rotateWhileFlying, 0);
    EXPECT_EQ(back.m_rotationSpeed.ToRadians(), 1.5f);
    EXPECT_EQ(back.m_unusedFloat1, 1.f);
    EXPECT_EQ(back.m_unusedFloat2, 0.25f);
    // Steps of three bytes also cut inside the four-byte values, not just between them.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AIFishBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace releasedfishtest
