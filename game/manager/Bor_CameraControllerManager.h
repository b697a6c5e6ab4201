#pragma once
// The game's camera director: the engine's, made by the game interface
// (memory category 18) in its place, so that the framework's start-up
// makes no default one. The screen-edge limits the heroes read come with
// the camera limiter; until then it directs the camera as the engine's does.
#include "engine/camera/CameraControllerManager.h"

namespace ZOK {

class Bor_CameraControllerManager : public CameraControllerManager {};

} // namespace ZOK
