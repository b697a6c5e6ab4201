/*
 * Brings up and tears down the game-level managers in three phases: create makes the singletons
 * and fills the tween factories, init starts two of the managers, destroy deletes all three. No
 * pointer is kept here; each phase finds the managers through instance().
 */
#include "gameplay/services/GameInterfaceManagers.h"

#include "core/Assert.h"
#include "core/memory/Memory.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/sequence/TweenInstructionFactory.h"

namespace ZOK {

namespace GameInterfaceManagers {

void create() {
    // A repeated create keeps a manager that is already there, but runs both factory inits again.
    if (!FactionManager::exists())
        new (MemoryId::mId_Singleton) FactionManager();
    if (!CinematicManager::exists())
        new (MemoryId::mId_Singleton) CinematicManager();
    if (!PadRumbleManager::exists())
        new (MemoryId::mId_Singleton) PadRumbleManager();
    TweenInstructionFactory_Template::get().init();
    TweenInstructionFactory::get().init();
}

void init() {
    ZOK_ASSERT_MSG(FactionManager::instance() && PadRumbleManager::instance(), "create() comes before init()");
    // Tested again, so that an assertion that returns does not lead to a call on null.
    if (FactionManager* factions = FactionManager::instance())
        factions->init();
    if (PadRumbleManager* rumble = PadRumbleManager::instance())
        rumble->init();
}

// The reverse of the creation order. Deleting a null instance does nothing, so a partial create
// can be undone too.
void destroy() {
    delete PadRumbleManager::instance();
    delete CinematicManager::instance();
    delete FactionManager::instance();
}

} // namespace GameInterfaceManagers

} // namespace ZOK
