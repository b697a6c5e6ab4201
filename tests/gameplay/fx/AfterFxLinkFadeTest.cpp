// The after-effect component's timed fades of the objects its link
// component names: plain over the fade's length, or as a front spreading
// from the actor; restarted by EventResetAfterFxAlpha.
#include <gtest/gtest.h>

#include "engine/display/AfterFxComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/GraphicAlpha.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace afxlinkfadetest {

using namespace ZOK;
using namespace linktest;

// The effect reads m_tpl through a pointer, so a test can set the fade fields after SetUp and
// change them again between two events.
class AfterFxLinkFadeTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        LinkComponent::installLinkedChildrenLookup();
        // The radial test depends on these places: m_a is 1 away from the owner and m_b is 3 away.
        m_owner->set2DPos(Vec2d(0.f, 0.f));
        m_a->set2DPos(Vec2d(1.f, 0.f));
        m_b->set2DPos(Vec2d(0.f, 3.f));
        for (Actor* child : {static_cast<Actor*>(m_a), static_cast<Actor*>(m_b)}) {
            GraphicComponent* g = new GraphicComponent();
            child->addComponent(g);
            g->setActor(child);
        }
        LinkComponent* link = makeLink(m_owner);
        link->getChildren().push_back(ChildEntry(rel("a")));
        link->getChildren().push_back(ChildEntry(rel("b")));
        // A fade also has to pass over this child, since the path leads to no actor.
        link->getChildren().push_back(ChildEntry(rel("ghost"))); // names nothing
        m_fx = new AfterFxComponent();
        m_owner->addComponent(m_fx);
        m_fx->setActor(m_owner);
        m_fx->setTemplate(&m_tpl);
        m_tpl.m_afxType = 2;
        m_tpl.m_duration = 5.f;
    }
    // Call this once the fade fields are set. The trigger starts the effect, and the first Update
    // after it runs at elapsed 0.
    void start() {
        m_fx->onActorLoaded(Pickable::HotReload_None);
        EventTrigger on;
        on.m_activated = 1;
        m_fx->onEvent(&on);
    }
    f32 alphaOf(Actor* a) { return a->GetComponent<GraphicComponent>()->getAlpha(); }

    AfterFxComponent_Template m_tpl;
    AfterFxComponent* m_fx = nullptr;
};

TEST_F(AfterFxLinkFadeTest, APlainFadeTakesTheLinkedObjectsOutOverItsLength) {
    m_tpl.m_fadeKind = 1;
    m_tpl.m_fadeDuration = 2.f;
    start();
    // Update applies the fade at the current elapsed time and then moves the time on, so the four
    // steps run at 0, 1, 2 and 3. With a length of 2 the alpha is 1 - 0/2 = 1, then 1 - 1/2 = 0.5,
    // then 0, where it stays.
    const f32 want[] = {1.f, 0.5f, 0.f, 0.f};
    for (f32 w : want) {
        m_fx->Update(1.f);
        EXPECT_FLOAT_EQ(alphaOf(m_a), w);
        EXPECT_FLOAT_EQ(alphaOf(m_b), w);
    }
    // A fade of no length is a step at the trigger.
    m_tpl.m_fadeDuration = 0.f;
    m_tpl.m_fadeIn = 1;
    EventResetAfterFxAlpha reset;
    m_fx->onEvent(&reset);
    EXPECT_EQ(m_fx->getElapsed(), 0.f);
    EXPECT_FLOAT_EQ(alphaOf(m_a), 1.f) << "the reset applies the fade at once";
}

TEST_F(AfterFxLinkFadeTest, ARadialFadeReachesEachObjectAtItsDistance) {
    m_tpl.m_fadeKind = 2;
    m_tpl.m_radialSpeed = 1.f;
    m_tpl.m_fadeDuration = 1.f;
    start();
    // The front reaches an object at distance / speed and then takes 1 to fade it: m_a fades from
    // 1 to 2 and m_b from 3 to 4. So m_a is at 0.5 in the update at 1.5, and m_b in the one at
    // 3.5.
    struct Step {
        f32 a, b; // alpha after the update that ran at elapsed 0, 0.5, ...
    } steps[] = {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f},  {0.5f, 1.f}, {0.f, 1.f},
                 {0.f, 1.f}, {0.f, 1.f}, {0.f, 0.5f}, {0.f, 0.f}};
    for (const Step& s : steps) {
        m_fx->Update(0.5f);
        EXPECT_FLOAT_EQ(alphaOf(m_a), s.a) << m_fx->getElapsed();
        EXPECT_FLOAT_EQ(alphaOf(m_b), s.b) << m_fx->getElapsed();
    }
}

// The fraction is 0 before the front arrives and 1 once the fade is complete: (elapsed - distance
// / speed) / duration, held to 0..1, so distance 2, speed 1 and elapsed 2.5 give 0.5. With a speed
// of zero or less the front is at the centre from the start and never gets anywhere else.
TEST(GraphicAlphaFront, SpeedsAndDurationsOfZeroNeverDivide) {
    struct Case {
        const char* what;
        f32 distance, speed, elapsed, duration, want;
    } cases[] = {
        {"before the front", 2.f, 1.f, 1.f, 1.f, 0.f},
        {"inside the band", 2.f, 1.f, 2.5f, 1.f, 0.5f},
        {"behind the front", 2.f, 1.f, 9.f, 1.f, 1.f},
        {"no duration: a step when the front arrives", 2.f, 1.f, 2.f, 0.f, 1.f},
        {"no duration, not yet", 2.f, 1.f, 1.9f, 0.f, 0.f},
        {"no speed: never at a distance", 2.f, 0.f, 100.f, 1.f, 0.f},
        {"negative speed: never at a distance", 2.f, -1.f, 100.f, 1.f, 0.f},
        {"no speed: at the centre at once", 0.f, 0.f, 0.5f, 1.f, 0.5f},
        {"no speed, no duration, at the centre", 0.f, 0.f, 0.f, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        const f32 f = GraphicAlpha::radialFadeFraction(c.distance, c.speed, c.elapsed, c.duration);
        // Exact comparison works because 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(f, c.want) << c.what;
        EXPECT_EQ(f, f) << c.what << ": not NaN";
    }
}

} // namespace afxlinkfadetest
