// Object, frieze and sub-scene controllers: the controller matrix and the
// placement it gives, binding at load and through EventOnLink, the
// per-frame placement of actors and dynamic friezes, and the sub-scene
// controller inside and outside a sub-scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actors/ActorBind.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/components/FriezeControllerComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/components/SubsceneControllerComponent.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace controllerstest {

using namespace ZOK;

// A quarter turn in radians. Turning by it takes (x, y) to (-y, x), so expected positions can be
// read off by hand.
constexpr f32 Quarter = 1.5707964f;

// Sets the initial and the current placement to the same values. A controller placed like this has
// not moved yet, so whatever a test sets afterwards is the whole movement its children must
// follow.
void place(Pickable& p, const Vec3d& initial, f32 initialAngle) {
    p.setWorldInitialPos(initial);
    p.setWorldInitialRot(initialAngle);
    p.setPos(initial);
    p.setAngle(initialAngle);
}

// Compares the angles through std::remainder, which folds the difference into the range from -pi
// to pi. Angles that are a whole number of turns apart therefore count as equal.
void expectAt(const Pickable& p, const Vec3d& pos, f32 angle) {
    EXPECT_NEAR(p.getPos().x, pos.x, 1e-4f);
    EXPECT_NEAR(p.getPos().y, pos.y, 1e-4f);
    EXPECT_NEAR(p.getPos().z, pos.z, 1e-4f);
    EXPECT_NEAR(std::remainder(p.getAngle() - angle, 6.2831853f), 0.f, 1e-4f);
}

class ControllersTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_resources = new ResourceManager();
        // Registered before any test body runs, because frieze() names this config by its path.
        FriezeTestWorld::knownConfig(m_resources, "fcg/controlled.fcg", FriseConfig::Build_Generic);
    }
    void TearDown() override {
        // The base fixture is torn down while the resource manager still exists. Operations still
        // pending are then flushed, and the manager is deleted last.
        LinkFixture::TearDown();
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // A built frieze of the root scene, dynamic or not.
    Frise* frieze(const char* name, int dynamic) {
        Frise* f = new Frise();
        f->setUserFriendly(String8(name));
        f->getPointsList().addPoint(Vec2d(0.f, 0.f));
        f->getPointsList().addPoint(Vec2d(4.f, 0.f));
        // The dynamic request, the points and the config are all set before the frieze joins the
        // scene and its data is recomputed, so the build sees them.
        f->setDynamicRequested(dynamic);
        f->setFriseConfig(Path("fcg/controlled.fcg"));
        addTo(*m_root, f);
        f->forceRecomputeData();
        return f;
    }
    // Writes the children straight into the list before the component is added. Nothing is bound
    // by this alone: a test calls onActorLoaded to bind them, whereas addChild on a loaded
    // controller binds at once.
    ObjectControllerComponent* objectController(std::initializer_list<const char*> children) {
        auto* c = new ObjectControllerComponent();
        for (const char* child : children)
            c->getChildren().push_back(ChildEntry(ObjectPath(child)));
        m_owner->addComponent(c);
        return c;
    }
    // Dereferences the full data, so it suits a dynamic frieze after a controller update. A static
    // frieze has a null pointer there.
    static const GMatrix44& transformOf(const Frise& f) { return f.getFullData()->m_dynamicTransform; }

    FriezeRenderer m_renderer; // friezes build their meshes through it
    ResourceManager* m_resources = nullptr;
};

TEST_F(ControllersTest, TheControllerMatrixCarriesInitialPlacementsToCurrentOnes) {
    // The child starts 3 to the right of the controller. A quarter turn makes that offset (0, 3),
    // so with the controller at (2, 1) the child lands on (2, 4), and with it at (12, -1) on (12,
    // 2). The child's angle grows by the controller's turn: 0.5 + Quarter.
    struct Row {
        const char* name;
        Vec3d controllerNow;
        f32 controllerAngleNow;
        Vec3d childWant;
        f32 childAngleWant;
    } rows[] = {
        // The controller starts at (2, 1) with angle 0; the child at (5, 1)
        // with angle 0.5.
        {"unmoved", Vec3d(2.f, 1.f, 0.f), 0.f, Vec3d(5.f, 1.f, 0.f), 0.5f},
        {"a quarter turn about the initial position", Vec3d(2.f, 1.f, 0.f), Quarter, Vec3d(2.f, 4.f, 0.f),
         0.5f + Quarter},
        {"a move", Vec3d(12.f, -1.f, 0.f), 0.f, Vec3d(15.f, -1.f, 0.f), 0.5f},
        {"a turn and a move", Vec3d(12.f, -1.f, 0.f), Quarter, Vec3d(12.f, 2.f, 0.f), 0.5f + Quarter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both actors are placed again for each row, since the row before has moved them.
        place(*m_owner, Vec3d(2.f, 1.f, 0.f), 0.f);
        place(*m_a, Vec3d(5.f, 1.f, 0.f), 0.5f);
        m_a->setPos(Vec3d(-7.f, 9.f, 1.f)); // wherever it was, it is placed absolutely
        m_owner->setPos(row.controllerNow);
        m_owner->setAngle(row.controllerAngleNow);
        Matrix44 m;
        // Two steps: the matrix describes how the controller got from its initial placement to its
        // current one, and is then applied to the child's initial placement. As the child's
        // current position plays no part, repeated updates cannot accumulate drift.
        ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(m, m_owner);
        ObjectControllerComponentUtils::applyMatrixToPickable(m, m_a);
        expectAt(*m_a, row.childWant, row.childAngleWant);
        EXPECT_NEAR(m_a->getWorldInitialPos().x, 5.f, 1e-6f) << "the initial placement stays";
    }
}

TEST_F(ControllersTest, LoadingBindsRelativeChildrenAndTheUpdateCarriesThem) {
    place(*m_owner, Vec3d(0.f, 0.f, 0.f), 0.f);
    place(*m_a, Vec3d(3.f, 0.f, 0.f), 0.f);
    place(*m_b, Vec3d(0.f, 5.f, 0.f), 0.f);
    // The friezes have to be in the scene before onActorLoaded, which looks the children up by
    // path.
    Frise* moving = frieze("moving", 1);
    Frise* fixed = frieze("fixed", 0);
    ASSERT_TRUE(moving->isDynamic());
    ASSERT_FALSE(fixed->isDynamic());
    // b is named by its absolute path: neither bound nor moved.
    ObjectControllerComponent* c = objectController({"a", "moving", "fixed", "world/level.isc|b", "nobody"});
    c->onActorLoaded(Pickable::HotReload_None);
    // Of the five entries just "a" becomes a bound child. The friezes are recorded in their own
    // controller lists instead, and "nobody" resolves to no object and is passed over.
    EXPECT_EQ(m_owner->getBinding()->getChildren().size(), 1u);
    EXPECT_EQ(m_a->getBinding()->getParent(), m_owner->getRef());
    EXPECT_EQ(moving->getControllers().size(), 1u);
    EXPECT_EQ(fixed->getControllers().size(), 1u) << "the list takes any frieze; only dynamic ones move";

    // The owner sits at the origin, so a quarter turn takes "a" from (3, 0) to (0, 3). The angle
    // is set before Update, which reads the owner's placement of that moment.
    m_owner->setAngle(Quarter);
    c->Update(1.f / 60.f);
    expectAt(*m_a, Vec3d(0.f, 3.f, 0.f), Quarter);
    expectAt(*m_b, Vec3d(0.f, 5.f, 0.f), 0.f);
    Matrix44 m;
    ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(m, m_owner);
    // Compared exactly, without tolerance: the frieze receives the same matrix the utility
    // computes from the owner, not one derived from the frieze's own position.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(transformOf(*moving).m[r][k], m.m[r][k]);
    EXPECT_EQ(fixed->getFullData(), nullptr) << "a static frieze is left untouched";

    // A hot reload binds nothing more.
    c->onActorLoaded(Pickable::HotReload_Reload);
    EXPECT_EQ(moving->getControllers().size(), 1u);
}

TEST_F(ControllersTest, LinksMadeAndRemovedBindAndUnbind) {
    // The list is empty at load, so every binding below comes from addChild and its link event.
    ObjectControllerComponent* c = objectController({});
    c->onActorLoaded(Pickable::HotReload_None);
    Frise* moving = frieze("moving", 1);
    c->addChild(ObjectPath("a"), 1);
    c->addChild(ObjectPath("moving"), 1);
    EXPECT_EQ(m_a->getBinding()->getParent(), m_owner->getRef());
    ASSERT_EQ(moving->getControllers().size(), 1u);
    c->addChild(ObjectPath("moving"), 1); // present already: no second entry
    EXPECT_EQ(moving->getControllers().size(), 1u);

    // The two kinds of child are released at different moments. The frieze drops its controller at
    // once, while the actor waits in the binding's pending removals and keeps its parent until
    // removePending runs.
    c->clearLinks();
    EXPECT_EQ(moving->getControllers().size(), 0u);
    EXPECT_EQ(m_owner->getBinding()->getPendingRemovals().size(), 1u) << "the binding removes it itself";
    m_owner->getBinding()->removePending();
    EXPECT_FALSE(m_a->getBinding()->hasParent());

    // A link event naming an object that no longer exists changes nothing.
    EventOnLink gone;
    gone.m_linkedObject = ObjectRef(0x7FFFFFu);
    gone.m_flag = 1;
    // Delivered directly to the owner, so the handler meets a reference it cannot resolve without
    // any path lookup before it.
    m_owner->onEvent(&gone);
    EXPECT_EQ(m_owner->getBinding()->getChildren().size(), 0u);
}

TEST_F(ControllersTest, TheFriezeControllerMovesDynamicFriezesOnly) {
    place(*m_owner, Vec3d(1.f, 1.f, 0.f), 0.f);
    place(*m_a, Vec3d(3.f, 0.f, 0.f), 0.f);
    Frise* moving = frieze("moving", 1);
    auto* c = new FriezeControllerComponent();
    c->getChildren().push_back(ChildEntry(ObjectPath("a")));
    c->getChildren().push_back(ChildEntry(ObjectPath("moving")));
    m_owner->addComponent(c);
    c->onActorLoaded(Pickable::HotReload_None);
    // The owner moves from x = 1 to x = 4 without turning, so the matrix is a pure translation by
    // 3. Row 3 of the matrix holds the translation, hence m[3][0].
    m_owner->setPos(Vec3d(4.f, 1.f, 0.f));
    c->Update(1.f / 60.f);
    EXPECT_EQ(transformOf(*moving).m[3][0], 3.f);
    // The actor is listed as a child as well, yet it is neither moved nor bound by this
    // controller.
    expectAt(*m_a, Vec3d(3.f, 0.f, 0.f), 0.f);
    EXPECT_FALSE(m_a->getBinding()->hasParent());
}

TEST_F(ControllersTest, TheSubsceneControllerMovesItsSubSceneOnly) {
    // In a sub-scene: the scene's other actors follow.
    linktest::RecordingActor* boss = actor(*m_room, "boss");
    place(*boss, Vec3d(0.f, 0.f, 0.f), 0.f);
    place(*m_inner, Vec3d(2.f, 0.f, 0.f), 0.f);
    // This controller has no child list and is not even loaded here: what it moves comes from the
    // scene its actor is in.
    auto* inside = new SubsceneControllerComponent();
    boss->addComponent(inside);
    boss->setAngle(Quarter);
    inside->Update(1.f / 60.f);
    expectAt(*m_inner, Vec3d(0.f, 2.f, 0.f), Quarter);
    // The controlling actor belongs to the same scene but is left out of the placement. It keeps
    // its own position and the angle the test gave it.
    expectAt(*boss, Vec3d(0.f, 0.f, 0.f), Quarter);

    // In a root scene: nothing.
    place(*m_a, Vec3d(2.f, 0.f, 0.f), 0.f);
    auto* top = new SubsceneControllerComponent();
    m_owner->addComponent(top);
    // The same quarter turn that carried the actor of the sub-scene leaves the actors of the root
    // scene where they are.
    m_owner->setAngle(Quarter);
    top->Update(1.f / 60.f);
    expectAt(*m_a, Vec3d(2.f, 0.f, 0.f), 0.f);
}

} // namespace controllerstest
