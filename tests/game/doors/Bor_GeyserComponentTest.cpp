// The geyser: its states (a trigger outside Idle or replayed at checkpoint
// load ignored, Warning straight to Empty without children, a zero
// warning), the launch times over the eruption (a grouped tail as one
// launch), the phase inputs with zero durations, the effect actors, and
// Empty at a checkpoint load once every child has gone.
#include "game/doors/Bor_GeyserComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

namespace geysertest {
namespace {

using namespace ZOK;
using spawntest::RecordingActor;

// Runs a geyser by hand, with a trigger event followed by updates of chosen length, and reads its
// state and the events its children received. The children are recording actors linked by name,
// and this hook makes each one answer the geyser's question with yes, so that it can be launched.
// The fixture's template is shared by the geysers of a test, which change its durations before
// making the next one. The actor and child members always mean the geyser made last, and trigger()
// goes to that one.
void acceptLaunch(RecordingActor* self, Event* e) {
    if (auto* q = DynamicCast<Bor_EventQueryChildLaunch>(e))
        q->m_value = 1;
}

class GeyserTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    // With a warning of 0.5 s and an eruption of 0.9 s, three launches fall 0.3 s apart.
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        m_tpl.m_warningDuration = 0.5f;
        m_tpl.m_eruptionDuration = 0.9f;
    }
    // The geyser at (2, 0) with its children (names, '*' for the grouped
    // tail), each a recording actor that accepts its launch.
    Bor_GeyserComponent* geyser(const std::vector<std::string>& children, bool active = true) {
        // Numbers the names, since one test makes several geysers in the same scene and links are
        // found by name: child "a" is "1a" for the first and "2a" for the second.
        static int made = 0;
        ++made;
        // Only forgets the pointers; the earlier actors are not removed here.
        m_children.clear();
        RecordingActor* a = place<RecordingActor>(Vec3d(2.f, 0.f, 0.f));
        a->setUserFriendly(String8(("geyser" + std::to_string(made)).c_str()));
        m_geyserActor = a;
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        for (const std::string& c : children) {
            // Needs a name that is not empty, as back() on an empty string is undefined.
            const bool grouped = c.back() == '*';
            const std::string name = std::to_string(made) + (grouped ? c.substr(0, c.size() - 1) : c);
            RecordingActor* child = place<RecordingActor>(Vec3d(2.f, 0.f, 0.f));
            child->setUserFriendly(String8(name.c_str()));
            child->hook = acceptLaunch;
            m_children.push_back(child);
            link->getChildren().push_back(ChildEntry(ObjectPath(name.c_str())));
            // Tags the entry pushed just above, so the mark belongs to this child's link and not
            // to the child actor.
            if (grouped)
                link->getChildren().back().addTag(StringID(Bor_ChildLaunchComponent::LaunchAllTag), String8("true"));
        }
        // The link is put on before the geyser component is loaded, so the children are there for
        // it to find.
        a->addComponent(link);
        Bor_GeyserComponent* g = zoktest::addLoadedComponent<Bor_GeyserComponent>(*a, m_tpl);
        // Left out for the checkpoint test, which reads the saved record into a geyser that is not
        // yet active.
        if (active)
            g->onBecomeActive();
        return g;
    }
    void trigger(int fromCheckpoint = 0) {
        EventTrigger t;
        t.m_fromCheckpoint = fromCheckpoint;
        m_geyserActor->onEvent(&t);
    }
    // Counts children and not events: one that got two launches still counts once.
    u32 launchedChildren() const {
        u32 n = 0;
        for (RecordingActor* c : m_children)
            n += c->count(Bor_EventChildLaunch::GetClassCRCStatic()) ? 1u : 0u;
        return n;
    }

    Bor_GeyserComponent_Template m_tpl;
    RecordingActor* m_geyserActor = nullptr;
    std::vector<RecordingActor*> m_children;
};

TEST_F(GeyserTest, TheStates) {
    using G = Bor_GeyserComponent;
    // After load Idle; a replayed firing does nothing.
    G* g = geyser({"a", "b", "c"});
    EXPECT_EQ(g->getState(), G::State_Idle);
    trigger(1);
    EXPECT_EQ(g->getState(), G::State_Idle) << "a firing replayed at checkpoint load";
    trigger();
    EXPECT_EQ(g->getState(), G::State_Warning);
    g->Update(0.25f);
    trigger(); // outside Idle: ignored, the warning goes on
    // A trigger that started the warning again would have put this back to 0.
    EXPECT_EQ(g->getWarningTime(), 0.25f);
    g->Update(0.25f);
    // 0.25 + 0.25 is exactly 0.5 in binary, so this tests the limit itself: the warning ends only
    // when its time is greater than the duration, which the next 0.01 brings about.
    EXPECT_EQ(g->getState(), G::State_Warning) << "not yet beyond the warning";
    g->Update(0.01f);
    EXPECT_EQ(g->getState(), G::State_Erupting);
    // Five seconds in all, far beyond the eruption's 0.9.
    for (int i = 0; i < 100; ++i)
        g->Update(0.05f);
    EXPECT_EQ(g->getState(), G::State_Empty);
    EXPECT_EQ(m_geyserActor->count(EventDisableCollision::GetClassCRCStatic()), 1) << "collision off when empty";
    trigger();
    // Empty is not left again by a trigger.
    EXPECT_EQ(g->getState(), G::State_Empty);

    // Without children: Warning straight to Empty.
    G* none = geyser({});
    trigger();
    none->Update(0.6f);
    EXPECT_EQ(none->getState(), G::State_Empty);

    // A zero warning: the first update with time after the trigger erupts.
    m_tpl.m_warningDuration = 0.f;
    G* quick = geyser({"a"});
    trigger();
    // The time must be greater than zero to pass a warning of zero, so the trigger alone does not
    // erupt.
    quick->Update(1.f / 60.f);
    EXPECT_EQ(quick->getState(), G::State_Erupting);
}

TEST_F(GeyserTest, LaunchesAreSpreadOverTheEruption) {
    struct Row {
        const char* name;
        std::vector<std::string> children;
        u32 launchesNeeded;
        std::vector<u32> launchedAtStep; // the count after each step of 0.05 s of eruption
    };
    // Steps end at eruption times 0.05, 0.10 ...; a launch happens in the
    // update whose start is at or past its time (0, 0.3, 0.6).
    const Row rows[] = {
        {"three children", {"a", "b", "c"}, 3, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3}},
        {"a grouped tail from the third", {"a", "b", "c*", "d*"}, 3, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 4}},
    };
    for (const Row& row : rows) {
        Bor_GeyserComponent* g = geyser(row.children);
        EXPECT_EQ(g->getLaunchesNeeded(), row.launchesNeeded) << row.name;
        trigger();
        g->Update(0.6f); // the warning ends: Erupting
        ASSERT_EQ(g->getState(), Bor_GeyserComponent::State_Erupting) << row.name;
        // The update that ends the warning launches nothing, even for the launch due at 0, and its
        // spare 0.1 s is not counted as eruption; otherwise the steps below would be shifted.
        EXPECT_EQ(launchedChildren(), 0u) << row.name;
        for (size_t i = 0; i < row.launchedAtStep.size(); ++i) {
            g->Update(0.05f);
            EXPECT_EQ(launchedChildren(), row.launchedAtStep[i]) << row.name << " step " << i;
        }
    }
    // A launch the eruption's end cuts off does not happen.
    m_tpl.m_eruptionDuration = 0.2f;
    Bor_GeyserComponent* g = geyser({"a", "b", "c", "d", "e"});
    trigger();
    g->Update(0.6f);
    // One second of updates, well past the eruption of 0.2 s.
    for (int i = 0; i < 10; ++i)
        g->Update(0.1f);
    EXPECT_EQ(g->getState(), Bor_GeyserComponent::State_Empty);
    EXPECT_EQ(launchedChildren(), 3u); // at 0, 0.08 and 0.16 of 0.2
}

TEST_F(GeyserTest, ThePhaseInputsWithZeroDurations) {
    struct Row {
        const char* name;
        f32 time, duration;
        bool started;
        f32 want;
    };
    // With a duration of zero or less there is nothing to divide by, so the started flag decides
    // between 0 and 1. The last row would otherwise give 0.1 / -1 = -0.1.
    const Row rows[] = {
        {"half way", 0.25f, 0.5f, true, 0.5f},
        {"zero duration, not started", 0.f, 0.f, false, 0.f},
        {"zero duration, started", 0.f, 0.f, true, 1.f},
        {"negative duration, started", 0.1f, -1.f, true, 1.f},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Bor_GeyserComponent::phaseProgress(row.time, row.duration, row.started), row.want) << row.name;

    // On the animated component's inputs: no NaN with zero durations.
    m_tpl.m_warningDuration = 0.f;
    m_tpl.m_eruptionDuration = 0.f;
    // Built without geyser(), because the animated component and its inputs must be on the actor
    // before the geyser loads and attaches itself to them.
    RecordingActor* a = place<RecordingActor>(Vec3d(0.f, 0.f, 0.f));
    // Set by hand so that trigger() reaches this actor.
    m_geyserActor = a;
    auto* animated = new AnimatedComponent();
    a->addComponent(animated);
    animated->getInputs().push_back(Input(StringID(Bor_GeyserComponent::WarningInput), InputType_F32));
    animated->getInputs().push_back(Input(StringID(Bor_GeyserComponent::EruptionInput), InputType_F32));
    Bor_GeyserComponent* g = zoktest::addLoadedComponent<Bor_GeyserComponent>(*a, m_tpl);
    EXPECT_EQ(animated->getUpdateAnimInput(), g);
    g->updateAnimInput();
    EXPECT_EQ(animated->getInputs()[0].getF32(), 0.f);
    EXPECT_EQ(animated->getInputs()[1].getF32(), 0.f);
    trigger();
    g->updateAnimInput();
    // The trigger has started the warning but no time has passed: a plain division would be 0 / 0,
    // and the expected value is a full 1.
    EXPECT_EQ(animated->getInputs()[0].getF32(), 1.f);
    EXPECT_EQ(animated->getInputs()[1].getF32(), 0.f);
    g->Update(0.1f); // no children: Empty, the eruption never started
    g->updateAnimInput();
    EXPECT_EQ(animated->getInputs()[1].getF32(), 0.f);
}

TEST_F(GeyserTest, TheEffectActorsAreSpawnedAndTriggered) {
    m_tpl.m_warningSpawnPath = Path("actor/drop.act");
    m_tpl.m_warningSpawnOffset = Vec3d(0.f, 1.f, 0.f);
    m_tpl.m_eruptionSpawnPath = Path("actor/drop.act");
    m_tpl.m_eruptionSpawnOffset = Vec3d(0.f, 2.f, 0.f);
    Bor_GeyserComponent* g = geyser({"a"});
    // Searches the scene afresh on each call, so the result holds the actors present at that
    // moment.
    auto spawned = [&] {
        std::vector<Actor*> out;
        for (u32 i = 0; i < scene()->getActors().size(); ++i)
            if (scene()->getActors()[i]->getTemplatePathRef() == Path("actor/drop.act"))
                out.push_back(scene()->getActors()[i]);
        return out;
    };
    EXPECT_TRUE(spawned().empty());
    trigger();
    // The trigger alone spawns the warning's actor, before any update. The assertion also protects
    // the index below.
    ASSERT_EQ(spawned().size(), 1u);
    // The geyser's position (2, 0, 0) plus the offset (0, 1, 0).
    EXPECT_EQ(spawned()[0]->getPos(), Vec3d(2.f, 1.f, 0.f));
    g->Update(0.6f);
    ASSERT_EQ(spawned().size(), 2u);
    // Looks through all of them, so the test does not rely on the order of actors in the scene.
    bool above = false;
    for (Actor* s : spawned())
        above |= s->getPos() == Vec3d(2.f, 2.f, 0.f);
    EXPECT_TRUE(above);
}

TEST_F(GeyserTest, ACheckpointLoadWithEveryChildGoneIsEmpty) {
    // Against two children: 1 leaves one to launch, 2 leaves none, and 9, more than there are, has
    // to count as all gone too.
    for (u32 saved : {1u, 2u, 9u}) {
        Bor_GeyserComponent* g = geyser({"a", "b"}, false);
        testsupport::Bytes bytes;
        // The checkpoint record is a single big-endian count of four bytes.
        testsupport::putBE32(bytes, saved);
        ASSERT_FALSE(testsupport::readRecord(*g, bytes, ESerializeFlag_CheckpointRead).failed);
        // Comes after the read, since the state is worked out from the count just restored.
        g->onCheckpointLoaded();
        EXPECT_EQ(g->getState(), saved >= 2 ? Bor_GeyserComponent::State_Empty : Bor_GeyserComponent::State_Idle)
            << saved;
    }
}

TEST(Bor_GeyserTemplateTest, TheLaunchersFieldsThenTheGeysersOwn) {
    Bor_GeyserComponent_Template tpl;
    EXPECT_EQ(tpl.m_warningDuration, 0.f);
    EXPECT_EQ(tpl.m_eruptionDuration, 0.f);
    EXPECT_EQ(Bor_GeyserComponent::WarningInput, 0x9B99BC83u);
    EXPECT_EQ(Bor_GeyserComponent::EruptionInput, 0x342681C7u);
    tpl.m_disableWhenEmpty = 1;
    tpl.m_warningDuration = 0.5f;
    tpl.m_eruptionDuration = 0.9f;
    tpl.m_cameraShake = StringID(0x55u);
    tpl.m_warningSpawnOffset = Vec3d(1.f, 2.f, 3.f);
    tpl.m_eruptionSpawnPath = Path("fx/spout.act");
    tpl.m_emptyAnim = StringID(0x77u);
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_GeyserComponent_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing left over: the reader takes exactly as many bytes as the writer made.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_disableWhenEmpty, 1);
    EXPECT_EQ(back.m_warningDuration, 0.5f);
    EXPECT_EQ(back.m_eruptionDuration, 0.9f);
    EXPECT_EQ(back.m_cameraShake.getId(), 0x55u);
    EXPECT_EQ(back.m_warningSpawnOffset, Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(back.m_eruptionSpawnPath, Path("fx/spout.act"));
    EXPECT_EQ(back.m_emptyAnim.getId(), 0x77u);
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 0x77u);
    // Also covers the fields that have no check of their own above.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Cuts at 0, 5, 10 and so on, always at least one byte short, so the empty record and ends
    // inside a field are both tried.
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
        Bor_GeyserComponent_Template t;
        EXPECT_TRUE(testsupport::readRecord(t, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace geysertest
