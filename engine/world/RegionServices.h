#pragma once
// How engine objects file themselves as regions (a frieze's visual polyline
// as water, for instance) in the region manager, which lives in gameplay.
// Gameplay installs its implementation at start-up. Without an installed
// service the calls are skipped: engine objects then have no region, which
// is what engine tests that run without gameplay get.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

class RegionServices {
public:
    virtual ~RegionServices() {}
    // Files the object as a region of that type on that depth layer.
    virtual void addRegion(ObjectRef object, const StringID& type, const DepthRange& depth) = 0;
    // Takes the object's region out again.
    virtual void removeRegion(ObjectRef object) = 0;

    static void install(RegionServices* services); // null removes it
    static RegionServices* get();                  // null when none
};

} // namespace ZOK
