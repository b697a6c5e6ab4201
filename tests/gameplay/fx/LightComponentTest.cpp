// The light component: the LightInfo each receiver records (an animated
// actor, a frieze, a bare particle generator) for circle and box lights,
// the candidates, the colour override, the lit area and the scene's list.
#include "gameplay/fx/LightComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimInfo.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "engine/world/ObjectGroup.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "support/ComponentLoading.h"

namespace lightcomponenttest {

using namespace ZOK;

// An actor placed anywhere, its depth kept (one without a template keeps
// none through setPos).
class Lamp : public Actor {
public:
    // Writes m_pos directly and updates nothing else, so a test that moves a light after loading
    // it calls updateAABB() itself.
    void placeAt(const Vec3d& p) { m_pos = p; }
};

// The tests share one template: circle() and box() edit m_tpl, and light() loads a component from
// it, so the shape is set before the light is made. A test's local actors and components are
// destroyed before the fixture's members, so the template and the id servers outlive them.
class LightComponentTest : public ::testing::Test {
protected:
    // The light's actor at (0, 0, 2).
    LightComponent* light(Lamp& actor, const Vec2d& scale = Vec2d(1.f, 1.f)) {
        // Position and scale come before the load, because tests read the world box straight after
        // it without another update.
        actor.placeAt(Vec3d(0.f, 0.f, 2.f));
        actor.setScale(scale);
        return zoktest::addLoadedComponent<LightComponent>(actor, m_tpl);
    }
    // Leaves the box fields as they were, just as box() leaves the radii. A template switched to a
    // box therefore keeps the far radius set here, which the generator test relies on.
    void circle(f32 nearRadius, f32 farRadius) {
        m_tpl.m_shape = String8("circle");
        m_tpl.m_nearRadius = nearRadius;
        m_tpl.m_farRadius = farRadius;
    }
    void box(const AABB& b, f32 margin) {
        m_tpl.m_shape = String8("box");
        m_tpl.m_box = b;
        m_tpl.m_boxMargin = margin;
    }
    // An animated actor with a 2x2 box centred on pos, recording its lights.
    AnimLightComponent* receiver(Actor& actor, const Vec2d& pos) {
        // The receiver lies at depth 0 and the light at depth 2. The reaches expected below are
        // measured in x and y alone: a centre at (0, 4) is exactly 4 away, where counting the
        // depth would give about 4.47.
        actor.setPos(Vec3d(pos.x, pos.y, 0.f));
        actor.setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        AnimLightComponent* anim = AnimLightComponent::CreateNewObjectStatic();
        actor.addComponent(anim);
        anim->setDisableLight(0);
        anim->getBones(); // makes the mesh scene that keeps the lights
        return anim;
    }
    // Needs receiver() to have run first, since getAnimInfo() is dereferenced directly. The result
    // is a copy, so it does not follow later changes to the receiver's lights.
    static std::vector<LightInfo> lightsOf(const AnimLightComponent* anim) {
        std::vector<LightInfo> out;
        for (const LightInfo& l : anim->getAnimInfo()->m_lights)
            out.push_back(l);
        return out;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    LightComponent_Template m_tpl;
};

TEST_F(LightComponentTest, ClassCRCsAndTemplateRecord) {
    EXPECT_EQ(LightComponent::GetClassCRCStatic(), 0x89DA5668u);
    EXPECT_EQ(LightComponent_Template::GetClassCRCStatic(), 0x3A1DD43Fu);
    // The values differ from field to field, so two fields stored or read in the wrong order would
    // show up.
    m_tpl.m_nearRadius = 0.5f;
    m_tpl.m_farRadius = 2.f;
    m_tpl.m_shape = String8("circle");
    m_tpl.m_box = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    m_tpl.m_boxMargin = 0.25f;
    m_tpl.m_color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    LightComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(m_tpl)).failed);
    EXPECT_EQ(back.m_nearRadius, 0.5f);
    EXPECT_EQ(back.m_farRadius, 2.f);
    EXPECT_TRUE(back.m_shape == "circle");
    EXPECT_EQ(back.m_box.m_min, Vec2d(-1.f, -2.f));
    EXPECT_EQ(back.m_box.m_max, Vec2d(3.f, 4.f));
    EXPECT_EQ(back.m_boxMargin, 0.25f);
    EXPECT_EQ(back.m_color, Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Bad data: a record cut short fails the load.
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    LightComponent_Template cut;
    // Only the last three bytes are missing, so this checks that the very end of the record is
    // read and not just its start.
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 3).failed);
}

TEST_F(LightComponentTest, PlacedRecordOnlyInThePlacedObjectPasses) {
    // Colour entries 1 and 2 are left alone: -1 is the unset value, and it has to survive the
    // round trip as well.
    LightComponent placed;
    placed.m_lightActors = 0;
    placed.m_lightFriezes = 1;
    placed.m_useBoxDistance = 0;
    placed.m_colorOverride[0] = 255.f;
    placed.m_colorOverride[3] = 128.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(placed, ESerializeFlag_DataWrite);
    LightComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_lightActors, 0);
    EXPECT_EQ(back.m_lightFriezes, 1);
    EXPECT_EQ(back.m_useBoxDistance, 0);
    EXPECT_EQ(back.m_colorOverride[0], 255.f);
    EXPECT_EQ(back.m_colorOverride[1], -1.f);
    EXPECT_EQ(back.m_colorOverride[3], 128.f);
    // Three ints and four floats, after the base record.
    LightComponent bare;
    // The checkpoint pass writes none of the light's own fields, so the difference between the two
    // sizes is exactly those: 7 values of 4 bytes, 28 in all.
    EXPECT_EQ(bytes.size() - testsupport::writeRecord(bare, ESerializeFlag_CheckpointWrite).size(), 28u);
}

TEST_F(LightComponentTest, ShapeAndColourOverride) {
    m_tpl.m_color = Color(1.f, 0.5f, 0.f, 1.f);
    struct Case {
        // The name is compared exactly, case included, so "Circle" does not make a circle light.
        const char* shape;
        bool circle;
    } cases[] = {{"circle", true}, {"Circle", false}, {"", false}, {"box", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        m_tpl.m_shape = String8(c.shape);
        Lamp actor;
        LightComponent* l = light(actor);
        EXPECT_EQ(l->isCircle(), c.circle);
        // Stored alpha, blue, green, red.
        EXPECT_EQ(l->m_colorOverride[0], 255.f);
        // The override starts unset and loading fills it from the template, each channel times 255
        // without rounding: green 0.5 becomes 127.5.
        EXPECT_EQ(l->m_colorOverride[1], 0.f);
        EXPECT_EQ(l->m_colorOverride[2], 127.5f);
        EXPECT_EQ(l->m_colorOverride[3], 255.f);
    }
    // A placed colour stays whatever the template says.
    circle(0.f, 10.f);
    Lamp lamp;
    Actor walker;
    // Built by hand instead of through light(), because the override has to be in place before
    // onActorLoaded(), which would otherwise fill it from the template.
    LightComponent* l = static_cast<LightComponent*>(m_tpl.createComponent());
    l->setTemplate(&m_tpl);
    l->m_colorOverride[0] = 255.f;
    l->m_colorOverride[1] = 51.f;
    l->m_colorOverride[2] = 0.f;
    l->m_colorOverride[3] = 102.f;
    lamp.addComponent(l);
    l->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(l->m_colorOverride[1], 51.f);
    AnimLightComponent* anim = receiver(walker, Vec2d(1.f, 0.f));
    l->processLight(&walker, nullptr);
    ASSERT_EQ(lightsOf(anim).size(), 1u);
    // The stored order is reversed and scaled back: red 102 / 255 = 0.4, green 0, blue 51 / 255 =
    // 0.2, alpha 1.
    EXPECT_EQ(lightsOf(anim)[0].m_color, Color(0.4f, 0.f, 0.2f, 1.f));
}

TEST_F(LightComponentTest, CircleDistances) {
    struct Case {
        const char* what;
        // The two modes disagree on the same spot. A box centred at (5, 3) starts at (4, 2), so
        // its larger gap is 4 and it is lit at a far radius of 4; its centre is about 5.8 away and
        // would be out of reach.
        int boxDistance;
        Vec2d receiverAt; // a 2x2 box centred there
        bool lit;
    } cases[] = {
        // Box distance: the larger per-axis gap to the box.
        {"box inside the reach", 1, Vec2d(4.f, 0.f), true},   // gap 3
        {"box just at the reach", 1, Vec2d(5.f, 3.f), true},  // gaps 4 and 2
        {"box beyond the reach", 1, Vec2d(5.5f, 0.f), false}, // gap 4.5
        {"light inside the box", 1, Vec2d(0.5f, -0.5f), true},
        // Centre distance: Euclidean to the box centre.
        {"centre within", 0, Vec2d(3.f, 2.f), true}, // 3.6
        {"centre at the reach", 0, Vec2d(0.f, 4.f), true},
        {"centre beyond", 0, Vec2d(3.f, 3.f), false}, // 4.24
    };
    circle(1.f, 4.f);
    m_tpl.m_color = Color(1.f, 0.f, 0.f, 1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lamp lamp;
        Actor walker;
        LightComponent* l = light(lamp);
        l->m_useBoxDistance = c.boxDistance;
        AnimLightComponent* anim = receiver(walker, c.receiverAt);
        l->processLight(&walker, nullptr);
        const std::vector<LightInfo> got = lightsOf(anim);
        // An assertion and not an expectation: it ends the test on a wrong count, before got[0] is
        // read.
        ASSERT_EQ(got.size(), c.lit ? 1u : 0u);
        if (!c.lit)
            continue;
        EXPECT_EQ(got[0].m_color, Color(1.f, 0.f, 0.f, 1.f));
        EXPECT_EQ(got[0].m_position, Vec3d(0.f, 0.f, 2.f));
        EXPECT_EQ(got[0].m_type, 1);
        EXPECT_EQ(got[0].m_value, 1.f);
        EXPECT_EQ(got[0].m_radNear, 1.f);
        EXPECT_EQ(got[0].m_radFar, 4.f);
        // The distance mode travels with the light, so the receiver records which measure was
        // used.
        EXPECT_EQ(got[0].m_useBoxDistance, c.boxDistance);
    }
}

TEST_F(LightComponentTest, ScaledLightReachesFartherAndCoversIt) {
    circle(1.f, 2.f);
    Lamp lamp;
    Actor near, far;
    // A circle stays round under an uneven scale: the larger factor, 3, multiplies both radii, so
    // near 1 becomes 3 and far 2 becomes 6.
    LightComponent* l = light(lamp, Vec2d(2.f, 3.f));
    // Three times the far radius, around the actor.
    EXPECT_EQ(l->getWorldBox().m_min, Vec2d(-6.f, -6.f));
    EXPECT_EQ(l->getWorldBox().m_max, Vec2d(6.f, 6.f));
    EXPECT_EQ(lamp.getRelativeAABB().m_max, Vec2d(6.f, 6.f));
    AnimLightComponent* a = receiver(near, Vec2d(6.5f, 0.f)); // gap 5.5
    AnimLightComponent* b = receiver(far, Vec2d(7.5f, 0.f));  // gap 6.5
    // The light keeps its default mode, box distance. The centre is 6.5 away, past the reach of 6,
    // but the gap of 5.5 is within it. The return value says whether the light was given.
    EXPECT_TRUE(l->processLight(&near, nullptr));
    EXPECT_FALSE(l->processLight(&far, nullptr));
    ASSERT_EQ(lightsOf(a).size(), 1u);
    EXPECT_EQ(lightsOf(a)[0].m_value, 3.f);
    EXPECT_EQ(lightsOf(a)[0].m_radNear, 3.f);
    EXPECT_EQ(lightsOf(a)[0].m_radFar, 6.f);
    EXPECT_TRUE(lightsOf(b).empty());

    // A box scales per axis and is widened by the margin; the box follows the
    // actor as it moves.
    box(AABB(Vec2d(-1.f, -1.f), Vec2d(2.f, 1.f)), 0.5f);
    Lamp boxLamp;
    LightComponent* bl = light(boxLamp, Vec2d(2.f, 3.f));
    // The margin is added after scaling and is not scaled itself: x runs from -1 * 2 - 0.5 = -2.5
    // to 2 * 2 + 0.5 = 4.5, y from -1 * 3 - 0.5 = -3.5 to 3.5.
    EXPECT_EQ(bl->getWorldBox().m_min, Vec2d(-2.5f, -3.5f));
    EXPECT_EQ(bl->getWorldBox().m_max, Vec2d(4.5f, 3.5f));
    boxLamp.placeAt(Vec3d(10.f, 0.f, 2.f));
    // Moving the actor alone does not refresh the box. After this call the world box has shifted
    // by 10, from -2.5 to 7.5, while the actor's relative box is unchanged.
    bl->updateAABB();
    EXPECT_EQ(bl->getWorldBox().m_min, Vec2d(7.5f, -3.5f));
    EXPECT_EQ(boxLamp.getRelativeAABB().m_min, Vec2d(-2.5f, -3.5f));
}

TEST_F(LightComponentTest, BoxLightsBecomePointLights) {
    struct Case {
        const char* what;
        f32 margin;
        Vec2d receiverAt;
        // Decided by the receiver's box against the lit area, edges included. With margin 1 that
        // area ends at x = 3: a receiver at 4 starts at 3 and is lit, one at 4.5 starts at 3.5 and
        // is not.
        bool lit;
        // The point light sits as far beyond the receiver's centre as that centre lies outside the
        // inner box, so its distance gives the right falloff. A centre at 2.5 is 0.5 past the edge
        // at 2, which puts the light at 3; at 3.75 the excess is 1.75 and the light goes to 5.5. A
        // centre inside the inner box gets the light on itself, at distance 0. The depth is the
        // lamp's.
        Vec3d position;
        // Outside the inner box this is the margin, even when that is 0. With a zero margin and
        // the centre inside it is 1, so the radius is not zero there.
        f32 far;
    } cases[] = {
        // Inner box (-2, -2)..(2, 2); lit area 1 wider with margin 1.
        {"centre inside the inner box: full strength", 1.f, Vec2d(1.f, 1.f), true, Vec3d(1.f, 1.f, 2.f), 1.f},
        {"centre in the margin", 1.f, Vec2d(2.5f, 0.f), true, Vec3d(3.f, 0.f, 2.f), 1.f},
        {"centre beyond the margin, box overlapping", 1.f, Vec2d(3.75f, 1.f), true, Vec3d(5.5f, 1.f, 2.f), 1.f},
        {"box touching the lit area", 1.f, Vec2d(4.f, 0.f), true, Vec3d(6.f, 0.f, 2.f), 1.f},
        {"outside", 1.f, Vec2d(4.5f, 0.f), false, Vec3d(), 0.f},
        // The margin's far radius.
        {"margin 2 in the margin", 2.f, Vec2d(3.f, 0.f), true, Vec3d(4.f, 0.f, 2.f), 2.f},
        // Zero margin: a receiver overlapping but centred outside gets far 0.
        {"zero margin, centre outside", 0.f, Vec2d(2.5f, 0.f), true, Vec3d(3.f, 0.f, 2.f), 0.f},
        {"zero margin, centre inside", 0.f, Vec2d(0.f, 0.f), true, Vec3d(0.f, 0.f, 2.f), 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box(AABB(Vec2d(-2.f, -2.f), Vec2d(2.f, 2.f)), c.margin);
        Lamp lamp;
        Actor walker;
        LightComponent* l = light(lamp);
        AnimLightComponent* anim = receiver(walker, c.receiverAt);
        l->processLight(&walker, nullptr);
        const std::vector<LightInfo> got = lightsOf(anim);
        ASSERT_EQ(got.size(), c.lit ? 1u : 0u);
        if (!c.lit)
            continue;
        EXPECT_EQ(got[0].m_position, c.position);
        EXPECT_EQ(got[0].m_radNear, 0.f);
        EXPECT_EQ(got[0].m_radFar, c.far);
        EXPECT_EQ(got[0].m_type, 1);
    }
}

TEST_F(LightComponentTest, CandidatesAndGenerators) {
    circle(0.f, 3.f);
    struct Case {
        // The two flags work independently: each switches one kind of receiver off and leaves the
        // other lit.
        int actors, friezes;
        bool actorLit, friezeLit;
    } cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.actors << c.friezes);
        Lamp lamp;
        Actor walker;
        LightComponent* l = light(lamp);
        l->m_lightActors = c.actors;
        l->m_lightFriezes = c.friezes;
        AnimLightComponent* anim = receiver(walker, Vec2d(1.f, 0.f));
        Frise* frieze = Frise::CreateNewObjectStatic();
        // The frieze's box starts at x = 1, inside the far radius of 3, so only the flag can keep
        // it dark.
        frieze->setPos(Vec3d(2.f, 0.f, 0.f));
        frieze->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        EXPECT_EQ(l->processLight(&walker, nullptr), c.actorLit);
        EXPECT_EQ(l->processLight(frieze, nullptr), c.friezeLit);
        EXPECT_EQ(lightsOf(anim).size(), c.actorLit ? 1u : 0u);
        EXPECT_EQ(frieze->getLights().size(), c.friezeLit ? 1u : 0u);
        if (c.friezeLit) {
            EXPECT_EQ(frieze->getLights()[0].m_radFar, 3.f);
        }
        // Anything else is never lit; a null receiver is skipped.
        Scene scene;
        EXPECT_FALSE(l->processLight(&scene, nullptr));
        EXPECT_FALSE(l->processLight(nullptr, nullptr));
        delete frieze;
    }
    // A generator gets the light however far it is, box or circle.
    for (const char* shape : {"circle", "box"}) {
        SCOPED_TRACE(shape);
        // Only the shape changes; the radii from circle() stay. A box light thus gives a generator
        // its own position and the far radius 3, not a point light worked out from the box.
        m_tpl.m_shape = String8(shape);
        Lamp lamp;
        LightComponent* l = light(lamp);
        ZOK_ParticleGenerator generator;
        EXPECT_TRUE(l->processLight(nullptr, &generator));
        ASSERT_EQ(generator.getLights().size(), 1u);
        EXPECT_EQ(generator.getLights()[0].m_position, Vec3d(0.f, 0.f, 2.f));
        EXPECT_EQ(generator.getLights()[0].m_radFar, 3.f);
    }
}

TEST_F(LightComponentTest, SceneLightListFollowsActivation) {
    circle(0.f, 1.f);
    Scene scene;
    Actor* lamp = new (MemoryId::mId_Actor) Actor();
    scene.registerPickable(lamp);
    // The registration is pending until this flush. The lamp must have its scene before the light
    // becomes active, since the light is listed there.
    scene.flushPending(0);
    ASSERT_EQ(lamp->getScene(), &scene);
    LightComponent* l = zoktest::addLoadedComponent<LightComponent>(*lamp, m_tpl);
    l->onBecomeActive();
    l->onBecomeActive();
    ASSERT_EQ(scene.getLightActors().size(), 1u) << "listed once";
    // The list holds a reference to the light's actor, not to the component.
    EXPECT_EQ(scene.getLightActors()[0], lamp->getRef());
    l->onBecomeInactive();
    EXPECT_TRUE(scene.getLightActors().empty());
    // Listed again before each way of leaving, so that every check starts from a list with the
    // light in it.
    l->onBecomeActive();
    l->onActorRemovedFromScene(&scene, 0);
    EXPECT_TRUE(scene.getLightActors().empty());
    l->onBecomeActive();
    lamp->ClearComponents(1, 0);
    EXPECT_TRUE(scene.getLightActors().empty()) << "destroyed with its actor's components";
}

// The draw pass's road: an object group drawing the walker with the frame's
// lights reaches the light through the gameplay frame services.
TEST_F(LightComponentTest, TheDrawPassLightsThroughTheGameplayServices) {
    circle(0.f, 3.f);
    Lamp lamp;
    Actor walker, far;
    LightComponent* l = light(lamp);
    AnimLightComponent* near = receiver(walker, Vec2d(2.f, 0.f));
    AnimLightComponent* away = receiver(far, Vec2d(9.f, 0.f));
    near->addLight(LightInfo()); // last frame's light, cleared first
    GameplayFrameServices::install();
    // Starts a new frame, so the count read after the draw covers this draw alone.
    Singletons::m_this.advanceFrame();
    ObjectGroup group;
    ObjectGroup::LightList lights;
    lights.push_back(l);
    group.addElement(&walker);
    group.addElement(&far);
    // The walker's box starts at x = 1, within the reach of 3; the other actor's starts at 8, so
    // one receiver is counted.
    group.draw(lights);
    // The frame counts the receiver reached, not the one out of reach; the
    // next frame starts from none.
    EXPECT_EQ(GameplayFrameServices::getReceiversLitThisFrame(), 1u);
    Singletons::m_this.advanceFrame();
    EXPECT_EQ(GameplayFrameServices::getReceiversLitThisFrame(), 0u);
    // The count of 2 below relies on the first draw having emptied the group: with the walker
    // still in it from before, it would be drawn three times.
    group.addElement(&walker);
    group.addElement(&walker);
    group.draw(lights);
    EXPECT_EQ(GameplayFrameServices::getReceiversLitThisFrame(), 2u) << "each light given counts";
    // Uninstalled before the assertion that follows, which could end the test early and leave the
    // services in place for later tests.
    GameplayFrameServices::uninstall();
    // The walker was drawn three times in all and had a light added by hand, yet keeps one: each
    // draw clears its lights before giving new ones.
    ASSERT_EQ(lightsOf(near).size(), 1u);
    EXPECT_EQ(lightsOf(near)[0].m_radFar, 3.f);
    EXPECT_EQ(lightsOf(near)[0].m_type, 1);
    EXPECT_TRUE(lightsOf(away).empty());
}

} // namespace lightcomponenttest
