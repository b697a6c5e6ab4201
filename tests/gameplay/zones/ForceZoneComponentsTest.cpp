// Gravity and wind components: their templates' zone lists and their
// registrations with the physics world.
#include <gtest/gtest.h>

#include <cstring>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/zones/GravityComponent.h"
#include "gameplay/zones/WindComponent.h"
#include "support/Bytes.h"

namespace forcezonecomponenttest {

using namespace ZOK;
using testsupport::Bytes;

// A square zone: the one width is used for both sides. The queries below show it centred on the
// actor, so a width of 2 reaches 1 to each side at scale 1.
PhysForceModifier zoneComponentBox(f32 width, const Vec2d& force) {
    PhysForceModifier m;
    m.m_shapeType = PhysForceModifier::ShapeType_Box;
    m.m_boxData.m_width = width;
    m.m_boxData.m_height = width;
    m.m_force = force;
    return m;
}

// Holds the servers, the physics world and one actor for each test. The servers and the world are
// members, so they outlive the actor that TearDown deletes, and components can still take their
// zones out of the world while they are destroyed.
class ForceZoneComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_actor = new Actor(); // at depth 0
    }
    // Deleting null does nothing, so a test may delete the actor itself as long as it sets the
    // pointer to null afterwards.
    void TearDown() override { delete m_actor; }

    // A component of the template, owned by the actor and loaded.
    template <class Component, class Template>
    Component* load(const Template& tpl) {
        // The cast is unchecked: Component must be the class that this template creates.
        Component* c = static_cast<Component*>(tpl.createComponent());
        // The template has to be set before the load, which builds one instance for each zone in
        // its list. The instances point at the template's own modifiers and not at copies.
        c->setTemplate(&tpl);
        m_actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    Actor* m_actor = nullptr;
};

TEST_F(ForceZoneComponentsTest, ClassesAndFactories) {
    // These numbers are the keys the factories are asked for below, so a changed class id shows up
    // here as well as in the lookups.
    EXPECT_EQ(GravityComponent::GetClassCRCStatic(), 0xBF680BCEu);
    EXPECT_EQ(WindComponent::GetClassCRCStatic(), 0x4FE542FFu);
    EXPECT_EQ(GravityComponent_Template::GetClassCRCStatic(), 0xCB68B674u);
    EXPECT_EQ(WindComponent_Template::GetClassCRCStatic(), 0xCB67A691u);
    ObjectFactory templates, components;
    GameplayFactoryFiller::fillTemplateComponents(templates);
    GameplayFactoryFiller::fillGameplayComponents(components);
    EXPECT_TRUE(templates.IsRegistered(0xCB68B674u));
    EXPECT_TRUE(templates.IsRegistered(0xCB67A691u));
    EXPECT_TRUE(components.IsRegistered(0xBF680BCEu));
    EXPECT_TRUE(components.IsRegistered(0x4FE542FFu));
    WindComponent_Template tpl;
    EXPECT_EQ(tpl.getComponentClassCRC(), 0x4FE542FFu);
    // The new component belongs to no actor yet, so the test has to delete it itself.
    ActorComponent* made = tpl.createComponent();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsClassCRC(WindComponent::GetClassCRCStatic()));
    EXPECT_FALSE(made->needsUpdate() || made->needsDraw() || made->needsDraw2D() || made->keepAlive());
    EXPECT_EQ(static_cast<WindComponent*>(made)->isRegistered(), 0);
    EXPECT_TRUE(static_cast<WindComponent*>(made)->getInstances().empty());
    delete made;
    // No instance field.
    GravityComponent g;
    // The zones live in the template alone, so a component writes no bytes of its own.
    EXPECT_TRUE(testsupport::writeRecord(g).empty());
}

TEST_F(ForceZoneComponentsTest, TemplateRecordsRoundTripAndBadCountsFail) {
    GravityComponent_Template tpl;
    tpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(0.f, 5.f)));
    PhysForceModifier circle;
    circle.m_shapeType = PhysForceModifier::ShapeType_Circle;
    circle.m_circleData.m_radius = 3.f;
    tpl.getModifiers().push_back(circle);
    const Bytes bytes = testsupport::writeRecord(tpl);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 2u); // the count, then the records
    // Four bytes of count and 132 for the two zones, 136 in all. A member added to the zone record
    // or dropped from it changes this sum.
    EXPECT_EQ(bytes.size(), 4u + 64u + 68u);
    WindComponent_Template back; // the two templates share one record
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.getModifiers().size(), 2u);
    EXPECT_EQ(back.getModifiers()[1].m_circleData.m_radius, 3.f);
    // Writing the wind template again must give the gravity template's bytes exactly, which also
    // covers members not compared one by one.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);

    // A count beyond the bytes left, and a record cut short.
    for (u32 count : {0xFFFFFFFFu, 3u}) {
        Bytes bad = bytes;
        // The count is stored highest byte first, so it is patched in that order. With 3, the two
        // real zones can be read and the third finds no bytes; with 0xFFFFFFFF, the read must fail
        // as well.
        bad[0] = u8(count >> 24);
        bad[1] = u8(count >> 16);
        bad[2] = u8(count >> 8);
        bad[3] = u8(count);
        GravityComponent_Template t;
        EXPECT_TRUE(testsupport::readRecord(t, bad).failed) << count;
    }
    // Here the count of 2 is right, but 130 of the 136 bytes are left, so the last zone is
    // incomplete.
    Bytes cut(bytes.begin(), bytes.end() - 6);
    WindComponent_Template t;
    EXPECT_TRUE(testsupport::readRecord(t, cut).failed);
}

TEST_F(ForceZoneComponentsTest, ActiveGravityZonesAreRegisteredOnceAtTheActorsDepth) {
    GravityComponent_Template tpl;
    tpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(0.f, 5.f)));
    // Set before the load, because the instance is checked for this falloff right after it.
    tpl.getModifiers().back().m_falloff = 0.25f;
    tpl.getModifiers().push_back(zoneComponentBox(20.f, Vec2d(1.f, 0.f)));
    m_actor->setScale(Vec2d(1.f, 1.f));
    GravityComponent* c = load<GravityComponent>(tpl);
    ASSERT_EQ(c->getInstances().size(), 2u);
    // Compares addresses: the instance refers to the modifier inside the template's list.
    EXPECT_EQ(c->getInstances()[0].getModifier(), &tpl.getModifiers()[0]);
    EXPECT_EQ(c->getInstances()[0].getFalloff(), 0.25f);
    EXPECT_EQ(c->getInstances()[1].getScale(), Vec2d(1.f, 1.f));
    EXPECT_TRUE(m_world.getGravityModifiers().empty()); // loaded, not active

    c->onBecomeActive();
    c->onBecomeActive(); // twice: each zone once
    EXPECT_EQ(c->isRegistered(), 1);
    EXPECT_EQ(m_world.getGravityModifiers().size(), 2u);
    // The first zone's falloff fades its force toward its +x side.
    EXPECT_NEAR(m_world.getGravity(Vec2d(0.5f, 0.f), 0.f).y, 5.f / 3.f, 1e-5f);
    // The point at 0.5 is 0.75 of the way across the box. A fade starting at the falloff of 0.25
    // leaves (1 - 0.75) / (1 - 0.25), a third of 5. The point at -0.5 is 0.25 across, where the
    // fade only begins, so the force is whole. Both points also lie in the second zone, whose (1,
    // 0) is not added.
    EXPECT_EQ(m_world.getGravity(Vec2d(-0.5f, 0.f), 0.f), Vec2d(0.f, 5.f));
    // At 5 the point is outside the first zone, which reaches 1, and inside the second, which
    // reaches 10.
    EXPECT_EQ(m_world.getGravity(Vec2d(5.f, 0.f), 0.f), Vec2d(1.f, 0.f)); // the second zone

    // The actor is at depth 0, so its zones do not act at depth 1 and the world's own gravity of
    // (0, -40) is left.
    EXPECT_EQ(m_world.getGravity(Vec2d(-0.5f, 0.f), 1.f), Vec2d(0.f, -40.f)); // another layer

    c->onBecomeInactive();
    EXPECT_EQ(c->isRegistered(), 0);
    EXPECT_TRUE(m_world.getGravityModifiers().empty());
    EXPECT_EQ(m_world.getGravity(Vec2d(-0.5f, 0.f), 0.f), Vec2d(0.f, -40.f));
    c->onBecomeInactive(); // not registered: nothing
    // The extra deactivation must leave no trace, so the zones come back as after the first
    // activation.
    c->onBecomeActive();
    EXPECT_EQ(m_world.getGravityModifiers().size(), 2u);
    EXPECT_EQ(m_world.getGravity(Vec2d(-0.5f, 0.f), 0.f), Vec2d(0.f, 5.f));
}

TEST_F(ForceZoneComponentsTest, TemplatesWithoutZones) {
    WindComponent_Template windTpl;
    GravityComponent_Template gravityTpl;
    WindComponent* wind = load<WindComponent>(windTpl);
    GravityComponent* gravity = load<GravityComponent>(gravityTpl);
    wind->onBecomeActive();
    gravity->onBecomeActive();
    // The two components differ here: with no zones, wind stays unregistered while gravity still
    // marks itself registered. Neither adds anything to the world.
    EXPECT_EQ(wind->isRegistered(), 0);
    EXPECT_EQ(gravity->isRegistered(), 1);
    EXPECT_TRUE(m_world.getWindForceModifiers().empty());
    EXPECT_TRUE(m_world.getGravityModifiers().empty());
}

TEST_F(ForceZoneComponentsTest, ScalingTheActiveActorResizesItsZonesAtOnce) {
    WindComponent_Template tpl;
    tpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(3.f, 0.f)));
    WindComponent* c = load<WindComponent>(tpl);
    c->onBecomeActive();
    PhysActorForcesContainer forces;
    // The box reaches 1 from the actor, so 1.5 is outside. At scale 2 it reaches 2 and the same
    // point is inside.
    m_world.getWindForces(Vec2d(1.5f, 0.f), Vec2d(), 0.f, forces);
    EXPECT_TRUE(forces.empty());

    m_actor->setScale(Vec2d(2.f, 2.f));
    // The test sends the event by hand after setting the scale, and the instance has to follow
    // without being deactivated or loaded again.
    EventScaleChanged scaled;
    m_actor->onEvent(&scaled); // the component listens through its actor
    EXPECT_EQ(c->getInstances()[0].getScale(), Vec2d(2.f, 2.f));
    m_world.getWindForces(Vec2d(1.5f, 0.f), Vec2d(), 0.f, forces);
    // The container was empty after the first query, so the one entry comes from the second.
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0].m_force, Vec2d(3.f, 0.f));
    EXPECT_EQ(forces[0].m_actor, m_actor->getRef());

    // Other events are ignored.
    EventTeleport other;
    other.m_apply = 0;
    c->onEvent(&other);
    EXPECT_EQ(c->getInstances()[0].getScale(), Vec2d(2.f, 2.f));
}

TEST_F(ForceZoneComponentsTest, ReloadingWhileRegisteredKeepsTheWorldOnLiveInstances) {
    WindComponent_Template tpl;
    tpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(3.f, 0.f)));
    WindComponent* c = load<WindComponent>(tpl);
    c->onBecomeActive();
    tpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(0.f, 1.f)));
    // Loading again rebuilds the instances while the world still refers to the old ones. The
    // component has to take those out and register the new ones: a leftover would make three
    // entries instead of two, or leave a pointer to an instance that is gone.
    c->onActorLoaded(Pickable::HotReloadType(0));
    ASSERT_EQ(m_world.getWindForceModifiers().size(), 2u);
    for (const ActorForceModifier* r : m_world.getWindForceModifiers()) {
        // Compared by address, since an entry with equal values could still refer to an old
        // instance.
        const bool live = r->m_modifier == &c->getInstances()[0] || r->m_modifier == &c->getInstances()[1];
        EXPECT_TRUE(live);
    }
}

TEST_F(ForceZoneComponentsTest, DestroyingActiveComponentsTakesTheirZonesOut) {
    GravityComponent_Template gravityTpl;
    gravityTpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(0.f, 5.f)));
    WindComponent_Template windTpl;
    windTpl.getModifiers().push_back(zoneComponentBox(2.f, Vec2d(3.f, 0.f)));
    load<GravityComponent>(gravityTpl)->onBecomeActive();
    load<WindComponent>(windTpl)->onBecomeActive();
    EXPECT_EQ(m_world.getGravityModifiers().size(), 1u);
    EXPECT_EQ(m_world.getWindForceModifiers().size(), 1u);
    // The components are still active and get no onBecomeInactive from the test, so destroying
    // them has to unregister their zones.
    delete m_actor;
    m_actor = nullptr;
    EXPECT_TRUE(m_world.getGravityModifiers().empty());
    EXPECT_TRUE(m_world.getWindForceModifiers().empty());
    // The world also keeps zones by depth, and that list must be emptied along with the world's
    // own.
    EXPECT_TRUE(m_world.getIsland(DepthRange(0.f))->getGravityModifiers().empty());
    EXPECT_EQ(m_world.getGravity(Vec2d(), 0.f), Vec2d(0.f, -40.f));
}

} // namespace forcezonecomponenttest
