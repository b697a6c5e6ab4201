// The two presentation markers: the level title and the load notification
// register their actors with the game manager (a later notification takes
// the slot, and the earlier one's clearing leaves it); the notification's
// place and size on a 640 x 448 screen; its instance record.
#include "game/hud/Bor_LoadNotificationComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "game/hud/Bor_LevelTitleComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace loadnotificationtest {
namespace {

using namespace ZOK;
using latesequencetest::LoggingActor;

// Tests of two small components whose main work is to make their actor known to the game manager.
// Loading a component on an actor fills the matching slot in the manager, and clearing the
// notification's component empties its slot only while the slot still names that actor. The
// notification also turns a place given as fractions of the screen into pixels on each Update, and
// its records are written and read back through memory archives.
typedef latesequencetest::LateSequenceFixture MarkersTest;

TEST_F(MarkersTest, TheLevelTitleRegistersItsActor) {
    LoggingActor* title = placed("title", Vec3d());
    const Bor_LevelTitleComponent_Template tpl;
    // Loading alone registers the actor; no update or event is needed.
    zoktest::addLoadedComponent<Bor_LevelTitleComponent>(*title, tpl);
    EXPECT_EQ(m_gm->getLoadingTitleActor().getActor(), title);
}

TEST_F(MarkersTest, ALaterNotificationTakesTheSlotAndTheFirstsClearingLeavesIt) {
    const Bor_LoadNotificationComponent_Template tpl;
    LoggingActor* first = placed("first", Vec3d());
    Bor_LoadNotificationComponent* one = zoktest::addLoadedComponent<Bor_LoadNotificationComponent>(*first, tpl);
    EXPECT_EQ(m_gm->m_loadNotificationActor, first->getRef());
    LoggingActor* second = placed("second", Vec3d());
    Bor_LoadNotificationComponent* two = zoktest::addLoadedComponent<Bor_LoadNotificationComponent>(*second, tpl);
    EXPECT_EQ(m_gm->m_loadNotificationActor, second->getRef());
    // The first component is cleared while the slot names the second actor. An unconditional reset
    // here would leave the game without its visible notification.
    one->onActorClearComponents();
    EXPECT_EQ(m_gm->m_loadNotificationActor, second->getRef()) << "not the first's slot any more";
    two->onActorClearComponents();
    EXPECT_FALSE(m_gm->m_loadNotificationActor.isValid());
}

TEST_F(MarkersTest, TheNotificationKeepsItsPlaceAndSizeOnScreen) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Renderer);
    // The place is a fraction of the screen: 0.8 x 640 = 512 and 0.8 x 448 = 358.4. The size is
    // scaled from 1280 x 720 on each axis separately, so 16 becomes 8 across and about 9.96 down,
    // and the icon is no longer square.
    GFXAdapter::instance()->setResolution(640, 448);
    const Bor_LoadNotificationComponent_Template tpl;
    EXPECT_EQ(tpl.m_size, Vec2d(16.f, 16.f));
    LoggingActor* icon = placed("icon", Vec3d());
    Bor_LoadNotificationComponent* c = zoktest::addLoadedComponent<Bor_LoadNotificationComponent>(*icon, tpl);
    EXPECT_EQ(c->m_screenPos, Vec2d(0.8f, 0.8f));
    c->Update(1.f / 60.f);
    EXPECT_NEAR(icon->get2DPos().x, 512.f, 1e-3f);
    EXPECT_NEAR(icon->get2DPos().y, 358.4f, 1e-3f);
    EXPECT_NEAR(icon->getScale().x, 8.f, 1e-4f) << "16 x 640 / 1280";
    EXPECT_NEAR(icon->getScale().y, 16.f * 448.f / 720.f, 1e-4f);
    // Cleared by hand while the local managers still exist, since they go at the end of this test,
    // before the fixture's TearDown.
    c->onActorClearComponents();
}

TEST(Bor_LoadNotificationComponentTest, ThePlaceIsInstanceDataAndTheSizeTheTemplates) {
    struct Row {
        const char* name;
        ESerializeFlags write, read;
        Vec2d placeBack;
    };
    // In the checkpoint row neither side handles the field, so the object read back keeps the 0.8
    // of its constructor. The written 0.25 and 0.5 differ from that default and from each other,
    // which would expose a skipped or swapped value.
    const Row rows[] = {
        {"persistent data", ESerializeFlag_DataWrite, ESerializeFlag_DataRead, Vec2d(0.25f, 0.5f)},
        {"a checkpoint leaves it out", ESerializeFlag_CheckpointWrite, ESerializeFlag_CheckpointRead,
         Vec2d(0.8f, 0.8f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_LoadNotificationComponent out;
        out.m_screenPos = Vec2d(0.25f, 0.5f);
        ArchiveMemory archive;
        CSerializerObjectBinary w(&archive);
        out.Serialize(&w, row.write);
        ArchiveMemory in(archive.getData(), archive.getSize());
        CSerializerObjectBinary r(&in);
        Bor_LoadNotificationComponent back;
        back.Serialize(&r, row.read);
        EXPECT_EQ(back.m_screenPos, row.placeBack);
    }
    // The size belongs to the template's record, shared by its instances, so it is checked through
    // the template's own Serialize.
    Bor_LoadNotificationComponent_Template tpl;
    tpl.m_size = Vec2d(24.f, 12.f);
    ArchiveMemory archive;
    CSerializerObjectBinary w(&archive);
    tpl.Serialize(&w, ESerializeFlag_DataWrite);
    ArchiveMemory in(archive.getData(), archive.getSize());
    CSerializerObjectBinary r(&in);
    Bor_LoadNotificationComponent_Template back;
    back.Serialize(&r, ESerializeFlag_DataRead);
    EXPECT_EQ(back.m_size, Vec2d(24.f, 12.f));
}

} // namespace
} // namespace loadnotificationtest
