// The strike whole, on the real mover, physics world, AI registry and
// animation: a fixed creature whose looping punch animation (written by our
// animation writer, played by the anim light) carries a hit box polyline
// with its shaping event and the continuous hit's start and stop markers.
// A hero-like target standing in front of it is hit once per re-hit delay
// while the window is open and never outside it; one behind it never.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StrikeTestSupport.h"
#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/Texture.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"

namespace {

using namespace ZOK;
using namespace striketest;

constexpr const char* PunchPolyline = "PL_Jab";
// One second at 60 frames: shaped at 2, hitting from 4 to 52.
constexpr f32 TrackLastFrame = 59.f;
constexpr f32 HitStartFrame = 4.f;
constexpr f32 HitStopFrame = 52.f;

AnimPolylineEvent* polylineMarker(StringID name) {
    AnimPolylineEvent* e = new AnimPolylineEvent();
    e->m_name = name;
    e->m_polylineName = StringID(PunchPolyline);
    return e;
}

// A cooked boxer: a root bone (the body) with a box polyline ahead of it,
// a limb with one patch, and one looping track "anim/jab.anm" that shows
// the box the whole second.
class CookedBoxer {
public:
    explicit CookedBoxer(animframetest::TrackRig& rig) : m_rig(rig) {}
    ~CookedBoxer() {
        m_rig.m_resources.removeUserToResourceLogicalData(m_bank);
        m_rig.m_resources.removeUserToResourceLogicalData(m_texture);
    }
    CookedBoxer(const CookedBoxer&) = delete;
    CookedBoxer& operator=(const CookedBoxer&) = delete;

    void build() {
        tools::SkeletonBuilder sb;
        const i32 root = sb.bone("root");
        const i32 limb = sb.bone("arm", root);
        sb.rest(root).m_posLocal = Vec2d(0.f, 0.f);
        sb.rest(root).m_length = 1.f;
        sb.rest(limb).m_length = 1.f;
        // Along the body bone from 0.2 to 1.2, half a unit either side.
        const u32 box = sb.polyline(PunchPolyline, 1);
        for (const Vec2d& p : {Vec2d(0.2f, -0.5f), Vec2d(0.2f, 0.5f), Vec2d(1.2f, 0.5f), Vec2d(1.2f, -0.5f)})
            sb.point(box, root, p);
        {
            const auto bytes = sb.write();
            ASSERT_TRUE(testsupport::readAnimationFile(m_skeleton, bytes.data(), bytes.size(), true));
        }
        tools::PatchBankBuilder pb;
        const u32 arm = pb.addTemplate("arm");
        const i32 tArm = pb.bone(arm, "arm");
        pb.rest(arm, tArm).m_length = 1.f;
        u32 points[4];
        for (u32 i = 0; i < 4; ++i)
            points[i] = pb.point(arm, tArm, Vec2d(f32(i >> 1), (i & 1) ? -0.5f : 0.5f), Vec2d(1.f, 0.f),
                                 Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        pb.patch(arm, {points[0], points[1], points[2], points[3]});
        m_bank = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path("anim/boxer.pbk"));
        {
            const auto bytes = pb.write();
            AnimPatchBank* bank = new AnimPatchBank();
            ASSERT_TRUE(testsupport::readAnimationFile(*bank, bytes.data(), bytes.size(), true));
            auto* r = static_cast<AnimPatchBankResource*>(m_bank.getResource());
            r->setPatchBank(bank);
            r->setPhysicallyLoadedFlag(1);
        }
        m_texture = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path("anim/boxer.png"));
        m_texture.getResource()->setPhysicallyLoadedFlag(1);

        tools::TrackBuilder b;
        animframetest::TrackRig::milli(b);
        b.bone({animframetest::milliKey(0, 0, 0, 0)});
        b.bone({animframetest::milliKey(0, 0, 0, 0), animframetest::milliKey(59, 500, 0, 0)});
        b.patchFrame(0.f, {{StringID("boxer"), StringID("arm")}});
        b.polylineFrame(0.f, {PunchPolyline});
        b.event(2.f, polylineMarker(StringID(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent)));
        b.event(HitStartFrame, polylineMarker(StringID("MRK_Perform_Hit_Start")));
        b.event(HitStopFrame, polylineMarker(StringID("MRK_Perform_Hit_Stop")));
        b.bank("boxer", "anim/boxer.png");
        b.track().m_lastFrame = TrackLastFrame;
        b.track().m_flags = 2;
        AnimTrackExt& ext = m_rig.add(b, &m_skeleton, "anim/jab.anm");
        ext.getTrack()->m_bankResources.push_back(m_bank);
        ext.getTrack()->m_bankTextures.push_back(m_texture);
    }

    AnimSkeleton m_skeleton;

private:
    animframetest::TrackRig& m_rig;
    ResourceID m_bank, m_texture;
};

class Bor_AIStrikeEndToEndTest : public StrikeFixture {
protected:
    void SetUp() override {
        StrikeFixture::SetUp();
        m_rig.reset(new animframetest::TrackRig());
        m_boxer.reset(new CookedBoxer(*m_rig));
        m_boxer->build();
        m_lightTpl.m_animPath = Path("anim/");
        SubAnim_Template jab;
        jab.m_name = StringID("jab");
        jab.m_trackPath = Path("jab.anm");
        jab.m_loop = 1;
        m_lightTpl.m_subAnimSet.m_subAnims.push_back(jab);
        m_lightTpl.m_subAnimSet.postSerialize(String(""));
        m_lightTpl.m_defaultAnim = StringID("jab");
        auto* punch = Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
        punch->m_animName = StringID("jab");
        punch->m_loop = 1;
        punch->m_hitLevel = 1;
        auto* playing = AISimplePlayAnimBehavior_Template::CreateNewObjectStatic();
        playing->m_action = punch;
        m_mindTpl.m_faction = CreatureFaction;
        m_mindTpl.m_behavior = playing;
    }
    void TearDown() override {
        // The boxer's actor goes before the animation's resources.
        m_logs.clear();
        clearAll();
        m_boxer.reset();
        m_rig.reset();
        StrikeFixture::TearDown();
    }

    // The boxer standing on the ground at x 0: mover, animation, mind.
    void placeBoxer() {
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_moverActor->onBecomeActive();
        m_light = zoktest::addLoadedComponent<AnimLightComponent>(*m_moverActor, m_lightTpl);
        m_light->onResourceLoaded();
        m_mind = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_moverActor, m_mindTpl);
    }
    // One frame of the boxer as its actor runs it: mover, animation, mind.
    void boxerFrame(f32 dt) {
        m_mover->Update(dt);
        m_light->Update(dt);
        m_mind->Update(dt);
    }

    // The renderer the program's start-up makes: meshes are made through it.
    RecordingGFXAdapter m_gfx;
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<CookedBoxer> m_boxer;
    AnimLightComponent_Template m_lightTpl;
    Bor_FixedAIComponent_Template m_mindTpl;
    AnimLightComponent* m_light = nullptr;
    Bor_FixedAIComponent* m_mind = nullptr;
};

TEST_F(Bor_AIStrikeEndToEndTest, ALoopingJabHitsTheTargetInFrontOncePerRehitDelay) {
    placeBoxer();
    ASSERT_TRUE(m_light->isLoaded());
    AIBehavior* behavior = m_mind->getCurrentBehavior();
    ASSERT_NE(behavior, nullptr);
    auto* jab = DynamicCast<Bor_AIPerformHitPolylinePunchAction>(behavior->getCurrentAction());
    ASSERT_NE(jab, nullptr);
    Actor* front = victim(Vec2d(0.8f, 0.5f), 0.3f);
    victim(Vec2d(-0.8f, 0.5f), 0.3f);
    ASSERT_NE(front, nullptr);

    const f32 dt = 1.f / 60.f;
    std::vector<int> hitFrames;
    for (int frame = 0; frame < 120; ++frame) {
        const int before = punches(0).count;
        boxerFrame(dt);
        if (punches(0).count != before)
            hitFrames.push_back(frame);
    }
    // Three a second: at the window's start, then every 0.3 s while open.
    ASSERT_EQ(hitFrames.size(), 6u);
    for (size_t i = 0; i < hitFrames.size(); ++i) {
        const int inLoop = hitFrames[i] % 60;
        EXPECT_GE(inLoop, int(HitStartFrame) - 1) << i;
        EXPECT_LE(inLoop, int(HitStopFrame) + 1) << i;
        if (i % 3 != 0) {
            const int gap = hitFrames[i] - hitFrames[i - 1];
            EXPECT_GE(gap, 18) << i;
            EXPECT_LE(gap, 19) << i;
        }
    }
    EXPECT_EQ(punches(1).count, 0) << "the box is ahead of the boxer";
    EXPECT_EQ(punches(0).last.level, 1u);
    EXPECT_EQ(punches(0).last.sender, m_moverActor->getRef());
    EXPECT_GT(punches(0).last.contacts, 0u);
    EXPECT_EQ(punches(0).last.faction, u32(CreatureFaction));
}

} // namespace
