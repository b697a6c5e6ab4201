#pragma once
// What the camera director asks of the game above it: the path of the
// camera-shake library, which the game configuration holds. The gameplay
// layer installs it at start-up; without it the director has no shake
// library (get() answers null and the director skips the load).
#include "core/file/Path.h"

namespace ZOK {

class CameraDirectorServices {
public:
    virtual ~CameraDirectorServices() {}

    // The shake library's path; empty when the game names none.
    virtual Path getShakeConfigPath() const = 0;

    // Null removes it.
    static void install(CameraDirectorServices* services) { s_installed = services; }
    // Null when none is installed.
    static CameraDirectorServices* get() { return s_installed; }

private:
    static inline CameraDirectorServices* s_installed = nullptr;
};

} // namespace ZOK
