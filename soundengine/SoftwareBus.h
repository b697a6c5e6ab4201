#pragma once
// One bus of the sound configuration as a routing group of the sound
// engine: it keeps its definition, starts at the definition's volume, and
// its parent (the bus its first output names) is set by the sound adapter.
#include "soundengine/Routing.h"

namespace ZOK {

class BusDef;

class SoftwareBus : public sorn::SoftwareRoutingGroup {
public:
    explicit SoftwareBus(const BusDef* def);

    const BusDef* getBusDef() const { return m_def; }
    // Sources on this bus pause with the game (a bus without definition
    // does).
    bool pausesWithGame() const;
    // Whether `group` is this bus or one above it.
    bool isSelfOrAbove(const sorn::RoutingGroup* group) const;

private:
    const BusDef* m_def;
};

} // namespace ZOK
