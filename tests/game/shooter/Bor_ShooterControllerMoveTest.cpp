// The shooter player's flight: the speed that follows the stick, the
// vacuum's slow-down and the locked stick.
#include "game/shooter/Bor_ShooterControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace shootermovetest {
namespace {

using namespace ZOK;
using C = Bor_ShooterControllerComponent;

constexpr f32 Dt = 1.f / 60.f;
constexpr u32 MoveX = 0x39850699u;
constexpr u32 MoveY = 0x38B18EF7u;

class ShooterMoveTest : public shootertest::VacuumFixture {
protected:
    void TearDown() override {
        m_controller = nullptr;
        VacuumFixture::TearDown();
    }
    C* controller() {
        mover(Vec2d(0.f, 0.f));
        m_controller = zoktest::addLoadedComponent<C>(*m_moverActor, m_ctlTpl);
        return m_controller;
    }
    StickToPolylinePhysComponent* phys() const { return m_controller->getCharacterPhys(); }
    // One move step with that stick; the force of the step.
    Vec2d move(Vec2d stick, f32 dt = Dt) {
        const u32 me = m_controller->getPlayerIndex();
        m_controller->Receive(me, stick.x, StringID(MoveX));
        m_controller->Receive(me, stick.y, StringID(MoveY));
        phys()->resetForces();
        m_controller->updateMove(dt);
        m_controller->cleanListener();
        return phys()->getForce();
    }

    Bor_ShooterControllerComponent_Template m_ctlTpl;
    C* m_controller = nullptr;
};

struct StickRow {
    const char* what;
    Vec2d before; // the stick of the frame before
    Vec2d stick;
    f32 minSpeed; // field 2
    Vec2d speed;
};

TEST_F(ShooterMoveTest, WithTheDefaultRatesTheSpeedFollowsTheStickAtOnce) {
    const StickRow rows[] = {
        {"full right", {0.f, 0.f}, {1.f, 0.f}, 0.f, {10.f, 0.f}},
        {"half up", {0.f, 0.f}, {0.f, 0.5f}, 0.f, {0.f, 5.f}},
        {"released: the speed falls to the least", {1.f, 0.f}, {0.f, 0.f}, 0.f, {0.f, 0.f}},
        {"released: the speed falls to field 2 the same way", {0.f, -1.f}, {0.f, 0.f}, 2.f, {0.f, -2.f}},
        {"below 0.02 the last direction stays", {0.f, -1.f}, {0.01f, 0.f}, 0.f, {0.f, -0.1f}},
        {"at 0.02 the stick turns", {0.f, -1.f}, {0.02f, 0.f}, 0.f, {0.2f, 0.f}},
    };
    controller();
    ASSERT_NE(phys(), nullptr);
    for (const StickRow& row : rows) {
        SCOPED_TRACE(row.what);
        m_ctlTpl.m_moveSpeedMin = row.minSpeed; // read live by the controller
        move(row.before);
        const Vec2d force = move(row.stick);
        EXPECT_NEAR(m_controller->getMoveSpeed().x, row.speed.x, 1e-4f);
        EXPECT_NEAR(m_controller->getMoveSpeed().y, row.speed.y, 1e-4f);
        // The body at rest: the force is the speed asked times the gain.
        EXPECT_NEAR(force.x, row.speed.x * m_ctlTpl.m_moveSpeedMax, 1e-2f);
        EXPECT_NEAR(force.y, row.speed.y * m_ctlTpl.m_moveSpeedMax, 1e-2f);
        const f32 stick = row.stick.x * row.stick.x + row.stick.y * row.stick.y;
        EXPECT_EQ(phys()->getAirFrictionMultiplier(), stick > 0.f ? 1.f : 0.f);
    }
}

TEST_F(ShooterMoveTest, AVacuumHeldForItsLoopTimeStopsThePlayerAndLeavingItRestoresFullSpeed) {
    m_ctlTpl.m_vacuum.m_loopTime = 1.f;
    C* c = controller();
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_NORMAL));
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_VACCUM_LOOP));
    move(Vec2d(1.f, 0.f), 0.5f);
    EXPECT_NEAR(c->getMoveSpeed().x, 5.f, 1e-4f) << "half the loop: half the speed";
    move(Vec2d(1.f, 0.f), 0.5f);
    EXPECT_EQ(c->getMoveSpeed(), Vec2d(0.f, 0.f));
    ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_NORMAL));
    move(Vec2d(1.f, 0.f));
    EXPECT_NEAR(c->getMoveSpeed().x, 10.f, 1e-4f);
}

TEST_F(ShooterMoveTest, TheLockedStickIsIgnored) {
    C* c = controller();
    c->setMarkerFlags(C::Marker_MovementLocked);
    const Vec2d force = move(Vec2d(1.f, 0.f));
    EXPECT_EQ(c->getMoveSpeed(), Vec2d(0.f, 0.f));
    EXPECT_EQ(force, Vec2d(0.f, 0.f)) << "no camera here, the body at rest";
    EXPECT_EQ(phys()->getAirFrictionMultiplier(), 0.f);
    c->setMarkerFlags(0);
    move(Vec2d(1.f, 0.f));
    EXPECT_NEAR(c->getMoveSpeed().x, 10.f, 1e-4f);
}

// What a fluid's owner hears of the swimmer.
class SwimLog : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventSwiming* swim = DynamicCast<EventSwiming>(e)) {
            entering.push_back(swim->getInWater());
            weights.push_back(swim->getValue3());
            radii.push_back(swim->getValue1());
        }
    }
    std::vector<i32> entering;
    std::vector<f32> weights;
    std::vector<f32> radii;
};

// A scale of 0 would make the weight sent on entering a fluid infinite: it
// goes unscaled then. Leaving sends radius 0; a polyline already held sends
// nothing.
TEST_F(ShooterMoveTest, TheFluidHearsTheSwimmerEnterOnceAndLeaveAndAScaleOfZeroSendsTheWeightUnscaled) {
    C* c = controller();
    Actor* owner = vacuumable(Vec2d(30.f, 30.f));
    SwimLog swims;
    // The game registers the engine's fluid events; this world, the game's.
    if (!m_actors.getEventsFactory().GetClassInfo(EventSwiming::GetClassCRCStatic()))
        m_actors.getEventsFactory().RegisterObject<EventSwiming>();
    owner->registerEvent(EventSwiming::GetClassCRCStatic(), &swims);
    PolyLine* fluid = new PolyLine();
    fluid->addPoint(Vec2d(-1.f, 0.f));
    fluid->addPoint(Vec2d(1.f, 0.f));
    fluid->forceRecomputeData();
    fluid->setOwnerActor(owner);
    ASSERT_TRUE(fluid->getRef().isValid());
    ASSERT_EQ(DynamicCast<PolyLine>(fluid->getRef().getObject()), fluid);
    for (f32 scale : {2.f, 0.f}) {
        SCOPED_TRACE(scale);
        swims = SwimLog();
        m_moverActor->setScale(Vec2d(scale, scale));
        const f32 weight = phys()->getWeight(); // follows the scale
        c->setCurrentFluidContactPolyline(fluid->getRef());
        c->setCurrentFluidContactPolyline(fluid->getRef());
        c->setCurrentFluidContactPolyline(ObjectRef());
        ASSERT_EQ(swims.entering, (std::vector<i32>{1, 0}));
        EXPECT_FALSE(std::isnan(swims.weights[0]));
        EXPECT_EQ(swims.weights[0], scale != 0.f ? weight / scale : weight);
        EXPECT_EQ(swims.weights[1], weight);
        EXPECT_EQ(swims.radii[1], 0.f);
    }
    owner->unregisterEvent(EventSwiming::GetClassCRCStatic(), &swims);
    delete fluid;
}

// The swim regions and the fluids are friezes: a polyline a frieze owns is
// held as the water the flyer is in (the surface pushes it from there), one
// an actor owns too, one without an owner is not.
TEST_F(ShooterMoveTest, AWaterPolylineIsHeldWhenAFriezeOrAnActorOwnsIt) {
    C* c = controller();
    Actor* owner = vacuumable(Vec2d(30.f, 30.f));
    std::unique_ptr<Frise> frieze(Frise::CreateNewObjectStatic());
    struct Row {
        const char* what;
        bool byFrieze;
        bool byActor;
        bool held;
    };
    const Row rows[] = {
        {"a frieze's", true, false, true},
        {"an actor's", false, true, true},
        {"no one's", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PolyLine water;
        water.addPoint(Vec2d(-1.f, -1.f));
        water.addPoint(Vec2d(1.f, -1.f));
        water.forceRecomputeData();
        if (row.byFrieze)
            water.setOwnerFrise(frieze.get());
        if (row.byActor)
            water.setOwnerActor(owner);
        c->setCurrentWaterPolyline(water.getRef());
        EXPECT_EQ(c->getCurrentWaterPolyline() == water.getRef(), row.held);
        c->setCurrentWaterPolyline(ObjectRef());
        EXPECT_FALSE(c->getCurrentWaterPolyline().isValid());
    }
}

// The mover's contacts name the polyline as their body's owner. After the
// mover's step against a ground line of the physics world, a flyer pushed
// closer to the contact than 0.9 times its radius (by the view's clamp, a
// moving wall) is crushed; one left at the radius is not.
class ShooterContactTest : public ShooterMoveTest {
protected:
    // Whether the flyer (radius 0.5) is crushed with its centre that far
    // above the contact once the mover has stood it on a ground line.
    bool crushedAtHeight(f32 height) {
        movertest::MoverFixture::m_tpl.m_radius = 0.5f;
        line({Vec2d(-10.f, -0.5f), Vec2d(10.f, -0.5f)});
        C* c = controller();
        phys()->Update(Dt);
        const PhysContactsContainer& contacts = phys()->getContacts();
        EXPECT_FALSE(contacts.empty()) << "the line is within the body's reach";
        if (contacts.empty())
            return false;
        m_moverActor->set2DPos(contacts[0].m_contactPoint + Vec2d(0.f, height));
        c->processCollisions(Dt);
        return c->isDead();
    }
};

TEST_F(ShooterContactTest, AContactWithinNineTenthsOfTheRadiusCrushes) { EXPECT_TRUE(crushedAtHeight(0.3f)); }

TEST_F(ShooterContactTest, AContactAtTheRadiusDoesNotCrush) { EXPECT_FALSE(crushedAtHeight(0.5f)); }

// A view of [-5, 5] x [-5, 5] at depth 0.
class ShooterViewTest : public ShooterMoveTest {
protected:
    void SetUp() override {
        ShooterMoveTest::SetUp();
        if (!CameraControllerManager::instance())
            m_director.reset(new CameraControllerManager());
        CameraControllerManager::instance()->setScreenRatio(1.f);
        CameraControllerManager::instance()->setCameraView(Vec3d(0.f, 0.f, 10.f), 2.f * std::atan(0.5f),
                                                           Vec3d(0.f, 0.f, 0.f));
        if (!View::m_mainView) {
            m_view = View::createView("main", 1, 0);
            m_view->createCamera();
        }
    }
    void TearDown() override {
        m_director.reset();
        if (m_view)
            View::deleteView(m_view);
        m_view = nullptr;
        ShooterMoveTest::TearDown();
    }
    std::unique_ptr<CameraControllerManager> m_director;
    View* m_view = nullptr;
};

struct ScreenRow {
    const char* what;
    f32 x;
    f32 margin; // field 16, both axes
    f32 seconds;
    bool dies;
};

TEST_F(ShooterViewTest, OutOfViewThePlayerDiesAtOnceOrAfterTheGraceTimeInTheWiderBand) {
    const ScreenRow rows[] = {
        {"on the border", 5.f, 0.f, 10.f, false},
        {"just out, no margin", 5.1f, 0.f, 0.f, true},
        {"in the band, within the grace time", 5.5f, -0.1f, 1.9f, false},
        {"in the band, past the grace time", 5.5f, -0.1f, 2.05f, true},
        {"beyond the band", 6.5f, -0.1f, 0.f, true},
    };
    C* c = controller();
    for (const ScreenRow& row : rows) {
        SCOPED_TRACE(row.what);
        m_ctlTpl.m_outOfScreenMargins = Vec2d(row.margin, row.margin);
        m_moverActor->set2DPos(Vec2d(0.f, 0.f));
        ASSERT_FALSE(c->checkOutOfScreen(Dt)) << "inside, the time is reset";
        m_moverActor->set2DPos(Vec2d(row.x, 0.f));
        bool dies = c->checkOutOfScreen(Dt);
        for (f32 t = Dt; t + Dt <= row.seconds + 1e-4f && !dies; t += Dt)
            dies = c->checkOutOfScreen(Dt);
        EXPECT_EQ(dies, row.dies);
    }
}

} // namespace
} // namespace shootermovetest
