// The screen-side follower on a straight trajectory A-B-C under a camera
// that the test scrolls: the edge it computes is the screen's x 0; at the
// edge plus the offset it keeps the template's speed, ahead of it it waits,
// and once the camera scrolls back it stops where it is. Its template after
// the follower's fields.
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/archive/ReadFailure.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/events/ActorEvents.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/gameplay/sequence/TrajectoryTestSupport.h"

namespace trajtest {
namespace {

using namespace trajectory;

class ScreenSideFollowerTest : public TrajectoryFixture {
protected:
    void SetUp() override {
        TrajectoryFixture::SetUp();
        m_renderer.emplace();
        GFXAdapter::instance()->setResolution(640, 480);
        m_camera.update(0.f);
        m_a = node("na", Vec3d(0.f, 0.f, 0.f));
        m_b = node("nb", Vec3d(10.f, 0.f, 0.f));
        m_c = node("nc", Vec3d(40.f, 0.f, 0.f));
        tag(link(m_a, m_b), TagType, typeText(LinkStraight).c_str());
        tag(link(m_b, m_c), TagType, typeText(LinkStraight).c_str());
        m_tpl.m_speed = 5.f;
        m_tpl.m_screenSideOffset = 1.f;
        m_walker = actor(*m_root, "walker");
        LinkComponent* link = makeLink(m_walker);
        link->getChildren().push_back(ChildEntry(ObjectPath("na")));
        m_follower = new Bor_ScreenSideTrajectoryFollowerComponent();
        m_follower->setTemplate(&m_tpl);
        m_walker->addComponent(m_follower);
        link->onActorLoaded(Pickable::HotReload_None);
        m_follower->onActorLoaded(Pickable::HotReload_None);
        EventTrigger start;
        start.m_activated = 1;
        m_walker->onEvent(&start);
        ASSERT_TRUE(m_follower->isActive());
    }
    void TearDown() override {
        m_renderer.reset();
        TrajectoryFixture::TearDown();
    }
    void cameraAt(f32 x) { GFXAdapter::instance()->setCamera(x, 0.f, 10.f, &m_camera); }
    // The camera x that puts the left edge (plus the offset) at world x.
    f32 cameraPushingTo(f32 x) {
        cameraAt(0.f);
        f32 edge = 0.f;
        EXPECT_TRUE(m_follower->leftEdgeX(edge));
        return x - m_tpl.m_screenSideOffset - edge;
    }

    std::optional<MemoryGFXAdapter> m_renderer;
    Camera m_camera;
    Bor_ScreenSideTrajectoryFollowerComponent_Template m_tpl;
    TrajectoryNodeComponent *m_a = nullptr, *m_b = nullptr, *m_c = nullptr;
    Actor* m_walker = nullptr;
    Bor_ScreenSideTrajectoryFollowerComponent* m_follower = nullptr;
};

TEST_F(ScreenSideFollowerTest, TheEdgeIsTheScreensLeftSideAtTheActorsHeightAndDepth) {
    cameraAt(7.f);
    f32 edge = 0.f;
    ASSERT_TRUE(m_follower->leftEdgeX(edge));
    Vec3d screen;
    GFXAdapter::instance()->compute3DTo2D(Vec3d(edge, m_walker->getPos().y, m_walker->getPos().z), screen);
    EXPECT_NEAR(screen.x, 0.f, 1e-2f);
    EXPECT_LT(edge, 7.f);
}

TEST_F(ScreenSideFollowerTest, AtTheEdgePlusOffsetItMovesAndAheadOfItItWaits) {
    struct Row {
        const char* name;
        f32 pushAhead; // where the edge plus offset stands, from the actor
        f32 target;
    };
    const Row rows[] = {
        {"just at the edge plus offset", 1e-3f, 5.f},
        {"behind the edge", 3.f, 5.f},
        {"ahead of the edge", -0.5f, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cameraAt(cameraPushingTo(m_walker->getPos().x + row.pushAhead));
        m_follower->Update(0.f);
        EXPECT_EQ(m_follower->getTargetSpeed(), row.target);
    }
}

TEST_F(ScreenSideFollowerTest, ThePushedFollowerStopsWhenTheCameraScrollsBackAndNeverMovesBack) {
    // The camera runs on: the edge passes the actor, which is pushed.
    f32 cam = cameraPushingTo(2.f);
    f32 last = m_walker->getPos().x;
    for (int i = 0; i < 30; ++i) {
        cam += 0.1f;
        cameraAt(cam);
        m_follower->Update(1.f / 30.f);
        EXPECT_GE(m_walker->getPos().x, last);
        last = m_walker->getPos().x;
    }
    EXPECT_GT(last, 0.5f) << "pushed along";
    f32 edge = 0.f;
    ASSERT_TRUE(m_follower->leftEdgeX(edge));
    EXPECT_LE(last, edge + m_tpl.m_screenSideOffset + 0.5f) << "kept near the edge";
    // The camera goes back: the actor, ahead of the edge, stops in place.
    for (int i = 0; i < 30; ++i) {
        cam -= 0.3f;
        cameraAt(cam);
        m_follower->Update(1.f / 30.f);
        EXPECT_GE(m_walker->getPos().x, last) << "never moved back";
        last = m_walker->getPos().x;
    }
    EXPECT_EQ(m_follower->getTargetSpeed(), 0.f);
    const f32 stopped = m_walker->getPos().x;
    m_follower->Update(1.f / 30.f);
    EXPECT_EQ(m_walker->getPos().x, stopped);
}

TEST(Bor_ScreenSideFollowerTemplateTest, TheOffsetFollowsTheFollowersFieldsAndReadsBack) {
    EXPECT_EQ(Bor_ScreenSideTrajectoryFollowerComponent_Template().m_screenSideOffset, 1.f);
    auto* tpl = Bor_ScreenSideTrajectoryFollowerComponent_Template::CreateNewObjectStatic();
    tpl->m_speed = 3.f;
    tpl->m_screenSideOffset = 2.5f;
    const std::vector<u8> bytes = gametest::templateBytes(tpl);
    const std::vector<u8> tail = {0x40, 0x20, 0, 0};
    EXPECT_EQ(std::vector<u8>(bytes.end() - 4, bytes.end()), tail);
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    EXPECT_EQ(read.rewritten, bytes);
    const auto* back = DynamicCast<Bor_ScreenSideTrajectoryFollowerComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_speed, 3.f);
    EXPECT_EQ(back->m_screenSideOffset, 2.5f);
    gametest::TemplateRead cut;
    gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - 2), cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None);
}

} // namespace
} // namespace trajtest
