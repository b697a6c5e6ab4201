#pragma once
// The world map's overlays stand on the game manager's counts: a fixture
// that sets the Brizzles (broken cages of one level) and the teeth taken
// in the universe, and the counts recorded for the world map.
#include "game/Bor_PersistentGameData.h"
#include "support/SaveContent.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace worldmapcounts {

class WorldMapCountsFixture : public latesequencetest::LateSequenceFixture {
public:
    ZOK::Bor_PersistentGameData_Universe& universe() { return *m_gm->getPersistentGameData(); }
    // The universe's totals: `brizzles` cages broken (at most 32) and
    // `teeth` teeth taken.
    void setTotals(u32 brizzles, u32 teeth) {
        ZOK::Bor_PersistentGameData_Level* level = testsupport::levelOf(universe(), "lvl_counted");
        ZOK::Bor_PersistentGameData_ISD* scene = testsupport::sceneOf(*level, "levels/counted/main.isc");
        scene->m_brokenCageMask = brizzles >= 32 ? 0xFFFFFFFFu : (1u << brizzles) - 1u;
        scene->m_takenTeeth.clear();
        for (u32 i = 0; i < teeth; ++i)
            scene->m_takenTeeth.push_back(testsupport::pathOf(i + 1));
    }
    // The counts recorded for the world map (all ones: no visit).
    void setRecorded(u32 brizzles, u32 teeth) {
        universe().m_worldMap.m_lastBrizzleCount = brizzles;
        universe().m_worldMap.m_lastToothCount = teeth;
    }
};

} // namespace worldmapcounts
