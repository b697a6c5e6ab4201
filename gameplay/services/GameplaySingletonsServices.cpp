/*
 * Connects the engine to the gameplay managers through two static service objects: one creates and
 * destroys the manager singletons on request, the other passes region additions and removals on to
 * the region manager. install() registers both along with the camera subject services, and
 * uninstall() withdraws them.
 */
#include "gameplay/services/GameplaySingletonsServices.h"

#include "core/Assert.h"
#include "engine/world/RegionServices.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/ai/WaypointsManager.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"

namespace ZOK {

namespace {

// Engine objects reach the region manager through this.
class GameplayRegionServices : public RegionServices {
public:
    // The test after the assertion drops the region when there is no manager, so the call never
    // goes through a null pointer.
    void addRegion(ObjectRef object, const StringID& type, const DepthRange& depth) override {
        ZOK_ASSERT_MSG(RegionsManager::instance(), "regions added before the region manager exists");
        if (RegionsManager* regions = RegionsManager::instance())
            regions->addRegion(object, type, depth);
    }
    void removeRegion(ObjectRef object) override {
        // Removal may come after the manager's release (objects destroyed at shutdown).
        if (RegionsManager* regions = RegionsManager::instance())
            regions->removeRegion(object);
    }
};

// Both have static storage, so the pointers that install() hands out need no owner and are never
// deleted.
GameplaySingletonsServices g_gameplaySingletonsServices;
GameplayRegionServices g_gameplayRegionServices;

} // namespace

void GameplaySingletonsServices::createRegionsManager() { RegionsManager::createSingleton(); }

void GameplaySingletonsServices::releaseRegionsManager() { RegionsManager::destroySingleton(); }

void GameplaySingletonsServices::createWaypointsManager() { WaypointsManager::createSingleton(); }

void GameplaySingletonsServices::releaseWaypointsManager() { WaypointsManager::destroySingleton(); }

void GameplaySingletonsServices::createStimsManager() { StimsManager::createSingleton(); }

void GameplaySingletonsServices::releaseStimsManager() { StimsManager::destroySingleton(); }

void GameplaySingletonsServices::install() {
    SingletonsGameplayServices::install(&g_gameplaySingletonsServices);
    RegionServices::install(&g_gameplayRegionServices);
    CameraSubjectComponent::installSubjectServices();
}

void GameplaySingletonsServices::uninstall() {
    // Each slot is cleared only while it still holds this file's object, so a service that other
    // code installed later stays in place.
    if (SingletonsGameplayServices::get() == &g_gameplaySingletonsServices)
        SingletonsGameplayServices::install(nullptr);
    if (RegionServices::get() == &g_gameplayRegionServices)
        RegionServices::install(nullptr);
    CameraSubjectComponent::uninstallSubjectServices();
}

} // namespace ZOK
