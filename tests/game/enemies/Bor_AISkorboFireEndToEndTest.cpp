// The patrol Skorbo's fire whole, on the real mover, physics world, AI
// registry, animation and FX controller: its attack plays a cooked fire
// animation (written by our animation writer, played by the anim light)
// whose two markers start and stop the fire effect. A player standing ahead
// of it in its detection box is breathed on: the effect starts at the start
// marker's frame and stops at the stop marker's, once for each fire.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/Texture.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"
#include "tests/game/enemies/SkorboTestSupport.h"

namespace {

using namespace ZOK;
using namespace skorbotest;

// The fire: 40 frames at 60 a second, the effect from frame 10 to frame 30.
constexpr f32 FlameLastFrame = 39.f;
constexpr f32 FlameStartFrame = 10.f;
constexpr f32 FlameStopFrame = 30.f;

AnimGameplayEvent* markerNamed(const char* name) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = StringID(name);
    return e;
}

// A cooked Skorbo: a root bone with a limb and one patch, a looping walk
// "anim/walk.anm" and the fire "anim/flame.anm" with its two markers.
class CookedSkorbo {
public:
    explicit CookedSkorbo(animframetest::TrackRig& rig) : m_rig(rig) {}
    ~CookedSkorbo() {
        m_rig.m_resources.removeUserToResourceLogicalData(m_bank);
        m_rig.m_resources.removeUserToResourceLogicalData(m_texture);
    }
    CookedSkorbo(const CookedSkorbo&) = delete;
    CookedSkorbo& operator=(const CookedSkorbo&) = delete;

    void build() {
        tools::SkeletonBuilder sb;
        const i32 root = sb.bone("root");
        const i32 limb = sb.bone("head", root);
        sb.rest(root).m_length = 1.f;
        sb.rest(limb).m_length = 1.f;
        {
            const auto bytes = sb.write();
            ASSERT_TRUE(testsupport::readAnimationFile(m_skeleton, bytes.data(), bytes.size(), true));
        }
        tools::PatchBankBuilder pb;
        const u32 head = pb.addTemplate("head");
        const i32 tHead = pb.bone(head, "head");
        pb.rest(head, tHead).m_length = 1.f;
        u32 points[4];
        for (u32 i = 0; i < 4; ++i)
            points[i] = pb.point(head, tHead, Vec2d(f32(i >> 1), (i & 1) ? -0.5f : 0.5f), Vec2d(1.f, 0.f),
                                 Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        pb.patch(head, {points[0], points[1], points[2], points[3]});
        m_bank = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path("anim/skorbo.pbk"));
        {
            const auto bytes = pb.write();
            AnimPatchBank* bank = new AnimPatchBank();
            ASSERT_TRUE(testsupport::readAnimationFile(*bank, bytes.data(), bytes.size(), true));
            auto* r = static_cast<AnimPatchBankResource*>(m_bank.getResource());
            r->setPatchBank(bank);
            r->setPhysicallyLoadedFlag(1);
        }
        m_texture = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path("anim/skorbo.png"));
        m_texture.getResource()->setPhysicallyLoadedFlag(1);
        track("anim/walk.anm", 59.f, false);
        track("anim/flame.anm", FlameLastFrame, true);
    }

    AnimSkeleton m_skeleton;

private:
    void track(const char* path, f32 lastFrame, bool markers) {
        tools::TrackBuilder b;
        animframetest::TrackRig::milli(b);
        b.bone({animframetest::milliKey(0, 0, 0, 0)});
        b.bone({animframetest::milliKey(0, 0, 0, 0), animframetest::milliKey(u16(lastFrame), 300, 0, 0)});
        b.patchFrame(0.f, {{StringID("skorbo"), StringID("head")}});
        if (markers) {
            b.event(FlameStartFrame, markerNamed(EnemyIds::FlameStartMarker));
            b.event(FlameStopFrame, markerNamed(EnemyIds::FlameStopMarker));
        }
        b.bank("skorbo", "anim/skorbo.png");
        b.track().m_lastFrame = lastFrame;
        b.track().m_flags = 2;
        AnimTrackExt& ext = m_rig.add(b, &m_skeleton, path);
        ext.getTrack()->m_bankResources.push_back(m_bank);
        ext.getTrack()->m_bankTextures.push_back(m_texture);
    }

    animframetest::TrackRig& m_rig;
    ResourceID m_bank, m_texture;
};

SubAnim_Template subAnim(const char* name, const char* file, i32 loop) {
    SubAnim_Template s;
    s.m_name = StringID(name);
    s.m_trackPath = Path(file);
    s.m_loop = loop;
    return s;
}

class SkorboFireEndToEndTest : public SkorboFixture {
protected:
    void SetUp() override {
        SkorboFixture::SetUp();
        m_rig.reset(new animframetest::TrackRig());
        m_skorbo.reset(new CookedSkorbo(*m_rig));
        m_skorbo->build();
        m_lightTpl.m_animPath = Path("anim/");
        m_lightTpl.m_subAnimSet.m_subAnims.push_back(subAnim("walk", "walk.anm", 1));
        m_lightTpl.m_subAnimSet.m_subAnims.push_back(subAnim("flame", "flame.anm", 0));
        m_lightTpl.m_subAnimSet.postSerialize(String(""));
        m_lightTpl.m_defaultAnim = StringID("walk");
    }
    void TearDown() override {
        // The Skorbo's actor goes before the animation's resources.
        clearAll();
        m_skorbo.reset();
        m_rig.reset();
        SkorboFixture::TearDown();
    }

    // The patrol Skorbo on the ground at x 0 facing right: mover, animation,
    // effect bank and controller, mind. Its attack plays the fire.
    Bor_AISkorboPatrolBehavior* placeSkorbo() {
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        auto* tpl = new Bor_AISkorboPatrolBehavior_Template();
        tpl->m_idle = new aitest::RecAction_Template();
        tpl->m_move = walkTemplate();
        tpl->m_move->m_animName = StringID("walk");
        tpl->m_uturn = new aitest::RecAction_Template();
        tpl->m_pause = new aitest::RecAction_Template();
        auto* fire = AIPlayAnimAction_Template::CreateNewObjectStatic();
        fire->m_animName = StringID("flame");
        tpl->m_attack = fire;
        tpl->m_detectionBox = AABB(Vec2d(-4.f, -2.f), Vec2d(4.f, 2.f));
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = tpl;
        mover(Vec2d(0.f, 0.5f));
        m_mover->forceFindStickEdge();
        m_moverActor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_moverActor->onBecomeActive();
        m_light = zoktest::addLoadedComponent<AnimLightComponent>(*m_moverActor, m_lightTpl);
        m_light->onResourceLoaded();
        m_moverActor->addComponent(new FxBankComponent());
        m_fx = new FXControllerComponent();
        m_fx->setTemplate(&m_fxTpl);
        m_fx->setServices(&m_fxServices);
        m_moverActor->addComponent(m_fx);
        m_fx->onActorLoaded(Pickable::HotReloadType(0));
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
        return DynamicCast<Bor_AISkorboPatrolBehavior>(m_creature->getCurrentBehavior());
    }
    // One frame of the Skorbo as its actor runs it: mover, animation, mind.
    void skorboFrame(f32 dt) {
        m_mover->Update(dt);
        m_light->Update(dt);
        m_creature->Update(dt);
    }

    // The renderer the program's start-up makes: meshes are made through it.
    RecordingGFXAdapter m_gfx;
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<CookedSkorbo> m_skorbo;
    AnimLightComponent_Template m_lightTpl;
    AnimLightComponent* m_light = nullptr;
};

TEST_F(SkorboFireEndToEndTest, APlayerAheadIsBreathedOnBetweenTheFireMarkers) {
    Bor_AISkorboPatrolBehavior* skorbo = placeSkorbo();
    ASSERT_NE(skorbo, nullptr);
    ASSERT_TRUE(m_light->isLoaded());
    // The player stands ahead of it, inside its box, an enemy of its kind.
    m_hero->setPos(Vec3d(2.5f, 0.5f, 0.f));
    m_hero->onBecomeActive();
    AIData* data = m_ai.addActor(ActorRef(m_hero), DepthRange(0.f));
    ASSERT_NE(data, nullptr);
    data->m_faction = HeroFaction;

    const f32 dt = 1.f / 60.f;
    int attackFrom = -1;
    std::vector<int> startFrames, stopFrames;
    std::vector<bool> runningAfterStart;
    for (int frame = 0; frame < 150; ++frame) {
        const size_t starts = m_fxServices.starts.size(), stops = m_fxServices.fxStops.size();
        skorboFrame(dt);
        if (attackFrom < 0 && skorbo->getCurrentAction() == skorbo->getAttackAction())
            attackFrom = frame;
        if (m_fxServices.starts.size() != starts) {
            startFrames.push_back(frame);
            runningAfterStart.push_back(m_fx->isPlaying(skorbo->getFlameFxHandle()));
        }
        if (m_fxServices.fxStops.size() != stops)
            stopFrames.push_back(frame);
    }
    ASSERT_GE(attackFrom, 0) << "it attacked the player ahead";
    ASSERT_FALSE(startFrames.empty()) << "the start marker started the effect";
    ASSERT_FALSE(stopFrames.empty()) << "the stop marker stopped it";
    EXPECT_EQ(runningAfterStart.front(), true);
    // The start marker's frame of the fire, then the stop marker's.
    const int start = startFrames.front() - attackFrom;
    EXPECT_GE(start, int(FlameStartFrame) - 1);
    EXPECT_LE(start, int(FlameStartFrame) + 2);
    const int burn = stopFrames.front() - startFrames.front();
    EXPECT_GE(burn, int(FlameStopFrame - FlameStartFrame) - 1);
    EXPECT_LE(burn, int(FlameStopFrame - FlameStartFrame) + 1);
    // Each start has its stop, in turn; the Skorbo counts its fires.
    EXPECT_GE(startFrames.size(), stopFrames.size());
    EXPECT_LE(startFrames.size(), stopFrames.size() + 1);
    for (size_t i = 0; i < stopFrames.size(); ++i)
        EXPECT_LT(startFrames[i], stopFrames[i]) << i;
    EXPECT_EQ(skorbo->getFireCount(), u32(startFrames.size()));
    // The fire effect is the one the enemy identifiers name.
    EXPECT_EQ(m_fxServices.starts.front().kind, 'f');
    EXPECT_EQ(m_fxServices.starts.front().name, StringID(EnemyIds::FlameFxId));
    EXPECT_EQ(m_moverActor->isFlipped(), 0) << "it still faces the player";
}

} // namespace
