#pragma once
// The dependency map of a folder of animations: which files each animation
// of the folder needs. Its file lies beside the animations' cooked files.
#include "core/file/Path.h"

namespace ZOK {

class String;

class AnimationDependenciesMap {
public:
    // The dependency file of the folder that holds the animation's cooked
    // file for that platform; the empty path while no map can be read.
    static Path getDependenciesFile(const String& animPath, const String& platform);
};

} // namespace ZOK
