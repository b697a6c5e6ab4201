#pragma once
// The application object of the engine. main builds exactly one (the Wii
// class, ApplicationFramework_WII) and drives its three phases: init, the
// start-up sequence; update, the main loop, one frame per pass until
// isExitRequested answers true; destroy, the teardown.
//
// The constructor fills the singletons record (Singletons::init), init
// turns it into a running engine (command arguments, adapters, disc,
// graphics, bundles, the game's hook object, the boot table, the remaining
// managers, the first prefetch list and the loading screen). The loop's
// pass is the FrameDriver's, with the program's steps (the game manager,
// the framework's hooks) over the engine's.
//
// Exit: after the loop the exit code is the option "fastexit" when given,
// getDefaultExitCode otherwise (1 on the Wii); destroy releases nothing
// unless the exit code is 0.
//
// The engine configuration is the singletons record's (EngineConfig): the
// options land there, and the system adapter, the renderer, the cheat
// manager and the frame's steps read it there.
//
// Main thread only.
#include "core/string/String.h"
#include "core/types.h"
#include "engine/boot/CommandArgs.h"
#include "engine/boot/FrameDriver.h"

namespace ZOK {

class BundleManager;
class EngineConfig;
class FileManager;
class FileServer;
class IdServer;
class ObjectIdServer;
class ResourceManager;
class SystemAdapter;
class ZOK_ThreadManager;

class ApplicationFramework {
public:
    // The port when the option "port" is absent.
    static constexpr u32 DefaultPort = 1001;
    // The language when the option "language" is absent: the console's.
    static constexpr i32 LanguageUnknown = 13;

    ApplicationFramework();

    ApplicationFramework(const ApplicationFramework&) = delete;
    ApplicationFramework& operator=(const ApplicationFramework&) = delete;

    // ---- virtual operations, in slot order ----
    virtual ~ApplicationFramework();
    virtual bool preInit(CommandArgs& args) { return true; }
    virtual void postInit();
    virtual void onDestroyed() {}
    virtual void onDestroy() {}
    virtual bool isExitRequested() { return false; }
    virtual void onCommandArgs(CommandArgs& args) {}
    virtual void updateFrame(f32 dt) {}
    virtual void onInitDone() {}
    virtual void drawAll();
    virtual void drawContent();
    virtual void setTitle(String const& title) {}
    virtual void mountFileDevice() {}
    // The prefetch functions of the loading sequences, by extension.
    virtual void registerPrefetch();
    virtual void onDestroyManagers() {}
    virtual u32 getDefaultExitCode() { return 0; }
    virtual void initSystemAndGraphics(String const& platform) {}

    // ---- the three phases ----
    // True when the engine is ready for the main loop. The second and
    // third texts are not read.
    bool init(String const& platform, String const& unused1, String const& unused2);
    // The main loop; returns once isExitRequested answered true.
    void update();
    void destroy();

    // ---- start-up helpers ----
    // Adapter registration and creation.
    void initInternal(String const& graphicsPlatform, bool remote);
    // A cheat manager when the game did not make one; the camera-controller
    // manager when none exists.
    void createDefaultManagers();
    // " - CL <engine version>", or " - BETA" for version 0.
    static String getVersion();
    void initLanguage(i32 language);

    // The host's command line ("key=value" entries joined with ";"); the
    // console's is empty. Set before init.
    void setCommandLine(String const& text) { m_commandLine = text; }

    u32 getCookedDataFlag() const { return m_cookedDataFlag; }
    u32 getExitCode() const { return m_exitCode; }
    i32 getFastExitCode() const { return m_fastExitCode; }
    // init gave up because "root" was given empty: the program ends with
    // exit code 0.
    bool hasEndedAtOnce() const { return m_endedAtOnce; }
    // Why init answered false (empty when it did not).
    const char* getInitFailure() const { return m_initFailure; }

    // What init read from the command arguments.
    String const& getGraphicsPlatform() const { return m_graphicsPlatform; }
    String const& getRootPath() const { return m_rootPath; }
    String const& getMapPath() const { return m_mapPath; }
    u32 getPort() const { return m_port; }
    i32 getLanguage() const { return m_language; }
    bool usesToMapBootTable() const { return m_toMapBoot; }
    bool isScreenCaptureOn() const { return m_screenCapture; }

    // The classes of the program's factories, in the start-up report's
    // order (component, AI behaviour, AI action, sequence event, event,
    // anim-tree node, music-tree node, component template, BT node, class
    // template, screen, persistent-data, project-data), with their sum and
    // the shells among them (classes whose data cannot be read yet).
    struct ClassCounts {
        static constexpr u32 FactoryCount = 13;
        u32 perFactory[FactoryCount] = {};
        u32 total = 0;
        u32 shells = 0;
    };
    // The factories as they are now (zeros for a missing manager).
    static ClassCounts countClasses();
    // After the game's registration (registerObjects), before the demo's.
    const ClassCounts& getRegisteredClasses() const { return m_registeredClasses; }
    // The classes the demo's registration added after it.
    u32 getDemoClassCount() const { return m_demoClassCount; }

    u32 getAssertMask() const { return m_assertMask; }
    // The record's configuration (null before the record is built).
    static EngineConfig* getConfig();
    FrameDriver& getFrameDriver() { return m_driver; }
    // Tests run the loop's pass over their own steps.
    void setFrameSteps(FrameSteps* steps) { m_driver.setSteps(steps ? steps : &m_steps); }
    // Frames run by update.
    u32 getFramesRun() const { return m_driver.getFramesRun(); }

protected:
    // The program's steps of the loop's pass: the boot table, the system
    // adapter's update, permission and present (the renderer's frame
    // protocol), the input dispatch, the game manager's update and draw
    // (once its configuration is read), the framework's hooks, the audio
    // library's frames, and the engine's defaults for the rest. Tests
    // replace it with their own.
    class Steps : public FrameSteps {
    public:
        explicit Steps(ApplicationFramework& framework) : m_framework(framework) {}
        void bootLoaderUpdate() override;
        void systemUpdate() override;
        bool gameUpdateAllowed() override;
        void present() override;
        void dispatchInput() override;
        void gameManagerUpdate(f32 dt) override;
        void gameManagerDraw() override;
        void updateFrame(f32 dt) override { m_framework.updateFrame(dt); }
        bool isExitRequested() override { return m_framework.isExitRequested(); }
        void videoUpdate(f32 dt) override;
        void videoRender() override;
        void sceneAsynchronousLoading() override;
        void soundUpdate(f32 dt) override;
        void contextIconsUpdate(f32 dt) override;

    private:
        ApplicationFramework& m_framework;
    };

    // Releases what init built before it gave up (every failure path) and
    // keeps the reason.
    bool initFailed(const char* why);
    // The record's managers, created by the constructor and released by
    // destroy, in the record's order.
    bool createRecordManagers();
    void destroyRecordManagers();

    u32 m_cookedDataFlag;
    u32 m_exitCode;
    i32 m_fastExitCode;

    Steps m_steps;
    FrameDriver m_driver;
    String m_commandLine;
    CommandArgs* m_args; // owned while init runs
    String m_graphicsPlatform;
    String m_rootPath;
    String m_mapPath;
    u32 m_port;
    i32 m_language;
    bool m_toMapBoot;
    ClassCounts m_registeredClasses;
    u32 m_demoClassCount = 0;
    bool m_screenCapture;
    bool m_endedAtOnce;
    bool m_recordUp;
    u32 m_assertMask;
    const char* m_initFailure;

    ZOK_ThreadManager* m_threads;
    IdServer* m_ids;
    ObjectIdServer* m_objectIds;
    FileServer* m_fileServer;
    BundleManager* m_bundles;
    ResourceManager* m_resources;
};

} // namespace ZOK
