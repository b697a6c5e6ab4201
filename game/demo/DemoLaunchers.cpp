/*
 * Watches the shell trap, the bullet launcher and the Brizzle spawner, giving a text for each per
 * frame and one summary at the end. Each frame function finds its actor by name, reads its
 * component and returns empty text without it; on the way it copies what it saw into one shared
 * static record. The report reads that record alone, so it knows only what the frame functions
 * were called to see.
 */
#include "game/demo/DemoLaunchers.h"

#include <algorithm>
#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "game/demo/DemoAI.h"
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"
#include "game/hazards/Bor_BulletLauncherComponent.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

struct LaunchersSeen {
    bool trap = false;
    // Starts at -1, which no shell state uses, so the first state seen counts as a change and
    // opens the list.
    i32 lastState = -1;
    std::string states;
    u32 shells = 0;
    u32 mostAlert = 0;
    u32 mostAttack = 0;
    u32 punches = 0;
    bool creatureDied = false;
    // The launcher: bullets made, the clock of the frame lines, when the
    // last bullet came and the shortest and longest gap between two.
    bool launcher = false;
    u32 bullets = 0;
    f32 clock = 0.f;
    f32 lastBullet = 0.f;
    f32 shortestGap = 0.f;
    f32 longestGap = 0.f;
    // The Brizzles.
    bool spawner = false;
    u32 brizzles = 0;
    u32 arrived = 0;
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
    // One attacking shell outranks any number of alert ones, and one alert shell outranks those at
    // rest. With 1 at rest, 0 alert and 2 attacking the state is 2 and the text reads "attack
    // 2/3".
    const i32 state = attack ? 2 : alert ? 1 : 0;
    const u32 inState = attack ? attack : alert ? alert : rest;
    const u32 shells = rest + alert + attack;
    LaunchersSeen& s = launchersSeen();
    // Only changes are added, so frames of rest, rest, alert, attack, attack give "rest alert
    // attack".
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
        // The event object carries the answer back. The lookup returns a const actor, hence the
        // cast to send it.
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

namespace {

const char* launcherStateName(i32 state) {
    switch (state) {
    case Bor_BulletLauncherComponent::State_Closed:
        return "closed";
    case Bor_BulletLauncherComponent::State_Opening:
        return "opening";
    case Bor_BulletLauncherComponent::State_Firing:
        return "firing";
    case Bor_BulletLauncherComponent::State_Open:
        return "open";
    case Bor_BulletLauncherComponent::State_Closing:
        return "closing";
    default:
        return "none";
    }
}

} // namespace

std::string demoLauncherFrameText(const World* world) {
    const Actor* actor = findDemoActor(world, demo::LaunchLauncherName);
    const Bor_BulletLauncherComponent* launcher = actor ? actor->GetComponent<Bor_BulletLauncherComponent>() : nullptr;
    if (!launcher)
        return "";
    LaunchersSeen& s = launchersSeen();
    s.launcher = true;
    // The clock adds one frame's time per call, so it keeps true time only when this is called
    // once a frame, and it stands still while no launcher is found.
    s.clock += FrameClock::main().getFrameTime();
    const u32 bullets = launcher->getLaunchCount();
    if (bullets != s.bullets) {
        // The first bullet has no gap and only sets the time. If the count goes to 1 at clock 2.0
        // and to 2 at 3.0, the gap is 1.0. At a count of 1 that gap replaces the shortest's
        // starting 0, which std::min would otherwise keep.
        if (s.bullets > 0) {
            const f32 gap = s.clock - s.lastBullet;
            s.shortestGap = s.bullets == 1 ? gap : std::min(s.shortestGap, gap);
            s.longestGap = std::max(s.longestGap, gap);
        }
        s.bullets = bullets;
        s.lastBullet = s.clock;
    }
    char text[96];
    std::snprintf(text, sizeof(text), "launcher %s bullets %u", launcherStateName(launcher->getState()), bullets);
    return text;
}

std::string demoBrizzlesFrameText(const World* world) {
    const Actor* actor = findDemoActor(world, demo::LaunchSpawnerName);
    const Bor_BrizzleSpawnerComponent* spawner = actor ? actor->GetComponent<Bor_BrizzleSpawnerComponent>() : nullptr;
    if (!spawner)
        return "";
    // Arrived: the record's Brizzle gone with its target cleared, at the
    // curve's end.
    u32 arrived = 0;
    // A record whose handles are both invalid but whose curve stopped short of 1 does not count as
    // arrived. The total is recounted from the records on each call, not added up.
    for (const Bor_BrizzleSpawnerComponent::BrizzleTarget& record : spawner->getTargets())
        if (!record.m_target.isValid() && !record.m_brizzle.isValid() && record.m_t >= 1.f)
            ++arrived;
    LaunchersSeen& s = launchersSeen();
    s.spawner = true;
    s.brizzles = spawner->getTargets().size();
    s.arrived = arrived;
    char text[96];
    std::snprintf(text, sizeof(text), "brizzles flying %u arrived %u", spawner->getFlyingCount(), arrived);
    return text;
}

std::string demoLaunchersReportLine() {
    const LaunchersSeen& s = launchersSeen();
    // The trap decides for the whole line: until it has been seen, the launcher and the spawner
    // are not reported either.
    if (!s.trap)
        return "";
    char text[256];
    std::snprintf(text, sizeof(text), "launchers: shells %s; most %u of %u alert, %u of %u attacking; punches %u",
                  s.states.c_str(), s.mostAlert, s.shells, s.mostAttack, s.shells, s.punches);
    std::string out = text;
    if (s.launcher) {
        // Gaps of 0.99 and 1.00 print as one figure, the shorter; 0.95 and 1.05 print as a range.
        // Two bullets make a single gap, so one figure is printed. One bullet or none leaves only
        // the count.
        if (s.bullets > 1 && s.longestGap - s.shortestGap < 0.02f)
            std::snprintf(text, sizeof(text), "; bullets %u every %.2f s", s.bullets, s.shortestGap);
        else if (s.bullets > 1)
            std::snprintf(text, sizeof(text), "; bullets %u every %.2f to %.2f s", s.bullets, s.shortestGap,
                          s.longestGap);
        else
            std::snprintf(text, sizeof(text), "; bullets %u", s.bullets);
        out += text;
    }
    if (s.spawner) {
        std::snprintf(text, sizeof(text), "; brizzles %u of %u arrived", s.arrived, s.brizzles);
        out += text;
    }
    return out;
}

} // namespace ZOK
