/*
 * Goes through the root scene's actors for sequence players that are not stopped, writes a field
 * for each, and remembers the names of those that have run beyond their seen frame. reportText
 * lists the remembered names, which stay until clear even after the sequence stops or its actor
 * goes.
 */
#include "app/DemoSequenceReport.h"

#include <cstdio>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {
namespace demoseqreport {

namespace {

std::vector<std::string> s_seen;

const char* stateName(SequencePlayerComponent::State state) {
    switch (state) {
    case SequencePlayerComponent::State_Playing:
        return "playing";
    case SequencePlayerComponent::State_Paused:
        return "paused";
    default:
        return "stopped";
    }
}

// A plain vector with a linear search keeps the names unique and in the order they were first
// noted; a sorted container would lose that order.
void noteSeen(const std::string& name) {
    for (const std::string& seen : s_seen)
        if (seen == name)
            return;
    s_seen.push_back(name);
}

} // namespace

std::string frameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    std::string text;
    // With no world or no root scene the loop never starts and the text stays empty.
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const SequencePlayerComponent* seq = actor ? actor->GetComponent<SequencePlayerComponent>() : nullptr;
        if (!seq || seq->getState() == SequencePlayerComponent::State_Stopped)
            continue;
        const std::string name = actor->getUserFriendly().cStr();
        // The comparison is strict: with a seen frame of 40, frame 40 does not count and frame 41
        // does.
        if (seq->getCurrentFrame() > seq->getSeenFrame())
            noteSeen(name);
        char field[96];
        std::snprintf(field, sizeof(field), "seq %s %d %s", name.c_str(), int(seq->getCurrentFrame()),
                      stateName(seq->getState()));
        if (!text.empty())
            text += "  ";
        text += field;
    }
    return text;
}

std::string reportText() {
    std::string text = "sequences seen:";
    if (s_seen.empty())
        return text + " none";
    for (const std::string& name : s_seen)
        text += " " + name;
    return text;
}

void clear() { s_seen.clear(); }

} // namespace demoseqreport
} // namespace ZOK
