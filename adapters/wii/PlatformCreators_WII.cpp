/*
 * Creates the Wii back-end adapters on request and stores them in Singletons.
 * installWiiPlatformCreators hands one static service object to PlatformCreatorsServices. When
 * registerCreators runs on that object, it only binds names to functions in InitFactory and
 * constructs nothing. An adapter comes into being when its bound function is called.
 */
#include "adapters/wii/PlatformCreators_WII.h"

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "adapters/wii/FileManager_ZOK.h"
#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/SoundAdapter_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/adapters/PlatformCreatorsServices.h"
#include "engine/boot/InitFactory.h"
#include "engine/boot/Singletons.h"

namespace ZOK {

void init__FileManager_ZOK_WII() {
    Singletons::m_this.m_fileManager = new (MemoryId::mId_Singleton) FileManager_ZOK_WII();
}

void init__GFXAdapter_WII() { Singletons::m_this.m_gfxAdapter = new (MemoryId::mId_Singleton) GFXAdapter_WII(); }

void init__SystemAdapter_WII() {
    Singletons::m_this.m_systemAdapter = new (MemoryId::mId_Singleton) SystemAdapter_WII();
}

void init__SoundAdapter_WII() { Singletons::m_this.m_soundAdapter = new (MemoryId::mId_Singleton) SoundAdapter_WII(); }

void init__Adapter_Savegame_WII() {
    Singletons::m_this.m_savegameAdapter = new (MemoryId::mId_Singleton) Adapter_Savegame_WII();
}

void init__TRCManagerAdapter_WII() {
    Singletons::m_this.m_trcAdapter = new (MemoryId::mId_Singleton) TRCManagerAdapter_WII();
}

namespace {

class PlatformCreators_WII : public PlatformCreatorsServices {
public:
    // The strings are the keys under which the factory finds the functions. They are plain text,
    // so renaming a class does not change its key, and a key that differs from the requested name
    // is not found.
    void registerCreators() override {
        InitFactory::registerFunctionExternal(String("FileManager_ZOK_WII"), &init__FileManager_ZOK_WII);
        InitFactory::registerFunctionExternal(String("GFXAdapter_WII"), &init__GFXAdapter_WII);
        InitFactory::registerFunctionExternal(String("SystemAdapter_WII"), &init__SystemAdapter_WII);
        InitFactory::registerFunctionExternal(String("Adapter_Savegame_WII"), &init__Adapter_Savegame_WII);
        InitFactory::registerFunctionExternal(String("SoundAdapter_WII"), &init__SoundAdapter_WII);
        InitFactory::registerFunctionExternal(String("TRCManagerAdapter_WII"), &init__TRCManagerAdapter_WII);
    }
};

// Static storage is needed because install takes the address and registration happens later, when
// the factory is built.
PlatformCreators_WII g_wiiCreators;

} // namespace

void installWiiPlatformCreators() { PlatformCreatorsServices::install(&g_wiiCreators); }

} // namespace ZOK
