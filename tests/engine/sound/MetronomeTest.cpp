#include "engine/sound/Metronome.h"

#include <gtest/gtest.h>

#include "engine/events/EventManager.h"
#include "engine/sound/SoundEvents.h"
#include "support/StartupManagers.h"

using namespace ZOK;

namespace {

TEST(MetronomeTest, TimeSignatures) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    Metronome m;
    EXPECT_EQ(m.getTempo(), 0u);
    EXPECT_FALSE(m.isRunning());
    m.setTimeSignature(120, 4, 4);
    EXPECT_FLOAT_EQ(m.getBeatDuration(), 0.5f);
    EXPECT_FLOAT_EQ(m.getBarDuration(), 2.f);
    EXPECT_EQ(m.getBarsPerCycle(), 4u);
    m.setTimeSignature(120, 6, 8);
    EXPECT_FLOAT_EQ(m.getBeatDuration(), 0.25f);
    EXPECT_FLOAT_EQ(m.getBarDuration(), 1.5f);
    m.setTimeSignature(0, 4, 0); // no division by zero
    EXPECT_EQ(m.getBarDuration(), 0.f);
}

TEST(MetronomeTest, SetBpmEventRetimesEveryMetronome) {
    EventManager::create();
    {
        Metronome a, b;
        a.setTimeSignature(120, 3, 8);
        EventMetronomeSetBPM e;
        e.m_bpm = 90;
        EventManager::instance()->broadcastEvent(&e);
        for (Metronome* m : {&a, &b}) {
            EXPECT_EQ(m->getTempo(), 90u);
            EXPECT_EQ(m->getBeatsPerBar(), 4u);
            EXPECT_EQ(m->getBeatUnit(), 4u);
            EXPECT_FLOAT_EQ(m->getBeatDuration(), 60.f / 90.f);
        }
    }
    // Both unregistered with their destruction.
    EXPECT_EQ(EventManager::instance()->getListenerCount(EventMetronomeSetBPM::GetClassCRCStatic()), 0u);
    EventManager::destroy();
}

} // namespace
