#pragma once
// The time attack's actors on the late sequences' game: a level whose
// targets are 20 s and 8 s ("level_ta") beside one that sets none
// ("level_none"), two players whose heroes record what they are told, a
// 1280 x 720 screen, and a helper that places a time-attack actor with its
// component.
#include <string>
#include <vector>

#include "engine/adapters/GFXAdapter.h"
#include "game/hud/Bor_ChronoAIComponent.h"
#include "game/hud/Bor_TimeAttackFlagComponent.h"
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/GateSequenceTestSupport.h"

namespace timeattacktest {

using namespace ZOK;
using namespace gatesequencetest;

// A text as UTF-8.
inline std::string utf8(const String& text) {
    char buffer[512];
    u32 length = 0;
    text.convertStringClasstoUtf8Str(&length, buffer, sizeof(buffer));
    return std::string(buffer, length);
}

class TimeAttackFixture : public GateFixture {
public:
    void configure(Bor_GameManagerConfig_Template& config) override {
        MapConfig level;
        level.m_tag = StringID("level_ta");
        level.m_timeAttackThreshold = 20;
        level.m_timeAttackThreshold2 = 8;
        MapConfig none;
        none.m_tag = StringID("level_none");
        config.m_maps.push_back(level);
        config.m_maps.push_back(none);
    }
    void SetUp() override {
        GateFixture::SetUp();
        GFXAdapter::instance()->setResolution(1280, 720);
        m_gm->setCurrentLevelName(Path("world/ta/level_ta.isc"));
    }
    // An actor of the world at `at` carrying a component of `tpl`.
    template <class C, class T>
    C* put(const char* name, const T& tpl, const Vec3d& at = Vec3d(0.f, 0.f, 0.f)) {
        LoggingActor* actor = placed(name, at);
        return zoktest::addLoadedComponent<C>(*actor, tpl);
    }
    // The game's clock at `seconds` of a running time attack.
    void runFor(f32 seconds) {
        m_gm->m_timeAttackActive = 1;
        m_gm->m_timeAttackTime = seconds;
    }
};

} // namespace timeattacktest
