/*
 * Plugs the Wii into the framework's start-up hooks and ends the run at the host's frame limit.
 * Once start-up is done, the home-button menu gets a gate that runs the same limit test as the
 * loop, so both stop on one shared count. The gate holds a raw pointer to this object, which the
 * destructor takes back.
 */
#include "app/ApplicationFramework_WII.h"

#include <sdk/host/HostConfig.h>

#include "adapters/wii/PlatformCreators_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/InitFactory.h"

namespace ZOK {

namespace {

OSThread ZOK_IdleThread;
alignas(32) u8 ZOK_IdleStack[4096];

void* IdleFunction(void*) {
    OSThreadQueue nobody;
    OSInitThreadQueue(&nobody);
    const BOOL level = OSDisableInterrupts();
    while (!OSTestThreadCancel())
        OSSleepThread(&nobody);
    OSRestoreInterrupts(level);
    return nullptr;
}

bool g_idleStarted = false;

} // namespace

OSThread* Wii_StartIdleThread() {
    if (!g_idleStarted) {
        // The stack argument is the high end of the array, because the stack grows downward. A
        // created thread starts suspended, hence the resume below. When creation fails the flag
        // stays false, so a later call tries again.
        g_idleStarted = OSCreateThread(&ZOK_IdleThread, &IdleFunction, nullptr, ZOK_IdleStack + sizeof(ZOK_IdleStack),
                                       sizeof(ZOK_IdleStack), 31, OS_THREAD_ATTR_DETACH);
        if (g_idleStarted)
            OSResumeThread(&ZOK_IdleThread);
    }
    return g_idleStarted ? &ZOK_IdleThread : nullptr;
}

void Wii_StopIdleThread() {
    if (!g_idleStarted)
        return;
    OSCancelThread(&ZOK_IdleThread);
    // The wait comes before the flag is cleared: a new start reuses the same thread record and
    // stack, which the old thread occupies until it ends.
    OSHostWaitThreadEnd(&ZOK_IdleThread);
    g_idleStarted = false;
}

ApplicationFramework_WII::ApplicationFramework_WII() : m_word(0) {}

namespace {

// The console's system adapter, when the record holds it: this framework
// registers the console's adapters (initSystemAndGraphics).
SystemAdapter_WII* wiiSystemAdapter() {
    return static_cast<SystemAdapter_WII*>(TemplateSingleton<SystemAdapter>::instance());
}

} // namespace

ApplicationFramework_WII::~ApplicationFramework_WII() {
    // A run without the full teardown leaves the system adapter up.
    if (SystemAdapter_WII* system = wiiSystemAdapter())
        system->getHomeButton().setFrameGate(nullptr, nullptr);
}

bool ApplicationFramework_WII::preInit(CommandArgs& args) {
    if (m_fileServer)
        m_fileServer->rebuildCookDepot(String("WII"));
    // The adapter factory finds the Wii back-ends through these.
    installWiiPlatformCreators();
    return true;
}

void ApplicationFramework_WII::mountFileDevice() {
    ZOK_ASSERT_MSG(FileManager::instance(), "step 11 makes the file manager");
    if (FileManager* files = FileManager::instance())
        files->mountFileDevice(String("MainDrive"), String("/"), 110, 2);
}

void ApplicationFramework_WII::initSystemAndGraphics(String const&) {
    ZOK_ASSERT_MSG(InitFactory::getInstance(), "initInternal makes the init factory first");
    if (InitFactory* factory = InitFactory::getInstance()) {
        factory->Register(String("GFXAdapter_WII"), InitFactory::Platform_WII);
        factory->Register(String("SystemAdapter_WII"), InitFactory::Platform_WII);
    }
}

bool ApplicationFramework_WII::isExitRequested() { return frameLimitReached(); }

u32 ApplicationFramework_WII::getHomeMenuFrames() const {
    const SystemAdapter_WII* system = wiiSystemAdapter();
    return system ? system->getHomeButton().getMenuFrames() : 0;
}

// The frame that ends now (the loop's, or the menu's about to be drawn)
// is the last one the limit allows.
bool ApplicationFramework_WII::frameLimitReached() const {
    const u32 limit = HostGetConfig()->frameLimit;
    // The + 1 is the frame now ending, which getFramesRun does not count yet. With a limit of 100,
    // 90 loop frames and 9 menu frames give 90 + 9 + 1 = 100, so this one is the last. A limit of
    // 0 never ends the run.
    return limit != 0 && getFramesRun() + getHomeMenuFrames() + 1 >= limit;
}

// The context must be the pointer onInitDone hands over, since the cast back from void is
// unchecked.
bool ApplicationFramework_WII::homeMenuFrameGate(void* framework) {
    return static_cast<const ApplicationFramework_WII*>(framework)->frameLimitReached();
}

void ApplicationFramework_WII::onInitDone() {
    if (SystemAdapter_WII* system = wiiSystemAdapter())
        system->getHomeButton().setFrameGate(&homeMenuFrameGate, this);
}

} // namespace ZOK
