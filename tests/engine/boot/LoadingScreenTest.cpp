// The loading screen on the singletons record: the "loa" template read by
// hand-written bytes and through its writer, show and hide counts on the
// home-button menu, black while the world is not ready and white with its
// actors drawn once it is, the actors following the main camera, a missing
// template, destroy, and the main loop's calls while the screen is up.
#include "engine/boot/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace loadingscreentest {

using namespace ZOK;

// Serializes in write mode into a memory archive, then copies the bytes out before the archive
// goes away. The template is not const because the same Serialize also reads.
std::vector<u8> loaBytes(Loading_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Clears and camera placements, in order.
class LoadingScreenGFX : public GFXAdapter {
public:
    struct Clear {
        f32 r, g, b, a;
    };
    // Recorded only, not passed to the base, unlike setCamera below.
    void clear(u32 flags, f32 r, f32 g, f32 b, f32 a) override { clears.push_back({r, g, b, a}); }
    void setCamera(f32 x, f32 y, f32 z, Camera* camera) override {
        cameras.push_back(Vec3d(x, y, z));
        // Still forwarded, so the base adapter's own camera handling takes place as well.
        GFXAdapter::setCamera(x, y, z, camera);
    }
    std::vector<Clear> clears;
    std::vector<Vec3d> cameras;
};

// Both overrides return the count after adding one, so the fields hold the total number of calls
// so far.
class HomeButtonSystemAdapter : public tpltest::RecordingSystemAdapter {
public:
    int disableHomeButton() override { return ++disabled; }
    int enableHomeButton() override { return ++enabled; }
    int disabled = 0;
    int enabled = 0;
};

// Runs the screen on a full singletons record with a fake disc. Tests write a template with
// putLoa, load it, add actors by hand and then step frames with updateScreen.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the record starts, so that files opened from here on come from the fake
        // disc.
        FileOpenServices::install(&m_disc);
        m_record.initInternal();
        m_record.m_fileServer->rebuildCookDepot(String("WII"));
        // Goes with putFile, which stores every file under its cooked name; the two settings have
        // to agree or loads would miss the files.
        m_record.m_templateDatabase->setCookedData(1);
        actortest::registerActorTestClasses(m_record.m_actorsManager, m_record.m_templateDatabase);
        m_record.m_objectIdServer->setTimeFunction(&getConsoleTime);
        m_record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
        m_record.m_resourceManager->setImmediateFlushMode(1);
        m_record.m_worldManager->init();
        m_screen = m_record.m_loadingScreen;
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use m_screen unchecked.
        ASSERT_NE(m_screen, nullptr);
        // Two components, one for each way of drawing: the first counts normal draws, the second
        // counts 2D draws.
        m_actorTemplate.add(actortest::TestDrawComp_Template::CreateNewObjectStatic());
        m_actorTemplate.add(actortest::Test2DComp_Template::CreateNewObjectStatic());
    }
    void TearDown() override {
        // TearDown runs before any member is destroyed, so the worlds go while m_actorTemplate,
        // which their actors point to, still exists. The disc stays installed until the record is
        // gone.
        m_record.destroy(0);
        FileOpenServices::install(nullptr);
    }

    void putFile(const char* path, const std::vector<u8>& bytes) {
        m_disc.put(tpltest::textOf(m_record.m_fileServer->getCookedName(Path(path).getString(), 1)), bytes);
    }
    // Sets the depth only. The scene path stays empty, so the loaded world has no actors until
    // addActor puts some in.
    void putLoa(const char* path, f32 cameraZ) {
        Loading_Template tpl;
        tpl.m_cameraZ = cameraZ;
        putFile(path, loaBytes(tpl));
    }
    // An actor of the drawing test component in the screen's world.
    Actor* addActor(const Vec3d& pos) {
        Scene* scene = m_screen->getWorld()->getRootScene();
        Actor* a = Actor::CreateNewObjectStatic();
        // Every actor of a test shares this one template by address, so it must not be destroyed
        // before them.
        a->setInstanceTemplate(&m_actorTemplate, 0);
        scene->registerPickable(a);
        // Flushed right after registering, so the actor is in the scene before onLoaded and not
        // left among the pending ones.
        scene->flushPending(0);
        a->onLoaded(Pickable::HotReload_None);
        a->setPos(pos);
        // Its resources, as the load makes those of the scene's actors.
        m_screen->getWorld()->activeAll();
        return a;
    }
    // One frame of the screen as the main loop runs it: the frame counter
    // moves on and the world manager starts the frame (every world's active
    // lists begin empty) before the screen's update.
    void updateScreen(f32 dt) {
        Singletons::m_this.advanceFrame();
        m_record.m_worldManager->startFrame();
        m_screen->update(dt);
    }
    static actortest::TestDrawComp* compOf(Actor* a) { return a->GetComponent<actortest::TestDrawComp>(); }
    // Null when there is no main view. The tests dereference the result directly, so they call
    // this only after the screen has loaded.
    static Camera* mainCamera() { return View::m_mainView ? View::m_mainView->getCamera() : nullptr; }

    tpltest::FakeDisc m_disc;
    Singletons m_record;
    LoadingScreen* m_screen = nullptr;
    tpltest::ActorTemplateWriter m_actorTemplate; // outlives the worlds
};

TEST_F(LoadingScreenTest, TheTemplateReadsFromItsByteLayoutAndRoundTrips) {
    // Hand-written: the scene text (length and units), then the depth.
    // The text is counted in 16-bit units, each big-endian.
    std::vector<u8> bytes;
    // The count is in units, not bytes: "world/loa.isc" has 13 characters and takes 26 bytes. With
    // the 4-byte length and the 4-byte depth the whole template is 34 bytes.
    tpltest::putU32(bytes, 13);
    for (char c : std::string("world/loa.isc")) {
        // High byte first: 'w' becomes 00 77.
        bytes.push_back(0);
        bytes.push_back(u8(c));
    }
    tpltest::putF32(bytes, 7.5f);
    Loading_Template read;
    {
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        read.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
    }
    EXPECT_EQ(tpltest::textOf(read.getScenePath()), "world/loa.isc");
    EXPECT_FLOAT_EQ(read.getCameraZ(), 7.5f);
    // Comparing whole buffers also catches extra or missing bytes, which reading the two fields
    // back would not show.
    EXPECT_EQ(loaBytes(read), bytes) << "the writer gives the same bytes";
    // Written as a literal so that a changed class id fails here.
    EXPECT_EQ(Loading_Template::GetClassCRCStatic(), 0x283EC81Cu);
    // A template also answers to the ids of its base classes.
    EXPECT_TRUE(read.IsClassCRC(TemplateObj::GetClassCRCStatic()));
    EXPECT_TRUE(read.IsClassCRC(TemplateObjBase::GetClassCRCStatic()));

    Loading_Template defaults;
    EXPECT_TRUE(defaults.getScenePath().isEmpty());
    EXPECT_FLOAT_EQ(defaults.getCameraZ(), 0.f);
}

TEST_F(LoadingScreenTest, ShowAndHideTouchTheHomeButtonOnceEach) {
    HomeButtonSystemAdapter system;
    m_screen->show();
    // Repeats do not reach the system again: two shows give one disable, and the two hides below
    // give one enable.
    m_screen->show();
    EXPECT_EQ(system.disabled, 1);
    EXPECT_TRUE(m_screen->isShown());
    EXPECT_FALSE(m_screen->isVisible()) << "not ready yet";
    m_screen->hide();
    m_screen->hide();
    EXPECT_EQ(system.enabled, 1);
    EXPECT_FALSE(m_screen->isShown());
    // Readiness is set while the screen is hidden. It takes a show as well before isUp answers
    // true.
    m_screen->setReady();
    m_screen->show();
    EXPECT_TRUE(LoadingScreen::isUp());
    EXPECT_EQ(system.disabled, 2);
}

TEST_F(LoadingScreenTest, BlackUntilTheWorldIsReadyThenWhiteWithItsActors) {
    LoadingScreenGFX gfx;
    putLoa("loading/screen.loa", 12.f);
    m_screen->load(Path("loading/screen.loa"));
    ASSERT_NE(m_screen->getLoadingTemplate(), nullptr);
    ASSERT_NE(m_screen->getWorld(), nullptr);
    EXPECT_EQ(m_screen->getRef(), m_screen->getWorld()->getRef());
    EXPECT_TRUE(m_record.m_templateDatabase->isTemplateClient(Path("loading/screen.loa").getStringID(), m_screen));
    EXPECT_FALSE(m_screen->getWorld()->isUnloadEnabled()) << "its resources stay";
    Actor* actor = addActor(Vec3d(100.f, 100.f, 0.f));
    // The depth of 20 differs on purpose from the template's 12. The expected (3, -2, 12) shows
    // that x and y come from the main camera and z from the template.
    mainCamera()->forcePosition(Vec3d(3.f, -2.f, 20.f));

    // Still loading: black, nothing drawn, at the template's depth.
    m_screen->getWorld()->setLoading(1);
    m_screen->draw();
    ASSERT_EQ(gfx.clears.size(), 1u);
    EXPECT_EQ(gfx.clears[0].r, 0.f);
    EXPECT_EQ(gfx.clears[0].g, 0.f);
    EXPECT_EQ(gfx.clears[0].b, 0.f);
    EXPECT_EQ(compOf(actor)->m_draws, 0);
    ASSERT_EQ(gfx.cameras.size(), 1u);
    EXPECT_EQ(gfx.cameras[0], Vec3d(3.f, -2.f, 12.f));

    // Ready: white with alpha 0, every actor drawn and drawn in 2D.
    m_screen->getWorld()->setLoading(0);
    // Needed before drawing: the active lists start each frame empty, and the update fills them
    // with the actors to draw.
    updateScreen(1.f / 60.f);
    // Cut back to the first clear, so that entry 1 is the one made by the next draw even if the
    // update cleared too.
    gfx.clears.resize(1);
    m_screen->draw();
    ASSERT_EQ(gfx.clears.size(), 2u);
    EXPECT_EQ(gfx.clears[1].r, 1.f);
    EXPECT_EQ(gfx.clears[1].g, 1.f);
    EXPECT_EQ(gfx.clears[1].b, 1.f);
    EXPECT_EQ(gfx.clears[1].a, 0.f);
    EXPECT_EQ(compOf(actor)->m_draws, 1);
    EXPECT_EQ(actor->GetComponent<actortest::Test2DComp>()->m_draws2D, 1);
}

// The two actors start at different places and must both land on the camera's x and y, so their
// own positions are overwritten each frame.
TEST_F(LoadingScreenTest, ItsActorsFollowTheMainCameraEveryFrame) {
    putLoa("loading/screen.loa", 5.f);
    m_screen->load(Path("loading/screen.loa"));
    Actor* a = addActor(Vec3d(100.f, 50.f, 0.f));
    Actor* b = addActor(Vec3d(-7.f, 9.f, 0.f));
    // The last place is the origin, which shows that a zero position is followed like any other.
    const Vec2d places[] = {Vec2d(1.f, 2.f), Vec2d(-30.f, 4.5f), Vec2d(0.f, 0.f)};
    int frame = 0;
    for (const Vec2d& at : places) {
        ++frame;
        mainCamera()->forcePosition(Vec3d(at.x, at.y, 30.f));
        updateScreen(0.5f);
        EXPECT_EQ(a->getPos().truncateTo2D(), at);
        EXPECT_EQ(b->getPos().truncateTo2D(), at);
        // One update per frame: the counter reads 1, 2 and 3 over the three places.
        EXPECT_EQ(compOf(a)->m_updates, frame);
    }
}

TEST_F(LoadingScreenTest, AMissingTemplateGivesAnEmptyWorldDrawnBlackAtDepthZero) {
    LoadingScreenGFX gfx;
    m_screen->load(Path("loading/missing.loa"));
    EXPECT_EQ(m_screen->getLoadingTemplate(), nullptr);
    ASSERT_NE(m_screen->getWorld(), nullptr) << "an empty world";
    ASSERT_NE(m_screen->getWorld()->getRootScene(), nullptr);
    EXPECT_EQ(m_screen->getWorld()->getRootScene()->getActors().size(), 0u);
    mainCamera()->forcePosition(Vec3d(1.f, 1.f, 9.f));
    updateScreen(0.1f);
    // Emptied after the update so that the sizes checked below count the draw alone.
    gfx.clears.clear();
    gfx.cameras.clear();
    m_screen->draw();
    ASSERT_EQ(gfx.clears.size(), 1u);
    EXPECT_EQ(gfx.clears[0].r, 0.f);
    EXPECT_EQ(gfx.clears[0].g, 0.f);
    ASSERT_EQ(gfx.cameras.size(), 1u);
    // With no template to give a depth, 0 is used and not the camera's own 9.
    EXPECT_EQ(gfx.cameras[0].z, 0.f);
}

TEST_F(LoadingScreenTest, DestroyDeletesTheWorldAndLeavesTheTemplate) {
    putLoa("loading/screen.loa", 0.f);
    m_screen->load(Path("loading/screen.loa"));
    // Copied before destroy, as the screen's own reference is cleared by it.
    const ObjectRef world = m_screen->getRef();
    ASSERT_TRUE(world.isValid());
    const u32 worlds = m_record.m_worldManager->getWorldCount();
    m_screen->destroy();
    EXPECT_FALSE(m_screen->getRef().isValid());
    EXPECT_EQ(m_record.m_worldManager->getWorldCount(), worlds - 1);
    // The template itself may stay in the database; what must end is the screen's registration as
    // its client.
    EXPECT_FALSE(m_record.m_templateDatabase->isTemplateClient(Path("loading/screen.loa").getStringID(), m_screen));
    m_screen->destroy(); // nothing left to do
    m_screen->draw();    // no renderer, no world: nothing happens
}

TEST_F(LoadingScreenTest, PrefetchLoaRecordsTheTemplateAndAnswersWhetherItExists) {
    putLoa("loading/screen.loa", 0.f);
    TemplateClientHandler handler;
    PrefetchFactory::Params params;
    // The prefetch notes the template in this handler, which is how the next checks can see it.
    params.m_templateClientHandler = &handler;
    EXPECT_TRUE(LoadingScreen::PrefetchLoa(Path("loading/screen.loa"), params));
    EXPECT_TRUE(handler.isUsedTemplate(Path("loading/screen.loa").getStringID()));
    EXPECT_FALSE(LoadingScreen::PrefetchLoa(Path("loading/none.loa"), params));
    // Gives back what the prefetch recorded while the template database is still running.
    handler.freeUsedTemplates();
}

TEST_F(LoadingScreenTest, TheMainLoopUpdatesAndDrawsTheScreenOnlyWhenItIsUp) {
    const testsupport::StartupManagers startup(testsupport::StartupManagers::System);
    LoadingScreenGFX gfx;
    putLoa("loading/screen.loa", 0.f);
    m_screen->load(Path("loading/screen.loa"));
    Actor* actor = addActor(Vec3d::Zero);
    // Declared before the driver, which takes its address; locals are destroyed in reverse order,
    // so the steps outlive it.
    FrameSteps steps;
    FrameDriver driver(&steps);

    m_screen->show(); // shown, not ready: the boot's splash screen is not loaded
    driver.runFrame(1.f / 60.f);
    // The actor was never updated, so runFrame left the screen out although it was shown.
    EXPECT_EQ(compOf(actor)->m_updates, 0);
    m_screen->setReady();
    driver.runFrame(1.f / 60.f);
    EXPECT_EQ(compOf(actor)->m_updates, 1);
    // Only a lower limit, since this test does not fix how many times a frame draws the screen.
    // The update above must happen exactly once.
    EXPECT_GE(compOf(actor)->m_draws, 1);
    m_screen->hide();
}

} // namespace loadingscreentest
