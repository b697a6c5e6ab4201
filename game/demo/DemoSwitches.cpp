/*
 * Looks up the switches' actors by name each time the frame line is built, prints their current
 * state and records what it saw in one function-local record. The closing report reads nothing but
 * that record, so it knows only what the frame text observed: a change that starts and ends
 * between two calls is missed. The button is the gate for both texts, while a missing spawner,
 * field or gate just leaves its part out of the frame line.
 */
#include "game/demo/DemoSwitches.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/demo/DemoAI.h"
#include "game/demo/DemoPlank.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "game/hazards/Bor_PushButtonComponent.h"
#include "game/hazards/Bor_SpawnerComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

struct SwitchesSeen {
    bool button = false;
    u32 triggers = 0;
    i32 lastState = -1;
    std::string states;
    u32 spawned = 0;
    bool fieldOpen = false;
    u32 aliveAtOpen = 0;
    u32 gateOpened = 0;
};

// The record is made on the first call and lives until the program ends. Nothing here resets it,
// so a second visit to the switches adds to the first one's states.
SwitchesSeen& switchesSeen() {
    static SwitchesSeen s;
    return s;
}

// The spawner's creatures still alive, as it counts them for its dead
// answer.
u32 switchesAlive(const Bor_SpawnerComponent& spawner) {
    u32 alive = 0;
    for (const ObjectRef& ref : spawner.getSpawnedActors()) {
        // The references are resolved anew on each call, so a creature that is already gone gives
        // null and counts as not alive, like one that is disabled or waiting to be destroyed.
        Actor* actor = ActorRef(ref).getActor();
        if (!actor || actor->isDestructionRequested() || !actor->isEnabled())
            continue;
        EventQueryIsDead ask;
        actor->onEvent(&ask);
        alive += ask.getIsDead() ? 0 : 1;
    }
    return alive;
}

} // namespace

std::string demoSwitchesFrameText(const World* world) {
    const Actor* buttonActor = findDemoActor(world, demo::SwitchButtonName);
    const Bor_PushButtonComponent* button =
        buttonActor ? buttonActor->GetComponent<Bor_PushButtonComponent>() : nullptr;
    if (!button)
        return "";
    SwitchesSeen& s = switchesSeen();
    char part[96];
    const i32 state = i32(button->getState());
    // The first sighting only sets the starting state. Seen as 0, 0, 1, 2, the button leaves "1
    // 2".
    if (s.button && state != s.lastState) {
        std::snprintf(part, sizeof(part), "%s%d", s.states.empty() ? "" : " ", state);
        s.states += part;
    }
    s.button = true;
    s.lastState = state;
    s.triggers = button->getTriggerCount();
    std::snprintf(part, sizeof(part), "button %d", state);
    std::string text = part;
    // Filled before the field is looked at, so the count kept at its opening is from the same
    // frame; it stays 0 without a spawner.
    u32 alive = 0;
    const Actor* spawnerActor = findDemoActor(world, demo::SwitchSpawnerName);
    if (const Bor_SpawnerComponent* spawner =
            spawnerActor ? spawnerActor->GetComponent<Bor_SpawnerComponent>() : nullptr) {
        alive = switchesAlive(*spawner);
        s.spawned = u32(spawner->getSpawnedActors().size());
        std::snprintf(part, sizeof(part), "  spawned %u/%u alive %u", s.spawned, demo::SwitchSpawnCount, alive);
        text += part;
    }
    const Actor* fieldActor = findDemoActor(world, demo::SwitchFieldName);
    if (const Bor_ForceFieldComponent* field =
            fieldActor ? fieldActor->GetComponent<Bor_ForceFieldComponent>() : nullptr) {
        // Only the first opening is kept; locking and opening again does not change the count.
        if (!field->isLocked() && !s.fieldOpen) {
            s.fieldOpen = true;
            s.aliveAtOpen = alive;
        }
        text += field->isLocked() ? "  field locked" : "  field open";
    }
    const Actor* gateActor = findDemoActor(world, demo::SwitchGateName);
    if (const DemoPlankComponent* gate = gateActor ? gateActor->GetComponent<DemoPlankComponent>() : nullptr) {
        s.gateOpened = gate->getDisableCount();
        std::snprintf(part, sizeof(part), "  gate %s %u", gate->isSolid() ? "shut" : "open", s.gateOpened);
        text += part;
    }
    return text;
}

std::string demoSwitchesReportLine() {
    const SwitchesSeen& s = switchesSeen();
    if (!s.button)
        return "";
    char text[256];
    char field[64];
    if (s.fieldOpen)
        std::snprintf(field, sizeof(field), "field opened with %u alive", s.aliveAtOpen);
    else
        std::snprintf(field, sizeof(field), "field locked");
    std::snprintf(text, sizeof(text), "switches: button triggered %u, states %s; spawned %u; %s; gate opened %u",
                  s.triggers, s.states.empty() ? "none" : s.states.c_str(), s.spawned, field, s.gateOpened);
    return text;
}

} // namespace ZOK
