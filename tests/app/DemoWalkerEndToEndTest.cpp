// End to end: an actor made of the demo walker's cooked skeleton, patch bank
// and walk track (written by the demo data's writers and read back), with a
// character mover and a polyline component, walks on a ground polyline
// while the walk plays. Its feet's animation polyline follows the pose each
// frame, a second character stands on that polyline, and the walker's
// patches draw in the rasterised frame. And the flip rule on the same
// polyline, through the polyline and hinge components: its points turn
// exactly when the pose is mirrored. And a tree's play-anim leaf on the
// walker: it ends only with an animation played once and waited for. And
// the robot's look: its skeleton's hit polyline and its tracks' polyline
// markers read back as written, the box they name in front of the robot
// whichever way it faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include <sdk/gx/GXRaster.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/camera/Camera.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/GraphicComponentShadow.h"
#include "engine/display/Texture.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AnimationFixtures.h"
#include "support/ComponentLoading.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace demowalkertest {

using namespace ZOK;

constexpr f32 Dt = 1.f / 60.f;

// The frame's animation update, as the renderer sends it.
void sendAnimUpdated(Actor* actor) {
    EventAnimUpdated updated;
    updated.setDt(Dt);
    actor->onEvent(&updated);
}

class DemoWalkerEndToEndTest : public wiitest::WiiGraphicsTest {
protected:
    void SetUp() override {
        WiiGraphicsTest::SetUp();
        HostGetConfig()->rasterise = 1;
        m_wii.reset(new wiitest::InitialisedWii());
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_scene.setActive(1);
        loadWalkerFiles();
    }
    void TearDown() override {
        m_actorsMade.clear();
        m_ground.reset();
        for (const ResourceID& id : m_ids)
            m_rig.m_resources.removeUserToResourceLogicalData(id);
        m_wii.reset();
        WiiGraphicsTest::TearDown();
    }

    // The cooked files read back, filed in the resource manager under their
    // paths as the loader would leave them.
    void loadWalkerFiles() {
        const std::vector<u8> skeleton = demowalker::skeletonBytes();
        ASSERT_TRUE(testsupport::readAnimationFile(m_skeleton, skeleton.data(), skeleton.size(), true));
        const std::vector<u8> bankBytes = demowalker::bankBytes();
        AnimPatchBank* bank = new AnimPatchBank();
        ASSERT_TRUE(testsupport::readAnimationFile(*bank, bankBytes.data(), bankBytes.size(), true));
        const ResourceID bankId =
            m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path(demowalker::BankPath));
        auto* bankResource = static_cast<AnimPatchBankResource*>(bankId.getResource());
        bankResource->setPatchBank(bank);
        bankResource->setPhysicallyLoadedFlag(1);
        m_ids.push_back(bankId);
        // The walker texture: white, so the patches draw white over black.
        const ResourceID textureId =
            m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path(demo::WalkerTexturePath));
        Texture* texture = static_cast<Texture*>(textureId.getResource());
        ASSERT_TRUE(m_wii->gfx.createDynamicTexture(texture, 4, 4, Texture::PF_RGBA));
        std::memset(texture->getPixelData(), 0xFF, 64);
        texture->setPhysicallyLoadedFlag(1);
        m_ids.push_back(textureId);

        const std::vector<u8> trackBytes = demowalker::trackBytes();
        AnimTrack* track = new AnimTrack();
        ASSERT_TRUE(testsupport::readAnimationFile(*track, trackBytes.data(), trackBytes.size(), true));
        track->m_ownSkeleton = &m_skeleton;
        track->m_bankResources.push_back(bankId);
        track->m_bankTextures.push_back(textureId);
        const ResourceID trackId =
            m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimTrack, Path(demowalker::TrackPath));
        static_cast<AnimTrackResource*>(trackId.getResource())->setTrack(track);
        m_ids.push_back(trackId);
        m_track = track;

        m_animTpl.reset(demowalker::animTemplate());
        m_animTpl->m_subAnimSet.postSerialize(String(""));
        m_polylineTpl.m_polylineParams.push_back(PolylineParameters());
        m_walkerMoverTpl.m_radius = 1.2f;
        m_characterMoverTpl.m_radius = 0.1f;
    }

    Actor* newActor(const Vec2d& pos) {
        m_actorsMade.emplace_back(Actor::CreateNewObjectStatic());
        Actor* a = m_actorsMade.back().get();
        a->setFlag(Pickable::Flag_PhysicalReady, true);
        a->setPos(Vec3d(pos, 0.f));
        return a;
    }

    // The ways the walker can face: its actor flipped or not, on the walk
    // authored facing right (track flags 2) or left (0).
    struct Facing {
        const char* name;
        i32 actorFlipped;
        u32 trackFlags;
    };
    static constexpr Facing Facings[] = {
        {"unflipped on a right-facing track", 0, 2},
        {"flipped on a right-facing track", 1, 2},
        {"unflipped on a left-facing track", 0, 0},
        {"flipped on a left-facing track", 1, 0},
    };
    // A walker at (0, 1) facing so, with its anim light component loaded
    // (the walk's flags are set back to 2 by the caller).
    AnimLightComponent* newFacingWalker(const Facing& facing, Actor*& walker) {
        m_track->m_flags = facing.trackFlags;
        walker = newActor(Vec2d(0.f, 1.f));
        walker->setFlipped(facing.actorFlipped);
        auto* anim = zoktest::addLoadedComponent<AnimLightComponent>(*walker, *m_animTpl);
        anim->onResourceLoaded();
        return anim;
    }

    std::unique_ptr<wiitest::InitialisedWii> m_wii;
    IdServer m_idServer;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    RegionsManager m_regions;
    Scene m_scene;
    animframetest::TrackRig m_rig;
    AnimSkeleton m_skeleton;
    AnimTrack* m_track = nullptr; // the walk, owned by its resource
    std::vector<ResourceID> m_ids;
    std::unique_ptr<AnimLightComponent_Template> m_animTpl;
    PolylineComponent_Template m_polylineTpl;
    StickToPolylinePhysComponent_Template m_walkerMoverTpl;
    StickToPolylinePhysComponent_Template m_characterMoverTpl;
    std::unique_ptr<PolyLine> m_ground;
    std::vector<std::unique_ptr<Actor>> m_actorsMade;
};

TEST_F(DemoWalkerEndToEndTest, TheWalkerWalksCarriesACharacterOnItsFeetAndDraws) {
    m_ground.reset(new PolyLine());
    m_ground->addPoint(Vec2d(-20.f, 0.f));
    m_ground->addPoint(Vec2d(20.f, 0.f));
    m_ground->setDepth(0.f);
    m_ground->forceRecomputeData();
    m_ground->onAddedToScene(&m_scene);

    // The walker: mover, animation (with its drop shadow), then the polyline
    // component over its feet.
    // (The console renderer draws only textured mesh elements: the shadow
    // takes the white walker texture.)
    m_animTpl->m_useShadow = 1;
    m_animTpl->m_shadowTexture = Path(demo::WalkerTexturePath);
    Actor* walker = newActor(Vec2d(0.f, 1.3f));
    auto* mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*walker, m_walkerMoverTpl);
    auto* anim = zoktest::addLoadedComponent<AnimLightComponent>(*walker, *m_animTpl);
    anim->onResourceLoaded();
    auto* feetComponent = zoktest::addLoadedComponent<PolylineComponent>(*walker, m_polylineTpl);
    feetComponent->onResourceReady();
    feetComponent->onBecomeActive();
    ASSERT_TRUE(anim->isLoaded());
    ASSERT_EQ(anim->getCurrentAnimName(), StringID(demowalker::WalkName));

    Actor* character = nullptr;
    StickToPolylinePhysComponent* characterMover = nullptr;
    const StringID feet(demowalker::FeetPolyline);
    Vec2d firstFoot;
    bool footMoved = false;
    f32 characterBefore = 0.f, walkerBefore = 0.f;
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        // Its controller's speed along the ground (the ground's friction
        // takes most of it each frame).
        if (mover->isStuck())
            mover->setSpeed(Vec2d(4.f, 0.f));
        mover->Update(Dt);
        anim->Update(Dt);
        sendAnimUpdated(walker);
        // The feet's collision polyline is the pose's, point for point.
        u32 count = 0;
        const Vec2d* pose = anim->getCurrentPolylinePointBuffer(feet, &count);
        ASSERT_NE(pose, nullptr);
        ASSERT_EQ(count, 2u);
        const PolyLine* collision = feetComponent->getPolylineFromAnimRef(feet);
        ASSERT_NE(collision, nullptr);
        ASSERT_EQ(collision->getPosCount(), count);
        for (u32 i = 0; i < count; ++i) {
            EXPECT_NEAR(collision->getPosAt(i).x, pose[i].x, 1e-3f) << i;
            EXPECT_NEAR(collision->getPosAt(i).y, pose[i].y, 1e-3f) << i;
        }
        if (frame == 0)
            firstFoot = pose[0] - walker->get2DPos();
        else if ((pose[0] - walker->get2DPos() - firstFoot).norm() > 0.05f)
            footMoved = true;
        // Once the walker stands, a character is dropped onto its feet, while
        // they run left to right (their walkable side up): the legs cross
        // twice a cycle, and the polyline turns over with them.
        if (frame == 22) {
            ASSERT_LT(pose[0].x, pose[1].x);
            const Vec2d middle = (pose[0] + pose[1]) * 0.5f;
            character = newActor(middle + Vec2d(0.f, 0.3f));
            characterMover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*character, m_characterMoverTpl);
        }
        if (characterMover)
            characterMover->Update(Dt);
        if (frame == 42) {
            ASSERT_NE(characterMover, nullptr);
            EXPECT_TRUE(characterMover->isStuck());
            EXPECT_EQ(characterMover->getStickedPolylineRef(), collision->getRef()) << "it stands on the feet";
            // The character has no speed of its own: the walking feet carry it.
            EXPECT_GT(walker->get2DPos().x - walkerBefore, 0.05f);
            EXPECT_GT(character->get2DPos().x - characterBefore, 0.05f) << "carried along";
        }
        if (frame == 26 && characterMover) {
            characterBefore = character->get2DPos().x;
            walkerBefore = walker->get2DPos().x;
        }
    }
    EXPECT_TRUE(footMoved) << "the walk swings the legs";
    EXPECT_TRUE(mover->isStuck());
    EXPECT_EQ(mover->getStickedPolylineRef(), m_ground->getRef());
    EXPECT_GT(walker->get2DPos().x, 0.3f) << "it walked";

    // The frame: black, then the queued walker.
    GFXAdapter_WII& gfx = m_wii->gfx;
    gfx.init2DRender();
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
    gfx.end2DRender();
    Camera camera;
    camera.update(0.f);
    const Vec2d at = walker->get2DPos();
    gfx.setCamera(at.x, at.y, 10.f, &camera);
    anim->Draw();
    // The shadow first, then the mesh scene.
    ASSERT_EQ(gfx.getMainZList().getCount(), 2u);
    ASSERT_NE(anim->getShadow(), nullptr);
    EXPECT_EQ(anim->getShadow()->m_visible, 1);
    EXPECT_EQ(gfx.getMainZList().getNode(0)->m_primitive, &anim->getShadow()->m_mesh);
    const AnimMeshScene* scene = anim->getMeshScene();
    ASSERT_EQ(scene->m_patches.m_patches.size(), 3u);
    gfx.drawPrimitives();
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    EXPECT_GE(scene->m_drawCount, 1u);
    auto pixel = [&](const Vec2d& world) {
        Vec3d screen;
        gfx.compute3DTo2D(Vec3d(world, 0.f), screen);
        return GXHostEfbColor(u32(screen.x * gfx.getEfbScale().x), u32(screen.y * gfx.getEfbScale().y));
    };
    // The body stands up from the hips: its patch's middle is lit; far to
    // the side of the walker, the background.
    const i32 body = anim->getBoneIndex(StringID("body"));
    ASSERT_GE(body, 0);
    Vec2d origin, tip;
    ASSERT_TRUE(anim->getBonePos(u32(body), origin, 0));
    ASSERT_TRUE(anim->getBonePos(u32(body), tip, 1));
    EXPECT_GT(tip.y - origin.y, 0.7f) << "upright, at its skeleton's length";
    EXPECT_NEAR((tip - origin).norm(), 0.8f, 1e-3f);
    // The legs hang from the hips to the ground under the mover's circle.
    for (const char* leg : {"leg_l", "leg_r"}) {
        Vec2d hip, foot;
        ASSERT_TRUE(anim->getBonePos(u32(anim->getBoneIndex(StringID(leg))), hip, 0));
        ASSERT_TRUE(anim->getBonePos(u32(anim->getBoneIndex(StringID(leg))), foot, 1));
        EXPECT_LT(foot.y, hip.y) << leg;
        EXPECT_NEAR((foot - hip).norm(), 0.5f, 1e-3f) << leg;
    }
    EXPECT_NE(pixel((origin + tip) * 0.5f), 0u);
    // The ribbon under it on the ground: white at the attenuated alpha.
    EXPECT_NE(pixel(Vec2d(at.x, 0.f)), 0u) << "the shadow";
    EXPECT_EQ(pixel(Vec2d(at.x + 1.5f, 0.f)), 0u) << "beyond the ribbon's end";
    EXPECT_EQ(pixel(at + Vec2d(3.f, 0.f)), 0u);
}

TEST_F(DemoWalkerEndToEndTest, TheFeetPolylineTurnsExactlyWhenThePoseIsMirrored) {
    // The collision polyline keeps its walkable side up: its points run the
    // pose's way unless the pose is mirrored (the actor's flip against the
    // track's facing), then the other way.
    const bool mirroredFor[] = {false, true, true, false}; // in the order of Facings
    static_assert(std::size(mirroredFor) == std::size(Facings));
    const StringID feet(demowalker::FeetPolyline);
    for (size_t i = 0; i < std::size(Facings); ++i) {
        SCOPED_TRACE(Facings[i].name);
        const bool mirrored = mirroredFor[i];
        Actor* walker = nullptr;
        AnimLightComponent* anim = newFacingWalker(Facings[i], walker);
        auto* feetComponent = zoktest::addLoadedComponent<PolylineComponent>(*walker, m_polylineTpl);
        feetComponent->onResourceReady();
        feetComponent->onBecomeActive();
        for (int frame = 0; frame < 3; ++frame) {
            anim->Update(Dt);
            sendAnimUpdated(walker);
        }
        EXPECT_EQ((walker->isFlipped() != 0) != (anim->isFrameFlipped() != 0), mirrored);
        u32 count = 0;
        const Vec2d* pose = anim->getCurrentPolylinePointBuffer(feet, &count);
        ASSERT_NE(pose, nullptr);
        ASSERT_EQ(count, 2u);
        const PolyLine* collision = feetComponent->getPolylineFromAnimRef(feet);
        ASSERT_NE(collision, nullptr);
        const Vec2d& first = collision->getPosAt(0);
        const Vec2d& expected = mirrored ? pose[1] : pose[0];
        EXPECT_NEAR(first.x, expected.x, 1e-3f);
        EXPECT_NEAR(first.y, expected.y, 1e-3f);
        m_actorsMade.clear();
    }
    m_track->m_flags = 2;
}

TEST_F(DemoWalkerEndToEndTest, TheHingeWeighsTheLegUnderTheUserWhetherThePoseIsMirroredOrNot) {
    // Hinges on the root and both legs; a user stands at the start of the
    // feet polyline. Its weight goes to the leg whose foot is there, in the
    // mirrored frames too, whose points run the other way.
    HingePlatformComponent_Template tpl;
    tpl.m_polylineParams.push_back(PolylineParameters());
    for (const char* bone : {"root", "leg_l", "leg_r"}) {
        HingePlatformComponent_Template::HingeBoneData hinge;
        hinge.m_bone = StringID(bone);
        tpl.m_hingeBones.push_back(hinge);
    }
    const StringID feet(demowalker::FeetPolyline);
    for (const Facing& facing : Facings) {
        SCOPED_TRACE(facing.name);
        Actor* walker = nullptr;
        AnimLightComponent* anim = newFacingWalker(facing, walker);
        for (int frame = 0; frame < 3; ++frame)
            anim->Update(Dt);
        auto* hinge = zoktest::addLoadedComponent<HingePlatformComponent>(*walker, tpl);
        hinge->onResourceReady();
        hinge->onBecomeActive();
        sendAnimUpdated(walker);
        const PolyLine* collision = hinge->getPolylineFromAnimRef(feet);
        ASSERT_NE(collision, nullptr);
        Actor* user = newActor(collision->getPosAt(0));
        EventStickOnPolyline stick;
        stick.setPolyline(collision->getRef());
        stick.setActor(user->getRef());
        stick.setEdgeIndex(0);
        stick.setWeight(2.f);
        stick.setPosition(user->get2DPos());
        stick.setStuck(1);
        walker->onEvent(&stick);
        hinge->Update(0.f);
        ASSERT_EQ(hinge->getHinges().size(), 3u);
        ASSERT_EQ(hinge->getWeights().size(), 3u);
        // The leg whose foot is under the user takes the weight.
        auto footDistance = [&](const char* leg) {
            Vec2d foot;
            EXPECT_TRUE(anim->getBonePos(u32(anim->getBoneIndex(StringID(leg))), foot, 1));
            return (foot - user->get2DPos()).norm();
        };
        const bool leftUnder = footDistance("leg_l") < footDistance("leg_r");
        const f32 left = hinge->getWeights()[1], right = hinge->getWeights()[2];
        EXPECT_GT(leftUnder ? left : right, 0.f);
        EXPECT_EQ(leftUnder ? right : left, 0.f);
        m_actorsMade.clear();
    }
    m_track->m_flags = 2;
}

TEST_F(DemoWalkerEndToEndTest, APlayAnimLeafEndsOnlyWithAnAnimationPlayedOnceAndWaitedFor) {
    // The walk loops; "once" is the same track played once.
    SubAnim_Template once;
    once.m_name = StringID("once");
    once.m_trackPath = Path(demowalker::TrackFile);
    once.m_loop = 0;
    m_animTpl->m_subAnimSet.m_subAnims.push_back(once);
    m_animTpl->m_subAnimSet.postSerialize(String(""));
    struct {
        const char* name;
        const char* anim;
        int waitForEnd;
        bool restarted; // its restart fact held
        bool ends;
    } const rows[] = {
        {"played once, waited for", "once", 1, false, true},
        {"played once, not waited for", "once", 0, false, false},
        {"played once, restarted every frame", "once", 1, true, false},
        {"looping, waited for", demowalker::WalkName, 1, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Actor* walker = nullptr;
        AnimLightComponent* anim = newFacingWalker(Facings[0], walker);
        m_track->m_flags = 2;
        BehaviorTree_Template tpl;
        BTActionPlayAnim_Template* play = BTActionPlayAnim_Template::CreateNewObjectStatic();
        play->m_anim = StringID(row.anim);
        play->m_waitForEnd = row.waitForEnd;
        play->m_restartFact = StringID("again");
        tpl.m_root.m_node = play;
        BehaviorTree tree;
        tree.init(&tpl, walker);
        if (row.restarted)
            tree.getBlackboard().setInternalFact(StringID("again"), 1);
        BTNode* leaf = tree.getRoot();
        ASSERT_TRUE(leaf->validate(walker));
        leaf->onActivate();
        int endedAt = -1;
        for (int frame = 0; frame < 600 && endedAt < 0; ++frame) {
            anim->Update(Dt);
            sendAnimUpdated(walker);
            if (!leaf->update(Dt))
                endedAt = frame;
        }
        EXPECT_EQ(endedAt >= 0, row.ends) << "ended at frame " << endedAt;
        if (row.ends) {
            EXPECT_GT(endedAt, 10) << "not before the track has played";
        }
    }
}

TEST_F(DemoWalkerEndToEndTest, TheRobotsPolylineMarkersReadBackAndNameTheBoxInFrontOfIt) {
    const std::vector<u8> skeletonBytes = demowalker::robotSkeletonBytes();
    AnimSkeleton robot;
    ASSERT_TRUE(testsupport::readAnimationFile(robot, skeletonBytes.data(), skeletonBytes.size(), true));
    AnimPolyline* hit = nullptr;
    ASSERT_TRUE(robot.getPolyline(StringID(demowalker::HitPolyline), hit));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getPointCount(), 4u);
    EXPECT_EQ(hit->isLooping(), 1u);

    // Two polyline markers, then a plain one.
    const std::vector<u8> trackBytes = demowalker::robotMoveTrackBytes(24, -0.3f,
                                                                       {{StringID("MRK_Perform_Hit_Start"), 8.f},
                                                                        {StringID("MRK_Perform_Hit_Stop"), 14.f},
                                                                        {StringID("MRK_Repeat_Allowed"), 18.f, true}});
    AnimTrack* track = new AnimTrack();
    ASSERT_TRUE(testsupport::readAnimationFile(*track, trackBytes.data(), trackBytes.size(), true));
    EXPECT_EQ(track->m_skeletonPath, StringID(demowalker::RobotSkeletonPath));
    EXPECT_FLOAT_EQ(track->m_lastFrame, 23.f);
    const struct {
        const char* name;
        f32 frame;
    } markers[] = {{"MRK_Perform_Hit_Start", 8.f}, {"MRK_Perform_Hit_Stop", 14.f}};
    ASSERT_EQ(track->m_frameEvents.size(), std::size(markers) + 1);
    for (u32 i = 0; i < std::size(markers); ++i) {
        SCOPED_TRACE(markers[i].name);
        const AnimTrackFrameEvents* frame = track->m_frameEvents[i];
        EXPECT_FLOAT_EQ(frame->m_frame, markers[i].frame);
        ASSERT_EQ(frame->m_events.size(), 1u);
        const AnimPolylineEvent* marker = DynamicCast<AnimPolylineEvent>(frame->m_events[0]);
        ASSERT_NE(marker, nullptr) << "read back as a polyline marker";
        EXPECT_EQ(marker->m_name, StringID(markers[i].name));
        EXPECT_EQ(marker->m_polylineName, StringID(demowalker::HitPolyline));
    }
    {
        const AnimTrackFrameEvents* plain = track->m_frameEvents[std::size(markers)];
        EXPECT_FLOAT_EQ(plain->m_frame, 18.f);
        ASSERT_EQ(plain->m_events.size(), 1u);
        EXPECT_EQ(DynamicCast<AnimPolylineEvent>(plain->m_events[0]), nullptr);
        ASSERT_NE(DynamicCast<AnimGameplayEvent>(plain->m_events[0]), nullptr);
        EXPECT_EQ(plain->m_events[0]->m_name, StringID("MRK_Repeat_Allowed"));
    }
    const AnimTrackPolyline* shown = track->GetAnimPolylineFrame(11.f);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->m_polylines.size(), 2u);
    EXPECT_EQ(shown->m_polylines[1], StringID(demowalker::HitPolyline));

    // Played on the robot's skeleton at (0, 1): the box lies ahead of it,
    // right unflipped and left flipped, from its feet to its body's middle.
    track->m_ownSkeleton = &robot;
    track->m_bankResources.push_back(m_track->m_bankResources[0]);
    track->m_bankTextures.push_back(m_track->m_bankTextures[0]);
    const ResourceID trackId = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimTrack,
                                                                       Path("world/demo/anim/robot_punch.anm"));
    static_cast<AnimTrackResource*>(trackId.getResource())->setTrack(track);
    m_ids.push_back(trackId);
    AnimLightComponent_Template look;
    look.m_animPath = Path(demowalker::AnimFolder);
    look.m_subAnimSet.m_subAnims.push_back(demowalker::subAnim("punch", "robot_punch.anm", 0));
    look.m_defaultAnim = StringID("punch");
    look.m_subAnimSet.postSerialize(String(""));
    for (const i32 flipped : {0, 1}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        Actor* actor = newActor(Vec2d(0.f, 1.f));
        actor->setFlipped(flipped);
        auto* anim = zoktest::addLoadedComponent<AnimLightComponent>(*actor, look);
        anim->onResourceLoaded();
        ASSERT_TRUE(anim->isLoaded());
        for (int frame = 0; frame < 3; ++frame) {
            anim->Update(Dt);
            sendAnimUpdated(actor);
        }
        u32 count = 0;
        const Vec2d* box = anim->getCurrentPolylinePointBuffer(StringID(demowalker::HitPolyline), &count);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(count, 4u);
        const f32 ahead = flipped ? -1.f : 1.f;
        f32 farthest = 0.f;
        for (u32 i = 0; i < count; ++i) {
            EXPECT_GT(box[i].x * ahead, 0.1f) << "point " << i << " at " << box[i].x << ", " << box[i].y;
            EXPECT_GT(box[i].y, 0.8f) << "point " << i;
            EXPECT_LT(box[i].y, 2.f) << "point " << i;
            farthest = std::max(farthest, box[i].x * ahead);
        }
        EXPECT_GT(farthest, 1.f);
        m_actorsMade.clear();
    }
}

} // namespace demowalkertest
