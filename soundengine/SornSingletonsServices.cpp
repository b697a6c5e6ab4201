/*
 * Creates and deletes the SornInterface held in the Singletons record, through one static service
 * object.
 */
#include "soundengine/SornSingletonsServices.h"

#include "core/memory/Memory.h"
#include "engine/boot/Singletons.h"
#include "soundengine/SornInterface.h"

namespace ZOK {

namespace {

SornSingletonsServices g_sornSingletonsServices;

} // namespace

void SornSingletonsServices::createSornInterface() {
    // The old pointer is overwritten, not deleted, so a release must come before another create.
    Singletons::m_this.m_sornInterface = new (MemoryId::mId_Singleton) SornInterface();
}

void SornSingletonsServices::releaseSornInterface() {
    delete Singletons::m_this.m_sornInterface;
    Singletons::m_this.m_sornInterface = nullptr;
}

void SornSingletonsServices::install() { SingletonsSoundServices::install(&g_sornSingletonsServices); }

void SornSingletonsServices::uninstall() {
    // Services that someone else installed meanwhile stay in place.
    if (SingletonsSoundServices::get() == &g_sornSingletonsServices)
        SingletonsSoundServices::install(nullptr);
}

} // namespace ZOK
