// The least doors: the page door's template in its field order with its
// defaults, and its answer to the travel-points question; the enter door's
// points kept in its frame and answered in the world with its flag; the
// three templates read through the game's template factory, a truncated one
// and an unknown class failing with their cause.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/file/LoadFailureLog.h"
#include "core/math/MathConstants.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "game/events/Bor_PageEvents.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/GameTemplateRead.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace {

using namespace ZOK;

// Checks the doors from two sides: their templates as bytes and their components on an actor. A
// template is written inside an actor template, read back through the factory, and judged by the
// failure cause, the component found and the bytes written again from it. Bad input is made from
// good bytes, by cutting the end or by changing the class CRC. The component tests load a door on
// a bare actor and put a query event to it, and the last test takes the same bytes through files
// and the template database.
typedef gametest::TemplateRead DoorRead;

// The callers pass a fresh heap object and do not touch it again after this call.
std::vector<u8> doorBytes(TemplateActorComponent* component) { return gametest::templateBytes(component); }
void readDoor(const std::vector<u8>& bytes, DoorRead& out) { gametest::readTemplate(bytes, out); }

// The page door's class CRC in the bytes changed to one no factory knows;
// false when it is not found.
bool renamePageDoorClass(std::vector<u8>& bytes) {
    // Changes the bytes in place, so callers that still need the good ones work on a copy.
    return gametest::renameClass(bytes, Bor_ChangePageComponent_Template::GetClassCRCStatic());
}

TEST(Bor_DoorsTest, ThePageDoorsTemplateKeepsItsFieldOrderAndDefaults) {
    Bor_ChangePageComponent_Template defaults;
    EXPECT_EQ(defaults.m_teleportScale, Vec2d(1.f, 1.f));
    EXPECT_EQ(defaults.m_closeFadeTime, 4.f);
    EXPECT_EQ(defaults.m_sideOffsetUp, 1.5f);
    EXPECT_EQ(defaults.m_sideUp, -1);
    EXPECT_EQ(defaults.m_sideOffsetDown, 1.5f);
    EXPECT_EQ(defaults.m_sideDown, -1);
    EXPECT_EQ(defaults.m_leftDistance, 6.f);
    EXPECT_EQ(defaults.m_rightDistance, 6.f);
    EXPECT_EQ(defaults.m_callEffectPeriod, 2.f);

    // Each field a distinct value: the bytes after the base's are the
    // eighteen fields in their order, big-endian.
    Bor_ChangePageComponent_Template* page = Bor_ChangePageComponent_Template::CreateNewObjectStatic();
    // The values run from 1 to 18 in field order, with 5 and 5.5 for the two halves of the scale,
    // so two fields that changed places would show in the bytes.
    page->m_waitTime = 1.f;
    page->m_fade = 2;
    page->m_farDoor = 3;
    page->m_teleportMode = 4;
    page->m_teleportScale = Vec2d(5.f, 5.5f);
    page->m_closeFadeTime = 6.f;
    page->m_openingRadius = 7.f;
    page->m_openingTime = 8.f;
    page->m_detectionDelay = 9.f;
    page->m_sideOffsetUp = 10.f;
    page->m_sideUp = 11;
    page->m_sideOffsetDown = 12.f;
    page->m_sideDown = 13;
    page->m_leftDistance = 14.f;
    page->m_rightDistance = 15.f;
    page->m_oneWay = 16;
    page->m_cageMapDoor = 17;
    page->m_callEffectPeriod = 18.f;
    const std::vector<u8> bytes = doorBytes(page);
    // Eighteen fields, one of them a pair, make nineteen values of four bytes: 76 bytes.
    const std::vector<u8> tail = {0x3F, 0x80, 0, 0,  0,    0,    0, 2,  0,    0,    0, 3, 0,    0,    0, 4,
                                  0x40, 0xA0, 0, 0,  0x40, 0xB0, 0, 0,  0x40, 0xC0, 0, 0, 0x40, 0xE0, 0, 0,
                                  0x41, 0,    0, 0,  0x41, 0x10, 0, 0,  0x41, 0x20, 0, 0, 0,    0,    0, 11,
                                  0x41, 0x40, 0, 0,  0,    0,    0, 13, 0x41, 0x60, 0, 0, 0x41, 0x70, 0, 0,
                                  0,    0,    0, 16, 0,    0,    0, 17, 0x41, 0x90, 0, 0};
    DoorRead read;
    readDoor(bytes, read);
    // Stops here on a failed read, since the component is used below.
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    const auto* back = DynamicCast<Bor_ChangePageComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    // Equal bytes show that nothing is lost on the way, but a wrong order used by both reading and
    // writing would pass here too. The comparison with the fixed tail below catches that.
    EXPECT_EQ(read.rewritten, bytes);
    EXPECT_EQ(back->m_teleportMode, 4);
    EXPECT_EQ(back->m_teleportScale, Vec2d(5.f, 5.5f));
    EXPECT_EQ(back->m_callEffectPeriod, 18.f);
    // Counted from the end, so the test does not depend on how many bytes the actor template and
    // the base class put in front.
    const size_t at = bytes.size() - tail.size();
    EXPECT_EQ(std::vector<u8>(bytes.begin() + long(at), bytes.end()), tail);
}

TEST(Bor_DoorsTest, APageDoorWithoutADetectionBoxAnswersItsOwnPositionAndTellsATeleportDoor) {
    // Declared before the actor and so destroyed after it: the component goes on using this
    // template, as the change of mode further down shows.
    Bor_ChangePageComponent_Template tpl;
    Actor door;
    door.setPos(Vec3d(7.f, 2.f, -1.f));
    auto* page = zoktest::addLoadedComponent<Bor_ChangePageComponent>(door, tpl);
    EXPECT_EQ(page->getSpawnPosition(), Vec2d(7.f, 2.f));
    EXPECT_FALSE(page->isTeleportMode());
    Bor_EventChangePageQueryPoints query;
    page->onEvent(&query);
    // The door stands at z -1, so the 0 shows that its depth is not passed on.
    EXPECT_EQ(query.m_firstPoint, Vec3d(7.f, 2.f, 0.f)) << "the door itself, at z 0";
    EXPECT_EQ(query.m_secondPoint, Vec3d(7.f, 2.f, 0.f));
    EXPECT_EQ(query.m_value, 0);
    // Changed after loading, and the answer follows at once: the component asks its template each
    // time and keeps no copy of the mode.
    tpl.m_teleportMode = 1;
    EXPECT_TRUE(page->isTeleportMode());
}

TEST(Bor_DoorsTest, TheEnterDoorKeepsItsPointsInItsFrameAndAnswersThemInTheWorld) {
    Bor_EnterDoorComponent_Template tpl;
    tpl.m_doorFlag = 1;
    Actor door;
    door.setPos(Vec3d(5.f, 2.f, 0.f));
    door.setAngle(MTH_PIBY2);
    auto* enter = zoktest::addLoadedComponent<Bor_EnterDoorComponent>(door, tpl);
    // An entry one unit to the door's right in the world is (0, -1) in the
    // frame of a door turned by a quarter.
    enter->setPoints(Vec2d(0.f, -1.f), Vec2d(2.f, 0.f));
    Bor_EventQueryDoorData query;
    enter->onEvent(&query);
    // A quarter turn takes (x, y) to (-y, x), so (0, -1) becomes (1, 0), and the door at (5, 2)
    // answers (6, 2). The tolerance is for the sine and cosine of a rounded pi/2.
    EXPECT_NEAR(query.m_entryPoint.x, 6.f, 1e-5f);
    EXPECT_NEAR(query.m_entryPoint.y, 2.f, 1e-5f);
    // The exit (2, 0) turns into (0, 2), which gives (5, 4).
    EXPECT_NEAR(query.m_exitPoint.x, 5.f, 1e-5f);
    EXPECT_NEAR(query.m_exitPoint.y, 4.f, 1e-5f);
    EXPECT_EQ(query.m_flag, 1);
}

TEST(Bor_DoorsTest, TheDoorsReadThroughTheTemplateFactoryAndBadOnesFailWithTheirCause) {
    Bor_EnterDoorComponent_Template* enter = Bor_EnterDoorComponent_Template::CreateNewObjectStatic();
    enter->m_enterPolyline = StringID("door_in");
    enter->m_doorFlag = 1;
    // The page door comes first because the bad inputs below are made from element 0.
    const std::vector<u8> doors[] = {doorBytes(Bor_ChangePageComponent_Template::CreateNewObjectStatic()),
                                     doorBytes(enter),
                                     doorBytes(Bor_ChangeRoomDoorComponent_Template::CreateNewObjectStatic())};
    for (const std::vector<u8>& bytes : doors) {
        DoorRead read;
        readDoor(bytes, read);
        EXPECT_EQ(read.cause, ReadFailureCause::None);
        // The same bytes after reading and writing show that no field is dropped, without naming
        // the fields of each door.
        EXPECT_EQ(read.rewritten, bytes);
    }
    const std::vector<u8>& page = doors[0];
    DoorRead cut;
    // Three bytes short ends the data inside the last four-byte field. Only a failure is asked for
    // here, not a particular cause.
    readDoor(std::vector<u8>(page.begin(), page.end() - 3), cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None);
    std::vector<u8> unknown = page;
    // Asserted, so that a CRC which is not found is reported here and not as a wrong cause from
    // the reader.
    ASSERT_TRUE(renamePageDoorClass(unknown));
    DoorRead unknownRead;
    readDoor(unknown, unknownRead);
    EXPECT_EQ(unknownRead.cause, ReadFailureCause::UnknownClass);
}

// The doors as the game loads them: through the template database, with the
// game's component templates in its factory.
typedef gametemplates::GameTemplateDatabaseFixture DoorTemplateDatabaseTest;

TEST_F(DoorTemplateDatabaseTest, ABadDoorFailsItsLoadWithTheFileNamedAndItsCause) {
    const std::vector<u8> page = doorBytes(Bor_ChangePageComponent_Template::CreateNewObjectStatic());
    // The file has to be there before the database is asked for the same path.
    putFile("world/doors/page_door.act", page);
    // The good door is loaded first: it proves path, factory and bytes, so the failures that
    // follow come from the damage alone.
    const Actor_Template* good = m_db->getTemplate<Actor_Template>(this, Path("world/doors/page_door.act"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getComponentCount(), 1u);
    // The log is still empty at this point, so nothing from the good load can be taken for one of
    // the failures below.
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
    std::vector<u8> unknown = page;
    ASSERT_TRUE(renamePageDoorClass(unknown));
    expectLoadFails("world/doors/cut_door.act", std::vector<u8>(page.begin(), page.end() - 3), ReadFailureCause::None);
    expectLoadFails("world/doors/unknown_door.act", unknown, ReadFailureCause::UnknownClass);
}

} // namespace
