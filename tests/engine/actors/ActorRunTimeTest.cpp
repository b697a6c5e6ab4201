// What a loaded actor does while its world runs: the frame (update once per
// frame, box rebuilt from what the components report, draws), scheduling in
// the update groups, activation, readiness, placement, per-actor events,
// pause, destruction, checkpoint archives and hot reloads.
#include "engine/actors/Actor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActorTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/boot/Singletons.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;
using namespace actortest;

// (component id, 0 resource loaded / 1 resource ready)
std::vector<std::pair<int, int>> g_resourceLog;

// A component that reports a box from its update and records the run-time
// hooks; its answers to keepAlive and isActorDestructionValidated are set by
// the test.
class RunTimeComp : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(RunTimeComp, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(RunTimeComp, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        // The state goes into data, edit and checkpoint streams alike. The tests use it as the one
        // value whose origin they can tell: live component, snapshot or checkpoint.
        if (u32(flags) & (ESerializeFlag_DataOrEdit | ESerializeFlag_Checkpoint))
            s->Serialize(nullptr, m_state);
        // The failure is raised after the state was written, so the stream already holds bytes
        // when it is marked as failed. A caller has to look at the failed mark, not at the size,
        // to know that the result must not replace an older archive.
        if ((u32(flags) & ESerializeFlag_CheckpointWrite) && m_failCheckpointWrite)
            s->setFailed(); // as a write that runs out of memory
    }
    // The component wants updates but no drawing, so an update that is paused for all but drawing
    // components leaves it out.
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    void Update(f32 dt) override {
        TestComponentBase::Update(dt);
        // The box is reported in coordinates relative to the actor. Reporting is off by default,
        // so a test that says nothing about boxes gets an empty contribution.
        if (m_grow)
            m_actor->growRelativeAABB(m_box);
    }
    bool keepAlive() const override { return m_keepAlive; }
    bool isActorDestructionValidated() override {
        // Counted before the answer is given, so a test can tell a component that refused from one
        // that was not asked.
        ++m_validationAsks;
        return m_validated;
    }
    void onUpdatePos() override { ++m_posUpdates; }
    // Both depths are kept, so a test can check that the old value is taken before the actor
    // stores the new one.
    void onDepthChanged(f32 oldZ, f32 newZ) override {
        ++m_depthChanges;
        m_oldZ = oldZ;
        m_newZ = newZ;
    }
    void onSceneActive() override { ++m_sceneActive; }
    void onSceneInactive() override { ++m_sceneInactive; }
    void onCheckpointLoaded() override { ++m_checkpointsLoaded; }
    void onActorAddedToScene(Scene*) override { ++m_addedToScene; }
    void onActorRemovedFromScene(Scene*, int) override { ++m_removedFromScene; }
    void onUnloadResources() override { ++m_unloads; }
    // The two resource hooks write to one shared log instead of counters of their own, because the
    // order between different components is what matters.
    void onResourceLoaded() override { g_resourceLog.push_back({m_id, 0}); }
    void onResourceReady() override { g_resourceLog.push_back({m_id, 1}); }
    void onEvent(Event* e) override {
        TestComponentBase::onEvent(e);
        // Classes are appended in the order of arrival, with repeats, so the list shows both how
        // often and in which sequence events came in.
        m_eventClasses.push_back(e->GetObjectClassCRC());
    }

    // The value 0 also means "built anew and nothing read", which is why the tests store other
    // numbers before they save.
    int m_state = 0;
    bool m_failCheckpointWrite = false;
    int m_id = 0;
    bool m_grow = false;
    AABB m_box;
    bool m_keepAlive = false;
    // Agreeing is the default, so destruction goes through unless a test sets this to false.
    bool m_validated = true;
    int m_validationAsks = 0;
    int m_posUpdates = 0;
    int m_depthChanges = 0;
    f32 m_oldZ = 0.f;
    f32 m_newZ = 0.f;
    int m_sceneActive = 0;
    int m_sceneInactive = 0;
    int m_checkpointsLoaded = 0;
    int m_addedToScene = 0;
    int m_removedFromScene = 0;
    int m_unloads = 0;
    std::vector<u32> m_eventClasses;
};

class RunTimeComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(RunTimeComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(RunTimeComp_Template, MemoryId::mId_ConfigTemplate)

public:
    // Allocated with the same memory id that the class declares for its own creation.
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) RunTimeComp(); }
    // This is the class of the component, not of the template. The two have to stay paired, as
    // createComponent makes an object of exactly this class.
    u32 getComponentClassCRC() const override { return RunTimeComp::GetClassCRCStatic(); }
};

// Event classes of a small family: B and C derive from A.
class TestEventA : public Event {
    ZOK_DECLARE_CLASS_CRC(TestEventA, Event)
    ZOK_DECLARE_CREATE_NEW(TestEventA, MemoryId::mId_Factory)
};
class TestEventB : public TestEventA {
    // B and C are siblings. A registration for A covers both, while one for B says nothing about
    // C, and the event tests rely on that difference.
    ZOK_DECLARE_CLASS_CRC(TestEventB, TestEventA)
    ZOK_DECLARE_CREATE_NEW(TestEventB, MemoryId::mId_Factory)
};
class TestEventC : public TestEventA {
    ZOK_DECLARE_CLASS_CRC(TestEventC, TestEventA)
    ZOK_DECLARE_CREATE_NEW(TestEventC, MemoryId::mId_Factory)
};
// Known to no factory.
class TestEventUnknown : public Event {
    // The class has a CRC like the others, but SetUp leaves it out of the event factory, so a
    // registration under that CRC finds no class to attach to.
    ZOK_DECLARE_CLASS_CRC(TestEventUnknown, Event)
    ZOK_DECLARE_CREATE_NEW(TestEventUnknown, MemoryId::mId_Factory)
};

// Stores the class of each event in the order received, so an event delivered twice would show up
// as two entries.
struct Listener : IEventListener {
    void onEvent(Event* e) override { got.push_back(e->GetObjectClassCRC()); }
    std::vector<u32> got;
};

// A listener that unregisters itself (and a neighbour) while it receives.
struct LeavingListener : IEventListener {
    // Both removals happen while the actor is still handing out the event, so the list being
    // walked shrinks, and may vanish, under the caller. The neighbour is optional and is skipped
    // when null.
    void onEvent(Event* e) override {
        ++received;
        actor->unregisterEvent(TestEventA::GetClassCRCStatic(), this);
        if (other)
            actor->unregisterEvent(TestEventA::GetClassCRCStatic(), other);
    }
    Actor* actor = nullptr;
    IEventListener* other = nullptr;
    int received = 0;
};

// Gives each test an actor environment in which the test components, their templates and the
// events are known to the factories, the frame counter stands at 1 and the shared lists start
// empty. SetUp and TearDown change global state, so what one sets the other has to put back.
class ActorRunTimeTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // Two factories are involved: this one knows the component classes, the next one the
        // component templates that the template files are made of. A component that is read back
        // from a snapshot needs its class here.
        m_actors->getComponentsFactory().RegisterObject<RunTimeComp>();
        m_db->getComponentTemplateFactory().RegisterObject<RunTimeComp_Template>();
        ObjectFactory& events = m_actors->getEventsFactory();
        // registerEvent looks its class up in this factory, so an event type that a test registers
        // for must be listed here first.
        events.RegisterObject<TestEventA>();
        events.RegisterObject<TestEventB>();
        events.RegisterObject<TestEventC>();
        events.RegisterObject<EventPause>();
        events.RegisterObject<EventTrigger>();
        events.RegisterObject<EventTeleport>();
        events.RegisterObject<EventDie>();
        // The engine's frame counter starts the test at frame 1.
        m_frameBefore = Singletons::m_this.getFrameCount();
        // Frame 1 keeps a real stamp apart from 0, which getLastVisibleFrame answers for an actor
        // that was not drawn.
        Singletons::m_this.setFrameCount(1);
        // The world pass of a world manager.
        WorldManager::m_is2DPass = 0;
        // The log is global and would otherwise carry the entries of an earlier test into this
        // one.
        g_resourceLog.clear();
    }
    void TearDown() override {
        // The pass marker, the draw groups and the frame counter are static and outlive the test.
        // The draw groups may still hold pointers to actors that lived on the stack of the test
        // body, so they are emptied before anything else can walk them.
        WorldManager::m_is2DPass = -1;
        World::getFrameLists().m_drawGroups[0].clear();
        World::getFrameLists().m_drawGroups[1].clear();
        Singletons::m_this.setFrameCount(m_frameBefore);
        ActorFixture::TearDown();
    }

    // A loaded actor of the template at path (written with the given
    // component templates first when any are given).
    void load(Actor& actor, const char* path) {
        // The path must be set before onLoaded, which builds the components from the template it
        // names.
        actor.setTemplatePath(Path(path));
        actor.onLoaded(Pickable::HotReload_None);
    }
    template <class T>
    static T* comp(const Actor& actor, u32 i) {
        // The cast is unchecked. The index has to follow the order in which the test listed the
        // component templates, and T has to be the class made at that place.
        return static_cast<T*>(actor.getComponentAt(i));
    }
    static std::vector<u8> bytesOf(const ArchiveMemory* a) {
        // The bytes are copied, so a test can still compare them after the archive was replaced or
        // freed. No archive gives an empty vector, which equals no real record.
        return a ? std::vector<u8>(a->getData(), a->getData() + a->getSize()) : std::vector<u8>();
    }
    static ActorBind* rootBind(Vec3d offset) {
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->m_parentPath.setIdText(String8("parent"));
        // The initial and the current offset are both set, so the child sits at the same place
        // whether the bind is taken as loaded or as it runs. The result is handed to setParentBind
        // and not deleted by the tests.
        bind->m_initialPosOffset = offset;
        bind->m_posOffset = offset;
        return bind;
    }

    static void setFrame(u32 frame) { Singletons::m_this.setFrameCount(frame); }

    // The counter value found at SetUp, put back by TearDown so that other tests see no jump.
    u32 m_frameBefore = 0;
};

// --- frame ----------------------------------------------------------------------------

TEST_F(ActorRunTimeTest, UpdateRunsOncePerFrameAndRebuildsTheBoxFromTheComponents) {
    putActorTemplate("actor/r.act",
                     {RunTimeComp_Template::CreateNewObjectStatic(), TestCompC_Template::CreateNewObjectStatic()});
    // The component order fixes the indices used below: 0 is the one that reports a box, 1 is the
    // one that wants no update.
    Actor actor;
    load(actor, "actor/r.act");
    actor.setPos(Vec3d(10.f, 20.f, 0.f));
    // This box is chosen to differ from what the component reports, so that the previous and the
    // new box can be told apart after the update.
    actor.setRelativeAABB(AABB(Vec2d(-5.f, -5.f), Vec2d(5.f, 5.f)));
    auto* r = comp<RunTimeComp>(actor, 0);
    auto* c = comp<TestCompC>(actor, 1);
    r->m_grow = true;
    r->m_box = AABB(Vec2d(-2.f, -1.f), Vec2d(3.f, 4.f));

    actor.update(0.1f);
    EXPECT_EQ(actor.getLastUpdateFrame(), 1u);
    EXPECT_EQ(r->m_updates, 1);
    EXPECT_EQ(c->m_updates, 0) << "not in the update list";
    EXPECT_EQ(actor.getPrevRelativeAABB().m_min, Vec2d(-5.f, -5.f)) << "copy taken at the start";
    // The next box starts at (0,0)-(0,0) and grows by what the component
    // reported; it is swapped in at the end.
    EXPECT_EQ(actor.getRelativeAABB().m_min, Vec2d(-2.f, -1.f));
    EXPECT_EQ(actor.getRelativeAABB().m_max, Vec2d(3.f, 4.f));
    // The absolute box is the relative one moved by the position: (10,20) plus (-2,-1) gives
    // (8,19), and (10,20) plus (3,4) gives (13,24).
    EXPECT_EQ(actor.getAABB().m_min, Vec2d(8.f, 19.f));
    EXPECT_EQ(actor.getAABB().m_max, Vec2d(13.f, 24.f));

    // The frame counter is still 1, the same as the stamp left by the first call, so this call
    // does nothing. Tests that need another update have to advance the counter first.
    actor.update(0.1f);
    EXPECT_EQ(r->m_updates, 1) << "once per frame";

    // Outside an update the relative box itself grows, also from absolute
    // corners.
    actor.growRelativeAABBFromAbsolute(AABB(Vec2d(0.f, 20.f), Vec2d(10.f, 30.f)));
    // The absolute box (0,20)-(10,30) becomes (-10,0)-(0,10) once the position (10,20) is taken
    // off. Joined with (-2,-1)-(3,4) this gives (-10,-1)-(3,10).
    EXPECT_EQ(actor.getRelativeAABB().m_min, Vec2d(-10.f, -1.f));
    EXPECT_EQ(actor.getRelativeAABB().m_max, Vec2d(3.f, 10.f));

    // A frame in which nothing grows it leaves the box around the position.
    setFrame(2);
    r->m_grow = false;
    actor.update(0.1f);
    EXPECT_EQ(r->m_updates, 2);
    // The box does not keep its old size: it is built from nothing in each update, so a component
    // has to report its box every time or it is lost.
    EXPECT_EQ(actor.getRelativeAABB().m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(actor.getRelativeAABB().m_max, Vec2d(0.f, 0.f));
    EXPECT_EQ(actor.getAABB().m_min, Vec2d(10.f, 20.f));

    // Drawing stamps the visible frame, unless drawing is disabled.
    setFrame(3);
    actor.setActorFlag(Actor::ActorFlag_DrawDisabled, true);
    actor.draw();
    // The call returns without a stamp, so the value is still the 0 of an actor that was not
    // drawn, although the frame is 3.
    EXPECT_EQ(actor.getLastVisibleFrame(), 0u);
    actor.setActorFlag(Actor::ActorFlag_DrawDisabled, false);
    actor.draw();
    EXPECT_EQ(actor.getLastVisibleFrame(), 3u);
    setFrame(4);
    // The 2D draw stamps the same field as the other draw, so either of them makes an actor count
    // as visible.
    actor.draw2D();
    EXPECT_EQ(actor.getLastVisibleFrame(), 4u);
}

TEST_F(ActorRunTimeTest, DataErrorActorsAreNeitherUpdatedNorDrawnNorCheckpointed) {
    putActorTemplate("actor/r.act",
                     {RunTimeComp_Template::CreateNewObjectStatic(), TestDrawComp_Template::CreateNewObjectStatic()});
    Actor actor;
    load(actor, "actor/r.act");
    // With an entry in place, the missing checkpoint data further down can only be due to the data
    // error and not to an actor the manager does not know.
    m_actors->registerSerializeDataActor(&actor);
    auto* r = comp<RunTimeComp>(actor, 0);
    auto* d = comp<TestDrawComp>(actor, 1);
    actor.setDataError(String("broken"));
    // The ready flag is cleared by hand, so the positive answer after the update cannot be left
    // over from loading.
    actor.setFlag(Pickable::Flag_PhysicalReady, false);

    // Update, both draws and the two scene hooks are each called directly. The actor itself turns
    // them away, so its callers need no check of their own.
    actor.update(0.1f);
    EXPECT_TRUE(actor.isPhysicalReady()) << "always ready";
    actor.draw();
    actor.draw2D();
    EXPECT_EQ(r->m_updates + d->m_updates + d->m_draws + d->m_draws2D, 0);
    EXPECT_EQ(actor.getLastVisibleFrame(), 0u);
    actor.onSceneActive();
    actor.onSceneInactive();
    EXPECT_EQ(r->m_sceneActive + r->m_sceneInactive, 0);

    actor.saveCheckpointData();
    EXPECT_EQ(m_actors->getSerializeDataActor(&actor)->m_checkpointData, nullptr);
    // Disabled first, because a completed restore would switch the actor on again and so give
    // itself away.
    actor.disable();
    actor.postLoadCheckpointData();
    EXPECT_EQ(r->m_checkpointsLoaded, 0);
    EXPECT_EQ(actor.isEnabled(), 0) << "no checkpoint restore";
    m_actors->unregisterSerializeDataActor(&actor);
}

// --- update groups --------------------------------------------------------------------------

TEST_F(ActorRunTimeTest, EachPassTakesItsOwnActors) {
    // An actor belongs to one pass only: those with 2D components to the pass marked 1, the others
    // to the pass marked 0. Different group indices make it visible which actor landed where.
    Actor world, flat;
    flat.setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    world.setObjectGroupIndex(1);
    flat.setObjectGroupIndex(2);
    ObjectGroup groups[3];

    struct Case {
        i32 pass;
        Actor* added;
        Actor* skipped;
        u32 group;
    };
    for (const Case& c : {Case{0, &world, &flat, 1u}, Case{1, &flat, &world, 2u}}) {
        WorldManager::m_is2DPass = c.pass;
        // The answer is the actor's own group index even when it was not added, so it says nothing
        // about success. That has to be read from the group itself, as done below.
        EXPECT_EQ(c.skipped->addObjectInGroupForUpdate(groups, 0), c.skipped->getObjectGroupIndex());
        EXPECT_EQ(c.added->addObjectInGroupForUpdate(groups, 0), i32(c.group));
        ASSERT_EQ(groups[c.group].getElements().size(), 1u) << "pass " << c.pass;
        EXPECT_EQ(groups[c.group].getElements()[0], c.added);
        // Emptied so that the next pass starts from nothing. The group holds plain pointers and
        // does not clear itself.
        groups[c.group].clear();
    }

    // The draw lists never take a 2D actor (the scene draws it in 2D).
    const ObjectGroup* draw = World::getFrameLists().m_drawGroups;
    flat.addObjectInGroupForDraw();
    EXPECT_TRUE(draw[0].getElements().empty());
    EXPECT_TRUE(draw[1].getElements().empty());
    // The world actor proves that the lists do take actors, so the empty lists seen before are due
    // to the 2D flag.
    world.addObjectInGroupForDraw();
    EXPECT_TRUE(draw[0].getElements().empty());
    ASSERT_EQ(draw[1].getElements().size(), 1u);
    EXPECT_EQ(draw[1].getElements()[0], &world);
}

TEST_F(ActorRunTimeTest, BoundActorsAreScheduledByTheirParent) {
    // Two ways of being bound are covered. One child has a parent bind with an offset and joins
    // through the bind handler, which also links the general binding. The other is linked through
    // the general binding alone and has no offset.
    Actor parent, child, free;
    child.setParentBind(rootBind(Vec3d()));
    parent.getBindHandler().addChild(&child);
    parent.getBinding()->bindChild(free.getRef());
    ASSERT_TRUE(child.getBinding()->hasParent());
    // The parent starts in the highest group, one child in the lowest and the other in between, so
    // any move of the parent shows in its index.
    parent.setObjectGroupIndex(2);
    child.setObjectGroupIndex(0);
    free.setObjectGroupIndex(1);
    ObjectGroup groups[3];

    // On its own a bound child is not added...
    EXPECT_EQ(child.addObjectInGroupForUpdate(groups, 0), 0);
    EXPECT_TRUE(groups[0].getElements().empty());
    // ...unless its bind is switched off or an activation asks for it.
    child.getParentBind()->setRuntimeDisabled(1);
    child.addObjectInGroupForUpdate(groups, 0);
    EXPECT_EQ(groups[0].getElements().size(), 1u);
    groups[0].clear();
    child.getParentBind()->setRuntimeDisabled(0);
    // The second argument asks for an activation. It overrides the rule that bound children wait
    // for their parent, and the child is active from here on, which the parent's call below
    // depends on.
    child.addObjectInGroupForUpdate(groups, 1);
    EXPECT_EQ(groups[0].getElements().size(), 1u);
    EXPECT_TRUE(child.isActive()) << "the activation ran";
    groups[0].clear();

    // The parent adds its active children; a child in a lower group pulls
    // the parent there, behind it. The answer is the index on entry.
    free.onBecomeActive();
    // Trace: the parent comes in with 2, its children have 0 and 1. The lowest is 0, so the parent
    // moves to group 0 and is placed after the child there, while the other child goes to group 1.
    // Moving it the other way round would let the parent run in a later group than its child.
    EXPECT_EQ(parent.addObjectInGroupForUpdate(groups, 0), 2);
    EXPECT_EQ(parent.getObjectGroupIndex(), 0);
    EXPECT_TRUE(groups[2].getElements().empty());
    ASSERT_EQ(groups[0].getElements().size(), 2u);
    // The order inside the group matters: whoever comes first is updated first, so the child has
    // to stand before the parent.
    EXPECT_EQ(groups[0].getElements()[0], &child);
    EXPECT_EQ(groups[0].getElements()[1], &parent);
    ASSERT_EQ(groups[1].getElements().size(), 1u);
    EXPECT_EQ(groups[1].getElements()[0], &free);
    for (ObjectGroup& g : groups)
        g.clear();

    // Children that are not active, whose bind is switched off or that are
    // not physically ready are left to themselves.
    free.onBecomeInactive();
    child.getParentBind()->setRuntimeDisabled(1);
    // The parent's own index is 0 by now, so the 2 is not that index. It is what the call gives
    // when it added no child, a value that pulls nobody into a lower group.
    EXPECT_EQ(parent.getBinding()->addChildrenInGroupForUpdate(groups), 2) << "none added";
    child.getParentBind()->setRuntimeDisabled(0);
    // The bind is on again, so the missing ready flag is now the only thing that keeps this child
    // out.
    child.setFlag(Pickable::Flag_PhysicalReady, false);
    EXPECT_EQ(parent.getBinding()->addChildrenInGroupForUpdate(groups), 2);
    for (ObjectGroup& g : groups)
        EXPECT_TRUE(g.getElements().empty());
    // A disabled child leaves its binding parent.
    child.setFlag(Pickable::Flag_PhysicalReady, true);
    // The ready flag is set again first, so that being disabled is the only reason left. The
    // parent link is looked at after the call that walks the children.
    child.disable();
    EXPECT_EQ(parent.getBinding()->addChildrenInGroupForUpdate(groups), 2);
    EXPECT_FALSE(child.getBinding()->hasParent());
    for (ObjectGroup& g : groups)
        EXPECT_TRUE(g.getElements().empty());
}

TEST_F(ActorRunTimeTest, UpdateCarriesBoundChildrenAndCoversThem) {
    putActorTemplate("actor/r.act", {RunTimeComp_Template::CreateNewObjectStatic()});
    Actor parent, child, still;
    load(parent, "actor/r.act");
    // The parent is placed before its children are attached and moved again afterwards, so the
    // child's final place can only come from the later move and the update.
    parent.setPos(Vec3d(10.f, 0.f, 0.f));
    auto* r = comp<RunTimeComp>(parent, 0);
    r->m_grow = true;
    r->m_box = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    child.setParentBind(rootBind(Vec3d(5.f, 0.f, 0.f)));
    // With this set, the offset is multiplied by the parent's scale and the child takes that scale
    // over.
    child.getParentBind()->m_useParentScale = 1;
    child.setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    still.setParentBind(rootBind(Vec3d(-3.f, 0.f, 0.f)));
    parent.getBindHandler().addChild(&child);
    parent.getBindHandler().addChild(&still);
    still.getParentBind()->setRuntimeDisabled(1);
    // Put far away on purpose. If the switched-off child were carried, it would land near the
    // parent, and if its box were counted, the parent's box would reach far to the left.
    still.setPos(Vec3d(-100.f, 0.f, 0.f));

    parent.setPos(Vec3d(20.f, 2.f, 0.f));
    parent.setScale(Vec2d(2.f, 2.f));
    parent.update(0.1f);
    // The offset (5,0) times the scale 2 is (10,0). Added to the parent's position (20,2) it gives
    // (30,2).
    EXPECT_EQ(child.getPos(), Vec3d(30.f, 2.f, 0.f)) << "placed after the parent moved";
    EXPECT_EQ(child.getScale(), Vec2d(2.f, 2.f));
    EXPECT_EQ(still.getPos(), Vec3d(-100.f, 0.f, 0.f)) << "switched off: not carried";
    // The parent's box holds its own report and the child's box.
    EXPECT_EQ(parent.getRelativeAABB().m_min, Vec2d(-1.f, -1.f));
    // The child's box is (29,1)-(31,3), which relative to the parent at (20,2) is (9,-1)-(11,1).
    // Joined with the parent's own report (-1,-1)-(1,1) this gives (-1,-1)-(11,1).
    EXPECT_EQ(parent.getRelativeAABB().m_max, Vec2d(11.f, 1.f));
    EXPECT_EQ(child.getAABB().m_min, Vec2d(29.f, 1.f));
}

// --- activation and readiness --------------------------------------------------------------

TEST_F(ActorRunTimeTest, DisableStopsThisFrameQueuesA2DDeactivationAndLeavesTheParent) {
    // Declared first so that it is destroyed last, after the world and the scene that are built on
    // top of it.
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Scenes);
    World world;
    Scene scene;
    // The actor finds its world through the scene. Without this link there would be no world whose
    // list could take the deactivation.
    scene.setWorldID(world.getRef());
    // Made on the heap, as the scene takes it over and destroys it. The other actors of this test
    // stay out of the scene and can live on the stack.
    Actor* flat = Actor::CreateNewObjectStatic();
    flat->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    Actor parent;
    parent.getBinding()->bindChild(flat->getRef());
    scene.registerPickable(flat);
    // Registering only queues the actor. It belongs to the scene once the queue is processed.
    scene.processRegisterPending();
    ASSERT_EQ(flat->getWorld(), &world);

    // Inactive: only the binding and the enabled field.
    flat->disable();
    EXPECT_TRUE(world.getPendingDeactivations().empty());
    // The value of an actor that was not updated yet. Disabling an inactive actor leaves no stamp.
    EXPECT_EQ(flat->getLastUpdateFrame(), 0xFFFFFFFFu);
    EXPECT_EQ(flat->isEnabled(), 0);
    // The child's departure is settled in the parent's binding by this call, so the link is
    // checked after it.
    parent.getBinding()->removePending();
    EXPECT_FALSE(flat->getBinding()->hasParent());

    flat->enable();
    flat->onBecomeActive();
    setFrame(7);
    flat->disable();
    // Writing the current frame into the last-update stamp makes the once-per-frame rule refuse
    // any update that still comes in frame 7. No separate marker is needed for that.
    EXPECT_EQ(flat->getLastUpdateFrame(), 7u) << "no update this frame any more";
    ASSERT_EQ(world.getPendingDeactivations().size(), 1u);
    EXPECT_EQ(world.getPendingDeactivations()[0], flat->getRef());
    // A queued deactivation has not run yet, so the actor still counts as active and is queued a
    // second time. Whoever works through the list may meet the same reference twice.
    flat->disable();
    EXPECT_EQ(world.getPendingDeactivations().size(), 2u) << "queued again while still active";

    // An active actor with no 2D components is left to its cells.
    Actor plain;
    plain.onBecomeActive();
    plain.disable();
    EXPECT_EQ(world.getPendingDeactivations().size(), 2u);
    // The scene destroys the 2D actor.
}

TEST_F(ActorRunTimeTest, ResourcesArriveBeforeAnyComponentIsToldTheyAreReady) {
    // The managers are declared outside the block that holds the actor, so they outlive it, and
    // what the actor leaves pending when it goes is flushed afterwards.
    ZOK_ThreadManager threads;
    ResourceManager rm;
    rm.setImmediateFlushMode(1);
    {
        Actor actor;
        auto* one = RunTimeComp::CreateNewObjectStatic();
        auto* two = RunTimeComp::CreateNewObjectStatic();
        one->m_id = 1;
        two->m_id = 2;
        actor.addComponent(one);
        actor.addComponent(two);

        // Nothing was requested yet, so the call must neither set the flag nor run a hook.
        EXPECT_FALSE(actor.updatePhysicalReady()) << "the group is not loaded";
        EXPECT_FALSE(actor.isPhysicalReady());
        EXPECT_TRUE(g_resourceLog.empty());

        actor.loadResources();
        // The request alone does not load. The pending work has to be flushed before the actor can
        // find its resources ready.
        rm.flushPendingOps();
        EXPECT_TRUE(actor.updatePhysicalReady());
        // The hooks run in two rounds: first every component hears that the resources are loaded,
        // then every component hears that they are ready. A single round would give 1,1 before
        // 2,0, and a component could then meet a neighbour that is not prepared yet.
        EXPECT_EQ(g_resourceLog, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {1, 1}, {2, 1}}));
        EXPECT_TRUE(actor.updatePhysicalReady());
        EXPECT_EQ(g_resourceLog.size(), 4u) << "told once";

        actor.unloadResources();
        EXPECT_FALSE(actor.isPhysicalReady());
        EXPECT_EQ(one->m_unloads + two->m_unloads, 2);
        // The repeated call finds nothing loaded and runs no hook, so a component need not guard
        // against being unloaded twice.
        actor.unloadResources();
        EXPECT_EQ(one->m_unloads, 1) << "nothing loaded: nothing to unload";
    }
    rm.flushPendingOps();
}

// --- placement ------------------------------------------------------------------------------

TEST_F(ActorRunTimeTest, PlacementHooks) {
    putActorTemplate("actor/rr.act",
                     {RunTimeComp_Template::CreateNewObjectStatic(), TestCompA_Template::CreateNewObjectStatic()});
    Actor bare;
    auto* loose = RunTimeComp::CreateNewObjectStatic();
    // A component is added so that its counter can show that the refused depth change did not
    // reach the hook either.
    bare.addComponent(loose);
    bare.setDepth(4.f);
    EXPECT_EQ(bare.getDepth(), 0.f) << "no template yet";
    EXPECT_EQ(loose->m_depthChanges, 0);

    Actor actor;
    load(actor, "actor/rr.act");
    auto* r = comp<RunTimeComp>(actor, 0);
    actor.setDepth(2.f);
    EXPECT_EQ(actor.getDepth(), 2.f);
    EXPECT_EQ(r->m_depthChanges, 1);
    EXPECT_EQ(r->m_oldZ, 0.f);
    EXPECT_EQ(r->m_newZ, 2.f);
    // An equal depth is filtered out before the hook, so a component can take each call as a real
    // change.
    actor.setDepth(2.f);
    EXPECT_EQ(r->m_depthChanges, 1) << "same depth";

    // The component that moved the actor is not told.
    actor.updateComponentPosAngle(Vec3d(1.f, 2.f, 3.f), 0.25f, r);
    EXPECT_EQ(actor.getPos(), Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(actor.getAngle(), 0.25f);
    EXPECT_EQ(r->m_posUpdates, 0);
    // With null no component counts as the mover and everyone is told. The position is the same as
    // before and only the angle differs, so a turn alone is enough for the hook.
    actor.updateComponentPosAngle(Vec3d(1.f, 2.f, 3.f), 0.5f, nullptr);
    EXPECT_EQ(r->m_posUpdates, 1);

    // Loading already makes forced moves, so the count is taken here and compared relative to this
    // value.
    const int moves = r->m_forceMoves;
    actor.forceMove(Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(r->m_forceMoves, moves) << "same position";
    // Only the third coordinate changes, from 3 to 4. The comparison covers the whole position, so
    // this counts as a move.
    actor.forceMove(Vec3d(1.f, 2.f, 4.f));
    EXPECT_EQ(r->m_forceMoves, moves + 1);

    // A forced update type spreads down the bind tree.
    Actor child;
    child.setParentBind(rootBind(Vec3d()));
    actor.getBindHandler().addChild(&child);
    // Without the second argument the change stays with this actor and the child keeps its default
    // type.
    actor.setUpdateType(Pickable::UpdateType_CellEnabled, 0);
    EXPECT_EQ(child.getUpdateType(), Pickable::UpdateType_OnScreen);
    // The actor already has this type, yet the call must not stop there: the forced form still has
    // to reach the child and mark it.
    actor.setUpdateType(Pickable::UpdateType_CellEnabled, 1);
    EXPECT_EQ(child.getUpdateType(), Pickable::UpdateType_CellEnabled);
    EXPECT_TRUE(child.hasFlag(Pickable::Flag_UpdateTypeForced));
}

// --- events ----------------------------------------------------------------------------------

TEST_F(ActorRunTimeTest, EachListenerReceivesAnEventOnce) {
    const u32 A = TestEventA::GetClassCRCStatic();
    const u32 B = TestEventB::GetClassCRCStatic();
    const u32 C = TestEventC::GetClassCRCStatic();
    // Lists the classes in the order of the registrations, so the checks cover both what is left
    // and where it stands.
    auto classesOf = [](const Actor& actor) {
        std::vector<u32> out;
        for (const Actor::RegisteredEvent& r : actor.getRegisteredEvents())
            out.push_back(r.m_classInfo->m_crc.getId());
        return out;
    };

    { // Base, then derived: the derived registration adds nothing.
        Actor actor;
        Listener l;
        actor.registerEvent(A, &l);
        actor.registerEvent(B, &l);
        EXPECT_EQ(classesOf(actor), std::vector<u32>{A});
        TestEventB b;
        // The event is of class B while the only registration is for A. Delivery matches on the
        // ancestry of the event, which is why the second registration was not needed.
        actor.onEvent(&b);
        EXPECT_EQ(l.got, std::vector<u32>{B});
    }
    { // Two derived, then base: the derived ones are emptied and erased.
        Actor actor;
        Listener l, other;
        actor.registerEvent(B, &l);
        actor.registerEvent(C, &l);
        actor.registerEvent(C, &other);
        // Before this call the list is B with one listener and C with two. The listener is taken
        // out of both, which empties B and erases it, while C keeps the other listener. A is then
        // added at the end, giving C, A.
        actor.registerEvent(A, &l);
        EXPECT_EQ(classesOf(actor), (std::vector<u32>{C, A}));
        ASSERT_EQ(actor.getRegisteredEvents()[0].m_listeners.size(), 1u);
        EXPECT_EQ(actor.getRegisteredEvents()[0].m_listeners[0], &other);
        TestEventC c;
        // Both registrations match an event of class C, and each has a different listener. Had the
        // first listener stayed under C as well, it would now receive the event twice.
        actor.onEvent(&c);
        EXPECT_EQ(l.got, std::vector<u32>{C});
        EXPECT_EQ(other.got, std::vector<u32>{C});
        TestEventA a;
        actor.onEvent(&a);
        EXPECT_EQ(other.got.size(), 1u) << "a base event does not reach a derived registration";
    }
    { // Unregistering by base class reaches the first derived registration.
        Actor actor;
        Listener l, stays;
        actor.registerEvent(B, &l);
        actor.registerEvent(B, &stays);
        actor.registerEvent(C, &l);
        // The list is B with two listeners and C with one. The first matching registration that
        // holds the listener is B, and the search ends there, so the listener stays registered for
        // C.
        actor.unregisterEvent(A, &l);
        EXPECT_EQ(classesOf(actor), (std::vector<u32>{B, C}));
        ASSERT_EQ(actor.getRegisteredEvents()[0].m_listeners.size(), 1u);
        EXPECT_EQ(actor.getRegisteredEvents()[0].m_listeners[0], &stays);
        // The last listener of B leaves, so the registration goes as a whole and C moves to the
        // front.
        actor.unregisterEvent(A, &stays);
        EXPECT_EQ(classesOf(actor), std::vector<u32>{C}) << "emptied: erased";
        // Neither call finds a match: B has no registration any more and is not a base of C, and
        // the second listener was not listed under C.
        actor.unregisterEvent(B, &l);
        actor.unregisterEvent(C, &stays);
        EXPECT_EQ(classesOf(actor), std::vector<u32>{C}) << "not registered: nothing changes";
        actor.registerEvent(C, &l);
        EXPECT_EQ(actor.getRegisteredEvents()[0].m_listeners.size(), 1u) << "listed once";
    }
    { // Classes no factory knows are not registered, and said to the
      // data-error sink without flagging the actor.
        static std::vector<std::string> said;
        // The list is static because the sink is a lambda without captures and can reach no local
        // variable. It therefore survives the test body and has to be emptied by hand.
        said.clear();
        Pickable::setDataErrorSink(
            [](const Pickable&, const String& text) { said.push_back(String8(text.cStr()).cStr()); });
        Actor actor;
        Listener l;
        actor.registerEvent(TestEventUnknown::GetClassCRCStatic(), &l);
        // A null listener is dropped without a word, so the unknown class stays the only message.
        actor.registerEvent(A, nullptr);
        // The sink is shared by all pickables, so it is taken away before the checks and before
        // other tests run.
        Pickable::setDataErrorSink(nullptr);
        EXPECT_TRUE(actor.getRegisteredEvents().empty());
        // The text takes 56 characters, 48 before the digits and 8 for them, so it fits with its
        // terminator.
        char expected[80];
        snprintf(expected, sizeof(expected), "registerEvent: the event factory has no class 0x%08X",
                 TestEventUnknown::GetClassCRCStatic());
        EXPECT_EQ(said, std::vector<std::string>{expected}) << "the null listener is not data";
        EXPECT_FALSE(actor.hasDataError());
    }
}

TEST_F(ActorRunTimeTest, EngineEventsActOnTheActorAndStillReachItsListeners) {
    putActorTemplate("actor/r.act", {RunTimeComp_Template::CreateNewObjectStatic()});
    Actor actor;
    load(actor, "actor/r.act");
    auto* r = comp<RunTimeComp>(actor, 0);
    // Registering for the base class would have covered every event type, but it is refused, so
    // the three types are registered one by one.
    actor.registerEvent(Event::GetClassCRCStatic(), r);
    ASSERT_TRUE(actor.getRegisteredEvents().empty()) << "Event itself is not in the factory";
    actor.registerEvent(EventPause::GetClassCRCStatic(), r);
    actor.registerEvent(EventTrigger::GetClassCRCStatic(), r);
    actor.registerEvent(EventTeleport::GetClassCRCStatic(), r);

    // A pause event asks for pausing unless told otherwise: sent as it is, it disables the actor,
    // and with the field at 0 it enables it again.
    EventPause pause;
    actor.onEvent(&pause);
    EXPECT_EQ(actor.isEnabled(), 0);
    pause.m_pause = 0;
    actor.onEvent(&pause);
    EXPECT_EQ(actor.isEnabled(), 1);

    EventTrigger trigger;
    actor.onEvent(&trigger);
    EXPECT_EQ(actor.getUpdateType(), Pickable::UpdateType_OnScreen) << "not activated";
    trigger.m_activated = 1;
    // The first trigger left the type alone because it was not marked as activated. This one turns
    // it into the type that follows the cells.
    actor.onEvent(&trigger);
    EXPECT_EQ(actor.getUpdateType(), Pickable::UpdateType_CellEnabled);

    Actor parent;
    // Bound only so that the teleport has a parent to break away from. Otherwise the next update
    // of that parent could pull the actor back.
    parent.getBinding()->bindChild(actor.getRef());
    const int moves = r->m_forceMoves;
    EventTeleport teleport;
    teleport.m_position = Vec3d(4.f, 5.f, 0.f);
    teleport.m_angle = 1.f;
    actor.onEvent(&teleport);
    EXPECT_EQ(actor.getPos(), Vec3d(4.f, 5.f, 0.f));
    EXPECT_EQ(actor.getAngle(), 1.f);
    EXPECT_EQ(r->m_forceMoves, moves);
    parent.getBinding()->removePending();
    EXPECT_FALSE(actor.getBinding()->hasParent()) << "left its binding parent";
    // The position changes along with the flag on purpose, since a forced move to the place the
    // actor already has would not run the hook.
    teleport.m_forceMove = 1;
    teleport.m_position = Vec3d(6.f, 5.f, 0.f);
    actor.onEvent(&teleport);
    EXPECT_EQ(r->m_forceMoves, moves + 1);
    // An event that is not to be applied moves nothing: the actor stays at (6,5,0) although the
    // event carries the origin.
    teleport.m_apply = 0;
    teleport.m_position = Vec3d();
    actor.onEvent(&teleport);
    EXPECT_EQ(actor.getPos(), Vec3d(6.f, 5.f, 0.f));

    // Seven events were sent and seven arrive, in order. The ones that changed nothing, such as
    // the first trigger and the last teleport, are passed on all the same.
    EXPECT_EQ(r->m_eventClasses,
              (std::vector<u32>{EventPause::GetClassCRCStatic(), EventPause::GetClassCRCStatic(),
                                EventTrigger::GetClassCRCStatic(), EventTrigger::GetClassCRCStatic(),
                                EventTeleport::GetClassCRCStatic(), EventTeleport::GetClassCRCStatic(),
                                EventTeleport::GetClassCRCStatic()}));
}

TEST_F(ActorRunTimeTest, ListenersMayLeaveWhileTheyReceive) {
    Actor actor;
    LeavingListener first, second;
    Listener last, next;
    first.actor = &actor;
    // The first listener takes both entries of its registration away, which empties it in the
    // middle of the delivery.
    first.other = &second;
    second.actor = &actor;
    actor.registerEvent(TestEventA::GetClassCRCStatic(), &first);
    actor.registerEvent(TestEventA::GetClassCRCStatic(), &second);
    actor.registerEvent(TestEventB::GetClassCRCStatic(), &last);
    actor.registerEvent(TestEventB::GetClassCRCStatic(), &next);
    TestEventA a;
    actor.onEvent(&a);
    // The list starts as A with two listeners, then B with two. After the first listener ran, A is
    // erased and B slides into its place, so an index kept from before now points into a different
    // registration.
    EXPECT_EQ(first.received, 1);
    EXPECT_EQ(second.received, 0) << "gone before its turn";
    ASSERT_EQ(actor.getRegisteredEvents().size(), 1u);
    // The registration that moved into the erased one's place is of another
    // class: the rest of the erased list is not handed to it.
    EXPECT_TRUE(last.got.empty());
    EXPECT_TRUE(next.got.empty());
    // A matching event shows that the registration which moved up is intact and still serves both
    // of its listeners.
    TestEventB b;
    actor.onEvent(&b);
    EXPECT_EQ(last.got.size(), 1u);
    EXPECT_EQ(next.got.size(), 1u);
}

// --- pause ----------------------------------------------------------------------------------

TEST_F(ActorRunTimeTest, PauseByClassOnAnActiveActor) {
    putActorTemplate("actor/mix.act",
                     {TestCompA_Template::CreateNewObjectStatic(), TestCompB_Template::CreateNewObjectStatic(),
                      TestDrawComp_Template::CreateNewObjectStatic()});
    // The actor is activated before anything is paused, so each component starts with one
    // activation and a pause has a deactivation to deliver.
    Actor actor;
    load(actor, "actor/mix.act");
    actor.onBecomeActive();
    auto* a = comp<TestCompA>(actor, 0);
    auto* b = comp<TestCompB>(actor, 1);
    auto* d = comp<TestDrawComp>(actor, 2);

    actor.pauseComponent(TestCompA::GetClassCRCStatic());
    actor.pauseComponent(TestDrawComp::GetClassCRCStatic());
    EXPECT_EQ(a->m_becameInactive, 1);
    EXPECT_EQ(d->m_becameInactive, 1);
    EXPECT_EQ(b->m_becameInactive, 0);
    // Still the first frame. Of the three, only the component that is not paused gets its update.
    actor.update(0.f);
    actor.draw();
    EXPECT_EQ(a->m_updates + d->m_updates + d->m_draws, 0);
    EXPECT_EQ(b->m_updates, 1);
    actor.onBecomeInactive();
    EXPECT_EQ(a->m_becameInactive, 1) << "paused: skipped";
    EXPECT_EQ(b->m_becameInactive, 1);

    actor.onBecomeActive();
    // The call reaches the third component as well, although that one is not paused. It must be
    // left alone, or its count would rise to 3.
    actor.unpauseComponent(TestComponentBase::GetClassCRCStatic()); // every test class derives from it
    // The paused ones missed the second activation and get it from the
    // unpause; the other one is not paused and gets nothing more.
    EXPECT_EQ(a->m_becameActive, 2);
    EXPECT_EQ(b->m_becameActive, 2);
    EXPECT_EQ(d->m_becameActive, 2);

    // Update paused: only the components that draw keep updating.
    actor.pauseUpdate();
    // The update above used up frame 1. Without a new frame the call would be turned away and no
    // component would move at all.
    setFrame(2);
    actor.update(0.f);
    EXPECT_EQ(a->m_updates, 0);
    // This 1 stems from frame 1 and must not grow, whereas the drawing component was paused back
    // then and gets its first update now.
    EXPECT_EQ(b->m_updates, 1);
    EXPECT_EQ(d->m_updates, 1);
    actor.draw();
    EXPECT_EQ(d->m_draws, 1) << "drawing goes on";
    actor.unpauseUpdate();
    // A new frame again, so that the missing update of the first component can be seen to resume.
    setFrame(3);
    actor.update(0.f);
    EXPECT_EQ(a->m_updates, 1);
}

// --- destruction ----------------------------------------------------------------------------

TEST_F(ActorRunTimeTest, DestructionWaitsForEveryComponentToValidateIt) {
    putActorTemplate("actor/r.act",
                     {RunTimeComp_Template::CreateNewObjectStatic(), TestCompA_Template::CreateNewObjectStatic()});
    Scene scene;
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path("actor/r.act"));
    scene.registerPickable(actor);
    scene.processRegisterPending();
    actor->onLoaded(Pickable::HotReload_None);
    // The reference stays valid to ask after the object is gone and then gives null. The raw
    // pointers must not be used any more from that moment.
    const ObjectRef ref = actor->getRef();
    auto* r = comp<RunTimeComp>(*actor, 0);
    r->m_validated = false;

    // Without the validation flag nobody is asked.
    Actor* plain = Actor::CreateNewObjectStatic();
    plain->setTemplatePath(Path("actor/r.act"));
    scene.registerPickable(plain);
    scene.processRegisterPending();
    plain->onLoaded(Pickable::HotReload_None);
    // This component would refuse too, so the request going through shows that the flag decides
    // whether the question is put at all.
    comp<RunTimeComp>(*plain, 0)->m_validated = false;
    plain->requestDestruction();
    // The actor can still be read here, because a request only queues it. It is destroyed when the
    // scene processes its queue.
    EXPECT_EQ(comp<RunTimeComp>(*plain, 0)->m_validationAsks, 0);
    EXPECT_EQ(plain->isDestructionRequested(), 1);

    // Pooled: the refusing component keeps it registered.
    actor->setActorFlag(Actor::ActorFlag_DestructionNeedsValidation, true);
    // A refusal leaves no trace on the actor: the request is not remembered and has to be made
    // again later.
    actor->requestDestruction();
    EXPECT_EQ(r->m_validationAsks, 1);
    EXPECT_EQ(actor->isDestructionRequested(), 0);
    scene.processUnregisterPending();
    ASSERT_EQ(ref.getObject(), actor);
    // The other actor, whose request was accepted, left the scene in the same processing, so one
    // of the two remains.
    ASSERT_EQ(scene.getActors().size(), 1u);
    EXPECT_EQ(scene.getActors()[0], actor);

    // Asked again once the component agrees: unregistered, destroyed later.
    r->m_validated = true;
    actor->requestDestruction();
    EXPECT_EQ(r->m_validationAsks, 2);
    EXPECT_EQ(actor->isDestructionRequested(), 1);
    // Once a request stands, another one returns before the question, so a component is not asked
    // again about a destruction it has agreed to.
    actor->requestDestruction();
    EXPECT_EQ(r->m_validationAsks, 2) << "requested once";
    EXPECT_EQ(ref.getObject(), actor);
    scene.processUnregisterPending();
    EXPECT_EQ(ref.getObject(), nullptr);
    EXPECT_TRUE(scene.getActors().empty());
}

TEST_F(ActorRunTimeTest, ChildrenGoWithTheirParentAndSpawnedActorsClearTheirBinds) {
    Scene scene;
    Actor* parent = Actor::CreateNewObjectStatic();
    Actor* goes = Actor::CreateNewObjectStatic();
    Actor* switchedOff = Actor::CreateNewObjectStatic();
    Actor* stays = Actor::CreateNewObjectStatic();
    for (Actor* a : {parent, goes, switchedOff, stays})
        scene.registerPickable(a);
    scene.processRegisterPending();
    // The three children differ in two settings: one goes with its parent, one would but has its
    // bind switched off, and one is not marked to go.
    goes->setParentBind(rootBind(Vec3d()));
    goes->getParentBind()->m_destroyWithParent = 1;
    switchedOff->setParentBind(rootBind(Vec3d()));
    switchedOff->getParentBind()->m_destroyWithParent = 1;
    switchedOff->getParentBind()->setRuntimeDisabled(1);
    stays->setParentBind(rootBind(Vec3d()));
    for (Actor* a : {goes, switchedOff, stays})
        parent->getBindHandler().addChild(a);

    // A spawned parent: its children are asked first, then it lets them go.
    parent->setActorFlag(Actor::ActorFlag_Spawned, true);
    parent->deleteSpawnedActors();
    // The request runs through the children before the parent drops them. In the opposite order
    // there would be no list left to tell which ones have to go.
    EXPECT_EQ(parent->isDestructionRequested(), 1);
    EXPECT_EQ(goes->isDestructionRequested(), 1);
    EXPECT_EQ(switchedOff->isDestructionRequested(), 0);
    EXPECT_EQ(stays->isDestructionRequested(), 0);
    // All three are released, including those that stay, so no surviving child points back at an
    // actor about to be destroyed.
    EXPECT_EQ(parent->getBindHandler().getChildCount(), 0u);
    EXPECT_FALSE(stays->getParentBind()->getParent().isValid());

    // Only a spawned actor whose destruction was not requested goes.
    stays->deleteSpawnedActors();
    EXPECT_EQ(stays->isDestructionRequested(), 0);

    SafeArray<ActorRef> actors;
    SafeArray<ObjectRef> objects;
    parent->registerContainedPickables(actors, objects);
    stays->registerContainedPickables(actors, objects);
    // Both actors were offered, but the one whose destruction is requested does not list itself.
    // What is collected here may therefore be kept beyond the next processing of the queue.
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0].getActor(), stays);
    EXPECT_TRUE(objects.empty());
    scene.processUnregisterPending();
    // Four were registered, the parent and one child are gone, which leaves the two children that
    // stay.
    EXPECT_EQ(scene.getActors().size(), 2u);
}

// A stand-in for the keep-alive component of the gameplay layer: on a death
// it waits until no component keeps the actor alive, then disables it or
// asks for its destruction.
class DyingComp : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(DyingComp, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(DyingComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override {
        TestComponentBase::onActorLoaded(type);
        // Registered at each load and not once at creation, since a reload empties the actor's
        // registrations.
        m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (e->IsClassCRC(EventDie::GetClassCRCStatic())) {
            // The event only sets a mark. The decision is left to the update, as other components
            // may keep the actor alive for many frames after the event.
            m_dying = true;
            m_disableOnly = static_cast<EventDie*>(e)->m_disableOnly;
        }
    }
    void Update(f32) override {
        if (!m_dying || m_actor->isKeptAlive())
            return;
        // Cleared before acting, so one event leads to one action. If the mark stayed, an actor
        // that was only disabled would be switched off again at the next update after it was
        // enabled.
        m_dying = false;
        if (m_disableOnly)
            m_actor->disable();
        else
            m_actor->requestDestruction();
    }
    bool m_dying = false;
    int m_disableOnly = 0;
};

class DyingComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DyingComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DyingComp_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) DyingComp(); }
    u32 getComponentClassCRC() const override { return DyingComp::GetClassCRCStatic(); }
};

TEST_F(ActorRunTimeTest, ADyingActorIsKeptWhileAComponentKeepsItAlive) {
    // The fixture does not know this template class, so it is registered here, before the template
    // is written and loaded.
    m_db->getComponentTemplateFactory().RegisterObject<DyingComp_Template>();
    putActorTemplate("actor/dying.act",
                     {DyingComp_Template::CreateNewObjectStatic(), RunTimeComp_Template::CreateNewObjectStatic()});
    Scene scene;
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path("actor/dying.act"));
    scene.registerPickable(actor);
    scene.processRegisterPending();
    actor->onLoaded(Pickable::HotReload_None);
    // Both templates must have produced a component before the unchecked access to index 1 below.
    ASSERT_EQ(actor->getComponentCount(), 2u);
    auto* sound = comp<RunTimeComp>(*actor, 1);
    EXPECT_FALSE(actor->isKeptAlive());
    sound->m_keepAlive = true;
    // The actor has no such state of its own: it asks its components, and one that says yes is
    // enough.
    EXPECT_TRUE(actor->isKeptAlive());

    EventDie die;
    actor->onEvent(&die);
    for (u32 frame = 2; frame < 5; ++frame) {
        // Each round needs a new frame number. With the same number the update would be refused
        // and the test would pass without the component ever looking.
        setFrame(frame);
        actor->update(0.1f);
        EXPECT_EQ(actor->isDestructionRequested(), 0) << "kept alive, frame " << frame;
    }
    sound->m_keepAlive = false;
    setFrame(5);
    // The event is not sent again. The mark set before frame 2 is still there, and the first
    // update that finds no one objecting acts on it.
    actor->update(0.1f);
    EXPECT_EQ(actor->isDestructionRequested(), 1);
    scene.processUnregisterPending();
    EXPECT_TRUE(scene.getActors().empty());
}

// --- scene membership, checkpoints, hot reload ----------------------------------------------

TEST_F(ActorRunTimeTest, CheckpointArchivesRoundTripThroughTheActorsManager) {
    putActorTemplate("actor/r.act",
                     {RunTimeComp_Template::CreateNewObjectStatic(), TestCompB_Template::CreateNewObjectStatic()});
    Scene scene;
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path("actor/r.act"));
    // The component is added before the actor is loaded. Loading then takes it over for the
    // matching template instead of making a new one, and creates only the second component.
    auto* instance = RunTimeComp::CreateNewObjectStatic();
    instance->m_state = 5;
    actor->addComponent(instance);
    // Taken before the actor joins the scene, so it can be compared with the snapshot that joining
    // records.
    const std::vector<u8> record = actorRecordBytes(*actor);

    // Joining the scene records the snapshot once.
    scene.registerPickable(actor);
    scene.processRegisterPending();
    EXPECT_EQ(instance->m_addedToScene, 1);
    ActorsManager::ActorDataContainer* entry = m_actors->getSerializeDataActor(actor);
    // The entry is kept as a pointer for the whole test, through saving, restoring and freeing,
    // until the actor leaves the scene.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(bytesOf(entry->m_reinitData), record);
    EXPECT_EQ(entry->m_checkpointData, nullptr);
    actor->onLoaded(Pickable::HotReload_None);
    auto* r = comp<RunTimeComp>(*actor, 0);
    auto* b = comp<TestCompB>(*actor, 1);
    ASSERT_EQ(r, instance);

    // Saved: the actor's own checkpoint write.
    r->m_state = 7;
    b->m_speed = 2.5f;
    actor->saveCheckpointData();
    ASSERT_NE(entry->m_checkpointData, nullptr);
    // A copy, as the archive itself is replaced by a later save while this state is still needed
    // for comparison.
    const std::vector<u8> saved = bytesOf(entry->m_checkpointData);
    EXPECT_EQ(saved, actorRecordBytes(*actor, ESerializeFlag_CheckpointWrite));
    EXPECT_EQ(bytesOf(entry->m_reinitData), record) << "the snapshot stays";

    // Changed, then restored; the components are read in place.
    r->m_state = 9;
    b->m_speed = 8.f;
    actor->disable();
    actor->postLoadCheckpointData();
    // The same object as before: a restore writes into the existing components, so pointers to
    // them stay good.
    EXPECT_EQ(comp<RunTimeComp>(*actor, 0), r);
    EXPECT_EQ(r->m_state, 7);
    EXPECT_EQ(b->m_speed, 2.5f);
    EXPECT_EQ(actor->isEnabled(), 1);
    EXPECT_EQ(r->m_checkpointsLoaded, 1);
    // A second restore reads the same archive again.
    r->m_state = 1;
    // The archive is not used up by a restore and is read from its start again, so one checkpoint
    // can serve any number of restores.
    actor->postLoadCheckpointData();
    EXPECT_EQ(r->m_state, 7);

    // A save that fails keeps the last good archive; a second save replaces
    // it.
    r->m_state = 11;
    r->m_failCheckpointWrite = true;
    // The write stores 11 and then reports its failure. The bytes are thrown away, and the archive
    // with 7 stays the one to restore from.
    actor->saveCheckpointData();
    EXPECT_EQ(bytesOf(entry->m_checkpointData), saved);
    r->m_failCheckpointWrite = false;
    actor->saveCheckpointData();
    EXPECT_EQ(bytesOf(entry->m_checkpointData), actorRecordBytes(*actor, ESerializeFlag_CheckpointWrite));
    // Guards the check above: if both saves gave equal bytes, the comparison could not show that
    // the archive was replaced.
    EXPECT_NE(bytesOf(entry->m_checkpointData), saved);

    // Emptying the level's state frees the checkpoint write only: the
    // snapshot of the actor as loaded stays for its reset.
    m_actors->freeLevelStateData();
    // The two archives have different lifetimes. The checkpoint belongs to the run of the level,
    // the snapshot to the actor's stay in the scene.
    EXPECT_EQ(entry->m_checkpointData, nullptr);
    EXPECT_EQ(bytesOf(entry->m_reinitData), record);
    ASSERT_EQ(m_actors->getSerializeDataActor(actor), entry);

    // Leaving the scene drops the entry and its archives.
    scene.unregisterPickable(actor, 1);
    // From here on the entry pointer is no longer usable, which is why only the number of
    // registered actors is asked.
    scene.processUnregisterPending();
    EXPECT_EQ(m_actors->getRegisteredCount(), 0u);
}

TEST_F(ActorRunTimeTest, ActorsThatStartDisabledStayDisabledAfterARestore) {
    tpltest::ActorTemplateWriter w;
    // Written by hand, because this template must also carry the setting that makes its actor
    // start disabled.
    w.add(RunTimeComp_Template::CreateNewObjectStatic());
    w.setRest(0, 0, 1, 0.f, 0, StringID(), StringID(), 0);
    putFile("actor/off.act", tpltest::writeBytes(w));
    putActorTemplate("actor/on.act", {RunTimeComp_Template::CreateNewObjectStatic()});

    struct Case {
        const char* path;
        i32 enabledAfter;
    };
    for (const Case& c : {Case{"actor/off.act", 0}, Case{"actor/on.act", 1}}) {
        Actor actor;
        load(actor, c.path);
        // Both cases enter the restore disabled, one by its template and one by this call. The
        // difference afterwards thus comes from the template and not from the state before.
        if (c.enabledAfter)
            actor.disable();
        EXPECT_EQ(actor.isEnabled(), 0) << c.path;
        m_actors->registerSerializeDataActor(&actor);
        actor.saveCheckpointData();
        actor.postLoadCheckpointData();
        EXPECT_EQ(actor.isEnabled(), c.enabledAfter) << c.path;
        EXPECT_EQ(comp<RunTimeComp>(actor, 0)->m_checkpointsLoaded, 1);
        m_actors->unregisterSerializeDataActor(&actor);
        // Without an entry: no data, but the restore still finishes.
        actor.disable();
        // The entry is gone, so there is nothing to read, yet the actor is enabled as its template
        // says and the components hear about the restore a second time.
        actor.postLoadCheckpointData();
        EXPECT_EQ(actor.isEnabled(), c.enabledAfter) << c.path;
        EXPECT_EQ(comp<RunTimeComp>(actor, 0)->m_checkpointsLoaded, 2);
    }
}

TEST_F(ActorRunTimeTest, BankChangeReloadsTheActorWithItsInstanceTemplate) {
    putActorTemplate("actor/r.act", {RunTimeComp_Template::CreateNewObjectStatic()});
    Actor actor;
    actor.setTemplatePath(Path("actor/r.act"));
    auto* instance = RunTimeComp::CreateNewObjectStatic();
    instance->m_state = 3;
    actor.addComponent(instance);
    // Registering records the snapshot while the state is 3. It has to happen before the state is
    // changed, as this is what the reloads below bring back.
    m_actors->registerSerializeDataActor(&actor);
    actor.onLoaded(Pickable::HotReload_None);
    Listener l;
    actor.registerEvent(TestEventA::GetClassCRCStatic(), &l);
    actor.onBecomeActive();
    Actor child;
    child.setParentBind(rootBind(Vec3d()));
    actor.getBindHandler().addChild(&child);
    // This value lives only in the running component. It has to disappear with the reload, which
    // reads the 3 from the snapshot.
    comp<RunTimeComp>(actor, 0)->m_state = 42;

    // The sequence player's bank change: a reload that stops before the
    // finishing step, the actor cleared, the new template installed, then
    // the reload that ends with the load of type 2.
    ActorHotReload data;
    // The 0 says that the current data is not kept, the 1 that the reload stops early. The call
    // fills the data first, while the children and the enabled state are still there to be noted,
    // and takes the actor down afterwards.
    actor.fillHotReloadDataAndHotReload(data, 0, 1);
    EXPECT_EQ(data.m_actor, actor.getRef());
    EXPECT_EQ(data.m_wasEnabled, 1);
    EXPECT_EQ(data.m_resourcesWereLoaded, 0);
    EXPECT_EQ(data.m_keepCurrentData, 0);
    ASSERT_EQ(data.m_children.size(), 1u);
    EXPECT_EQ(data.m_children[0], child.getRef());
    EXPECT_FALSE(actor.isActive());
    // The listener is not carried over by the reload. Whoever wants events afterwards has to
    // register again.
    EXPECT_TRUE(actor.getRegisteredEvents().empty());
    ASSERT_EQ(actor.getComponentCount(), 1u);
    EXPECT_EQ(comp<RunTimeComp>(actor, 0)->m_state, 3) << "read back from the snapshot";
    // The components exist and have their data, but their load hook has not run. That is the gap
    // in which another template can be installed.
    EXPECT_EQ(comp<RunTimeComp>(actor, 0)->m_loaded, 0) << "not loaded yet";
    EXPECT_EQ(actor.getLastActiveFrame(), 0u);

    actor.clear();
    auto* banks = new (MemoryId::mId_Factory) tpltest::ActorTemplateWriter();
    banks->add(RunTimeComp_Template::CreateNewObjectStatic());
    banks->add(TestCompA_Template::CreateNewObjectStatic());
    // The second argument hands the template over to the actor. The test must not delete it and
    // uses the pointer only while the actor holds it.
    actor.setInstanceTemplate(banks, 1);
    // Finishes the work with the data collected by the first call, so the two calls have to share
    // the same object.
    actor.hotReload(data, 0);
    EXPECT_EQ(actor.getTemplate(), banks);
    ASSERT_EQ(actor.getComponentCount(), 2u);
    auto* r = comp<RunTimeComp>(actor, 0);
    // The snapshot is read a second time after the clear, so the state survives the change of
    // template. The second component is not in the snapshot and comes from the new template alone.
    EXPECT_EQ(r->m_state, 3);
    EXPECT_EQ(r->m_loaded, 1);
    EXPECT_EQ(r->m_lastLoadType, int(Pickable::HotReload_End));
    // The kept component now points to the entry of the new template. A link to the old one would
    // refer to a template the actor no longer uses.
    EXPECT_EQ(r->getTemplate(), banks->getComponent(0));
    EXPECT_NE(DynamicCast<TestCompA>(actor.getComponentAt(1)), nullptr);
    EXPECT_EQ(actor.isEnabled(), 1);

    // Keeping the current data: the snapshot is not read.
    r->m_state = 50;
    ActorHotReload keep;
    // Here the 1 says that the current data is kept, so the snapshot with its 3 is left alone, and
    // the 0 lets the reload run to its end.
    actor.fillHotReloadDataAndHotReload(keep, 1, 0);
    ASSERT_EQ(actor.getComponentCount(), 2u);
    // The component is fetched again instead of using the earlier pointer, because the reload
    // builds new ones. The 0 is neither the 50 set before nor the 3 of the snapshot.
    EXPECT_EQ(comp<RunTimeComp>(actor, 0)->m_state, 0) << "rebuilt from the template, nothing read";

    // The snapshot taken from the current state is what a reload restores.
    comp<RunTimeComp>(actor, 0)->m_state = 77;
    // Takes the actor as it is now for the new snapshot, which replaces the one from registration,
    // so the 3 can no longer come back.
    actor.replaceReinitDataByCurrent();
    ActorHotReload again;
    actor.fillHotReloadDataAndHotReload(again, 0, 0);
    EXPECT_EQ(comp<RunTimeComp>(actor, 0)->m_state, 77);
    m_actors->unregisterSerializeDataActor(&actor);
    // The actor destroys the instance template it owns.
}

TEST_F(ActorRunTimeTest, HotReloadFromMemoryKeepsTheBoundChildren) {
    putActorTemplate("actor/r.act", {RunTimeComp_Template::CreateNewObjectStatic()});
    Actor parent;
    load(parent, "actor/r.act");
    comp<RunTimeComp>(parent, 0)->m_state = 6;
    // Recorded before the child is attached, so the record knows nothing of it. If the child is
    // still bound afterwards, the reload itself has carried it over.
    std::vector<u8> bytes = actorRecordBytes(parent);
    Actor child;
    child.setParentBind(rootBind(Vec3d(1.f, 0.f, 0.f)));
    parent.getBindHandler().addChild(&child);
    // Changed after the recording, so that the 6 found below can only have been read from the
    // bytes.
    comp<RunTimeComp>(parent, 0)->m_state = 1;

    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    parent.hotReloadFromMem(&archive);
    EXPECT_EQ(comp<RunTimeComp>(parent, 0)->m_state, 6);
    ASSERT_EQ(parent.getBindHandler().getChildCount(), 1u);
    EXPECT_EQ(parent.getBindHandler().getChildren()[0], child.getRef());
    // The link has to hold from both ends and in both structures: the parent's list, the child's
    // bind and its general binding. A reload that mended only the list would leave a child that no
    // longer finds its parent.
    EXPECT_EQ(child.getParentBind()->getParent(), parent.getRef());
    EXPECT_EQ(child.getBinding()->getParent(), parent.getRef());
}

} // namespace
