// The rides' cooked templates: the lift's record written by hand from its
// layout, every ride's template through our writer and back to the same
// bytes, and the loads through the template database that fail, cut short
// or naming a class no factory makes, with the file named and the cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/platforms/Bor_BubbleAiComponent.h"
#include "game/platforms/Bor_BubbleSpawnerComponent.h"
#include "game/platforms/Bor_DrowzoAiComponent.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "game/platforms/Bor_ElevatorMonsterAIComponent.h"
#include "game/platforms/Bor_ElevatorWheelAIComponent.h"
#include "game/platforms/Bor_NautilusAIComponent.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ridetemplatestest {

using namespace ZOK;

// Builds ride templates in memory, turns them into the bytes of an actor template holding that one
// component, and loads those bytes back through the template database. The round trip compares the
// rewritten bytes with the first ones, the lift's test compares them with bytes typed by hand, and
// the last test damages them and looks for the failure in the load log. The Rides table feeds the
// round trip and the damage test, so a ride added there is covered by both. The fixture must
// register the component templates before a load, since the database creates the component from
// the class number in the bytes.
std::vector<u8> templateBytes(TemplateActorComponent* component) {
    tools::ActorTemplateWriter writer;
    writer.add(component);
    ArchiveMemory written;
    CSerializerObjectBinary s(&written);
    writer.Serialize(&s, ESerializeFlag_DataWrite);
    EXPECT_FALSE(s.hasFailed());
    return testsupport::bytesOf(written);
}

// Changes the first place where the class number stands, high byte first, so that the bytes name
// another class. The length stays the same, so everything after it is still where the reader
// expects it. Returns false and leaves the bytes alone when the number is not found.
bool renameClass(std::vector<u8>& bytes, u32 crc) {
    // Written as i + 4 <= size because size - 4 would wrap round for fewer than four bytes. With
    // three bytes the loop does not run at all.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            // An exclusive or with a value other than zero always changes the byte, whatever it
            // was.
            bytes[i] ^= 0x5A;
            return true;
        }
    return false;
}

// The eight rides' templates with a field or two off their defaults.
struct Ride {
    const char* name;
    // A plain function pointer is enough as the lambdas capture nothing. Their return type must
    // match exactly, which is why each one casts its result to the base class. Each call makes a
    // new object, so the tests share none.
    TemplateActorComponent* (*make)();
};
const Ride Rides[] = {
    {"pipe",
     [] {
         auto* t = Bor_AspiNetworkComponent_Template::CreateNewObjectStatic();
         t->m_pipeSpeed = 8.f;
         t->m_fx.push_back({String8("hero_a"), StringID("pipe_fx"), StringID("exit_fx")});
         return static_cast<TemplateActorComponent*>(t);
     }},
    {"lift",
     [] {
         auto* t = Bor_ElevatorAIComponent_Template::CreateNewObjectStatic();
         t->m_topHeight = 12.f;
         return static_cast<TemplateActorComponent*>(t);
     }},
    {"wheel",
     [] {
         return static_cast<TemplateActorComponent*>(Bor_ElevatorWheelAIComponent_Template::CreateNewObjectStatic());
     }},
    {"monster",
     [] {
         auto* t = Bor_ElevatorMonsterAIComponent_Template::CreateNewObjectStatic();
         t->m_hitDistance = 2.5f;
         return static_cast<TemplateActorComponent*>(t);
     }},
    {"shell",
     [] {
         auto* t = Bor_NautilusAIComponent_Template::CreateNewObjectStatic();
         t->m_upperLimit = AngleAmount(1.5f);
         t->m_spinFx = StringID("spin");
         return static_cast<TemplateActorComponent*>(t);
     }},
    {"bubble",
     [] {
         auto* t = Bor_BubbleAiComponent_Template::CreateNewObjectStatic();
         t->m_strongFullScale = 3.f; // no death behaviour: the behaviour factory is not this database's
         return static_cast<TemplateActorComponent*>(t);
     }},
    {"drowzo",
     [] {
         auto* t = Bor_DrowzoAiComponent_Template::CreateNewObjectStatic();
         t->m_bubblePath = Path("actor/bubble.act");
         t->m_bounceStanders = 1;
         return static_cast<TemplateActorComponent*>(t);
     }},
    {"spawner",
     [] {
         auto* t = Bor_BubbleSpawnerComponent_Template::CreateNewObjectStatic();
         t->m_bubblePath = Path("actor/bubble.act");
         return static_cast<TemplateActorComponent*>(t);
     }},
};

// The rides as the game loads them: through the template database, with
// the game's component templates in its factory.
class RideTemplatesTest : public tpltest::TemplateFixture {
protected:
    // The base set-up comes first because the database used on the next line belongs to it. The
    // failure log is static and is emptied here so that entries left by other tests are not taken
    // for this one's.
    void SetUp() override {
        TemplateFixture::SetUp();
        ObjectFactory& components = m_db->getComponentTemplateFactory();
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        registerSuctionNetwork(m_pipeComponents, components);
        LoadFailureLog::clear();
    }
    // Emptied again so that the failures provoked here do not reach tests that look at the log
    // later.
    void TearDown() override {
        LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
    // A factory of its own for registerSuctionNetwork, which takes it along with the database's
    // template factory. As a member it lives as long as the fixture.
    ObjectFactory m_pipeComponents;
};

TEST_F(RideTemplatesTest, EachRideReadsBackToTheBytesItWasWrittenAs) {
    for (const Ride& ride : Rides) {
        SCOPED_TRACE(ride.name);
        TemplateActorComponent* made = ride.make();
        // The class number is read before the template is handed to the writer, and the template
        // is not touched afterwards.
        const u32 crc = made->GetObjectClassCRC();
        const std::vector<u8> bytes = templateBytes(made);
        const std::string file = std::string("world/rides/") + ride.name + ".act";
        putFile(file.c_str(), bytes);
        const Actor_Template* back = m_db->getTemplate<Actor_Template>(this, Path(file.c_str()));
        // A failed assertion ends the whole test and not just this row, so the rides after it are
        // not tried.
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->getComponentCount(), 1u);
        // Shows that the factory made the same class again before the bytes are compared.
        EXPECT_EQ(back->getComponent(0)->GetObjectClassCRC(), crc);
        ArchiveMemory rewritten;
        {
            CSerializerObjectBinary s(&rewritten);
            // Serialize is not const even when it only writes, hence the cast on the database's
            // const template.
            const_cast<Actor_Template*>(back)->Serialize(&s, ESerializeFlag_DataWrite);
        }
        // A field that is written but not read back returns to its default and shows up here if
        // the ride set it to something else. That is why the table moves some fields off their
        // defaults.
        EXPECT_EQ(testsupport::bytesOf(rewritten), bytes);
    }
}

TEST_F(RideTemplatesTest, TheLiftsFieldsStandInTheirOrder) {
    // A fresh template and not the table's lift, whose m_topHeight is changed to 12. The round
    // trip alone would accept any order that reader and writer share, so this test pins the order
    // itself.
    const std::vector<u8> bytes = templateBytes(Bor_ElevatorAIComponent_Template::CreateNewObjectStatic());
    // Eleven floats after the component's own record: 3, -8, 3, 0.3, 0.05,
    // 0.06, 5, 43, 1, 2, 3.
    const std::vector<u8> tail = {0x40, 0x40, 0x00, 0x00, 0xC1, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00,
                                  0x00, 0x3E, 0x99, 0x99, 0x9A, 0x3D, 0x4C, 0xCC, 0xCD, 0x3D, 0x75,
                                  0xC2, 0x8F, 0x40, 0xA0, 0x00, 0x00, 0x42, 0x2C, 0x00, 0x00, 0x3F,
                                  0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00};
    // Strings are used for their substring search. Built from iterator ranges they keep the zero
    // bytes, which a C string would end at. The position of the match is not checked.
    std::string all(bytes.begin(), bytes.end());
    EXPECT_NE(all.find(std::string(tail.begin(), tail.end())), std::string::npos);
}

TEST_F(RideTemplatesTest, ABadRideFailsItsLoadWithTheFileNamedAndItsCause) {
    for (const Ride& ride : Rides) {
        TemplateActorComponent* made = ride.make();
        const u32 crc = made->GetObjectClassCRC();
        const std::vector<u8> bytes = templateBytes(made);
        std::vector<u8> unknown = bytes;
        // Without this check a class number that was not found would leave good bytes, and the
        // load below would succeed for a reason that is hard to see.
        ASSERT_TRUE(renameClass(unknown, crc)) << ride.name;
        struct Row {
            std::string file;
            std::vector<u8> bytes;
            ReadFailureCause cause;
        };
        // For the cut file, None stands for a cause that is left open: the log must give some
        // cause, but which one is not fixed. Each case has its own file name, so its log entries
        // can be told apart.
        const Row rows[] = {
            {std::string("world/rides/cut_") + ride.name + ".act", std::vector<u8>(bytes.begin(), bytes.end() - 3),
             ReadFailureCause::None},
            {std::string("world/rides/unknown_") + ride.name + ".act", unknown, ReadFailureCause::UnknownClass},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.file);
            putFile(row.file.c_str(), row.bytes);
            EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path(row.file.c_str())), nullptr);
            // Guarantees that the loop below finds an entry; otherwise it could pass without
            // having compared anything.
            ASSERT_TRUE(LoadFailureLog::hasFile(row.file.c_str()));
            for (u32 i = 0; i < LoadFailureLog::getCount(); ++i) {
                LoadFailureLog::Entry entry;
                ASSERT_TRUE(LoadFailureLog::get(i, entry));
                // The log is not emptied between rows, so by the second ride it also holds the
                // failures of the first.
                if (std::string(entry.file) != row.file)
                    continue;
                EXPECT_NE(entry.cause, ReadFailureCause::None) << entry.reason;
                // Reached by the unknown class alone, which must be reported as exactly that and
                // not just as some failure.
                if (row.cause != ReadFailureCause::None) {
                    EXPECT_EQ(entry.cause, row.cause) << entry.reason;
                }
            }
        }
    }
}

} // namespace ridetemplatestest
