#pragma once
// What the in-game camera asks of the gameplay layer about its subjects: the
// box that stands for an actor (its camera subject component). The gameplay
// layer installs it at start-up; without it, or for an actor without such a
// box, the camera uses the actor's position plus and minus 0.5.
#include "core/math/AABB.h"

namespace ZOK {

class Actor;

class CameraSubjectServices {
public:
    virtual ~CameraSubjectServices() {}

    // The subject box of the actor in world space; false (out untouched)
    // when the actor has none.
    virtual bool getSubjectAABB(const Actor& actor, AABB& out) const = 0;

    // Null removes it.
    static void install(CameraSubjectServices* services) { s_installed = services; }
    // Null when none is installed.
    static CameraSubjectServices* get() { return s_installed; }

private:
    static inline CameraSubjectServices* s_installed = nullptr;
};

} // namespace ZOK
