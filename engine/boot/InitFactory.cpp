/*
 * Keeps a table from lower-cased module names to creator functions and runs the one that fits a
 * request. Building the factory publishes the instance and fills the table through
 * initRegisteringFactory. Later requests enter by Register, which tests the platform mask, and go
 * on to internalRegister, which looks up the plain name and then the suffixed one.
 */
#include "engine/boot/InitFactory.h"

#include "engine/adapters/PlatformCreatorsServices.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/boot/Singletons.h"

namespace ZOK {

InitFactory* InitFactory::m_pInstance = nullptr;

namespace {

struct PlatformRow {
    const char* name;
    u32 bit;
    const char* suffix;
};

const PlatformRow Platforms[] = {
    {"WIN32", InitFactory::Platform_WIN32, "_win32"}, {"X360", InitFactory::Platform_X360, "_x360"},
    {"PS3", InitFactory::Platform_PS3, "_ps3"},       {"IPAD", InitFactory::Platform_IPAD, "_iPad"},
    {"CTR", InitFactory::Platform_CTR, "_CTR"},       {"WII", InitFactory::Platform_WII, "_WII"},
};

String lowered(String const& name) {
    String copy(name);
    copy.toLower();
    return copy;
}

} // namespace

InitFactory::InitFactory() : m_currentPlatform(Platform_WII) {
    // Must come before initRegisteringFactory: the registrations reach the factory through
    // getInstance, and registerFunctionExternal drops them while that is null.
    m_pInstance = this;
    for (const PlatformRow& row : Platforms)
        m_platforms[String(row.name)] = row.bit;
    initRegisteringFactory();
}

void InitFactory::create() { new (MemoryId::mId_Singleton) InitFactory(); }

void InitFactory::destroy() {
    if (!m_pInstance)
        return;
    InitFactory* factory = m_pInstance;
    factory->m_modules.clear();
    factory->m_platforms.clear();
    delete factory;
    m_pInstance = nullptr;
}

void InitFactory::registerFunction(String const& name, Creator creator) { m_modules[lowered(name)] = creator; }

void InitFactory::registerFunctionExternal(String const& name, Creator creator) {
    if (InitFactory* factory = getInstance())
        factory->registerFunction(name, creator);
}

void InitFactory::Register(String const& name, u32 mask) {
    // With the current platform at 32, a mask of 48 gives 48 & 32 = 32 and passes, while 31 gives
    // 0 and the request is dropped.
    if (mask != 0 && (m_currentPlatform & mask) != m_currentPlatform)
        return;
    internalRegister(name);
}

InitFactory::Creator InitFactory::findModule(String const& lowerName) const {
    const auto it = m_modules.find(lowerName);
    return it == m_modules.end() ? nullptr : it->second;
}

void InitFactory::internalRegister(String const& name) {
    const String copy = lowered(name);
    // A name stored with a null creator looks the same as an unknown one, so the search goes on:
    // on the Wii "Sound" is tried as "sound", then as "sound_wii".
    if (Creator creator = findModule(copy)) {
        creator();
        return;
    }
    String platformName;
    convertModuleToPlatform(copy, platformName);
    if (Creator creator = findModule(platformName))
        creator();
}

void InitFactory::convertModuleToPlatform(String const& name, String& out) const {
    for (const PlatformRow& row : Platforms) {
        // Compared for equality, so a value with two bits set, such as 48, matches no row and out
        // gets neither name nor suffix.
        if (row.bit == m_currentPlatform) {
            out = name;
            out += row.suffix;
            break;
        }
    }
    out.toLower();
}

void init__ZOK_ThreadManager() {
    Singletons::m_this.m_threadManager = new (MemoryId::mId_Singleton) ZOK_ThreadManager();
}

void initRegisteringFactory() {
    // In the order of the full table: the engine's own creators, then the
    // platform layer's back-ends (the file manager and system adapter now;
    // graphics, save game, sound and system messages add their rows there
    // when they come).
    InitFactory::registerFunctionExternal(String("ZOK_ThreadManager"), &init__ZOK_ThreadManager);
    if (PlatformCreatorsServices* platform = PlatformCreatorsServices::get())
        platform->registerCreators();
}

} // namespace ZOK
