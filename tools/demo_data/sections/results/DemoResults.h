#pragma once
// Writes the demo's results stage (demo_data --results, game/demo/
// DemoResults.h): the gauge's, the count displays', the trophy's, the
// lamps' and the cine actor's templates, and their actors on the
// end-of-level map around its checkpoint: the gauge linked to the displays
// (score), the lamps (fiesta, disco), the trophy and the cine actor; each
// display linked to the gauge on its curve into the glass; the cine actor
// linked to the gauge.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoresults {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates, for the start-up bundle.
std::vector<File> files();
// The stage's actors, and their templates among the map's dependencies.
void placeStage(Scene& map);

} // namespace demoresults
} // namespace ZOK
