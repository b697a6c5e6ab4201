// The lightning patch: the frame clock, the three parts' scheme (start, loop
// wrap, end) and the empty loop, charge, open and close, the bolt in free
// space, against a wall, past a dead creature and punching a victim, the
// head and tail quads and the body's texture range, and the template's
// record with its nested renderer.
#include "game/procedural/Bor_LightningPatchAIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/ai/StrikeTestSupport.h"

namespace lightningpatchtest {
namespace {

using namespace ZOK;
typedef Bor_LightningPatchAIComponent L;
typedef Bor_LightningPatchAIComponent_Template T;

// Answers that its actor is dead.
class DeadAnswer : public IEventListener {
public:
    // The answer is written into the query itself, where the sender reads it. For any other event
    // the cast gives null and nothing happens.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQueryIsDead>(e))
            q->setIsDead(1);
    }
};

TEST(Bor_LightningPatchFramesTest, TheFrameClockCountsWholeFramePeriods) {
    struct Row {
        const char* name;
        f32 speed, dt;
        std::vector<u32> frames; // per update
    };
    // At speed 1 a frame period is 0.1 s. At speed 2.5 each update is worth 2.5 frames: the first
    // gives 2 and keeps a half, the second gives 3 and keeps nothing. A dt of zero or below must
    // add no frames.
    const Row rows[] = {
        {"speed 1", 1.f, 0.1f, {1, 1, 1, 1}},
        {"speed 2.5", 2.5f, 0.1f, {2, 3, 2, 3}},
        {"speed 0.5: every second update", 0.5f, 0.1f, {0, 1, 0, 1}},
        {"dt 0 counts nothing", 1.f, 0.f, {0, 0, 0}},
        {"negative dt counts nothing", 1.f, -0.1f, {0, 0}},
    };
    for (const Row& row : rows) {
        // The clock is passed by reference and carries the unused part of a period to the next
        // update. It is therefore set once per row and not once per update.
        f32 clock = 0.f;
        for (size_t i = 0; i < row.frames.size(); ++i)
            EXPECT_EQ(L::takeFrames(clock, row.dt, row.speed), row.frames[i]) << row.name << " " << i;
    }
}

TEST(Bor_LightningPatchFramesTest, ThePartsStartLoopAndEnd) {
    // The loop covers frames 3 to 5, since 6 already wraps back to 3, and the part is over at 9.
    const L::Ranges r{3, 6, 9};
    struct Row {
        const char* name;
        L::PartState state;
        i32 frame;
        u32 n;
        L::PartState wantState;
        i32 wantFrame;
    };
    // NotStarted counts as frame 0, so one frame leads to 1 and none to 0. Start becomes Loop only
    // when the frame passes 3: going from 2 to 3 is still Start. Five frames from 4 give 9, which
    // less two loop lengths of 3 is 3. Reaching 9 in the end state turns the part off.
    const Row rows[] = {
        {"a fresh start", L::PartState_Start, L::NotStarted, 1, L::PartState_Start, 1},
        {"start before the loop", L::PartState_Start, 2, 1, L::PartState_Start, 3},
        {"start at the loop", L::PartState_Start, 3, 1, L::PartState_Loop, 4},
        {"start, no frame this update", L::PartState_Start, L::NotStarted, 0, L::PartState_Start, 0},
        {"loop", L::PartState_Loop, 4, 1, L::PartState_Loop, 5},
        {"loop wraps", L::PartState_Loop, 5, 1, L::PartState_Loop, 3},
        {"loop wraps by three", L::PartState_Loop, 4, 5, L::PartState_Loop, 3},
        {"end", L::PartState_End, 5, 1, L::PartState_End, 6},
        {"end reached", L::PartState_End, 8, 1, L::PartState_Off, 9},
        {"off stays", L::PartState_Off, 4, 3, L::PartState_Off, 4},
    };
    for (const Row& row : rows) {
        L::Part p;
        p.m_state = row.state;
        p.m_frame = row.frame;
        L::advancePart(p, r, row.n);
        EXPECT_EQ(p.m_state, row.wantState) << row.name;
        EXPECT_EQ(p.m_frame, row.wantFrame) << row.name;
    }
    // An empty loop range holds the loop's first frame.
    for (const L::Ranges empty : {L::Ranges{4, 4, 9}, L::Ranges{5, 2, 9}}) {
        // These ranges have loop lengths of 0 and -3, by which no frame can be wrapped. Frame 7
        // must go to 4 and to 5, whatever the number of frames passed.
        L::Part p;
        p.m_state = L::PartState_Loop;
        p.m_frame = 7;
        L::advancePart(p, empty, 3);
        EXPECT_EQ(p.m_state, L::PartState_Loop);
        EXPECT_EQ(p.m_frame, i32(empty.m_loopStart));
    }
}

TEST(Bor_LightningPatchFramesTest, TheBodysTextureRangeAndTheSpriteQuads) {
    f32 v0 = 0.f, v1 = 0.f;
    // Frame 3 of 36 covers the slice from 3/36 to 4/36. With a count of 0 there is nothing to
    // divide by, so the range falls back to 0 .. 1.
    L::bodyTextureRange(3, 36, v0, v1);
    EXPECT_FLOAT_EQ(v0, 3.f / 36.f);
    EXPECT_FLOAT_EQ(v1, 4.f / 36.f);
    L::bodyTextureRange(3, 0, v0, v1);
    EXPECT_EQ(v0, 0.f) << "a strip of no frames is the whole texture";
    EXPECT_EQ(v1, 1.f);

    Vec2d q[4];
    // The corners come in the order (0, 0), (0, 1), (1, 1), (1, 0). Each one less the pivot is
    // scaled by the size, turned and moved to the anchor: the first is (10 - 0.5 x 2, 5 - 0.5 x 1)
    // = (9, 4.5).
    L::spriteQuad(Vec2d(2.f, 1.f), Vec2d(0.5f, 0.5f), 0.f, Vec2d(10.f, 5.f), q);
    EXPECT_EQ(q[0], Vec2d(9.f, 4.5f));
    EXPECT_EQ(q[1], Vec2d(9.f, 5.5f));
    EXPECT_EQ(q[2], Vec2d(11.f, 5.5f));
    EXPECT_EQ(q[3], Vec2d(11.f, 4.5f));
    // Turned a quarter about the anchor, pivot at the origin.
    L::spriteQuad(Vec2d(2.f, 1.f), Vec2d(0.f, 0.f), 1.5707964f, Vec2d(1.f, 1.f), q);
    // The far corner (2, 1) turns to (-1, 2), and the anchor (1, 1) moves it to (0, 3).
    EXPECT_NEAR(q[2].x, 0.f, 1e-5f);
    EXPECT_NEAR(q[2].y, 3.f, 1e-5f);
}

// Builds a bolt on a hand-made skeleton inside the strike world, which supplies the walls, the
// victims and the stims. Tests change m_tpl before they call bolt(), since the component is loaded
// there.
class LightningPatchTest : public striketest::StrikeFixture {
protected:
    // The actor goes before the skeleton because its animation holds a bare pointer to it, and
    // both go before the strike world is taken down.
    void TearDown() override {
        m_patchActor.reset();
        m_skeleton.reset();
        StrikeFixture::TearDown();
    }
    // A bolt actor at pos whose start bone runs from pos along +x (or dir)
    // and whose tail bone sits 1 below; loaded, bones resolved.
    L* bolt(Vec2d pos = Vec2d(0.f, 0.5f), Vec2d dir = Vec2d(1.f, 0.f)) {
        m_skeleton.reset(new AnimSkeleton());
        const i32 root = m_skeleton->addBone(StringID("root"));
        m_skeleton->addBone(StringID("bolt"), root);
        m_skeleton->addBone(StringID("charge"), root);
        m_patchActor.reset(new Actor());
        m_patchActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_patchActor->setFlag(Pickable::Flag_PhysicalReady, true);
        auto* anim = new AnimLightComponent();
        m_patchActor->addComponent(anim);
        anim->setSkeleton(m_skeleton.get());
        anim->setLoaded(1);
        // The bones follow the order in which they were added: 0 is the root, 1 the bolt and 2 the
        // charge. Their positions are written straight in world space, so no animation has to be
        // played.
        AnimBoneDynList& bones = anim->getBones();
        bones[1].m_pos = pos;
        bones[1].m_posEnd = pos + dir;
        bones[2].m_pos = pos + Vec2d(0.f, -1.f);
        bones[2].m_posEnd = pos + Vec2d(0.f, -0.5f);
        // Both names are written on every call, so a start bone set by a test does not survive it.
        // The test of a missing bone therefore builds its own actor.
        m_tpl.m_startBone = StringID("bolt");
        m_tpl.m_tailBone = StringID("charge");
        L* l = zoktest::addLoadedComponent<L>(*m_patchActor, m_tpl);
        l->Update(FrameDt); // resolves the bones
        return l;
    }
    // Runs whole frames in a fixed order: the bolt updates, then draws, and the stims are updated
    // last, so a punch sent during a frame can be dealt with in that same frame.
    void frames(L* l, int n) {
        for (int i = 0; i < n; ++i) {
            l->Update(FrameDt);
            l->Draw();
            m_stims->update(FrameDt);
        }
    }
    // With the template's defaults one step is worth one animation frame and, at 10 per second, 1
    // unit of bolt length. The lengths expected below follow from this.
    static constexpr f32 FrameDt = 0.1f;
    T m_tpl;
    std::unique_ptr<AnimSkeleton> m_skeleton;
    std::unique_ptr<Actor> m_patchActor;
};

TEST_F(LightningPatchTest, ChargeOpenAndClose) {
    L* l = bolt();
    EXPECT_EQ(l->getStartBoneIndex(), 1);
    l->charge();
    EXPECT_EQ(l->getTail().m_state, L::PartState_Start);
    EXPECT_EQ(l->getTail().m_frame, L::NotStarted);
    frames(l, 3);
    const i32 tailFrame = l->getTail().m_frame;
    // Charging is ignored while the tail plays, which keeps its frame. Opening, by contrast, sets
    // the head and the body back to NotStarted and the length to 0, even in the middle of playing.
    l->charge();
    EXPECT_EQ(l->getTail().m_frame, tailFrame) << "a second charge while the tail plays does nothing";
    l->open();
    frames(l, 2);
    l->open();
    EXPECT_EQ(l->getHead().m_state, L::PartState_Start) << "open always restarts";
    EXPECT_EQ(l->getHead().m_frame, L::NotStarted);
    EXPECT_EQ(l->getBody().m_frame, L::NotStarted);
    EXPECT_EQ(l->getBoltLength(), 0.f);
    // Closing with false only moves the three parts to their end state. They need further updates
    // to play their last frames and turn off.
    l->close(false);
    for (const L::Part* p : {&l->getTail(), &l->getHead(), &l->getBody()})
        EXPECT_EQ(p->m_state, L::PartState_End);
    const f32 length = l->getBoltLength();
    // Forty updates are more than the largest default end frame, 36, so each part has time to
    // finish wherever its end began.
    frames(l, 40);
    for (const L::Part* p : {&l->getTail(), &l->getHead(), &l->getBody()})
        EXPECT_EQ(p->m_state, L::PartState_Off) << "its end frames played";
    EXPECT_EQ(l->getBoltLength(), length) << "the bolt keeps its length while the body ends";
    l->charge();
    l->open();
    // With true the parts are off as soon as the call returns, with no update in between, although
    // charge and open have just started them.
    l->close(true);
    for (const L::Part* p : {&l->getTail(), &l->getHead(), &l->getBody()})
        EXPECT_EQ(p->m_state, L::PartState_Off) << "at once";
}

TEST_F(LightningPatchTest, TheBoltGrowsUntilAnObstacleOrItsMaximum) {
    struct Row {
        const char* name;
        int obstacle; // 0 none, 1 a wall at x 4, 2 a dead creature at x 4, 3 its own wall at x 4
        f32 want;
    };
    // The bolt grows in steps of 1 and is stopped only once it has reached the wall, so it ends
    // one step past it: 4 + 1 = 5. A dead creature and a wall owned by the bolt's own actor do not
    // stop it, and it runs on to the default maximum of 10.
    const Row rows[] = {
        {"free space", 0, 10.f},
        {"a wall at 4", 1, 4.f + 1.f},
        {"a dead creature in the path", 2, 10.f},
        {"a wall its own actor owns", 3, 10.f},
    };
    // Each case on a band of its own, away from the others' obstacles.
    f32 y = 0.5f;
    DeadAnswer dead;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        y += 10.f;
        L* l = bolt(Vec2d(0.f, y));
        PolyLine* wall = nullptr;
        // The wall comes after bolt(), because that call makes the actor which the last case needs
        // as the owner.
        if (row.obstacle == 1 || row.obstacle == 3) {
            wall = line({Vec2d(4.f, y - 2.f), Vec2d(4.f, y + 2.f)});
            if (row.obstacle == 3)
                wall->setOwnerActor(m_patchActor.get());
        }
        if (row.obstacle == 2) {
            // The body lies right in the path, as a living victim would. Only the answer to the
            // death query lets the bolt pass.
            Actor* corpse = victim(Vec2d(4.f, y), 0.3f);
            corpse->registerEvent(EventQueryIsDead::GetClassCRCStatic(), &dead);
        }
        l->open();
        // Five steps give 5 in each case, even with the wall at 4, since the extra step past it
        // also ends at 5.
        frames(l, 5);
        EXPECT_NEAR(l->getBoltLength(), 5.f, 1e-4f) << "10 per second";
        // Twenty steps would give 20 in all, so the free cases show that growth ends at the
        // maximum.
        frames(l, 15);
        EXPECT_NEAR(l->getBoltLength(), row.want, 0.05f);
        EXPECT_NEAR(l->getBoltEnd().x, row.want, 0.05f);
        EXPECT_NEAR(l->getBoltEnd().y, y, 1e-4f);
        EXPECT_EQ(l->getBoltStart(), Vec3d(0.f, y, 0.f));
        if (wall)
            wall->setOwnerActor(nullptr); // its owner goes with the next case
    }
}

TEST_F(LightningPatchTest, TheBoltPunchesAVictimInItsPath) {
    // The first victim stands at the bolt's height and the second 2.5 above it. The second must
    // receive nothing, which shows that only what lies along the bolt is hit.
    victim(Vec2d(3.f, 0.5f), 0.3f);
    victim(Vec2d(3.f, 3.f), 0.3f);
    L* l = bolt();
    l->open();
    // Six steps would give a length of 6 in free space. The victim at 3 has to hold it at about 4.
    frames(l, 6);
    EXPECT_GT(punches(0).count, 0);
    EXPECT_EQ(punches(0).last.level, 1u);
    EXPECT_EQ(punches(0).last.faction, 25u);
    EXPECT_EQ(punches(0).last.type, 0);
    EXPECT_EQ(punches(0).last.dir, Vec2d(1.f, 0.f));
    EXPECT_EQ(punches(0).last.sender, m_patchActor->getRef());
    EXPECT_EQ(punches(1).count, 0);
    EXPECT_GT(l->getPunchesSent(), 0u);
    // A living victim stops the bolt where it touches it (plus a frame's growth).
    EXPECT_NEAR(l->getBoltLength(), 3.f + 1.f, 0.35f);
}

TEST_F(LightningPatchTest, TheHeadAndTailQuadsFollowTheBolt) {
    // The head's pivot keeps its default, the middle, while the tail below is pinned by its
    // corner. The two quads thus test a centred and an uncentred pivot under the same turn.
    m_tpl.m_headSize = Vec2d(1.f, 0.5f);
    m_tpl.m_tailSize = Vec2d(2.f, 2.f);
    m_tpl.m_tailPivot = Vec2d(0.f, 0.f);
    m_tpl.m_bodyEndFrame = 0; // the body's texture range is then the whole strip
    L* l = bolt(Vec2d(0.f, 0.5f), Vec2d(0.f, 1.f));
    l->charge();
    l->open();
    frames(l, 3);
    // The bolt runs up from (0, 0.5) to (0, 3.5); the tail bone sits at (0, -0.5).
    EXPECT_NEAR(l->getBoltEnd().y, 3.5f, 1e-4f);
    EXPECT_EQ(l->getTailPos(), Vec3d(0.f, -0.5f, 0.f));
    const Vec2d* head = l->getHeadQuad();
    // Turned a quarter (towards +y): the head's corner (0, 0) less the pivot
    // (-0.5, -0.25) goes to (0.25, -0.5) about the end.
    EXPECT_NEAR(head[0].x, 0.25f, 1e-4f);
    EXPECT_NEAR(head[0].y, 3.f, 1e-4f);
    // The tail turns with the bolt as well. With its pivot at the corner, the first corner stays
    // on the bone at (0, -0.5), and the far corner (2, 2) turns to (-2, 2) and lands at (-2, 1.5).
    const Vec2d* tail = l->getTailQuad();
    EXPECT_NEAR(tail[0].x, 0.f, 1e-4f);
    EXPECT_NEAR(tail[0].y, -0.5f, 1e-4f);
    EXPECT_NEAR(tail[2].x, -2.f, 1e-4f);
    EXPECT_NEAR(tail[2].y, 1.5f, 1e-4f);
    EXPECT_EQ(l->getRenderer().m_vStart, 0.f);
    EXPECT_EQ(l->getRenderer().m_vEnd, 1.f);
    // The curve is just the start and the end of the bolt, so its length equals the three steps
    // grown.
    EXPECT_EQ(l->getBezierCurve()->getPointCount(), 2u);
    EXPECT_NEAR(l->getBezierCurve()->getTotalLength(), 3.f, 1e-3f);
}

TEST_F(LightningPatchTest, WithoutItsStartBoneItNeitherGrowsNorDraws) {
    m_tpl.m_startBone = StringID("missing");
    // This actor has no animation at all, so the bone index stays -1. Update and Draw must cope
    // with that, even when the bolt has been opened.
    m_patchActor.reset(new Actor());
    L* l = zoktest::addLoadedComponent<L>(*m_patchActor, m_tpl);
    l->open();
    for (int i = 0; i < 5; ++i) {
        l->Update(FrameDt);
        l->Draw();
    }
    EXPECT_EQ(l->getBoltLength(), 0.f);
    EXPECT_EQ(l->getStartBoneIndex(), -1);
    EXPECT_NEAR(l->getBezierCurve()->getTotalLength(), 10.f, 1e-3f) << "the default curve";
}

// --- the template --------------------------------------------------------------------------

class LightningPatchTemplateTest : public gametemplates::GameTemplateDatabaseFixture {};

TEST_F(LightningPatchTemplateTest, ItsFieldsRoundTripWithTheirDefaultsAndACutFileFails) {
    const T d;
    EXPECT_EQ(d.m_maxLength, 10.f);
    EXPECT_EQ(d.m_headEndFrame, 36u);
    EXPECT_EQ(d.m_tailEndFrame, 25u);
    EXPECT_EQ(d.m_bodyEndFrame, 36u);
    EXPECT_EQ(d.m_headLoopStart, 7u);
    EXPECT_EQ(d.m_headLoopEnd, 24u);
    EXPECT_EQ(d.m_tailLoopStart, 15u);
    EXPECT_EQ(d.m_tailLoopEnd, 20u);
    EXPECT_EQ(d.m_bodyLoopStart, 10u);
    EXPECT_EQ(d.m_bodyLoopEnd, 23u);
    EXPECT_EQ(d.m_boltGrowSpeed, 10.f);
    EXPECT_EQ(d.m_headPivot, Vec2d(0.5f, 0.5f));
    EXPECT_EQ(d.m_frameSpeed, 1.f);

    T* t = T::CreateNewObjectStatic();
    t->m_maxLength = 12.f;
    t->m_startBone = StringID("b_start");
    t->m_tailBone = StringID("b_tail");
    t->m_headAtlas = Path("atlas/head.tga");
    t->m_bodyAtlas = Path("atlas/body.tga");
    t->m_tailAtlas = Path("atlas/tail.tga");
    // The nine frame fields get the values 1 to 9 in turn, so two fields swapped between writing
    // and reading would show up in the loop below.
    t->m_headEndFrame = 1;
    t->m_tailEndFrame = 2;
    t->m_bodyEndFrame = 3;
    t->m_headLoopStart = 4;
    t->m_headLoopEnd = 5;
    t->m_tailLoopStart = 6;
    t->m_tailLoopEnd = 7;
    t->m_bodyLoopStart = 8;
    t->m_bodyLoopEnd = 9;
    t->m_headSize = Vec2d(1.f, 2.f);
    t->m_tailSize = Vec2d(3.f, 4.f);
    t->m_boltGrowSpeed = 5.f;
    t->m_headPivot = Vec2d(0.1f, 0.2f);
    t->m_tailPivot = Vec2d(0.3f, 0.4f);
    // Two values inside the nested renderer show that it is stored as part of the record. The
    // fields set after it also fail to match if it reads back with another size than it was
    // written.
    t->m_bodyRenderer.m_fadeInLength = 0.75f;
    t->m_bodyRenderer.m_tessellationLength = 0.25f;
    t->m_frameSpeed = 2.5f;
    t->m_headDepthOffset = 0.01f;
    t->m_tailDepthOffset = 0.02f;
    t->m_bodyDepthOffset = 0.03f;
    const std::vector<u8> bytes = gametest::templateBytes(t);
    const T* b = load<T>("world/lightning/bolt.act", bytes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_maxLength, 12.f);
    EXPECT_EQ(b->m_startBone, StringID("b_start"));
    EXPECT_EQ(b->m_tailBone, StringID("b_tail"));
    EXPECT_EQ(b->m_headAtlas, Path("atlas/head.tga"));
    EXPECT_EQ(b->m_bodyAtlas, Path("atlas/body.tga"));
    EXPECT_EQ(b->m_tailAtlas, Path("atlas/tail.tga"));
    const u32 frames[9] = {b->m_headEndFrame,  b->m_tailEndFrame,  b->m_bodyEndFrame,
                           b->m_headLoopStart, b->m_headLoopEnd,   b->m_tailLoopStart,
                           b->m_tailLoopEnd,   b->m_bodyLoopStart, b->m_bodyLoopEnd};
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(frames[i], i + 1) << i;
    EXPECT_EQ(b->m_headSize, Vec2d(1.f, 2.f));
    EXPECT_EQ(b->m_tailSize, Vec2d(3.f, 4.f));
    EXPECT_EQ(b->m_boltGrowSpeed, 5.f);
    EXPECT_EQ(b->m_headPivot, Vec2d(0.1f, 0.2f));
    EXPECT_EQ(b->m_tailPivot, Vec2d(0.3f, 0.4f));
    EXPECT_EQ(b->m_bodyRenderer.m_fadeInLength, 0.75f);
    EXPECT_EQ(b->m_bodyRenderer.m_tessellationLength, 0.25f);
    EXPECT_EQ(b->m_frameSpeed, 2.5f);
    EXPECT_EQ(b->m_headDepthOffset, 0.01f);
    EXPECT_EQ(b->m_tailDepthOffset, 0.02f);
    EXPECT_EQ(b->m_bodyDepthOffset, 0.03f);
    // Each size is the number of bytes taken off the end. Sizes such as 2, 6 and 10 are not
    // multiples of four, so the data can stop in the middle of a value. Each cut has a path of its
    // own, which keeps the loads apart.
    for (size_t cut : {size_t(2), size_t(6), size_t(10), size_t(14), size_t(30), size_t(60), size_t(100)})
        expectLoadFails(("world/lightning/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace lightningpatchtest
