#pragma once
// The shooter section's armoured foes on the frame line and in the closing
// report (demo_data --shooter): per gun turret of the map its current
// behaviour and its pieces left of those it started with; the closing line
// gives each turret's shots fired, pieces lost and whether it ended closed.
#include <string>

namespace ZOK {

class World;

namespace demoshooterfoesreport {

// "  turret <behaviour> pieces <left>/<initial> vacuumable <n>" per turret
// (n: its pieces a vacuum may take now), then
// "  ship fog <alpha> z <depth>" per pirate ship, then
// "  guardian hp <h>/<max> step <threshold|none> anim <hit|idle> <step>"
// per guardian (what its look plays: the hit or the idle animation of
// the step of that threshold; "anim other", "anim none" without a look),
// then
// "  bomb <wait|fly|open|alarm|explode|other>" per flying bomb; empty
// without any.
std::string frameText(const World* map);
// "shooter foes: turret_01 shots N lost L <closed|open>", then the first
// ship's "; pirate_ship_01 fog <strongest> -> <last>" (" rising" after it
// when the fog grew again past its strongest), then the first guardian's
// "; guardian_01 max M died pieces P" (or "max M hp H" while it lives),
// then the first bomb's "; bomb_01 flew opened exploded" (the actions it
// reached);
// "shooter foes: none" when
// no turret was seen.
std::string reportText();
void clear();

} // namespace demoshooterfoesreport
} // namespace ZOK
