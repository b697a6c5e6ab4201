#include "gameplay/spawn/SpawnManagerComponent.h"

// The marker has no behaviour; this unit gives the class its home.
