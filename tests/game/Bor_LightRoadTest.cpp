// Lights on the program's road: every class registered by the game's hook
// object as start-up does, a level read from our scene writer's bytes with
// a lamp (a circle light, its colour in the level's record) and a walker
// playing a cooked walk on its anim light, a camera over both, and the
// program's frame (its draw pass included). Each drawn frame the walker's
// anim light holds the lamp's one light while the walker is within its
// reach, nothing once it has walked out of it, and the light again when it
// comes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimInfo.h"
#include "engine/animation/LightInfo.h"
#include "engine/animation/SubAnim.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "tests/engine/animation/CookedWalker.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

// A named namespace: the level's paths would shadow other road tests' in a
// unity batch.
namespace lightroadtest {

using namespace ZOK;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* LampPath = "world/test/lamp.act";
constexpr const char* WalkerPath = "world/test/lit_walker.act";
constexpr f32 Dt = 1.f / 60.f;

class LightRoadTest : public GameInterfaceRoadFixture {
protected:
    // The walker's tracks, their skeleton and banks live in this resource
    // manager, made before the fixture's start-up so that it is the
    // program's: the level's walker finds them by path, loaded.
    LightRoadTest() : m_rig(new animframetest::TrackRig()) {}

    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        m_walk.reset(new animframetest::CookedWalker(*m_rig));
        // The walker's tracks, read and ready as the loader leaves them.
        for (const char* path : {"anim/walk.anm", "anim/wave.anm"}) {
            ResourceID id;
            ASSERT_TRUE(ResourceManager::instance()->getResourceIdFromFile(id, StringID(Path(path).getStringID()),
                                                                           Resource::ResourceType_AnimTrack));
            id.getResource()->setPhysicallyLoadedFlag(1);
        }

        tools::ActorTemplateWriter lamp;
        auto* light = LightComponent_Template::CreateNewObjectStatic();
        light->m_shape = String8("circle");
        light->m_nearRadius = 1.f;
        light->m_farRadius = 3.f;
        light->m_color = Color(0.f, 0.f, 1.f, 1.f); // the placed lamp's colour wins
        lamp.add(light);
        putTemplate(LampPath, testsupport::writeRecord(lamp));

        tools::ActorTemplateWriter walker;
        auto* anim = AnimLightComponent_Template::CreateNewObjectStatic();
        anim->m_animPath = Path("anim/");
        // The walk and the wave, found under the folder when the template is
        // read.
        for (const char* name : {"walk", "wave"}) {
            SubAnim_Template sub;
            sub.m_name = StringID(name);
            sub.m_trackPath = Path((std::string(name) + ".anm").c_str());
            sub.m_loop = 1;
            anim->m_subAnimSet.m_subAnims.push_back(sub);
        }
        anim->m_defaultAnim = StringID("walk");
        // The box lights measure to: a metre wide, two high, on its feet.
        anim->m_visualAABB = AABB(Vec2d(-0.5f, 0.f), Vec2d(0.5f, 2.f));
        walker.add(anim);
        putTemplate(WalkerPath, testsupport::writeRecord(walker));

        Scene level;
        // The placed lamp's own colour comes with the level's record.
        auto* placed = LightComponent::CreateNewObjectStatic();
        placed->m_colorOverride[0] = 255.f; // alpha, blue, green, red
        placed->m_colorOverride[1] = 64.f;
        placed->m_colorOverride[2] = 128.f;
        placed->m_colorOverride[3] = 255.f;
        place(level, LampPath, "lamp", Vec3d(0.f, 0.5f, 0.f))->addComponent(placed);
        place(level, WalkerPath, "walker", Vec3d(1.f, 0.f, 0.f));
        level.flushPending(0);
        putFile(playerstest::LevelPath, scenetest::writeScene(level));

        PadRumbleManager_Template rumbles;
        initManagers(rumbles);

        // The main view's camera, high above the origin: it sees the lamp
        // and the walker's whole way.
        View* view = View::createView("main", 1, 0);
        ASSERT_TRUE(view->createCamera());
        view->setActive(1);
        view->getCamera()->forcePosition(Vec3d(0.f, 0.f, 20.f));
    }
    void TearDown() override {
        GameInterfaceRoadFixture::TearDown();
        View::deleteAll();
        m_walk.reset();
        m_rig.reset();
    }
    static std::vector<LightInfo> lightsOf(const AnimLightComponent* anim) {
        std::vector<LightInfo> out;
        if (const AnimInfo* info = anim->getAnimInfo())
            for (const LightInfo& l : info->m_lights)
                out.push_back(l);
        return out;
    }

    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<animframetest::CookedWalker> m_walk;
    // The program's main loop with the engine's steps.
    FrameDriver m_driver;
};

TEST_F(LightRoadTest, TheWalkerHoldsTheLampsLightWithinItsReachAndNoneBeyond) {
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    Actor* lampActor = levelActor("lamp");
    Actor* walker = levelActor("walker");
    ASSERT_TRUE(lampActor && walker);
    LightComponent* lamp = lampActor->GetComponent<LightComponent>();
    AnimLightComponent* anim = walker->GetComponent<AnimLightComponent>();
    ASSERT_TRUE(lamp && anim);

    ASSERT_TRUE(lamp->isCircle());
    // The cells stream the two actors in; the walker's walk is loaded.
    for (int f = 0; f < 16 && !(anim->isLoaded() && lampActor->isActive()); ++f)
        m_driver.runFrame(Dt);
    ASSERT_TRUE(anim->isLoaded());
    ASSERT_TRUE(lampActor->isActive());
    ASSERT_EQ(anim->getCurrentAnimName(), StringID("walk"));
    ASSERT_EQ(lampActor->getScene()->getLightActors().size(), 1u) << "the active lamp is its scene's light";

    // The walker walks to x = 6 and back. Its box is a metre wide: the lamp
    // reaches it while its centre is at most 3.5 away (the box's near side
    // 3 away).
    bool wasLit = false, wasUnlit = false;
    for (int step = 0; step <= 40; ++step) {
        const f32 x = 1.f + 0.25f * f32(step <= 20 ? step : 40 - step);
        SCOPED_TRACE(testing::Message() << "step " << step << ", walker at " << x);
        walker->set2DPos(Vec2d(x, 0.f));
        m_driver.runFrame(Dt);
        ASSERT_EQ(walker->getLastVisibleFrame(), Singletons::m_this.getFrameCount()) << "drawn this frame";
        const std::vector<LightInfo> got = lightsOf(anim);
        if (x > 3.5f) {
            EXPECT_TRUE(got.empty());
            wasUnlit = true;
            continue;
        }
        wasLit = true;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].m_color, Color(1.f, 128.f / 255.f, 64.f / 255.f, 1.f));
        EXPECT_EQ(got[0].m_position, Vec3d(0.f, 0.5f, 0.f));
        EXPECT_EQ(got[0].m_type, 1);
        EXPECT_EQ(got[0].m_value, 1.f);
        EXPECT_EQ(got[0].m_radNear, 1.f);
        EXPECT_EQ(got[0].m_radFar, 3.f);
        EXPECT_EQ(got[0].m_useBoxDistance, 1);
    }
    EXPECT_TRUE(wasLit && wasUnlit);
}

} // namespace lightroadtest
