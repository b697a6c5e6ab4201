#include "game/demo/DemoPlatforms.h"

#include <algorithm>
#include <cstdio>

#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoAI.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

struct Seen {
    bool seesaw = false, crate = false;
    f32 lowTilt = 0.f, highTilt = 0.f;
    f32 crateFrom = 0.f, crateTo = 0.f, topSpeed = 0.f;
};
Seen& seen() {
    static Seen s;
    return s;
}

} // namespace

std::string demoPlatformsFrameText(const World* world) {
    const Actor* seesaw = findDemoActor(world, demo::SeesawName);
    const Actor* crate = findDemoActor(world, demo::CrateName);
    std::string text;
    char part[96];
    Seen& s = seen();
    if (const Bor_BasculePlatformComponent* tilt =
            seesaw ? seesaw->GetComponent<Bor_BasculePlatformComponent>() : nullptr) {
        const f32 t = tilt->getTilt();
        s.lowTilt = s.seesaw ? std::min(s.lowTilt, t) : t;
        s.highTilt = s.seesaw ? std::max(s.highTilt, t) : t;
        s.seesaw = true;
        std::snprintf(part, sizeof(part), "seesaw tilt %.2f loads %u", double(t), tilt->getLoads().size());
        text += part;
    }
    if (crate) {
        const StickToPolylinePhysComponent* mover = crate->GetComponent<StickToPolylinePhysComponent>();
        const f32 x = crate->get2DPos().x;
        const f32 speed = mover ? mover->getSpeed().norm() : 0.f;
        if (!s.crate)
            s.crateFrom = x;
        s.crate = true;
        s.crateTo = x;
        s.topSpeed = std::max(s.topSpeed, speed);
        std::snprintf(part, sizeof(part), "%scrate %.2f speed %.2f", text.empty() ? "" : "  ", double(x),
                      double(speed));
        text += part;
    }
    return text;
}

std::string demoPlatformsReportLine() {
    const Seen& s = seen();
    if (!s.seesaw && !s.crate)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "platforms: seesaw tilt %.2f to %.2f; crate %.2f to %.2f, top speed %.2f",
                  double(s.lowTilt), double(s.highTilt), double(s.crateFrom), double(s.crateTo), double(s.topSpeed));
    return text;
}

} // namespace ZOK
