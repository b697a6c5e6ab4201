// The automatic umbrella end to end on the real physics world and character
// mover: a walker dropped onto its top stands on it (the mover's own stick
// event weighs on the umbrella's polylines), the umbrella warns, closes and
// stays closed; its top gone with its closed pose, the walker falls through
// to the ground below, and the umbrella reopens with its top back.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PolyLine.h"
#include "game/enemies/Bor_AIUmbrellaBehavior.h"
#include "tests/game/enemies/FixedCreatureTestSupport.h"

namespace umbrellae2etest {
namespace {

using namespace ZOK;
typedef Bor_AIUmbrellaBehavior U;
typedef Bor_AIUmbrellaBehavior_Template T;

class UmbrellaEndToEndTest : public fixedtest::FixedFixture {
protected:
    // The umbrella's top in the physics world, as its open poses give it
    // (and its closed pose takes it away).
    void top(bool present) {
        if (present == m_topIn)
            return;
        if (present)
            m_line->registerPhysic();
        else
            m_line->unregisterPhysic();
        m_topIn = present;
    }
    void frame() {
        m_mover->Update(fixedtest::Frame);
        m_fixed->Update(fixedtest::Frame);
        const std::string state = m_u->getStateName();
        top(state != "closed" && state != "opening");
        // The opening and closing animations end after a quarter second.
        if ((state == "closing" || state == "opening") && m_u->getStateTime() >= 0.25f)
            m_light->finish();
    }
    bool m_topIn = false;
    U* m_u = nullptr;
};

TEST_F(UmbrellaEndToEndTest, AWalkerOnItsTopMakesItWarnCloseDropHimAndReopen) {
    // The ground three below the umbrella.
    line({Vec2d(-10.f, -3.f), Vec2d(10.f, -3.f)});
    T* t = new T();
    for (AIAction_Template** slot : {&t->m_open, &t->m_closed, &t->m_warning})
        *slot = fixedtest::anim();
    t->m_opening = fixedtest::anim();
    t->m_opening->m_animName = StringID("open");
    t->m_closing = fixedtest::anim();
    t->m_closing->m_animName = StringID("close");
    t->m_automatic = 1;
    fixedtest::Parts parts;
    parts.polyline = true;
    m_u = thing<U>(t, parts);
    ASSERT_NE(m_u, nullptr);
    m_line->onAddedToScene(&m_scene);
    top(true);
    // The walker dropped onto the umbrella's top.
    mover(Vec2d(0.f, 1.f));
    m_moverActor->onBecomeActive();
    std::string seen = m_u->getStateName();
    f32 lowest = 10.f;
    for (int i = 0; i < 400; ++i) {
        frame();
        const std::string state = m_u->getStateName();
        if (seen.size() < state.size() || seen.compare(seen.size() - state.size(), state.size(), state) != 0)
            seen += (seen.empty() ? "" : " ") + state;
        if (state == "warning") {
            EXPECT_GT(m_moverActor->get2DPos().y, -0.5f) << "still on its top while it warns";
        }
        if (m_moverActor->get2DPos().y < lowest) {
            lowest = m_moverActor->get2DPos().y;
        }
    }
    EXPECT_EQ(seen, "open warning closing closed opening open");
    EXPECT_EQ(m_u->getCloseCount(), 1u);
    // Standing on the ground (its top at -3), his centre one radius above it.
    EXPECT_LT(lowest, -1.5f) << "he fell through to the ground below";
    EXPECT_TRUE(m_mover->isStuck());
    EXPECT_LT(m_moverActor->get2DPos().y, -1.5f) << "and stays there";
    EXPECT_STREQ(m_u->getStateName(), "open") << "nobody on it: it stays open";
    top(false);
}

} // namespace
} // namespace umbrellae2etest
