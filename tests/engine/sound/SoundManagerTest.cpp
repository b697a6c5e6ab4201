/*
 * Checks how the sound manager turns bus events into calls on the sound adapter. Events are
 * broadcast through the event manager, the manager listens for them, and a recording adapter notes
 * the resulting volume, reverb, preset and filter calls. Bus mixes take a slot by priority; the
 * highest owned slot is applied on top of the base levels, and a timer can end it. The event
 * manager has to exist before the sound manager is created and has to outlive it, as the fixture
 * arranges.
 */
#include "engine/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/events/EventManager.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundEvents.h"

using namespace ZOK;

namespace {

// Records the bus calls that reach the adapter.
class RecordingAdapter : public SoundAdapter {
public:
    struct VolumeCall {
        u32 bus;
        f32 volume;
        f32 fade;
    };
    void setBusVolume(StringID bus, Volume volume, f32 fadeTime) override {
        volumes.push_back({bus.getId(), volume.getValue(), fadeTime});
    }
    // The bus is not recorded here or in the two setters below, so these lists show what was sent
    // but not where.
    void setBusReverb(StringID bus, int active) override { reverbs.push_back(active); }
    void setBusPreset(StringID bus, int preset) override { presets.push_back(preset); }
    // Reports a fixed current filter whose three values differ from those the test sends, so a
    // value that was kept can be told from one that was replaced.
    void getBusFilter(StringID, int& kind, f32& first, f32& second) const override {
        kind = 2;
        first = 0.25f;
        second = 0.75f;
    }
    void setBusFilter(StringID bus, int kind, f32 first, f32 second) override {
        filters.push_back({kind, first, second});
    }
    struct Filter {
        int kind;
        f32 first;
        f32 second;
    };
    std::vector<VolumeCall> volumes;
    std::vector<int> reverbs;
    std::vector<int> presets;
    std::vector<Filter> filters;
};

constexpr u32 MusicBus = 0x100;
constexpr u32 VoiceBus = 0x200;

BusDef bus(u32 name, f32 volume) {
    BusDef d;
    d.m_name = StringID(name);
    d.m_volume = Volume(volume);
    return d;
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The listeners are registered when the manager is constructed, so the event manager is
    // created first. The init call creates the mix slots; without it a slot lookup returns null.
    void SetUp() override {
        EventManager::create();
        manager = new SoundManager();
        manager->init();
        // Base levels of two buses.
        manager->getBaseMix().m_buses.push_back(bus(MusicBus, 1.f));
        manager->getBaseMix().m_buses.push_back(bus(VoiceBus, 1.f));
    }
    void TearDown() override {
        // A test may have deleted the manager already and set the pointer to null, in which case
        // this does nothing.
        delete manager;
        EventManager::destroy();
    }
    void broadcast(Event& e) { EventManager::instance()->broadcastEvent(&e); }

    // The name is derived from the priority, so priority 3 gives 0x5003 and a slot shows which mix
    // it holds. The two fade times differ, so a recorded fade tells whether a start or a stop
    // caused it.
    EventBusMix mixEvent(u32 priority, f32 musicVolume, u32 sender = 0x77) {
        EventBusMix e;
        e.setSender(ObjectRef(sender));
        e.m_mix.m_name = StringID(0x5000u + priority);
        e.m_mix.m_priority = priority;
        e.m_mix.m_fadeInTime = 0.5f;
        e.m_mix.m_fadeOutTime = 0.25f;
        e.m_mix.m_buses.push_back(bus(MusicBus, musicVolume));
        return e;
    }

    RecordingAdapter adapter;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, RegistersTheFourBusEventsForItsLifetime) {
    EventManager& events = *EventManager::instance();
    const u32 crcs[] = {EventSetBusVolume::GetClassCRCStatic(), EventSetBusReverb::GetClassCRCStatic(),
                        EventSetBusFilter::GetClassCRCStatic(), EventBusMix::GetClassCRCStatic()};
    for (u32 crc : crcs)
        EXPECT_TRUE(events.isRegistered(crc, manager));
    EXPECT_EQ(SoundManager::instance(), manager);
    delete manager;
    // Keeps TearDown from deleting the same object again.
    manager = nullptr;
    for (u32 crc : crcs)
        EXPECT_EQ(events.getListenerCount(crc), 0u);
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

TEST_F(SoundManagerTest, BusVolumeReverbAndFilterReachTheAdapter) {
    EventSetBusVolume volume;
    volume.m_bus = StringID(VoiceBus);
    volume.m_volume = Volume(0.3f);
    volume.m_time = 2.f;
    broadcast(volume);
    ASSERT_EQ(adapter.volumes.size(), 1u);
    EXPECT_EQ(adapter.volumes[0].bus, VoiceBus);
    EXPECT_EQ(adapter.volumes[0].volume, 0.3f);
    EXPECT_EQ(adapter.volumes[0].fade, 2.f);

    EventSetBusReverb reverb;
    reverb.m_active = 1;
    reverb.m_preset = BusReverbPreset_31;
    broadcast(reverb); // neither flag set
    EXPECT_TRUE(adapter.reverbs.empty());
    EXPECT_TRUE(adapter.presets.empty());
    reverb.m_setActive = 1;
    reverb.m_setPreset = 1;
    broadcast(reverb);
    // One entry in each list also shows that the earlier broadcast, which had no flags set, left
    // nothing behind.
    EXPECT_EQ(adapter.reverbs, (std::vector<int>{1}));
    EXPECT_EQ(adapter.presets, (std::vector<int>{31}));

    // Only the flagged values replace the adapter's current filter.
    EventSetBusFilter filter;
    filter.m_setKind = 1;
    filter.m_kind = BusFilterKind_0;
    filter.m_first = 9.f; // not flagged
    filter.m_setSecond = 1;
    filter.m_second = 0.5f;
    broadcast(filter);
    ASSERT_EQ(adapter.filters.size(), 1u);
    EXPECT_EQ(adapter.filters[0].kind, 0);
    EXPECT_EQ(adapter.filters[0].first, 0.25f);
    // From the current filter 2, 0.25, 0.75 the event replaces the kind with 0 and the second
    // value with 0.5. The unflagged 9 is dropped and 0.25 stays.
    EXPECT_EQ(adapter.filters[0].second, 0.5f);
}

TEST_F(SoundManagerTest, BusMixEventPlaysAndStopsItsSlot) {
    EventBusMix play = mixEvent(3, 0.5f);
    broadcast(play);
    const BusMix* slot = manager->getBusMixSlot(3);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->m_name.getId(), 0x5003u);
    EXPECT_EQ(slot->m_owner.getValue(), 0x77u);
    EXPECT_EQ(manager->getTopSlot(), 3u);
    // Base 0 dB plus mix -6 dB on the music bus, with the fade-in time.
    ASSERT_EQ(adapter.volumes.size(), 1u);
    EXPECT_EQ(adapter.volumes[0].bus, MusicBus);
    EXPECT_NEAR(adapter.volumes[0].volume, 0.5f, 1e-5f);
    EXPECT_EQ(adapter.volumes[0].fade, 0.5f);

    EventBusMix stop = mixEvent(3, 0.5f);
    // A stop is the same event with the play flag cleared; priority and sender are those of the
    // mix it ends.
    stop.m_play = 0;
    broadcast(stop);
    EXPECT_FALSE(manager->getBusMixSlot(3)->m_owner.isValid());
    EXPECT_EQ(manager->getTopSlot(), 0u);
}

// Usable priorities run from 1 to 7, as slot 0 is not open to events and 8 lies past the end. A
// mix without a sender is refused too, since a slot counts as taken through its owner.
TEST_F(SoundManagerTest, BusMixEventsThatAreIgnored) {
    struct Case {
        const char* what;
        u32 priority;
        u32 sender;
    };
    const Case cases[] = {{"no sender", 2, 0}, {"priority 0", 0, 5}, {"priority 8", 8, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventBusMix e = mixEvent(c.priority, 0.5f, c.sender);
        broadcast(e);
        EXPECT_EQ(manager->getTopSlot(), 0u);
        EXPECT_TRUE(adapter.volumes.empty());
        for (u32 i = 0; i < SoundManager::BusMixSlotCount; ++i)
            EXPECT_FALSE(manager->getBusMixSlot(i)->m_name.isValid());
    }
}

// An untimed top mix stays in charge when a lower one arrives, but a timed top mix gives way. The
// lower mix's own duration is not started in either case: neither the 7 s nor the 4 s reaches the
// timer.
TEST_F(SoundManagerTest, LowerPriorityMixIsStoredWithoutBeingApplied) {
    EventBusMix high = mixEvent(5, 0.5f);
    high.m_mix.m_duration = 3.f;
    broadcast(high);
    EXPECT_EQ(manager->getMixTimer(), 3.f);
    adapter.volumes.clear();

    EventBusMix low = mixEvent(2, 0.1f);
    low.m_mix.m_duration = 7.f;
    broadcast(low);
    EXPECT_EQ(manager->getBusMixSlot(2)->m_name.getId(), 0x5002u);
    EXPECT_TRUE(adapter.volumes.empty());
    // The top mix had a duration: it lost its owner when the next one came,
    // and its timer ended with it (it would otherwise stop the new top).
    EXPECT_EQ(manager->getTopSlot(), 2u);
    EXPECT_EQ(manager->getMixTimer(), -1.f);
    // Five seconds is longer than the 3 s of the first mix, so a timer left running would show up
    // here by ending slot 2.
    for (int i = 0; i < 5; ++i)
        manager->updateBusMix(1.f);
    EXPECT_EQ(manager->getTopSlot(), 2u);

    // Below an untimed top the timer is not touched.
    EventBusMix top = mixEvent(6, 0.5f);
    broadcast(top);
    EXPECT_EQ(manager->getMixTimer(), -1.f);
    adapter.volumes.clear();
    EventBusMix lower = mixEvent(3, 0.2f);
    lower.m_mix.m_duration = 4.f;
    broadcast(lower);
    EXPECT_TRUE(adapter.volumes.empty());
    EXPECT_EQ(manager->getMixTimer(), -1.f);
    EXPECT_EQ(manager->getTopSlot(), 6u);
}

// The timer goes 2, 1.5, 1, 0.5, 0 over four updates, and the mix still plays at exactly 0. The
// fifth update stops it and sets the timer to -1, the value for no timer.
TEST_F(SoundManagerTest, TimedMixStopsOnTheFirstFrameAfterItsDuration) {
    EventBusMix play = mixEvent(4, 0.5f);
    play.m_mix.m_duration = 2.f;
    broadcast(play);
    for (int frame = 0; frame < 4; ++frame) {
        manager->updateBusMix(0.5f);
        EXPECT_EQ(manager->getTopSlot(), 4u) << frame;
    }
    EXPECT_EQ(manager->getMixTimer(), 0.f);
    adapter.volumes.clear();
    manager->updateBusMix(0.5f);
    EXPECT_EQ(manager->getTopSlot(), 0u);
    EXPECT_EQ(manager->getMixTimer(), -1.f);
    // Slot 0 names no bus in this test, so nothing is applied after the stop.
    EXPECT_TRUE(adapter.volumes.empty());
}

TEST_F(SoundManagerTest, StoppingTheTopMixReappliesTheNextOne) {
    EventBusMix low = mixEvent(2, 0.25f);
    broadcast(low);
    EventBusMix high = mixEvent(6, 0.5f);
    broadcast(high);
    adapter.volumes.clear();
    EventBusMix stop = mixEvent(6, 0.5f);
    stop.m_play = 0;
    broadcast(stop);
    EXPECT_EQ(manager->getTopSlot(), 2u);
    ASSERT_EQ(adapter.volumes.size(), 1u);
    EXPECT_NEAR(adapter.volumes[0].volume, 0.25f, 1e-5f);
    // The mix that returns has a fade-in of 0.5, so 0.25 shows that the fade-out time was used for
    // the change.
    EXPECT_EQ(adapter.volumes[0].fade, 0.25f); // the stopped mix's fade-out
}

// A second argument of 1 addresses the base mix instead of a priority slot. Levels add as
// decibels, which multiplies them as factors: base 0.5 and mix 0.5 are about -6.02 dB each,
// together -12.04 dB, or 0.25.
TEST_F(SoundManagerTest, BaseMixLevelsAddInDecibels) {
    BusMix base;
    base.m_buses.push_back(bus(MusicBus, 0.5f));
    base.m_fadeInTime = 0.f;
    manager->playBusMix(&base, 1);
    // The voice bus is missing from the mix: its base level is 1.0 again.
    EXPECT_EQ(manager->getBaseMix().m_buses[0].m_volume.getValue(), 0.5f);
    EXPECT_EQ(manager->getBaseMix().m_buses[1].m_volume.getValue(), 1.f);
    EventBusMix play = mixEvent(1, 0.5f);
    play.m_mix.m_buses[0].m_preset = BusReverbPreset_First;
    broadcast(play);
    ASSERT_FALSE(adapter.volumes.empty());
    EXPECT_NEAR(adapter.volumes.back().volume, 0.25f, 1e-5f);
    EXPECT_EQ(adapter.presets, (std::vector<int>{0}));

    // A silent bus is -96 dB.
    EXPECT_EQ(SoundAdapter::linearToDecibels(0.f), -96.f);
    // The conversion is 20 times the base-10 logarithm, so 0.5 gives -6.0206. Zero has no
    // logarithm, hence the fixed floor checked above.
    EXPECT_NEAR(SoundAdapter::linearToDecibels(0.5f), -6.0206f, 1e-3f);

    // Stopping the base mix needs no mix object; the base levels return to 1.
    manager->stopBusMix(nullptr, 1);
    EXPECT_EQ(manager->getBaseMix().m_buses[0].m_volume.getValue(), 1.f);
}

// A manager without init has no slots, so a mix event with a valid sender finds nowhere to go and
// the top slot stays 0. The update has to cope with the missing slots as well.
TEST(SoundManagerNoAdapterTest, EventsWithoutAdapterOrManagerAreHarmless) {
    EventManager::create();
    {
        SoundManager manager; // not initialised: no slot
        EventSetBusVolume volume;
        EventManager::instance()->broadcastEvent(&volume);
        EventBusMix mix;
        mix.setSender(ObjectRef(1));
        EventManager::instance()->broadcastEvent(&mix);
        manager.updateBusMix(1.f);
        EXPECT_EQ(manager.getTopSlot(), 0u);
        EXPECT_EQ(manager.getBusMixSlot(0), nullptr);
    }
    EventManager::destroy();
    // Created after the event manager is gone: construction still succeeds and the object becomes
    // the current instance.
    SoundManager lonely; // no event manager: nothing registered
    EXPECT_EQ(SoundManager::instance(), &lonely);
}

} // namespace
