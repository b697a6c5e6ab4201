/*
 * Queues small pickables in an ObjectGroup and checks what update, draw, postUpdate and
 * removeElement do with them. GroupPickable appends a line to the log behind s_log for each update
 * or draw, so a test proves order and count by comparing one list of strings. The fixture makes
 * the IdServer before a test body builds its objects and deletes it after they are gone. The last
 * two tests replace the log with an animated-light component and a recording frame service, to
 * follow lights from the draw call to the drawn actor.
 */
#include "engine/world/ObjectGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/LightInfo.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/EngineFrameServices.h"
#include "engine/object/Pickable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"

namespace {

using namespace ZOK;

// Points at the running fixture's m_log. GroupPickable uses it unchecked, so update and draw may
// run only between SetUp and TearDown.
std::vector<std::string>* s_log = nullptr;

class GroupPickable : public Pickable {
public:
    explicit GroupPickable(const char* n) : name(n) {}
    void update(f32 dt) override {
        s_log->push_back(std::string("update ") + name);
        lastDt = dt;
        // Grows the group while it is being walked. A test that sets addDuringUpdate must set
        // group as well, since it is dereferenced here.
        if (addDuringUpdate)
            group->addElement(addDuringUpdate);
    }
    void draw() override { s_log->push_back(std::string("draw ") + name); }

    std::string name;
    f32 lastDt = 0.f;
    ObjectGroup* group = nullptr;
    Pickable* addDuringUpdate = nullptr;
};

class ObjectGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids = new IdServer();
        s_log = &m_log;
    }
    void TearDown() override {
        // m_log dies with the fixture, so the global must not keep its address.
        s_log = nullptr;
        delete m_ids;
    }
    IdServer* m_ids = nullptr;
    std::vector<std::string> m_log;
    ObjectGroup m_group;
};

TEST_F(ObjectGroupTest, UpdateRunsOverTheCountTakenAtTheStartThenEmpties) {
    GroupPickable a("a"), b("b"), late("late");
    a.group = &m_group;
    // While a updates, late becomes the third element. The walk still covers the two counted at
    // the start, and the emptying afterwards drops late without an update.
    a.addDuringUpdate = &late;
    m_group.addElement(&a);
    m_group.addElement(&b);
    m_group.update(0.5f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"update a", "update b"}));
    EXPECT_EQ(b.lastDt, 0.5f);
    EXPECT_TRUE(m_group.getElements().empty());
}

TEST_F(ObjectGroupTest, DrawDrawsEveryElementInOrderThenEmpties) {
    GroupPickable a("a"), b("b");
    ObjectGroup::LightList lights;
    // Added in reverse name order, so the log can only match if drawing follows insertion.
    m_group.addElement(&b);
    m_group.addElement(&a);
    m_group.draw(lights);
    // A light list does not stop the drawing (no object takes lights yet).
    lights.push_back(nullptr);
    // Only a is queued again: a single further "draw a" shows that the first draw left nothing
    // behind, or b would be drawn twice.
    m_group.addElement(&a);
    m_group.draw(lights);
    EXPECT_EQ(m_log, (std::vector<std::string>{"draw b", "draw a", "draw a"}));
    EXPECT_TRUE(m_group.getElements().empty());
}

TEST_F(ObjectGroupTest, RemoveElementKeepsTheOrderAndIgnoresAbsentOnes) {
    GroupPickable a("a"), b("b"), c("c"), absent("absent");
    m_group.addElement(&a);
    m_group.addElement(&b);
    m_group.addElement(&c);
    m_group.addPostUpdateElement(&c);
    m_group.addPostUpdateElement(&a);
    m_group.removeElement(&absent);
    EXPECT_EQ(m_group.getElements().size(), 3u);
    EXPECT_EQ(m_group.getPostUpdateElements().size(), 2u);
    // One call takes a out of both lists: a, b, c becomes b, c, and the post-update list c, a
    // becomes c.
    m_group.removeElement(&a);
    ASSERT_EQ(m_group.getElements().size(), 2u);
    EXPECT_EQ(m_group.getElements()[0], &b);
    EXPECT_EQ(m_group.getElements()[1], &c);
    ASSERT_EQ(m_group.getPostUpdateElements().size(), 1u);
    EXPECT_EQ(m_group.getPostUpdateElements()[0], &c);
}

TEST_F(ObjectGroupTest, PostUpdateRecomputesTheBoxesOfObjectsHeldBySubScenesThenEmpties) {
    Scene inner;
    Scene plain;
    SubSceneActor* holder = SubSceneActor::CreateNewObjectStatic();
    // The holder is what sets the two scenes apart: postUpdate refreshes held because its scene
    // has one, and skips free.
    inner.setSubSceneActorHolder(holder);
    GroupPickable* held = new GroupPickable("held");
    GroupPickable* free = new GroupPickable("free");
    // Plain pickables (type 8) are not queued by scenes: added by hand.
    held->onAddedToScene(&inner);
    free->onAddedToScene(&plain);
    held->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    held->set2DPos(Vec2d(3.f, 4.f));
    free->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    free->set2DPos(Vec2d(3.f, 4.f));
    m_group.addPostUpdateElement(held);
    m_group.addPostUpdateElement(free);
    m_group.postUpdate();
    // Position (3, 4) with a half size of 1 gives 3 - 1 = 2 and 4 + 1 = 5.
    EXPECT_EQ(held->getAABB().m_min.x, 2.f);
    EXPECT_EQ(held->getAABB().m_max.y, 5.f);
    EXPECT_EQ(free->getAABB().m_min.x, 0.f); // not held: untouched
    EXPECT_TRUE(m_group.getPostUpdateElements().empty());
    // Deleted by hand while both scenes, which are locals, still exist.
    delete held;
    delete free;
    delete holder;
}

TEST_F(ObjectGroupTest, DrawingWithLightsClearsTheAnimatedComponentsLights) {
    // Applying each light is left to the light component; the drawing
    // starts from no light.
    ObjectIdServer objectIds;
    // Declared after the id server, so it is destroyed before it.
    Actor actor;
    AnimLightComponent* anim = AnimLightComponent::CreateNewObjectStatic();
    actor.addComponent(anim);
    anim->setDisableLight(0);
    anim->getBones(); // makes the mesh scene
    anim->addLight(LightInfo());
    ASSERT_EQ(anim->getAnimInfo()->m_lights.size(), 1u);
    ObjectGroup::LightList lights;
    m_group.addElement(&actor);
    m_group.draw(lights); // no lights: nothing touched
    EXPECT_EQ(anim->getAnimInfo()->m_lights.size(), 1u);
    // One null entry makes the list non-empty, which is enough for the draw to clear the
    // component: its count falls from 1 to 0.
    lights.push_back(nullptr);
    m_group.addElement(&actor);
    m_group.draw(lights);
    EXPECT_EQ(anim->getAnimInfo()->m_lights.size(), 0u);
}

// Each light of the frame goes to the frame services with the drawn actor;
// an object without an animated-light component gets none.
TEST_F(ObjectGroupTest, EveryLightIsAppliedToADrawnAnimatedActor) {
    // Stands in for the real light processing and stores only the pointers it receives.
    struct Recorder : EngineFrameServices {
        void lightProcessLight(LightComponent* light, BaseObject* target, ZOK_ParticleGenerator* generator) override {
            calls.push_back({light, target});
            EXPECT_EQ(generator, nullptr);
        }
        std::vector<std::pair<LightComponent*, BaseObject*>> calls;
    } recorder;
    EngineFrameServices::install(&recorder);
    ObjectIdServer objectIds;
    Actor lit, plain;
    AnimLightComponent* anim = AnimLightComponent::CreateNewObjectStatic();
    lit.addComponent(anim);
    ObjectGroup::LightList lights;
    // Made-up addresses that serve as distinct identities; nothing may dereference them.
    LightComponent* a = reinterpret_cast<LightComponent*>(uPtr(0x10));
    LightComponent* b = reinterpret_cast<LightComponent*>(uPtr(0x20));
    lights.push_back(a);
    lights.push_back(b);
    m_group.addElement(&plain);
    m_group.addElement(&lit);
    m_group.draw(lights);
    // The recorder is a local, so it is uninstalled before it goes out of scope.
    EngineFrameServices::install(nullptr);
    // Two lights and one animated actor give two calls, in light order; plain is drawn first and
    // adds none.
    const std::vector<std::pair<LightComponent*, BaseObject*>> expected = {{a, &lit}, {b, &lit}};
    EXPECT_EQ(recorder.calls, expected);
}

} // namespace
