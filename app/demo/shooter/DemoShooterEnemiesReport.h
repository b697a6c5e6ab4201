#pragma once
// The shooter section's shooter enemies on the frame line and in the
// closing report (demo_data --shooter): the gunner (a shooter enemy whose
// default behaviour is the burst attack) with its bursts, its bullets and
// the shots it took or refused, the seeking bullets in flight, and the
// close attacker (a shooter enemy whose default behaviour is the close
// attack) with its place and whether it was swallowed.
#include <string>

namespace ZOK {

class World;

namespace demoshooterenemiesreport {

// "  gunner_01 <attack|hit|death|none> bursts N bullets N hit N refused N"
// per gunner, "  seekers N tracking M" (seeking bullets in flight, and
// those with a live target) once a gunner was seen, and
// "  biter_01 <bite|hit|death|none|off> at <x> <y> swallowed <0|1>" per
// close attacker; empty without any.
std::string frameText(const World* map);
// "shooter enemies: gunner_01 bursts N, bullets N, hits on players N;
// biter_01 swallowed" (or "biter_01 free"), the first gunner and close
// attacker seen; "shooter enemies: none" when neither was seen.
std::string reportText();
void clear();

} // namespace demoshooterenemiesreport
} // namespace ZOK
