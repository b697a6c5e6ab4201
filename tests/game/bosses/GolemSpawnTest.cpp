// The golem's face pieces through the spawner: the piece template on the
// in-memory disc, the golem's eight bones in its animated component, and
// the pieces made hidden at their bones, then kept there (depth, angle,
// scale) once shown, and a flying piece's depth travel.
#include <gtest/gtest.h>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/bosses/Bor_GolemAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace {

using namespace ZOK;
using Golem = Bor_GolemAIComponent;

constexpr const char* PiecePath = "actor/golem_piece.act";

// Each test builds its own golem on the skeleton and templates held here. The fixture keeps
// ownership of them: components receive the skeleton by address, and m_anim lets a test move bones
// after the golem is made.
class GolemSpawnTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        const char* bones[5] = {"brow_l", "brow_r", "eye_l", "eye_r", "nose"};
        // The order of addBone calls fixes the bone indices the tests compare against: brows 0 and
        // 1, eyes 2 and 3, nose 4. Depths grow with the slot, so the nose gets 0.01 * 5 = 0.05.
        for (u32 i = 0; i < 5; ++i) {
            m_skeleton.addBone(StringID(bones[i]), -1);
            m_tpl.m_pieces[i].m_path = Path(PiecePath);
            m_tpl.m_pieces[i].m_bone = StringID(bones[i]);
            m_tpl.m_pieces[i].m_depth = 0.01f * f32(i + 1);
        }
        // Added after the five face bones, so the weak points land on indices 5, 6 and 7. These
        // bones are identified by number instead of by a name string.
        for (u32 bone : {Golem::WeakPoint1Bone, Golem::WeakPoint2Bone, Golem::WeakPoint3Bone})
            m_skeleton.addBone(StringID(bone), -1);
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        putTemplate(PiecePath, {AnimLightComponent_Template::CreateNewObjectStatic()});
    }
    // The skeleton and the loaded flag are set before the golem component is added, so its first
    // Update already finds a pose to put the pieces on.
    Golem& golem(const Vec3d& pos) {
        Actor* a = place<Actor>(pos);
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*a, m_animTpl);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        // Eight is the five face bones plus the three weak points. Each bone's x equals its index,
        // so a piece's x position tells which bone it was put on.
        for (u32 i = 0; i < 8; ++i) {
            m_anim->getBones()[i].m_pos = Vec2d(f32(i), 2.f);
            m_anim->getBones()[i].m_posEnd = Vec2d(f32(i), 3.f); // all pointing up
            m_anim->getBones()[i].m_scale = Vec2d(2.f, 0.5f);
        }
        return *zoktest::addLoadedComponent<Golem>(*a, m_tpl);
    }

    AnimSkeleton m_skeleton;
    AnimatedComponent_Template m_animTpl;
    AnimatedComponent* m_anim = nullptr;
    Bor_GolemAIComponent_Template m_tpl;
};

TEST_F(GolemSpawnTest, TheFivePiecesAreMadeHiddenAtTheirBonesInTheEyesFirstOrder) {
    Golem& g = golem(Vec3d(0.f, 0.f, 0.f));
    for (u32 slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(g.getGenerator(slot).isValid()) << slot;
    g.Update(0.f);
    flush();
    const auto& pieces = g.getPieces();
    ASSERT_EQ(pieces.size(), 5u);
    const u32 kinds[5] = {Golem::Kind_EyeLeft, Golem::Kind_EyeRight, Golem::Kind_EyeBrowLeft, Golem::Kind_EyeBrowRight,
                          Golem::Kind_Nose};
    // Pieces come out eyes, brows, nose, while the template lists the brows first; so piece 0, the
    // left eye, sits on bone 2.
    const i32 bones[5] = {2, 3, 0, 1, 4};
    for (u32 i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].m_kind, kinds[i]);
        EXPECT_EQ(pieces[i].m_bone, bones[i]);
        Actor* a = pieces[i].m_actor.getActor();
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled()) << "hidden until the wake-up ends";
        EXPECT_FLOAT_EQ(a->getPos().x, f32(bones[i]));
    }
    EXPECT_EQ(g.getWeakPointBone(0), 5);
    EXPECT_EQ(g.getWeakPointBone(1), 6);
    EXPECT_EQ(g.getWeakPointBone(2), 7);
}

TEST_F(GolemSpawnTest, AnAnimationStillLoadingDefersThePiecesToTheFirstUpdateWithItsPose) {
    // Built by hand because golem() would set the skeleton at once, and this test needs a first
    // Update without one.
    Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*a, m_animTpl);
    Golem& g = *zoktest::addLoadedComponent<Golem>(*a, m_tpl);
    g.Update(0.f);
    flush();
    EXPECT_EQ(g.getPieces().size(), 0u) << "no bones yet: nothing to put the pieces on";
    EXPECT_EQ(g.getWeakPointBone(0), -1);
    m_anim->setSkeleton(&m_skeleton);
    m_anim->setLoaded(1);
    g.Update(0.f);
    flush();
    EXPECT_EQ(g.getPieces().size(), 5u) << "made once the pose is there";
    EXPECT_EQ(g.getWeakPointBone(2), 7);
    // A further Update with the pose still present would expose pieces made twice, as the count
    // would pass 5.
    g.Update(0.f);
    flush();
    EXPECT_EQ(g.getPieces().size(), 5u) << "and only once";
}

TEST_F(GolemSpawnTest, AttachedPiecesFollowTheirBonesAndAFlyingOneTravelsInDepth) {
    Golem& g = golem(Vec3d(0.f, 0.f, 0.f));
    // Uneven scales on both axes show that actor and bone scales multiply per axis: 1.5 * 2 = 3 in
    // x and 2 * 0.5 = 1 in y.
    g.getActor()->setScale(Vec2d(1.5f, 2.f));
    g.Update(0.f);
    flush();
    ASSERT_EQ(g.getPieces().size(), 5u);
    Actor* nose = g.getPieces()[4].m_actor.getActor();
    ASSERT_NE(nose, nullptr);
    m_anim->getBones()[4].m_pos = Vec2d(7.f, 8.f);
    m_anim->getBones()[4].m_posEnd = Vec2d(8.f, 8.f); // now along +x
    g.Update(0.f);
    // The bone position is used as it stands: the golem's scale of 1.5 by 2 does not stretch (7,
    // 8).
    EXPECT_FLOAT_EQ(nose->getPos().x, 7.f);
    EXPECT_FLOAT_EQ(nose->getPos().y, 8.f);
    const f32 depth = g.getActor()->getDepth(); // a placed actor without a template keeps depth 0
    EXPECT_FLOAT_EQ(nose->getDepth(), depth + 0.05f) << "the golem's depth plus the nose's offset";
    EXPECT_NEAR(nose->getAngle(), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(nose->getScale().x, 3.f);
    EXPECT_FLOAT_EQ(nose->getScale().y, 1.f);
    Actor* eye = g.getPieces()[0].m_actor.getActor();
    // The angle follows the bone from m_pos to m_posEnd: here (2, 2) to (2, 3), a quarter turn,
    // against 0 for the nose's (7, 8) to (8, 8).
    EXPECT_NEAR(eye->getAngle(), 1.5707963f, 1e-5f) << "a bone pointing up";

    g.startExpulse(Golem::Kind_Nose, Vec2d(10.f, 10.f));
    g.Update(1.5f);
    EXPECT_NEAR(nose->getDepth(), depth + 0.05f + 0.5f, 1e-4f) << "half the depth travel at half the flight";
    // The second 1.5 completes a flight of 3. The actor is then looked up again through the
    // piece's reference, since the nose pointer may no longer be used; the piece keeps its entry
    // at index 4 but no longer counts as attached.
    g.Update(1.5f);
    flush();
    EXPECT_EQ(g.getPieces()[4].m_actor.getActor(), nullptr) << "destroyed at the end of its flight";
    EXPECT_EQ(g.countAttached(), 4u);
}

} // namespace
