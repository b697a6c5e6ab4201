#pragma once
// The creature fixture (real mover, AI registry, faction table, game
// manager with players) with live players placed where a test wants them.
#include "game/manager/Bor_Player.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace grumbeltest {

using namespace ZOK;

class GrumbelCreatureFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
    }
    // A live player of the hero's faction at pos, its box around it.
    Actor* livePlayer(const Vec2d& at) {
        Actor* p = other(HeroFaction, at);
        p->setAABB(AABB(Vec2d(at.x - 0.5f, at.y - 0.5f), Vec2d(at.x + 0.5f, at.y + 0.5f)));
        // One live player beside the hero: slot 1, its actor replaced.
        Player* slot = m_game->getPlayer(1);
        if (slot)
            slot->registerActor(p->getRef(), 0, 1, 1);
        else {
            m_game->addPlayerActor(p->getRef());
            slot = m_game->getPlayer(1);
        }
        slot->setCurrentActor(p->getRef());
        slot->setActive(1);
        static_cast<Bor_Player*>(slot)->m_hitPoints = 3;
        return p;
    }
};

} // namespace grumbeltest
