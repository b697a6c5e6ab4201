#pragma once
// Chooses at start-up which platform back-end of each adapter is built.
// Every back-end in the build registers a creator under its module name;
// the framework asks for modules by name with a mask of the platforms the
// request applies to, and the factory runs the creator that matches the
// running platform (the Wii, bit 32). A module is found by its own name
// first, then with the platform's suffix; unknown modules, null creators and
// requests for other platforms are skipped without a word.
#include "core/container/Map.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class InitFactory {
public:
    typedef void (*Creator)();

    enum Platform : u32 {
        Platform_WIN32 = 1,
        Platform_X360 = 2,
        Platform_PS3 = 4,
        Platform_IPAD = 8,
        Platform_CTR = 16,
        Platform_WII = 32,
    };

    // Allocates the factory (memory category 10); the constructor registers
    // this build's creators.
    static void create();
    // Destroys the instance, when there is one.
    static void destroy();
    static InitFactory* getInstance() { return m_pInstance; }

    // Stores the creator under the lower-cased name, replacing an earlier one.
    void registerFunction(String const& name, Creator creator);
    // Registers with the instance; nothing without one.
    static void registerFunctionExternal(String const& name, Creator creator);
    // A request: applies when the mask is 0 or holds the current platform's
    // bit.
    void Register(String const& name, u32 mask);
    // out = name + the current platform's suffix, lower-cased (left as it was,
    // then lower-cased, for an unknown platform).
    void convertModuleToPlatform(String const& name, String& out) const;

    u32 getCurrentPlatform() const { return m_currentPlatform; }
    // Tests run the factory as another platform.
    void setCurrentPlatform(u32 bit) { m_currentPlatform = bit; }
    u32 getModuleCount() const { return u32(m_modules.size()); }
    Creator findModule(String const& lowerName) const;

    ZOK_ENGINE_ALLOCATION()

private:
    InitFactory();
    ~InitFactory() {}
    void internalRegister(String const& name);

    Map<String, u32> m_platforms;
    Map<String, Creator> m_modules;
    u32 m_currentPlatform;

    static InitFactory* m_pInstance;
};

// Registers this build's creators, in order.
void initRegisteringFactory();

// The engine's own creator; it stores its object (null when the allocation
// failed) in its Singletons member. The platform back-ends' creators live in
// the platform layer (PlatformCreatorsServices).
void init__ZOK_ThreadManager();

} // namespace ZOK
