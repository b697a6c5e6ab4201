/*
 * Checks that a dying actor stays until none of its components asks to keep it alive, and is then
 * destroyed or only disabled. An EventDie sent to the actor marks the component as dying; its
 * Update then polls the other components, and once they let go it sends a second EventDie and
 * takes the actor out through its scene. The fixture pairs the component with a probe whose answer
 * the test sets and which logs the deaths it receives. The remaining tests cover an actor without
 * a scene, death on activation, and components or a scene that go away while a death is waiting.
 */
#include "engine/display/KeepAliveComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SmallComponentTestSupport.h"
#include "engine/scene/Scene.h"

namespace {

using namespace ZOK;
using namespace smallcomptest;

// Answers keepAlive() as the test says and counts the deaths it is told of.
class KeepAliveProbe : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(KeepAliveProbe, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(KeepAliveProbe, MemoryId::mId_ConfigTemplate)

public:
    // The probe needs no updates or drawing: it acts only when polled through keepAlive or sent an
    // event.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return m_keep; }
    void onActorLoaded(Pickable::HotReloadType) override {
        // Without this registration the probe would not be told of EventDie and m_deaths would
        // stay empty.
        m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (EventDie* die = DynamicCast<EventDie>(e))
            m_deaths.push_back(die->m_disableOnly);
    }
    // Read afresh at each poll, so a test can hold the actor and release it between two updates.
    // The default lets the actor go.
    bool m_keep = false;
    std::vector<int> m_deaths; // disable-only flag of each EventDie received
};

// Lets loadActor build the probe like any other component; the class id answered here has to match
// the class that createComponent makes.
class KeepAliveProbe_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(KeepAliveProbe_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(KeepAliveProbe_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) KeepAliveProbe(); }
    u32 getComponentClassCRC() const override { return KeepAliveProbe::GetClassCRCStatic(); }
};

class KeepAliveComponentTest : public SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        m_actors->getComponentsFactory().RegisterObject<KeepAliveProbe>();
        m_db->getComponentTemplateFactory().RegisterObject<KeepAliveProbe_Template>();
    }
    // An actor of a keep-alive component and a probe, in the scene when given.
    Actor* loadDying(Scene* scene, int dieOnActivation = 0) {
        auto* tpl = KeepAliveComponent_Template::CreateNewObjectStatic();
        tpl->m_dieOnActivation = dieOnActivation;
        // A file per flag: the database keeps a template by path.
        Actor* actor = loadActor(dieOnActivation ? "actors/keep_dies.act" : "actors/keep.act",
                                 {tpl, KeepAliveProbe_Template::CreateNewObjectStatic()}, scene);
        // Catches a component that was not created, for example for want of a factory
        // registration, before the pointers below are used.
        EXPECT_EQ(actor->getComponentCount(), 2u);
        m_keep = actor->GetComponent<KeepAliveComponent>();
        m_probe = actor->GetComponent<KeepAliveProbe>();
        return actor;
    }
    // Both pointers follow the actor last loaded: a second loadDying redirects them, and they are
    // stale once its components are cleared.
    KeepAliveComponent* m_keep = nullptr;
    KeepAliveProbe* m_probe = nullptr;
};

TEST_F(KeepAliveComponentTest, IdentityAnswersAndTemplateRecord) {
    EXPECT_EQ(KeepAliveComponent::GetClassCRCStatic(), 0xF7572C23u);
    EXPECT_EQ(KeepAliveComponent_Template::GetClassCRCStatic(), 0x991810D0u);
    KeepAliveComponent c;
    // Updates are required because the wait for the other components is settled there. The
    // component's own keepAlive answer is no, so it never holds the actor back itself.
    EXPECT_TRUE(c.needsUpdate());
    EXPECT_FALSE(c.needsDraw());
    EXPECT_FALSE(c.needsDraw2D());
    EXPECT_FALSE(c.keepAlive());
    EXPECT_EQ(c.isDying(), 0);
    EXPECT_EQ(c.isDeathSent(), 0);
    EXPECT_EQ(c.isDisableOnly(), 0);

    KeepAliveComponent_Template tpl;
    EXPECT_EQ(tpl.getDieOnActivation(), 0);
    EXPECT_EQ(writeObject(tpl, ESerializeFlag_DataWrite), (std::vector<u8>{0, 0, 0, 0}));
    KeepAliveComponent_Template back;
    // The flag is one big-endian word, so the final byte alone makes it 1.
    ASSERT_TRUE(readObject(back, {0, 0, 0, 1}, ESerializeFlag_DataRead));
    EXPECT_EQ(back.getDieOnActivation(), 1);
    std::unique_ptr<ActorComponent> made(back.createComponent());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), KeepAliveComponent::GetClassCRCStatic());
}

TEST_F(KeepAliveComponentTest, TheActorGoesOnceNoComponentKeepsItAlive) {
    struct Case {
        const char* what;
        int disableOnly;
        int keptFrames; // updates during which the probe answers yes
    };
    const Case cases[] = {
        {"destroyed at once", 0, 0},
        {"disabled at once", 1, 0},
        {"destroyed after two kept frames", 0, 2},
        {"disabled after three kept frames", 1, 3},
    };
    // Each case gets a new scene and actor. The death is requested, held for keptFrames updates,
    // then released, and the state is checked at each stage.
    for (const Case& k : cases) {
        Scene scene;
        Actor* actor = loadDying(&scene);
        m_probe->m_keep = k.keptFrames > 0;
        EventDie die;
        die.m_disableOnly = k.disableOnly;
        // The request by itself only marks the component as dying; the actor is untouched until an
        // update finds nobody holding it.
        actor->onEvent(&die);
        EXPECT_EQ(m_keep->isDying(), 1) << k.what;
        EXPECT_EQ(m_keep->isDisableOnly(), k.disableOnly) << k.what;

        for (int frame = 0; frame < k.keptFrames; ++frame) {
            m_keep->Update(0.016f);
            EXPECT_EQ(m_keep->isDying(), 1) << k.what << ": kept, frame " << frame;
            EXPECT_EQ(actor->isEnabled(), 1) << k.what;
            EXPECT_EQ(actor->isDestructionRequested(), 0) << k.what;
        }
        m_probe->m_keep = false;
        // The first update after the release ends the wait. With keptFrames 0 the loop above is
        // skipped and this is the very first update.
        m_keep->Update(0.016f);
        EXPECT_EQ(m_keep->isDying(), 0) << k.what;
        EXPECT_EQ(m_keep->isDeathSent(), 1) << k.what;
        if (k.disableOnly) {
            EXPECT_EQ(actor->isEnabled(), 0) << k.what;
        }
        EXPECT_EQ(actor->isDestructionRequested(), k.disableOnly ? 0 : 1) << k.what;
        // The request, then the one broadcast with the kept flag.
        EXPECT_EQ(m_probe->m_deaths, (std::vector<int>{k.disableOnly, k.disableOnly})) << k.what;

        // Nothing more afterwards.
        m_keep->Update(0.016f);
        EXPECT_EQ(m_probe->m_deaths.size(), 2u) << k.what;
        // A destroyed actor has already asked to leave the scene, whereas a disabled one is still
        // registered and has to be taken out by hand before the pending list is processed.
        if (!actor->isDestructionRequested()) {
            scene.unregisterPickable(actor, 1);
        }
        scene.processUnregisterPending();
    }
}

TEST_F(KeepAliveComponentTest, ADisableOnlyDeathTakesTheActorOutOfTheAlwaysActiveActors) {
    Scene scene;
    Actor* actor = loadDying(&scene);
    // Membership is set and confirmed first, so that the later check shows the death removed it.
    scene.setAlwaysActiveActor(actor, 1);
    ASSERT_TRUE(scene.isAlwaysActiveActor(actor));
    EventDie die;
    die.m_disableOnly = 1;
    actor->onEvent(&die);
    m_keep->Update(0.016f);
    EXPECT_FALSE(scene.isAlwaysActiveActor(actor));
    EXPECT_EQ(actor->isEnabled(), 0);
    EXPECT_EQ(actor->isDestructionRequested(), 0);
}

TEST_F(KeepAliveComponentTest, AnActorInNoSceneOnlyStopsDying) {
    // No scene owns this actor, so the test does. With no scene to act through, the component ends
    // its dying state but neither disables the actor nor requests its destruction.
    std::unique_ptr<Actor> actor(loadDying(nullptr));
    EventDie die;
    actor->onEvent(&die);
    m_keep->Update(0.016f);
    EXPECT_EQ(m_keep->isDying(), 0);
    EXPECT_EQ(actor->isEnabled(), 1);
    EXPECT_EQ(actor->isDestructionRequested(), 0);
}

TEST_F(KeepAliveComponentTest, DieOnActivationDiesWhenTheActorBecomesActive) {
    Scene scene;
    Actor* plain = loadDying(&scene, 0);
    m_keep->onBecomeActive();
    EXPECT_EQ(m_keep->isDying(), 0) << "not asked by its template";
    EXPECT_TRUE(m_probe->m_deaths.empty());

    Actor* actor = loadDying(&scene, 1);
    m_keep->onBecomeActive();
    EXPECT_EQ(m_keep->isDying(), 1);
    EXPECT_EQ(m_keep->isDisableOnly(), 0);
    // The activation itself sends the first EventDie, with the flag at 0, before any update has
    // run.
    EXPECT_EQ(m_probe->m_deaths, std::vector<int>{0});
    m_keep->Update(0.016f);
    EXPECT_EQ(actor->isDestructionRequested(), 1);
    // The plain actor never asked to die and is unregistered by hand; the other one is already
    // pending.
    scene.unregisterPickable(plain, 1);
    scene.processUnregisterPending();
}

TEST_F(KeepAliveComponentTest, AComponentClearedWhileDyingRequestsTheDestruction) {
    Scene scene;
    Actor* actor = loadDying(&scene);
    // The probe holds the actor, so the update below cannot finish the death and it is still
    // waiting when the components are cleared.
    m_probe->m_keep = true;
    EventDie die;
    actor->onEvent(&die);
    m_keep->Update(0.016f);
    ASSERT_EQ(actor->isDestructionRequested(), 0);
    // The components go (a reload) while the death waits.
    actor->ClearComponents(1, 1);
    // Otherwise the death would be lost, since the component that was waiting to carry it out is
    // gone. From here on only the actor may be used, not m_keep or m_probe.
    EXPECT_EQ(actor->isDestructionRequested(), 1);
    scene.processUnregisterPending();
    EXPECT_TRUE(scene.getActors().empty());
}

// The scene's own deletion of a dying actor must not queue it again (the
// sanitizer build reports a second delete or a use after free).
TEST_F(KeepAliveComponentTest, ASceneDeletedWithADyingActorDeletesItOnce) {
    // Declared outside the inner block so that it outlives the scene and can show afterwards that
    // the actor is gone.
    ObjectRef ref;
    {
        Scene scene;
        Actor* actor = loadDying(&scene);
        m_probe->m_keep = true;
        EventDie die;
        actor->onEvent(&die);
        m_keep->Update(0.016f);
        // The case only counts if the death is still waiting when the scene is destroyed at the
        // end of the block.
        ASSERT_EQ(m_keep->isDying(), 1);
        ref = actor->getRef();
    }
    EXPECT_EQ(ref.getObject(), nullptr);
}

} // namespace
