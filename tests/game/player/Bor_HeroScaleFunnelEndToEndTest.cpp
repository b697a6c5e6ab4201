// The hero through two scale funnels, end to end: the real game manager and
// its player, the hero's controller on its mover (with its phantom, the
// shape the funnel collides with) and the funnels' components. Walking into
// the first, the hero is slid to the funnel's entry, comes out of its exit at
// half size and is bounced out; a second funnel of scale 1 brings him back
// to his size.
#include <gtest/gtest.h>

#include <memory>

#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "game/manager/Bor_Player.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

constexpr f32 FunnelDt = 1.f / 60.f;

class HeroScaleFunnelTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(1);
        m_heroTpl.m_phantomShape = new PhysShapeBox(Vec2d(0.4f, 1.f));
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        Hero& h = heroOf<Hero>(Vec2d(0.f, 0.5f), m_floor, 0);
        Bor_Player& p = *gameManager().getBorPlayer(0);
        p.setActive(1);
        p.setCurrentGameMode(0);
        p.m_hitPoints = 5;
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        m_moverActor->setScale(Vec2d(1.f, 1.f));
        p.registerActor(m_moverActor->getRef(), 0, 1, 1);
        p.setCurrentActor(m_moverActor->getRef());
        EventPlayerIndexChange change(0);
        m_moverActor->onEvent(&change);
        h.changeState(&h.m_stateIdle);
        land();
    }
    void TearDown() override {
        Bor_Player& p = *gameManager().getBorPlayer(0);
        p.setCurrentActor(ObjectRef());
        p.setActive(0);
        m_funnels[0].reset();
        m_funnels[1].reset();
        HeroGroundFixture::TearDown();
    }
    // A 2x2 funnel around x, its entry at its centre and its exit 3 on.
    Bor_ScaleFunnelComponent& funnel(u32 i, f32 x, f32 scale) {
        m_tpls[i].m_scale = scale;
        m_funnels[i] = std::make_unique<Actor>();
        m_funnels[i]->setPos(Vec3d(x, 0.5f, 0.f));
        Bor_ScaleFunnelComponent* f = zoktest::addLoadedComponent<Bor_ScaleFunnelComponent>(*m_funnels[i], m_tpls[i]);
        const Vec2d square[] = {Vec2d(-1.f, -1.f), Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f)};
        f->setShapePoints(square, 4);
        f->setEntryExit(Vec2d(x, 0.6f), Vec2d(x + 3.f, 0.6f));
        return *f;
    }
    // The actor's box where the hero stands (in the game its graphic
    // component grows it each frame; this actor has none).
    void boxHero() {
        const Vec2d at = m_moverActor->get2DPos();
        m_moverActor->setAABB(AABB(at - Vec2d(0.5f, 0.5f), at + Vec2d(0.5f, 1.f)));
    }
    // Frames of the funnel and the hero until the funnel lets go.
    int through(Bor_ScaleFunnelComponent& f) {
        int frames = 0;
        do {
            boxHero();
            f.Update(FunnelDt);
            frame();
            ++frames;
        } while (!f.getTransit().empty() && frames < 120);
        return frames;
    }

    PolyLine* m_floor = nullptr;
    Bor_ScaleFunnelComponent_Template m_tpls[2];
    std::unique_ptr<Actor> m_funnels[2];
};

TEST_F(HeroScaleFunnelTest, TheHeroIsShrunkByOneFunnelAndRestoredByAnother) {
    Bor_ScaleFunnelComponent& shrink = funnel(0, 0.5f, 0.5f);
    ASSERT_NE(m_hero->getPhantom(), nullptr);
    boxHero();
    shrink.Update(FunnelDt);
    ASSERT_EQ(shrink.getTransit().size(), 1u) << "the hero touching the funnel is taken";
    frame();
    const int frames = through(shrink);
    EXPECT_GT(frames, 10) << "a standing hero takes the long trip";
    EXPECT_FLOAT_EQ(m_moverActor->getScale().x, 0.5f) << "half size out of the exit";
    EXPECT_GT(m_moverActor->get2DPos().x, 2.5f) << "out at the exit";

    Bor_ScaleFunnelComponent& grow = funnel(1, m_moverActor->get2DPos().x, 1.f);
    frame();
    boxHero();
    grow.Update(FunnelDt);
    ASSERT_EQ(grow.getTransit().size(), 1u) << "a shrunk hero is taken by a funnel of 1";
    through(grow);
    EXPECT_FLOAT_EQ(m_moverActor->getScale().x, 1.f) << "back to his size";
}

} // namespace
