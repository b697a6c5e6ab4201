// The hero's character debugger: the record is the base's, the base's mover
// values still recorded, and the hang target (the polyline held, its edge,
// the place along it) at none and -1 before a hang, copied while the hero
// hangs from a ledge, cleared when he lets go; an actor without the hero
// keeps them at none.
#include "game/collectibles/Bor_CharacterDebuggerComponent.h"

#include <gtest/gtest.h>

#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace characterdebuggertest {
namespace {

using namespace ZOK;
using namespace testsupport;

TEST(Bor_CharacterDebuggerComponentTest, TheRecordIsTheBasesAndMakesTheGamesDebugger) {
    Bor_CharacterDebuggerComponent_Template t;
    CharacterDebuggerComponent_Template base;
    // Both records get the same values, so any difference in their last 32 bytes would come from
    // the layout. The size checks below keep end() - 32 inside the buffers.
    t.m_showEdge = base.m_showEdge = 1;
    t.m_maxTrailPoints = base.m_maxTrailPoints = 12;
    t.m_userValue = base.m_userValue = 7;
    const Bytes bytes = writeRecord(t);
    // The same fields as the base's, the class name aside.
    const Bytes baseBytes = writeRecord(base);
    ASSERT_GE(bytes.size(), 32u);
    ASSERT_GE(baseBytes.size(), 32u);
    EXPECT_EQ(Bytes(bytes.end() - 32, bytes.end()), Bytes(baseBytes.end() - 32, baseBytes.end()));
    Bor_CharacterDebuggerComponent_Template back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Zero bytes left over means the reader consumed exactly what the writer produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_showEdge, 1);
    EXPECT_EQ(back.m_maxTrailPoints, 12u);
    EXPECT_EQ(back.m_userValue, 7);
    ActorComponent* made = t.createComponent();
    EXPECT_NE(DynamicCast<Bor_CharacterDebuggerComponent>(made), nullptr);
    EXPECT_EQ(t.getComponentClassCRC(), Bor_CharacterDebuggerComponent::GetClassCRCStatic());
    // createComponent returns an object the caller owns, and no actor has taken it here.
    delete made;
    Bor_CharacterDebuggerComponent fresh;
    EXPECT_FALSE(fresh.m_hangTarget.isValid());
    EXPECT_EQ(fresh.m_hangEdgeIndex, -1);
    EXPECT_EQ(fresh.m_hangEdgeDistance, 0.f);
}

class HangDebugTest : public herotest::HeroGroundFixture {};

TEST_F(HangDebugTest, TheHangTargetIsCopiedWhileTheHeroHangsAndClearedAfter) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    // Edge 1 is the flat top, running from (2.5, 2.2) to (6, 2.2). The hero stands to its left, so
    // the corner he grabs is that edge's start, at distance 0.
    PolyLine* cliff = line({Vec2d(3.f, 0.f), Vec2d(2.5f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)}, /*owned*/ true);
    herotest::Hero& h = hero(Vec2d(-4.f, 1.f), m_lines[0]);
    h.processScaleChanged();
    Bor_CharacterDebuggerComponent_Template tpl;
    auto* debug = zoktest::addLoadedComponent<Bor_CharacterDebuggerComponent>(*m_moverActor, tpl);
    land();
    // The debugger copies the hero's state only inside Update, so each change in this test needs
    // an Update before the fields can be checked.
    debug->Update(1.f / 60.f);
    EXPECT_FALSE(debug->m_hangTarget.isValid()) << "before any hang";
    EXPECT_EQ(debug->m_hangEdgeIndex, -1);
    EXPECT_EQ(debug->m_actorPos, m_moverActor->getPos()) << "the base's values are still taken";
    EXPECT_FALSE(debug->getTrail().empty());

    HangingInfo grab;
    // This call only looks for a hold and fills grab. The hero starts hanging when setHangState is
    // given that result, so the order matters.
    ASSERT_TRUE(h.tryHangFromPolyline(cliff, &cliff->getEdgeAt(1), 1, 1, grab));
    h.setHangState(grab);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHanging);
    debug->Update(1.f / 60.f);
    EXPECT_EQ(debug->m_hangTarget, cliff->getRef());
    EXPECT_EQ(debug->m_hangEdgeIndex, 1);
    EXPECT_EQ(debug->m_hangEdgeDistance, 0.f) << "held at the edge's start corner";
    frame();
    debug->Update(1.f / 60.f);
    EXPECT_EQ(debug->m_hangTarget, cliff->getRef()) << "still hanging";

    // Letting go leaves the debugger's copy as it was until the next Update, which finds no hang
    // and resets the target and edge index.
    h.clearHanging();
    debug->Update(1.f / 60.f);
    EXPECT_FALSE(debug->m_hangTarget.isValid()) << "let go";
    EXPECT_EQ(debug->m_hangEdgeIndex, -1);
}

TEST_F(HangDebugTest, WithoutTheHerosControllerTheHangFieldsStayEmpty) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    // A plain mover takes the hero's place here, so the base's values can be recorded but there is
    // no hang to copy.
    mover(Vec2d(0.f, 1.f));
    Bor_CharacterDebuggerComponent_Template tpl;
    auto* debug = zoktest::addLoadedComponent<Bor_CharacterDebuggerComponent>(*m_moverActor, tpl);
    // A value other than the default 0 shows whether Update writes the distance. It does not, so
    // the distance means something only while m_hangTarget is valid.
    debug->m_hangEdgeDistance = 0.25f;
    debug->Update(1.f / 60.f);
    EXPECT_FALSE(debug->m_hangTarget.isValid());
    EXPECT_EQ(debug->m_hangEdgeIndex, -1);
    EXPECT_EQ(debug->m_hangEdgeDistance, 0.25f) << "untouched";
    EXPECT_EQ(debug->m_actorPos, m_moverActor->getPos());
}

} // namespace
} // namespace characterdebuggertest
