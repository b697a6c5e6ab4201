// The follow camera over a scripted walk: a character with a camera subject
// box and the polyline mover walks along a frieze into a constraining zone at
// the level's right end; a second subject joins far to the left; both leave.
// The actors are loaded from templates through the program's factories and
// start-up services, and the camera position of every frame is kept as a
// golden trace (tests/data/camera/follow_walk.txt; ZOK_UPDATE_GOLDEN=1
// rewrites it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace {

using namespace ZOK;

constexpr f32 Dt = 1.f / 60.f;
constexpr f32 WalkSpeed = 6.f;
// The zone: x 4 .. 36, y -5 .. 13 (16:9); only its right side constrains.
constexpr f32 ZoneRight = 36.f;
constexpr f32 StopWalkingAt = 42.f;
// Half the view's width per unit of depth: tan(pi/8) at 16:9.
const f32 HalfWidthPerDepth = std::tan(0.5f * 0.7853982f) * 16.f / 9.f;

// One frame of the trace.
struct TraceLine {
    int frame = 0;
    f32 walkerX = 0.f;
    Vec3d camera;
    int subjects = 0;
};

std::string format(const TraceLine& t) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %.4f %.4f %.4f %.4f %d\n", t.frame, double(t.walkerX), double(t.camera.x),
                  double(t.camera.y), double(t.camera.z), t.subjects);
    return line;
}

std::vector<TraceLine> parse(std::istream& in) {
    std::vector<TraceLine> lines;
    TraceLine t;
    while (in >> t.frame >> t.walkerX >> t.camera.x >> t.camera.y >> t.camera.z >> t.subjects)
        lines.push_back(t);
    return lines;
}

class FollowCameraWalkTest : public actortest::ActorFixture {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        // The program's registration: every component, template and event
        // class, and the gameplay services (the camera subject box among them).
        GameplayFactoryFiller::fillFactories(*m_actors, *m_db);
        GameplaySingletonsServices::install();
        m_events = EventManager::create();
        m_director.reset(new CameraControllerManager());
        m_director->setScreenRatio(16.f / 9.f);
        m_world.reset(new PhysWorld());
        m_resources.reset(new ResourceManager());
        m_scene.reset(new Scene());
        m_scene->setActive(1);
        groundConfig();
        writeTemplates();
    }
    void TearDown() override {
        for (Frise* f : m_friezes) {
            f->onBecomeInactive();
            m_scene->unregisterPickable(f, 1);
        }
        m_scene->flushPending(0);
        m_scene.reset();
        m_director.reset();
        m_resources->flushPendingOps();
        m_resources.reset();
        m_world.reset();
        EventManager::destroy();
        View::deleteAll();
        GameplaySingletonsServices::uninstall();
        actortest::ActorFixture::TearDown();
    }

    // A Generic frieze whose collision runs along its points.
    void groundConfig() {
        ResourceID id = m_resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fcg/ground.fcg"));
        FriseConfig* c = static_cast<FriseConfig*>(id.getResource());
        c->m_buildMethod = FriseConfig::Build_Generic;
        c->m_textureConfigs.resize(1);
        c->m_textureConfigs[0].m_path = String("tex/a.tga");
        c->m_textureConfigs[0].m_collision.m_build = 1;
        c->m_textureConfigs[0].m_collision.m_offset = 0.5f;
        c->m_textureConfigIndexByAngle.assign(17, 0);
        c->m_collision.m_build = 1;
        c->m_collision.m_extremityStart = Vec2d(3.40282347e+38f, 0.f);
        c->m_collision.m_extremityStop = Vec2d(3.40282347e+38f, 0.f);
        c->m_isLoaded = 1;
    }
    Frise* frieze(std::initializer_list<Vec2d> points) {
        Frise* f = new Frise();
        for (const Vec2d& p : points)
            f->getPointsList().addPoint(p);
        f->setFriseConfig(Path("fcg/ground.fcg"));
        m_scene->registerPickable(f);
        m_scene->flushPending(0);
        f->forceRecomputeData();
        f->onBecomeActive();
        m_friezes.push_back(f);
        return f;
    }

    void writeTemplates() {
        auto* camera = InGameCameraComponent_Template::CreateNewObjectStatic();
        camera->m_startAsMainCamera = 1;
        CamModifier_Template& tuning = camera->m_camModifier;
        tuning.m_cameraLookAtOffset = Vec3d(0.f, 2.5f, 15.f);
        tuning.m_cameraLookAtOffsetMaxInMulti = Vec3d(0.f, 0.f, 20.f);
        tuning.m_cameraBaseBlendMin = Vec2d(0.1f, 0.1f);
        tuning.m_cameraBaseBlendMax = Vec2d(0.1f, 0.1f);
        tuning.m_zoomOutBlend = 0.1f;
        tuning.m_zoomInBlend = 0.1f;
        tuning.m_subjectFadeInTime = 1.f;
        tuning.m_noSubjectDriftTime = 1.f;
        putActorTemplate("actors/camera.act", {camera});

        auto* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
        putActorTemplate("actors/walker.act", {mover, CameraSubjectComponent_Template::CreateNewObjectStatic()});
        putActorTemplate("actors/standing.act", {CameraSubjectComponent_Template::CreateNewObjectStatic()});
        putActorTemplate("actors/zone.act", {CameraModifierComponent_Template::CreateNewObjectStatic()});
    }

    Actor* place(const char* path, Vec3d pos, Vec2d scale = Vec2d(1.f, 1.f)) {
        Actor* actor = Actor::CreateNewObjectStatic();
        actor->setTemplatePath(Path(path));
        actor->setPos(pos);
        m_scene->registerPickable(actor);
        m_scene->processRegisterPending();
        actor->onLoaded(Pickable::HotReload_None);
        actor->setPos(pos);
        actor->setScale(scale);
        return actor;
    }

    // The scene's component updates, then the director's pass at the end of
    // the world update.
    void frame(std::initializer_list<Actor*> actors) {
        for (Actor* a : actors)
            for (u32 i = 0; i < a->getUpdateComponents().size(); ++i)
                a->getUpdateComponents()[i]->Update(Dt);
        m_director->onEndUpdateProcess(Dt);
    }

    EventManager* m_events = nullptr;
    std::unique_ptr<CameraControllerManager> m_director;
    std::unique_ptr<PhysWorld> m_world;
    std::unique_ptr<ResourceManager> m_resources;
    std::unique_ptr<Scene> m_scene;
    FriezeRenderer m_renderer; // friezes build their meshes through it
    std::vector<Frise*> m_friezes;
};

TEST_F(FollowCameraWalkTest, AWalkIntoAConstrainingZoneThenASecondSubjectThenNone) {
    frieze({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f), Vec2d(60.f, 0.f)});
    Actor* cameraActor = place("actors/camera.act", Vec3d());
    auto* camera = cameraActor->GetComponent<InGameCameraComponent>();
    ASSERT_NE(camera, nullptr) << "made by the program's factories";
    Actor* zoneActor = place("actors/zone.act", Vec3d(20.f, 4.f, 0.f), Vec2d(32.f, 18.f));
    auto* zone = zoneActor->GetComponent<CameraModifierComponent>();
    ASSERT_NE(zone, nullptr);
    // The placement's own data: the right side constrains, the others not.
    CamModifier& placed = zone->getCamModifier();
    placed.m_constraintLeftIsActive = placed.m_constraintTopIsActive = placed.m_constraintBottomIsActive = 0;
    zone->init();
    zone->updateModifiersList();
    ASSERT_TRUE(zone->hasConstraint());
    ASSERT_EQ(zone->getModifierAABBCur().m_max.x, ZoneRight);

    Actor* walker = place("actors/walker.act", Vec3d(-6.f, 1.f, 0.f));
    auto* mover = walker->GetComponent<StickToPolylinePhysComponent>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(walker->GetComponent<CameraSubjectComponent>(), nullptr);
    mover->setFrictionMultiplier(1e-4f); // the speed set each frame is the walking speed
    Actor* standing = nullptr;

    std::vector<TraceLine> trace;
    int joined = -1, left = -1, stopped = -1;
    m_director->registerSubject(walker->getRef(), 0.f, 1, 1, 0);
    for (int f = 0; f < 720; ++f) {
        if (mover->isStuck())
            mover->setSpeed(walker->getPos().x < StopWalkingAt ? mover->getGroundDir() * WalkSpeed : Vec2d());
        if (stopped < 0 && walker->getPos().x >= StopWalkingAt)
            stopped = f;
        if (joined < 0 && stopped >= 0 && f == stopped + 30) {
            // Far to the left of the walker, standing in the zone.
            standing = place("actors/standing.act", Vec3d(walker->getPos().x - 30.f, 1.f, 0.f));
            m_director->registerSubject(standing->getRef(), 0.f, 1, 0, 0);
            joined = f;
        }
        if (left < 0 && joined >= 0 && f == joined + 60) {
            m_director->unregisterAllSubjects();
            left = f;
        }
        frame({walker, zoneActor});
        TraceLine t;
        t.frame = f;
        t.walkerX = walker->getPos().x;
        t.camera = camera->getCameraPosition();
        t.subjects = camera->m_subjectCount;
        trace.push_back(t);
        // The view never shows past the zone's right edge once inside it,
        // but for this frame's widening while the camera pulls back: the
        // constraint measures the view with the last frame's size.
        if (camera->m_constraintZone) {
            const f32 widening =
                trace.size() > 1 ? (t.camera.z - trace[trace.size() - 2].camera.z) * HalfWidthPerDepth : 0.f;
            EXPECT_LE(m_director->getScreenAABB().m_max.x, ZoneRight + std::max(widening, 0.f) + 1e-3f)
                << "frame " << f;
        }
        if (left >= 0 && f > left + 100)
            break;
    }
    ASSERT_GT(stopped, 0) << "the walker reached the zone's far side";
    ASSERT_GT(left, 0);
    const f32 halfWidth = 15.f * HalfWidthPerDepth;

    // The shape, from the trace itself.
    // 1. The lag: walking outside the zone and well inside it the camera trails
    //    the walker by the dead zone plus the base's lag, about 2 units.
    for (const TraceLine& t : trace)
        if (t.frame >= 60 && t.walkerX < 20.f) {
            const f32 lag = t.walkerX - t.camera.x;
            EXPECT_GT(lag, 1.5f) << "frame " << t.frame;
            EXPECT_LT(lag, 2.5f) << "frame " << t.frame;
            EXPECT_NEAR(t.camera.y, 1.f + 2.5f, 1e-3f) << "frame " << t.frame;
            EXPECT_NEAR(t.camera.z, 15.f, 1e-3f) << "frame " << t.frame;
        }
    // 2. The stop: the view's right edge rests on the zone's while the walker
    //    walks on past it.
    const TraceLine& atStop = trace[size_t(stopped)];
    EXPECT_NEAR(atStop.camera.x + halfWidth, ZoneRight, 1e-2f);
    EXPECT_GT(atStop.walkerX, ZoneRight);
    EXPECT_NEAR(trace[size_t(stopped - 60)].camera.x, atStop.camera.x, 1e-2f);
    EXPECT_LT(trace[size_t(stopped - 60)].walkerX, atStop.walkerX - 5.f);
    // 3. The pull-back: with the second subject the camera moves back (up to
    //    the widest dezoom) and towards it, never past the widest depth.
    const TraceLine& beforeLeaving = trace[size_t(left - 1)];
    EXPECT_EQ(beforeLeaving.subjects, 2);
    EXPECT_GT(beforeLeaving.camera.z, 15.f + 2.f);
    EXPECT_LE(beforeLeaving.camera.z, 20.f + 1e-3f);
    EXPECT_LT(beforeLeaving.camera.x, atStop.camera.x - 2.f);
    // 4. The coast: without subjects the camera goes on the way it went and
    //    slows to a stop within the drift time (1 s).
    const f32 lastStep = beforeLeaving.camera.x - trace[size_t(left - 2)].camera.x;
    ASSERT_LT(lastStep, 0.f) << "still moving left when both left";
    f32 previousStep = lastStep;
    for (size_t i = size_t(left) + 1; i < trace.size(); ++i) {
        const f32 step = trace[i].camera.x - trace[i - 1].camera.x;
        EXPECT_LE(step, 1e-5f) << "frame " << trace[i].frame;
        EXPECT_GE(step, previousStep - 1e-5f) << "frame " << trace[i].frame;
        previousStep = step;
    }
    EXPECT_NEAR(trace.back().camera.x, trace[trace.size() - 30].camera.x, 1e-4f);
    EXPECT_EQ(trace.back().subjects, 0);

    std::string text;
    for (const TraceLine& t : trace)
        text += format(t);
    const std::string path = std::string(ZOK_TEST_DATA_DIR) + "/camera/follow_walk.txt";
    if (const char* update = std::getenv("ZOK_UPDATE_GOLDEN"); update && update[0] == '1') {
        std::ofstream(path) << text;
        GTEST_SKIP() << "golden trace written";
    }
    std::ifstream golden(path);
    ASSERT_TRUE(golden.good()) << path;
    const std::vector<TraceLine> expected = parse(golden);
    ASSERT_EQ(expected.size(), trace.size());
    for (size_t i = 0; i < trace.size(); ++i) {
        const TraceLine& e = expected[i];
        const TraceLine& t = trace[i];
        ASSERT_EQ(e.frame, t.frame);
        EXPECT_NEAR(t.walkerX, e.walkerX, 1e-3f) << "frame " << t.frame;
        EXPECT_NEAR(t.camera.x, e.camera.x, 1e-3f) << "frame " << t.frame;
        EXPECT_NEAR(t.camera.y, e.camera.y, 1e-3f) << "frame " << t.frame;
        EXPECT_NEAR(t.camera.z, e.camera.z, 1e-3f) << "frame " << t.frame;
        EXPECT_EQ(t.subjects, e.subjects) << "frame " << t.frame;
    }
}

} // namespace
