#include "game/demo/DemoLaunchers.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

struct LaunchersSeen {
    bool trap = false;
    i32 lastState = -1;
    std::string states;
    u32 shells = 0;
    u32 mostAlert = 0;
    u32 mostAttack = 0;
    u32 punches = 0;
    bool creatureDied = false;
};

LaunchersSeen& launchersSeen() {
    static LaunchersSeen s;
    return s;
}

const char* shellStateName(i32 state) {
    switch (state) {
    case 2:
        return "attack";
    case 1:
        return "alert";
    default:
        return "rest";
    }
}

} // namespace

std::string demoLaunchersFrameText(const World* world) {
    const Actor* trapActor = findDemoActor(world, demo::LaunchTrapName);
    const Bor_SpikyShellTrapComponent* trap =
        trapActor ? trapActor->GetComponent<Bor_SpikyShellTrapComponent>() : nullptr;
    if (!trap)
        return "";
    u32 rest = 0, alert = 0, attack = 0;
    trap->countStates(rest, alert, attack);
    const i32 state = attack ? 2 : alert ? 1 : 0;
    const u32 inState = attack ? attack : alert ? alert : rest;
    const u32 shells = rest + alert + attack;
    LaunchersSeen& s = launchersSeen();
    if (state != s.lastState) {
        if (!s.states.empty())
            s.states += " ";
        s.states += shellStateName(state);
    }
    s.trap = true;
    s.lastState = state;
    s.shells = shells;
    s.mostAlert = alert > s.mostAlert ? alert : s.mostAlert;
    s.mostAttack = attack > s.mostAttack ? attack : s.mostAttack;
    s.punches = trap->getPunchCount();
    char text[160];
    std::snprintf(text, sizeof(text), "shells %s %u/%u punches %u", shellStateName(state), inState, shells, s.punches);
    std::string out = text;
    // The creature they wake for, where it is and whether it lives.
    const Actor* creature = findDemoActor(world, demo::LaunchCreatureName);
    if (creature && !creature->isDestructionRequested()) {
        EventQueryIsDead ask;
        const_cast<Actor*>(creature)->onEvent(&ask);
        const AIComponent* mind = creature->GetComponent<AIComponent>();
        std::snprintf(text, sizeof(text), " creature %.2f %.2f hp %d %s", creature->get2DPos().x,
                      creature->get2DPos().y, mind ? int(mind->getHealth()) : 0, ask.getIsDead() ? "dead" : "alive");
        out += text;
        if (ask.getIsDead())
            s.creatureDied = true;
    } else {
        out += " creature gone";
        s.creatureDied = true;
    }
    return out;
}

std::string demoLaunchersReportLine() {
    const LaunchersSeen& s = launchersSeen();
    if (!s.trap)
        return "";
    char text[256];
    std::snprintf(text, sizeof(text), "launchers: shells %s; most %u of %u alert, %u of %u attacking; punches %u",
                  s.states.c_str(), s.mostAlert, s.shells, s.mostAttack, s.shells, s.punches);
    return text;
}

} // namespace ZOK
