#pragma once
// The gameplay layer's answer to the Singletons record: it makes and
// releases the waypoint, region and stims managers, and installs the
// engine's way to the region manager (RegionServices). The program installs
// it before Singletons::init (install()); tests may too.
#include "engine/boot/SingletonsGameplayServices.h"

namespace ZOK {

class GameplaySingletonsServices : public SingletonsGameplayServices {
public:
    void createRegionsManager() override;
    void releaseRegionsManager() override;
    void createWaypointsManager() override;
    void releaseWaypointsManager() override;
    void createStimsManager() override;
    void releaseStimsManager() override;

    // Installs the one instance; uninstall withdraws it when it is the one
    // installed.
    static void install();
    static void uninstall();
};

} // namespace ZOK
