#pragma once
// The hero by water on the real mover and physics world: swim areas are
// closed outlines registered in a regions registry of the fixture's own as
// regions of the swim type (the water's outline runs with the water on its
// left: a surface runs right to left), owned by an actor that keeps the
// swim events it hears. Solid ground is the mover fixture's lines.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/events/FluidEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/ai/RegionsManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace herotest {

// A swim area's owner that keeps the swim events it hears (the events
// factory lists no swim event: they reach their owner's onEvent alone).
class SwimLog final : public Actor {
public:
    struct Entry {
        i32 inWater;
        f32 radius;
        ObjectRef actor;
    };
    void onEvent(Event* e) override {
        if (auto* swim = DynamicCast<EventSwiming>(e))
            entries.push_back({swim->getInWater(), swim->getValue1(), swim->getActor()});
        Actor::onEvent(e);
    }
    std::vector<Entry> entries;
};

class HeroSwimFixture : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        m_regions.emplace();
        gameManager().getPowerUpManager().init(nullptr);
    }
    void TearDown() override {
        HeroGroundFixture::TearDown();
        for (PolyLine* p : m_pools)
            delete p;
        m_pools.clear();
        m_swimLogs.clear();
        m_regions.reset();
    }
    // A closed swim area from x0 to x1, its surface at top and its bottom
    // at bottom, owned by an actor whose swim events swimLog(index) keeps.
    PolyLine* pool(f32 x0, f32 x1, f32 bottom, f32 top, f32 depth = 0.f) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : {Vec2d(x0, bottom), Vec2d(x1, bottom), Vec2d(x1, top), Vec2d(x0, top)})
            p->addPoint(v);
        p->setLoop(1);
        p->forceRecomputeData();
        m_swimLogs.push_back(std::make_unique<SwimLog>());
        p->setOwnerActor(m_swimLogs.back().get());
        m_regions->addRegion(p->getRef(), Hero::swimRegionType(), DepthRange(depth));
        m_pools.push_back(p);
        return p;
    }
    SwimLog& swimLog(size_t i) { return *m_swimLogs[i]; }
    void dive(bool on) { gameManager().getPowerUpManager().setEnabled(Hero::divePowerUp(), on ? 1 : 0); }
    // The hero at pos in the pool, swimming: the regions read, the state
    // changed by the water and the swim data refreshed.
    Hero& swimmer(const Vec2d& pos, PolyLine* water) {
        Hero& h = hero(pos);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_currentGravity = Vec2d(0.f, -30.f);
        h.m_polylineRegions.push_back({water->getRef(), Hero::swimRegionType()});
        EXPECT_TRUE(h.trySwim(0));
        h.swimingUpdatePolylines(water, 1.f / 60.f);
        return h;
    }

    std::optional<RegionsManager> m_regions;
    std::vector<PolyLine*> m_pools;
    std::vector<std::unique_ptr<SwimLog>> m_swimLogs;
};

} // namespace herotest
