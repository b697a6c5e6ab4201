#include "engine/boot/LoadingScreen.h"

// Everything of the loading screen is inline so far; this unit keeps the
// header compiled on its own.
