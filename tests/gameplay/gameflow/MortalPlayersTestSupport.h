#pragma once
// A four-slot game manager whose players' death each test sets.
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace mortalplayerstest {

class TestPlayer : public ZOK::Player {
public:
    i32 isDead() override { return m_dead; }
    i32 m_dead = 0;
};

class TestGame : public ZOK::GameManager {
public:
    TestGame() { initPlayers(); }
    u32 getMaxPlayerCount() const override { return 4; }
    ZOK::Player* allocPlayer() override { return new TestPlayer(); }
};

} // namespace mortalplayerstest
