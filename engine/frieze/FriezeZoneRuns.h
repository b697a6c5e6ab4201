#pragma once
// The edge runs of the zone builds: each run keeps the edges of one zone
// and takes that zone's texture.
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

// The texture of a zone: its entry in the by-zone table, else the default.
inline i32 friezeZoneTexture(const FriseConfig* config, u32 zone, i32 fallback) {
    const i32 t = zone < config->m_textureConfigIndexByZone.size() ? config->m_textureConfigIndexByZone[zone] : -1;
    return t == -1 ? fallback : t;
}

// Cuts the n edges into runs of one zone. By turns, each corner steps the
// zone on by its turn; otherwise `zoneOf` gives an edge direction's zone, a
// loop starts at the first edge i past a zone change where `canStart(i)`
// allows it, and a zone change at edge i ends the run when `cuts(i, done,
// zone)` says so (done: edges placed so far, zone: the run's). An edge with
// a hole is a run of its own end.
template <class ZoneOf, class CanStart, class Cuts>
void buildZoneEdgeRuns(const Frise::EdgeList& edges, u32 n, bool looping, bool byTurns, const FriseConfig* config,
                       i32 defaultTex, Frise::EdgeRunList& runs, ZoneOf zoneOf, CanStart canStart, Cuts cuts) {
    u32 start = 0;
    if (looping && !byTurns) {
        const u32 z0 = zoneOf(edges[0].m_direction);
        for (u32 i = 1; i < n; ++i)
            if (canStart(i) && zoneOf(edges[i].m_direction) != z0) {
                start = i;
                break;
            }
    }
    u32 z = zoneOf(edges[start].m_direction);
    u32 i = start;
    u32 done = 0;
    while (done < n) {
        Frise::edgeRun run{i, 1, friezeZoneTexture(config, z, defaultTex), i32(z), 1.f};
        const u32 first = i;
        ++i;
        ++done;
        if (byTurns) {
            i %= n;
            z = edges[i].m_cornerAngle > 0.f ? ZoneTables::ZoneContinuityNext_Out[z]
                                             : ZoneTables::ZoneContinuityNext_In[z];
        } else if (Frise::isEdgeWithHoleVisual(edges[first])) {
            i %= n;
            z = zoneOf(edges[i].m_direction);
        } else {
            while (done < n) {
                i %= n;
                if (Frise::isEdgeWithHoleVisual(edges[i]))
                    break;
                const u32 next = zoneOf(edges[i].m_direction);
                if (next != u32(run.m_idZone) && cuts(i, done, u32(run.m_idZone))) {
                    z = next;
                    break;
                }
                ++run.m_edgeCount;
                ++i;
                ++done;
            }
        }
        runs.push_back(run);
    }
}

} // namespace ZOK
