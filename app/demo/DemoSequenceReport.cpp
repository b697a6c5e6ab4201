/*
 * Watches the cut scenes of a world frame by frame and turns what it sees into text for the frame
 * line and the closing report. frameText does the watching: it walks the root scene's actors,
 * writes a field for each player that isn't stopped, and on the way fills the static tallies of
 * names, skips and started sounds. reportText and soundsText just print those tallies, so they
 * need the frames to have gone through frameText first, and clear empties them.
 */
#include "app/demo/DemoSequenceReport.h"

#include <cstdio>
#include <map>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {
namespace demoseqreport {

namespace {

std::vector<std::string> s_seen;
// Per cut scene: its skips seen so far, and each sound event's last handle.
std::map<std::string, unsigned> s_skips;
std::map<const void*, unsigned> s_soundHandles;
// "seq_intro jingle" -> times started.
std::map<std::string, unsigned> s_sounds;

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
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const SequencePlayerComponent* seq = actor ? actor->GetComponent<SequencePlayerComponent>() : nullptr;
        if (!seq || seq->getState() == SequencePlayerComponent::State_Stopped)
            continue;
        const std::string name = actor->getUserFriendly().cStr();
        // The seen list takes a name once the current frame has passed the seen frame; being equal
        // to it isn't enough.
        if (seq->getCurrentFrame() > seq->getSeenFrame())
            noteSeen(name);
        char field[160];
        int n = std::snprintf(field, sizeof(field), "seq %s %d %s", name.c_str(), int(seq->getCurrentFrame()),
                              stateName(seq->getState()));
        bool waiting = false;
        for (const SequenceEvent* event : seq->getActiveEvents()) {
            waiting = waiting || DynamicCast<PlayWait_evt>(event);
            if (const auto* sound = DynamicCast<PlaySound_evt>(event)) {
                unsigned& last = s_soundHandles[sound];
                // A start is a handle that is set and differs from the one stored on the last
                // look. Handles NoHandle, 5, 5, 6 over four frames count two starts, at the first
                // 5 and at the 6.
                if (sound->getHandle() != PlaySound_evt::NoHandle && sound->getHandle() != last) {
                    std::string played = name + " ";
                    played += sound->getSoundTemplate()->m_soundPath.getBasename();
                    // Cuts the extension at the last dot: "seq_intro jingle.wav" becomes
                    // "seq_intro jingle".
                    played = played.substr(0, played.rfind('.'));
                    ++s_sounds[played];
                }
                // Stored even when it is NoHandle, so a sound that stops and then gets its old
                // handle back counts as a new start.
                last = sound->getHandle();
            }
        }
        // Both are needed: an active wait event in a scene that still plays adds no word.
        if (waiting && seq->getState() == SequencePlayerComponent::State_Paused)
            n += std::snprintf(field + n, sizeof(field) - size_t(n), " wait");
        unsigned& skips = s_skips[name];
        // The stored count makes the word show for one frame per change. A scene met for the first
        // time is compared with 0.
        if (seq->getSkipCount() != skips) {
            skips = seq->getSkipCount();
            n += std::snprintf(field + n, sizeof(field) - size_t(n), " skip");
        }
        for (const SequenceEvent* event : seq->getActiveEvents())
            if (const auto* banner = DynamicCast<PlayTextBanner_evt>(event))
                if (banner->getShownLine().isValid())
                    n += std::snprintf(field + n, sizeof(field) - size_t(n), " banner %u",
                                       banner->getShownLine().getId());
        const Camera* main = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
        if (main)
            std::snprintf(field + n, sizeof(field) - size_t(n), " cam %.2f %.2f", double(main->getPosition().x),
                          double(main->getPosition().y));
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

std::string soundsText() {
    std::string text;
    for (const auto& [played, times] : s_sounds)
        text += (text.empty() ? "; " : ", ") + played + " " + std::to_string(times);
    return text;
}

void clear() {
    s_seen.clear();
    s_skips.clear();
    s_soundHandles.clear();
    s_sounds.clear();
}

} // namespace demoseqreport
} // namespace ZOK
