#pragma once
// The Wii sound adapter on a fresh audio host, with what it needs before it
// starts: the alias and resource managers, a host folder as the disc and the
// sound engine's bridge.
#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/sound/SoundConfig_Template.h"
#include "soundengine/SornInterface.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/SoundTestDisc.h"

namespace soundtest {

// The adapter with its bus configuration set directly.
class ConfigurableSoundAdapter : public ZOK::SoundAdapter_WII {
public:
    void useConfig(const ZOK::SoundConfig_Template* config) {
        m_config = config;
        buildBusTable();
    }
};

// n samples of a sine of amplitude 9000, advancing `step` radians a sample.
inline std::vector<i16> sineSignal(u32 n, double step) {
    std::vector<i16> s;
    for (u32 i = 0; i < n; ++i)
        s.push_back(i16(9000.0 * std::sin(double(i) * step)));
    return s;
}

class SoundAdapterFixture : public ::testing::Test {
protected:
    // Resets the audio host and makes, in start-up order, the alias and
    // resource managers, the disc, the bridge the Singletons record makes
    // before the adapters, then the adapter (not yet initialised).
    void makeAdapter() {
        AXHostReset();
        AIHostReset();
        m_startup.emplace(testsupport::StartupManagers::Aliases | testsupport::StartupManagers::Resources);
        m_disc.reset(new SoundTestDisc());
        m_sorn.reset(new ZOK::SornInterface());
        m_adapter.reset(new ConfigurableSoundAdapter());
    }

    std::optional<testsupport::StartupManagers> m_startup;
    std::unique_ptr<SoundTestDisc> m_disc;
    std::unique_ptr<ZOK::SornInterface> m_sorn;
    std::unique_ptr<ConfigurableSoundAdapter> m_adapter;
};

} // namespace soundtest
