// The five platform templates as the game reads them: their defaults and
// field order (written by hand from the layout for the seesaw, the chain
// and the spiky platform), round trips through the game's template factory,
// and truncated records and unknown event classes failing their load with
// their cause, naming the file through the template database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/GameTemplateRead.h"

namespace platformtemplatestest {

using namespace ZOK;

using gametest::readTemplate;
using gametest::renameClass;
using gametest::templateBytes;
// Writes platform templates to bytes, reads them back through the game's factories and compares
// both the bytes and the cause of a failed read. The first fixture works on single records: a good
// one has to come back with no failure and be rewritten to the same bytes, a damaged one has to
// report a failure. The second puts such records into files and loads them through the template
// database, where a failure shows as a null template and an entry in the failure log. Both
// fixtures register the event classes first, since a state platform's record contains events that
// are created by class while reading.
typedef gametest::TemplateRead Read;

// The bytes end with `tail`.
bool endsWith(const std::vector<u8>& bytes, const std::vector<u8>& tail) {
    // The size is compared first, because stepping back further than the vector is long would
    // leave its range. An empty tail matches any bytes.
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - long(tail.size()));
}

class PlatformTemplatesTest : public ::testing::Test {
protected:
    // The engine's and the game's events go into the same factory; an event class it does not know
    // makes the read of a state platform fail.
    void SetUp() override {
        // The state platform's events are made by the actors' event factory.
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        registerEvents(m_actors.getEventsFactory());
    }
    // A state platform whose every field is set, its events EventGeneric.
    static Bor_PlatformAIComponent_Template* fullStatePlatform() {
        Bor_PlatformAIComponent_Template* t = Bor_PlatformAIComponent_Template::CreateNewObjectStatic();
        t->m_startActive = 1;
        t->m_deactivateDelay = 0.5f;
        t->m_openAnim = StringID("open");
        t->m_closeAnim = StringID("close");
        t->m_hitDuration = 2.f;
        t->m_weightThreshold = 3.f;
        t->m_reactsToVacuum = 1;
        // Only the even slots get an event, with id 10 + i, so slot 2 holds id 12. The odd slots
        // stay null, so a record contains both filled and empty slots.
        for (u32 i = 0; i < Bor_PlatformAIComponent_Template::EventSlotCount; i += 2) {
            EventGeneric* e = EventGeneric::CreateNewObjectStatic();
            e->m_id = StringID(u32(10 + i));
            t->setEvent(Bor_PlatformAIComponent_Template::EventSlot(i), e);
        }
        return t;
    }

    ActorsManager m_actors;
};

TEST_F(PlatformTemplatesTest, TheSmallTemplatesKeepTheirDefaultsInTheirFieldOrder) {
    const struct {
        const char* name;
        TemplateActorComponent* component;
        // Just the end of the record is compared, so what is written ahead of these fields does
        // not matter here.
        std::vector<u8> tail; // the record's own fields, big-endian
    } rows[] = {
        {"seesaw",
         Bor_BasculePlatformComponent_Template::CreateNewObjectStatic(),
         {0x40, 0xA0, 0,    0,    0x40, 0x20, 0,    0,    0x3D, 0x4C, 0xCC, 0xCD, 0x3F, 0x48,
          0xF5, 0xC3, 0x3F, 0x80, 0,    0,    0x3B, 0xA3, 0xD7, 0x0A, 0x42, 0xC8, 0,    0}},
        {"chain", Bor_PlatformChainAIComponent_Template::CreateNewObjectStatic(), {0, 0, 0, 1}},
        {"spiky",
         Bor_SpikyPlatformAIComponent_Template::CreateNewObjectStatic(),
         {0x26, 0xE6, 0xBA, 0x08, 0xD6, 0xE1, 0x0C, 0xAC}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<u8> bytes = templateBytes(row.component);
        // A round trip alone would miss two swapped fields, as writer and reader would swap them
        // alike. Comparing with bytes written by hand pins the order and the defaults.
        EXPECT_TRUE(endsWith(bytes, row.tail));
        Read read;
        readTemplate(bytes, read);
        // Checked before the bytes, since comparing the rewritten record makes sense only after a
        // read that succeeded.
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, bytes);
    }
    // The defaults of these two templates are checked on the objects themselves, without writing
    // them out.
    Bor_PushedAIComponent_Template pushed;
    EXPECT_EQ(pushed.m_queryFaction, 16u);
    EXPECT_EQ(pushed.m_maxSpeed, 3.f);
    EXPECT_EQ(pushed.m_reboundFactor, 0.2f);
    EXPECT_EQ(pushed.m_landingFactor, 25.f);
    EXPECT_EQ(pushed.m_extraHorizontalLandingFactor, 5.f);
    Bor_PlatformAIComponent_Template state;
    EXPECT_EQ(state.m_hitDuration, 5.f);
    EXPECT_FALSE(state.m_openAnim.isValid());
    // An unset slot is a null pointer, so code that asks for an event has to expect one.
    EXPECT_EQ(state.getEvent(Bor_PlatformAIComponent_Template::Event_Activate), nullptr);
}

TEST_F(PlatformTemplatesTest, EveryTemplateRoundTripsThroughTheGamesFactory) {
    Bor_BasculePlatformComponent_Template* seesaw = Bor_BasculePlatformComponent_Template::CreateNewObjectStatic();
    // Values other than the defaults matter here: a field that was skipped in reading would keep
    // its default and the rewritten bytes would differ.
    seesaw->m_maxTilt = Angle(0.3f);
    seesaw->m_crushFactor = 7.f;
    Bor_PushedAIComponent_Template* crate = Bor_PushedAIComponent_Template::CreateNewObjectStatic();
    crate->m_maxSpeed = 2.f;
    crate->m_queryFaction = 3;
    TemplateActorComponent* const kinds[] = {fullStatePlatform(), seesaw, crate,
                                             Bor_PlatformChainAIComponent_Template::CreateNewObjectStatic(),
                                             Bor_SpikyPlatformAIComponent_Template::CreateNewObjectStatic()};
    for (TemplateActorComponent* kind : kinds) {
        const std::vector<u8> bytes = templateBytes(kind);
        Read read;
        readTemplate(bytes, read);
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, bytes);
    }
    Read state;
    readTemplate(templateBytes(fullStatePlatform()), state);
    // The cast gives null for another class, and the checks below read through the pointer, hence
    // the ASSERT that follows.
    const auto* back = DynamicCast<Bor_PlatformAIComponent_Template>(state.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_startActive, 1);
    EXPECT_EQ(back->m_closeAnim, StringID("close"));
    EXPECT_EQ(back->m_reactsToVacuum, 1);
    // Event_Open is one of the even slots filled above. The cast also shows that the event came
    // back as its own class and not just as some event.
    const auto* open = DynamicCast<EventGeneric>(back->getEvent(Bor_PlatformAIComponent_Template::Event_Open));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->m_id, StringID(12u));
    // An empty slot has to come back empty, without a default event put in its place.
    EXPECT_EQ(back->getEvent(Bor_PlatformAIComponent_Template::Event_Close), nullptr);
}

TEST_F(PlatformTemplatesTest, TruncatedRecordsAndUnknownEventClassesFailWithTheirCause) {
    const std::vector<u8> seesaw = templateBytes(Bor_BasculePlatformComponent_Template::CreateNewObjectStatic());
    const std::vector<u8> state = templateBytes(fullStatePlatform());
    // A copy, because the intact record is still needed for the row that cuts it in half.
    std::vector<u8> unknown = state;
    // If the class id were not found, the record would stay valid and its row would test nothing,
    // so the test stops here.
    ASSERT_TRUE(renameClass(unknown, EventGeneric::GetClassCRCStatic()));
    const struct {
        const char* name;
        std::vector<u8> bytes;
        // For the shortened records it is enough that the read fails; which cause is reported can
        // depend on where the cut falls.
        ReadFailureCause cause; // None: any cause
    } rows[] = {
        {"a seesaw cut short", std::vector<u8>(seesaw.begin(), seesaw.end() - 3), ReadFailureCause::None},
        {"a state platform cut inside an event", std::vector<u8>(state.begin(), state.begin() + long(state.size()) / 2),
         ReadFailureCause::None},
        {"a state platform with an unknown event class", unknown, ReadFailureCause::UnknownClass},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh result for each row, so a cause left by the previous one cannot pass for this
        // one's.
        Read read;
        readTemplate(row.bytes, read);
        // Holds for all three rows; the exact cause is compared below where the row names one.
        EXPECT_NE(read.cause, ReadFailureCause::None);
        if (row.cause != ReadFailureCause::None) {
            EXPECT_EQ(read.cause, row.cause);
        }
    }
}

// Through the template database, as the game loads its platforms.
class PlatformTemplateDatabaseTest : public tpltest::TemplateFixture {
protected:
    // The base fixture comes first, as the database it provides is used below. The component
    // template factory has to know the platform templates and the event factory their events, or
    // even the good file would fail.
    void SetUp() override {
        TemplateFixture::SetUp();
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        registerEvents(m_actors.getEventsFactory());
        ObjectFactory& components = m_db->getComponentTemplateFactory();
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        // The log is static and outlives a test, so entries from earlier tests are removed before
        // this one and its own are removed in TearDown().
        LoadFailureLog::clear();
    }
    void TearDown() override {
        LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
    ActorsManager m_actors;
};

TEST_F(PlatformTemplateDatabaseTest, AnUnknownEventClassFailsTheLoadNamingTheFile) {
    Bor_PlatformAIComponent_Template* tpl = Bor_PlatformAIComponent_Template::CreateNewObjectStatic();
    tpl->setEvent(Bor_PlatformAIComponent_Template::Event_Open, EventGeneric::CreateNewObjectStatic());
    std::vector<u8> bytes = templateBytes(tpl);
    putFile("world/platforms/good.act", bytes);
    // The intact file has to load first. This shows that the registrations and the record are
    // sound, so the failure below can come only from the changed class id.
    ASSERT_NE(m_db->getTemplate<Actor_Template>(this, Path("world/platforms/good.act")), nullptr);
    ASSERT_TRUE(renameClass(bytes, EventGeneric::GetClassCRCStatic()));
    // The same bytes apart from the event's class id, under another name, so the log entry can be
    // told from the good file.
    putFile("world/platforms/unknown.act", bytes);
    EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path("world/platforms/unknown.act")), nullptr);
    // Needed before the loop: with no entry for this file the loop would compare nothing and the
    // test would pass.
    ASSERT_TRUE(LoadFailureLog::hasFile("world/platforms/unknown.act"));
    LoadFailureLog::Entry entry;
    for (u32 i = 0; i < LoadFailureLog::getCount(); ++i)
        if (LoadFailureLog::get(i, entry) && std::string(entry.file) == "world/platforms/unknown.act") {
            // The log may hold several entries, so the cause is compared just for those that name
            // this file.
            EXPECT_EQ(entry.cause, ReadFailureCause::UnknownClass) << entry.reason;
        }
}

} // namespace platformtemplatestest
