#pragma once
// The tables of the Archi and Pipe builds: the zone of an edge by its
// angle, which zone follows or precedes a corner, and the texture
// coordinates of each zone's strip band, corner tiles and end caps. Each
// build keeps its tables in one context (Frise::m_zoneTables) that carries
// state from build to build: the Archi zone table as the last Archi build
// re-centred it, and the alternation of its corner tiles.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class FriseConfig;

// One row of a zone table: a direction whose angle lies in [min, max]
// belongs to the zone.
struct ZoneByAngle {
    f32 m_min;
    f32 m_max;
    u32 m_zone;
};

struct UvsByZone_InArchi {
    f32 m_vDown;
    f32 m_vUp;
    f32 m_uSign;
    // Points 0 to 3: the corner quad's UVs; point 4: x not 0 for a set that
    // alternates between two tiles, y the current tile.
    Vec2d m_cornerOut[5];
    Vec2d m_cornerIn[5];
};

struct UvsByZone_InPipe {
    f32 m_vDown;
    f32 m_vUp;
    f32 m_uSign;
    Vec2d m_cornerOut[4];
    Vec2d m_cornerIn[4];
    Vec2d m_startCap[4]; // outer down, outer up, inner down, inner up
    Vec2d m_stopCap[4];  // inner down, inner up, outer down, outer up
    Vec2d m_startCapSwitch[4];
    Vec2d m_stopCapSwitch[4];
};

struct ZoneTables {
    static constexpr u32 ZoneRowCount = 5;
    // Zone after a corner of positive angle / of angle 0 or less; zone
    // expected before an edge whose corner angle is positive / 0 or less.
    static constexpr u32 ZoneContinuityNext_Out[4] = {1, 3, 0, 2};
    static constexpr u32 ZoneContinuityNext_In[4] = {2, 0, 3, 1};
    static constexpr u32 ZoneContinuityBefore_Out[4] = {2, 0, 3, 1};
    static constexpr u32 ZoneContinuityBefore_In[4] = {1, 3, 0, 2};
    // Corner-tile variants {first, second} of the switch texture per zone.
    static constexpr f32 varianceZone[4][2] = {{0.f, 1.f}, {1.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}};

    ZoneByAngle m_archiZoneByAngle[ZoneRowCount];
    UvsByZone_InArchi m_archiUv[4];
    i32 m_idTexConfig_InArchi = -1;
    ZoneByAngle m_pipeZoneByAngle[ZoneRowCount];
    UvsByZone_InPipe m_pipeUv[4];
    i32 m_idTexConfig_InPipe = -1;

    ZoneTables() { reset(); }
    // The start-up values.
    void reset();
    // The five rows for the zone half-angle h.
    static void fillZoneRows(ZoneByAngle* rows, f32 h);
    // The zone of an angle in the rows; 0 when none holds it.
    static u32 zoneOfAngle(const ZoneByAngle* rows, f32 angle);
};

// Re-centres the Archi zone table on the configuration's zone half-angle
// (clamped to [0, pi / 2]); nothing without a configuration or when the
// angle equals the current bound.
void setUvByAngleInArchi(const FriseConfig* config);

} // namespace ZOK
