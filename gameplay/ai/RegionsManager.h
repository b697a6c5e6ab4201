#pragma once
// The registry of region polylines and objects: water to swim in, zones whose
// material damps forces or changes friction. Friezes, polyline components
// and a few AIs register their region polylines with a type; the AI
// utilities read the regions of a depth range to find what an actor stands
// in.
//
// One entry per depth range, in the order the ranges first appeared; an
// entry is never removed, even when it becomes empty. One instance for the
// whole run, held by the Singletons record (created through
// SingletonsGameplayServices). Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/memory/MemoryId.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

class RegionsManager : public TemplateSingleton<RegionsManager> {
public:
    struct RegionData {
        ObjectRef m_object;    // the region's polyline or object
        StringID m_regionType; // "Swim" for water, for instance
    };
    typedef SafeArray<RegionData, 8, MemoryId::mId_SafeArray> RegionList;

    struct DepthRangeData {
        DepthRange m_depthRange;
        RegionList m_regions;
    };
    typedef Vector<DepthRangeData, MemoryId::mId_Vector> DepthRangeList;

    // Sets the instance.
    RegionsManager();
    // Frees the entries; the listed objects are not touched.
    ~RegionsManager();

    RegionsManager(const RegionsManager&) = delete;
    RegionsManager& operator=(const RegionsManager&) = delete;

    // Appends {object, type} to the entry of that depth range, made at the
    // end when missing. The same object may be added twice.
    void addRegion(ObjectRef object, const StringID& regionType, const DepthRange& depth);
    // The first element with that reference, searching the entries in order,
    // is removed by moving its array's last element into its place.
    void removeRegion(ObjectRef object);
    // The regions of a depth range (empty once all were removed), or null
    // when the range never had any.
    const RegionList* getRegions(const DepthRange& depth) const;

    const DepthRangeList& getDepthRanges() const { return m_depthRanges; }

    // The run-wide instance in the Singletons record: made once (nothing
    // when there is one), then released.
    static RegionsManager* createSingleton();
    static void destroySingleton();

private:
    DepthRangeList m_depthRanges;
};

} // namespace ZOK
