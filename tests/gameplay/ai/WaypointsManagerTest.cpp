// The waypoint registry: entries per depth range, the first match in
// registration order near a position or anywhere, removal of the first
// element; waypoint components listing their actor while it is active; the
// template's record; the record's instance made through the gameplay
// services and the component made through the factories.
#include <gtest/gtest.h>

#include <memory>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/WaypointComponent.h"
#include "gameplay/ai/WaypointsManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace waypointstest {

using namespace ZOK;

// An actor placed anywhere: one without a template keeps its depth.
struct Spot : public Actor {
    // Writes the position directly, without any notification, so a component that has already
    // registered does not hear of the move.
    void placeAt(const Vec3d& p) { m_pos = p; }
};

// Owns the actors a test makes and supplies the id servers through which their references resolve.
// The waypoint managers are locals of the test bodies, so they are gone before TearDown runs.
class WaypointsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Components are cleared from all the actors before the first actor is deleted, so no
        // component goes away while another actor is already gone. The id servers are members and
        // outlive both loops.
        for (Actor* a : m_actors)
            a->ClearComponents(1, 0);
        for (Actor* a : m_actors)
            delete a;
    }
    // The fixture keeps the actor and deletes it in TearDown, so a test must not delete what it
    // gets from here.
    Spot* spot(const Vec3d& at) {
        Spot* s = new Spot();
        s->placeAt(at);
        m_actors.push_back(s);
        return s;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    std::vector<Actor*> m_actors;
};

TEST_F(WaypointsTest, TheFirstRegisteredMatchWinsNearAPositionAndAnywhere) {
    WaypointsManager waypoints;
    EXPECT_EQ(WaypointsManager::instance(), &waypoints);
    const StringID perch("perch"), nest("nest");
    Spot* far = spot(Vec3d(1.5f, 0, 2.4f));
    Spot* nearer = spot(Vec3d(0.5f, 0, 2.f));
    Spot* other = spot(Vec3d(0.2f, 0, 2.f));
    Spot* edge = spot(Vec3d(-2.f, 0, 2.f)); // exactly 2.0 away
    Spot* elsewhere = spot(Vec3d(0, 0, 7.f));
    // No object has this reference. It still creates the range of 2 and takes its first slot, so
    // each position lookup in that range for perch, or for any id, has to step over it.
    waypoints.addWaypoint(ObjectRef(0x7777), perch, DepthRange(2.f)); // stale: skipped
    waypoints.addWaypoint(far->getRef(), perch, DepthRange(far->getDepth()));
    waypoints.addWaypoint(nearer->getRef(), perch, DepthRange(2.f));
    waypoints.addWaypoint(other->getRef(), nest, DepthRange(2.f));
    waypoints.addWaypoint(edge->getRef(), nest, DepthRange(2.f));
    waypoints.addWaypoint(elsewhere->getRef(), nest, DepthRange(7.f));
    ASSERT_EQ(waypoints.getDepthRanges().size(), 2u);
    EXPECT_EQ(waypoints.getDepthRanges()[0].m_depthRange, DepthRange(2.f));

    // Each row gives a position, an id and a depth, with the actor expected. In the first row far
    // is 1.5 away and nearer 0.5, yet far wins because it was added earlier. In the fourth, edge
    // is exactly 2.0 from -4 and other is 4.2 away, so neither is within the radius.
    struct Case {
        Vec2d pos;
        StringID id;
        f32 depth;
        Actor* want;
        const char* what;
    } cases[] = {
        {Vec2d(0, 0), perch, 1.6f, far, "registered first beats nearer; 1.6 and 2.4 share a range"},
        {Vec2d(0, 0), StringID(), 2.f, far, "the invalid id matches any"},
        {Vec2d(0, 0), nest, 2.f, other, "by id"},
        {Vec2d(-4, 0), nest, 2.f, nullptr, "2.0 away is not within 2.0"},
        {Vec2d(0, 0), nest, 7.f, elsewhere, "its own range"},
        {Vec2d(0, 0), nest, 5.f, nullptr, "a range without entry"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(waypoints.getWaypoint(c.pos, c.id, DepthRange(c.depth)), c.want) << c.what;
    // Without a position the ranges are searched in the order they appeared, so other in the range
    // of 2 comes before elsewhere in the range of 7.
    EXPECT_EQ(waypoints.getWaypoint(nest), other);
    EXPECT_EQ(waypoints.getWaypoint(StringID("none")), nullptr);

    // Removal takes the first element of the actor in every range.
    waypoints.addWaypoint(far->getRef(), nest, DepthRange(7.f));
    waypoints.addWaypoint(far->getRef(), nest, DepthRange(2.f));
    // Before this call far has two entries in the range of 2, perch and then nest, and one in the
    // range of 7. One entry goes from each range, so its nest entry in the range of 2 remains.
    // RegionsManager differs: its removal stops after one entry overall.
    waypoints.removeWaypoint(far->getRef());
    EXPECT_EQ(waypoints.getWaypoint(Vec2d(0, 0), perch, DepthRange(2.f)), nearer);
    // From 3.4, far at 1.5 is 1.9 away and within reach, while other at 0.2 is 3.2 away. The
    // answer can therefore come only from the entry that was left.
    EXPECT_EQ(waypoints.getWaypoint(Vec2d(3.4f, 0), nest, DepthRange(2.f)), far) << "its second element stays";
    EXPECT_EQ(waypoints.getWaypoint(Vec2d(0, 0), nest, DepthRange(7.f)), elsewhere);
    EXPECT_EQ(waypoints.getDepthRanges()[1].m_waypoints.size(), 1u);

    // The first match anywhere that resolves to no actor answers null.
    PolyLine notAnActor;
    WaypointsManager other2;
    // The reference is valid but belongs to a polyline. The lookup by id alone settles on the
    // first entry with that id and does not go on to nearer, whereas the lookup by position skips
    // an entry it cannot resolve.
    other2.addWaypoint(notAnActor.getRef(), perch, DepthRange(0.f));
    other2.addWaypoint(nearer->getRef(), perch, DepthRange(0.f));
    EXPECT_EQ(other2.getWaypoint(perch), nullptr);
}

TEST_F(WaypointsTest, ComponentsListTheirActorWhileActive) {
    WaypointsManager waypoints;
    WaypointComponent_Template tpl;
    tpl.m_waypointId = StringID("perch");
    Spot* a = spot(Vec3d(0, 0, 2.4f));
    WaypointComponent* c = zoktest::addLoadedComponent<WaypointComponent>(*a, tpl);
    EXPECT_EQ(waypoints.getWaypoint(StringID("perch")), nullptr) << "not before activation";
    a->onBecomeActive();
    // Activation is repeated on purpose: the component remembers that it is registered, so the
    // second call must not add a second entry.
    a->onBecomeActive();
    EXPECT_EQ(c->isRegistered(), 1);
    EXPECT_EQ(waypoints.getWaypoint(Vec2d(0, 0), StringID("perch"), DepthRange(1.6f)), a);
    EXPECT_EQ(waypoints.getDepthRanges()[0].m_waypoints.size(), 1u) << "listed once";
    // The range is chosen when the component registers. Moving from depth 2.4 to 5 leaves the
    // entry in the range of 2 until the actor goes inactive and active again.
    a->placeAt(Vec3d(0, 0, 5.f));
    EXPECT_EQ(waypoints.getWaypoint(Vec2d(0, 0), StringID("perch"), DepthRange(2.f)), a) << "keeps its range";
    a->onBecomeInactive();
    EXPECT_EQ(c->isRegistered(), 0);
    EXPECT_EQ(waypoints.getWaypoint(StringID("perch")), nullptr);

    a->onBecomeActive();
    EXPECT_EQ(waypoints.getWaypoint(Vec2d(0, 0), StringID("perch"), DepthRange(5.f)), a) << "the new range";
    // Clearing the component takes its entry out even though the actor is still active, so the
    // entry does not outlast the component's data.
    c->clear();
    EXPECT_EQ(c->isRegistered(), 0);
    EXPECT_EQ(waypoints.getWaypoint(StringID("perch")), nullptr);

    // Destroyed while listed: out of the list.
    Spot* b = spot(Vec3d(0, 0, 0));
    zoktest::addLoadedComponent<WaypointComponent>(*b, tpl);
    b->onBecomeActive();
    EXPECT_EQ(waypoints.getWaypoint(StringID("perch")), b);
    // No onBecomeInactive comes first, so destroying the component has to be enough to remove the
    // entry.
    b->ClearComponents(1, 0);
    EXPECT_EQ(waypoints.getWaypoint(StringID("perch")), nullptr);
}

TEST(WaypointTemplateTest, TheRecordIsTheIdAndRoundTrips) {
    WaypointComponent_Template tpl;
    EXPECT_FALSE(tpl.m_waypointId.isValid());
    testsupport::Bytes expected;
    // An id that was not set is invalid and is written as four bytes of FF. The record holds
    // nothing else, neither a count nor a tag.
    testsupport::putBE32(expected, 0xFFFFFFFFu);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);
    tpl.m_waypointId = StringID("perch");
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    WaypointComponent_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    EXPECT_FALSE(r.failed);
    // Nothing may be left over: a reader that took fewer bytes than the writer put out would shift
    // whatever follows in a larger stream.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_waypointId, StringID("perch"));
    // Two bytes cannot fill a four-byte id, so the read has to report failure.
    const testsupport::Bytes shortRecord(bytes.begin(), bytes.begin() + 2);
    EXPECT_TRUE(testsupport::readRecord(back, shortRecord).failed);
}

TEST(WaypointsStartupTest, TheRecordsInstanceAndTheFactories) {
    // The services must be installed before get() is used, and uninstalled only after the manager
    // they made has been released.
    GameplaySingletonsServices::install();
    ASSERT_EQ(Singletons::m_this.m_waypointsManager, nullptr);
    SingletonsGameplayServices::get()->createWaypointsManager();
    WaypointsManager* made = Singletons::m_this.m_waypointsManager;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(WaypointsManager::instance(), made);
    // Asking the class directly finds the manager made through the services, so both ways lead to
    // the same object.
    EXPECT_EQ(WaypointsManager::createSingleton(), made) << "one instance";
    SingletonsGameplayServices::get()->releaseWaypointsManager();
    EXPECT_EQ(Singletons::m_this.m_waypointsManager, nullptr);
    EXPECT_EQ(WaypointsManager::instance(), nullptr);
    GameplaySingletonsServices::uninstall();

    // Components and templates go into separate factories, each keyed by the id of the class name.
    ObjectFactory components, templates;
    GameplayFactoryFiller::fillGameplayComponents(components);
    GameplayFactoryFiller::fillTemplateComponents(templates);
    // CreateObject hands over a new object, so the caller holds it in a unique_ptr.
    std::unique_ptr<TemplateActorComponent> t(
        templates.CreateObject<TemplateActorComponent>(StringID("WaypointComponent_Template").getId()));
    ASSERT_NE(t, nullptr);
    // The template names its component by class id. The same id must be known to the component
    // factory, or a loaded template could not be turned into its component.
    EXPECT_EQ(t->getComponentClassCRC(), StringID("WaypointComponent").getId());
    std::unique_ptr<ActorComponent> c(components.CreateObject<ActorComponent>(StringID("WaypointComponent").getId()));
    ASSERT_NE(c, nullptr);
    std::unique_ptr<ActorComponent> made2(t->createComponent());
    EXPECT_NE(DynamicCast<WaypointComponent>(made2.get()), nullptr);
}

} // namespace waypointstest
