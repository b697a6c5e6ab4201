// The ExtremitySimple build: the Extremity build with whole U steps and
// caps of half a texture repeat.
#include "engine/frieze/Frise.h"

namespace ZOK {

void Frise::buildFrieze_InExtremitySimple(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    buildFrieze_InExtremityWith(config, edges, runs, out, 1.f, getExtremityLong(0.5f), 0.5f);
}

} // namespace ZOK
