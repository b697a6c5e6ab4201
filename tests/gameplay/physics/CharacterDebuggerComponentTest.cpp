// The character debugger: the trail of a moving character, its length
// limit, the reset switch and the bounds grown around the trail.
#include "StickToPolylineTestSupport.h"

#include "../../support/Bytes.h"
#include "engine/boot/CheatManager.h"
#include "gameplay/physics/CharacterDebuggerComponent.h"

namespace movertest {

// Drives a debugger component frame by frame on the mover fixture's actor and checks what it
// records. Positions set on the actor go in, Update samples them, and the trail, contacts and
// actor bounds come out. The switches in m_cheats are set directly and take effect at a later
// Update, so a test has to step a frame before checking them.
class CharacterDebuggerTest : public MoverFixture {
protected:
    CharacterDebuggerComponent* debugger(Actor* actor) {
        auto* c = static_cast<CharacterDebuggerComponent*>(m_debugTpl.createComponent());
        c->setTemplate(&m_debugTpl);
        actor->addComponent(c);
        return c;
    }
    CharacterDebuggerComponent_Template m_debugTpl;
    CheatManager m_cheats;
};

TEST_F(CharacterDebuggerTest, TheTrailKeepsTheNewestMovingPositions) {
    line({Vec2d(-100, 0), Vec2d(100, 0)});
    mover(Vec2d(0, 1));
    m_mover->forceFindStickEdge();
    CharacterDebuggerComponent* d = debugger(m_moverActor);
    // Standing still adds one point, then none.
    for (int i = 0; i < 3; ++i)
        d->Update(1.f / 60.f);
    ASSERT_EQ(d->getTrail().size(), 1u);
    EXPECT_EQ(d->getTrail()[0].m_stuck, 1);
    EXPECT_NEAR(d->getTrail()[0].m_dir.y, 1.f, 1e-6f) << "the actor's up direction";
    EXPECT_FALSE(d->getContacts().empty()) << "the mover's contact points";
    // 65 moving frames with room for 64.
    for (int i = 1; i <= 65; ++i) {
        // Together with the standing point at x = 0 this makes 66 points. The limit of 64 drops x
        // = 0 and x = 1, leaving 65 down to 2.
        m_moverActor->setPos(Vec3d(f32(i), 1, 0));
        d->Update(1.f / 60.f);
    }
    ASSERT_EQ(d->getTrail().size(), 64u);
    EXPECT_EQ(d->getTrail()[0].m_pos.x, 65.f) << "newest first";
    EXPECT_EQ(d->getTrail()[63].m_pos.x, 2.f);
    // The reset switch empties it before the next point.
    m_cheats.m_characterDebugTrailReset = 1;
    // The actor has not moved since the last frame, so the single point also shows that an emptied
    // trail takes a point without movement.
    d->Update(1.f / 60.f);
    EXPECT_EQ(d->getTrail().size(), 1u);
}

TEST_F(CharacterDebuggerTest, BoundsGrowAroundTheTrailOnlyWhileShown) {
    line({Vec2d(-100, 0), Vec2d(100, 0)});
    mover(Vec2d(0, 1));
    CharacterDebuggerComponent* d = debugger(m_moverActor);
    for (int i = 0; i < 5; ++i) {
        // The actor goes 0, -3, -6, -9, -12, which leaves the oldest point 12 to the right of
        // where it stops.
        m_moverActor->setPos(Vec3d(f32(-i * 3), 1, 0));
        d->Update(1.f / 60.f);
    }
    const AABB before = m_moverActor->getRelativeAABB();
    m_cheats.m_debugDisplayMode = 2;
    d->Update(1.f / 60.f); // seen now, used from the next frame
    EXPECT_EQ(d->isShowingBounds(), 1);
    EXPECT_EQ(m_moverActor->getRelativeAABB().getMax(), before.getMax());
    d->Update(1.f / 60.f);
    EXPECT_GE(m_moverActor->getRelativeAABB().getMax().x, 12.f - 1e-4f) << "the trail reaches 12 right of the actor";

    // Without a mover nothing is recorded.
    Actor plain;
    CharacterDebuggerComponent* alone = debugger(&plain);
    alone->Update(1.f / 60.f);
    // A second frame, so that a point recorded one frame late would show too.
    alone->Update(1.f / 60.f);
    EXPECT_TRUE(alone->getTrail().empty());
}

TEST_F(CharacterDebuggerTest, TemplateRecord) {
    const testsupport::Bytes bytes = testsupport::writeRecord(m_debugTpl);
    const testsupport::Bytes expected = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,  0, 0, 0, 1,
                                         0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 64, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    // Changed after the default bytes were taken, so the round trip has to carry a value that a
    // fresh template does not have.
    m_debugTpl.m_maxTrailPoints = 3;
    CharacterDebuggerComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(m_debugTpl)).failed);
    EXPECT_EQ(back.m_maxTrailPoints, 3u);
    // One byte short of a full record must be reported as a failed read.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(bytes.begin(), bytes.end() - 1)).failed);
}

} // namespace movertest
