/*
 * Visits the actors of each scene once per frame line, adds a field for each component of
 * interest, and gathers the run's figures in s_tally. Bounces and teleports are found by comparing
 * a component's running count with the one stored under the actor's name at the previous call.
 * Other figures are kept as a highest or lowest value, or as the latest state. The closing lines
 * are built from the tally alone, after which it is reset.
 */
#include "app/demo/objects/DemoObjectsReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/EdgeFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/doors/Bor_DarkArenaDoorComponent.h"
#include "game/doors/Bor_DoorTeleportComponent.h"
#include "game/doors/Bor_GeyserComponent.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "game/hazards/Bor_StringWaveFaderComponent.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "gameplay/zones/WindComponent.h"

namespace ZOK {
namespace demoobjectsreport {

namespace {

struct Tally {
    // Set by bounce triggers, geysers and teleport doors; the waves, the fader and the dark door
    // have their own marks because they close on lines of their own.
    bool seen = false;
    unsigned bounces = 0;
    // The highest count read from a geyser, not a sum: readings of 1, 3 and 3 give 3.
    unsigned geyserLaunched = 0;
    unsigned teleports = 0;
    // The string waves: whether a generator was seen, the most waves one
    // ran at once, the fader's lowest value.
    bool waves = false;
    unsigned mostWaves = 0;
    bool fader = false;
    // Starts at the top value, so the first lower reading replaces it.
    f32 faderLowest = 1.f;
    // The counts of each trigger and door at the last frame, by name.
    std::map<std::string, u32> bounceCounts;
    // Kept by name rather than by pointer, so an actor that is loaded again under the same name
    // finds its earlier entry.
    std::map<std::string, u32> teleportCounts;
    // The dark arena door: its name, the reactions it played, whether it
    // opened and whether its wind was paused when it had.
    std::string darkDoor;
    // The door's figures are overwritten on each call and so describe its latest state, not a
    // total.
    u32 darkReactions = 0;
    bool darkOpen = false;
    bool darkWindPaused = false;
};
Tally s_tally;

const char* kindName(Bor_TriggerBounceComponent::BounceKind kind) {
    switch (kind) {
    case Bor_TriggerBounceComponent::Bounce_Stim:
        return "stim";
    case Bor_TriggerBounceComponent::Bounce_Punch:
        return "punch";
    case Bor_TriggerBounceComponent::Bounce_Layer:
        return "layer";
    case Bor_TriggerBounceComponent::Bounce_None:
        break;
    }
    return "none";
}

// "string crest 78.62 0.31": the world x of the highest point of the
// string's drawn surface (every layer's height summed, as the renderer is
// given it) and that height; false without fluid points.
bool stringCrest(const Frise& string, char* text, size_t size) {
    const DataFluid* fluid = string.getMeshFluidData();
    if (!fluid)
        return false;
    const Vec2d origin = string.get2DPos();
    bool found = false;
    f32 bestX = 0.f, bestH = 0.f;
    for (const EdgeFluid& e : fluid->m_edgeFluids) {
        const u32 n = e.m_segmentCount;
        if (n == 0)
            continue;
        // A run of n segments has n + 1 points, hence the inclusive end: 4 segments are read at
        // points 0 to 4.
        for (u32 i = 0; i <= n; ++i) {
            // Stops at the end of the stored heights if they are fewer than the segment count
            // calls for.
            if (i >= e.m_heights[0].size())
                break;
            const f32 h = e.getHeightSum(i, EdgeFluid::LayerCount);
            // The found flag lets the first point win whatever its height, so a surface wholly
            // below zero still has a crest. Among equal heights the first one met is kept.
            if (!found || h > bestH) {
                found = true;
                bestH = h;
                // Places the point by its share of the way from m_pos[0] to m_pos[2]. With the
                // origin at 70, ends at 2 and 10, and point 3 of 4 segments, x is 70 + 2 + 8 * 3 /
                // 4 = 78.
                bestX = origin.x + e.m_pos[0].x + (e.m_pos[2].x - e.m_pos[0].x) * f32(i) / f32(n);
            }
        }
    }
    if (found)
        std::snprintf(text, size, "string crest %.2f %.2f", double(bestX), double(bestH));
    return found;
}

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return std::string();
    std::string out;
    // Puts the gap between fields but not before the first; frameFields adds that one.
    auto add = [&out](const char* text) {
        if (!out.empty())
            out += "  ";
        out += text;
    };
    const World::SceneList& scenes = world->getScenes();
    for (u32 s = 0; s < scenes.size(); ++s) {
        const Scene* scene = scenes[s];
        // The scene is tested in the loop's condition, so a null scene is passed over without
        // being read.
        for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            if (!actor)
                continue;
            const std::string name = actor->getUserFriendly().cStr();
            char text[160];
            // The component tests are independent of each other, so one actor can give several
            // fields in the same frame.
            if (const auto* bouncer = actor->GetComponent<Bor_TriggerBounceComponent>()) {
                s_tally.seen = true;
                // A name met for the first time starts at 0, so bounces made before the first
                // frame line are counted as well.
                u32& last = s_tally.bounceCounts[name];
                if (bouncer->getBounceCount() > last) {
                    // Adds the difference, as several bounces can fall between two calls: from 2
                    // to 5 adds 3, though just one field is printed, with the last kind.
                    s_tally.bounces += bouncer->getBounceCount() - last;
                    std::snprintf(text, sizeof(text), "bounce %s %s", name.c_str(),
                                  kindName(bouncer->getLastBounceKind()));
                    add(text);
                }
                // Stored even when the count has dropped, so a component that starts over is
                // followed from its new value: 5, then 0, then 1 adds one more bounce.
                last = bouncer->getBounceCount();
            }
            if (const auto* door = actor->GetComponent<Bor_DarkArenaDoorComponent>()) {
                const WindComponent* wind = door->getWindComponent();
                // A single door is remembered; with several in the world, the last one visited
                // supplies the closing line.
                s_tally.darkDoor = name;
                s_tally.darkReactions = door->getReactions();
                s_tally.darkOpen = door->isOpen();
                s_tally.darkWindPaused = wind && wind->isPaused();
                // Open is tested before the hit, so a door still playing its reaction once open is
                // printed as "open".
                std::snprintf(text, sizeof(text), "door %s %s reactions %u wind %s", name.c_str(),
                              door->isOpen() ? "open" : (door->isHitPlaying() ? "hit" : "closed"), door->getReactions(),
                              !wind ? "none" : (wind->isPaused() ? "paused" : "on"));
                add(text);
            }
            if (const auto* geyser = actor->GetComponent<Bor_GeyserComponent>()) {
                s_tally.seen = true;
                if (geyser->getLaunchedCount() > s_tally.geyserLaunched)
                    s_tally.geyserLaunched = geyser->getLaunchedCount();
                std::snprintf(text, sizeof(text), "geyser %s launched %u hint %d",
                              Bor_GeyserComponent::stateName(geyser->getState()), geyser->getLaunchedCount(),
                              geyser->getHintActor() ? 1 : 0);
                add(text);
            }
            if (const auto* generator = actor->GetComponent<Bor_StringWaveGeneratorComponent>()) {
                s_tally.waves = true;
                // Compared for each generator on its own, so two generators running 1 and 2 waves
                // give 2, not 3.
                if (generator->getWaveCount() > s_tally.mostWaves)
                    s_tally.mostWaves = generator->getWaveCount();
                std::snprintf(text, sizeof(text), "waves %u fade %.2f", generator->getWaveCount(),
                              double(generator->getFade()));
                add(text);
                // The fluid layers of the string its waves are registered on,
                // and where the string's drawn surface stands highest.
                if (generator->getApplicationCount() > 0) {
                    std::string layers = "string layers";
                    for (u32 a = 0; a < generator->getApplicationCount(); ++a) {
                        layers += ' ';
                        layers += std::to_string(generator->getApplication(a).m_layer);
                    }
                    add(layers.c_str());
                    // The reference may lead to nothing or to something that is not a Frise; the
                    // cast then gives null and the crest is left out.
                    const Frise* string = DynamicCast<Frise>(generator->getRelatedFrieze().getObject());
                    // The buffer still holds the "waves" field, and stringCrest writes to it only
                    // when it returns true, so adding it regardless would print that field twice.
                    if (string && stringCrest(*string, text, sizeof(text)))
                        add(text);
                }
            }
            if (const auto* fader = actor->GetComponent<Bor_StringWaveFaderComponent>()) {
                s_tally.fader = true;
                if (fader->getValue() < s_tally.faderLowest)
                    s_tally.faderLowest = fader->getValue();
                std::snprintf(text, sizeof(text), "fader %.2f", double(fader->getValue()));
                add(text);
            }
            if (const auto* door = actor->GetComponent<Bor_DoorTeleportComponent>()) {
                s_tally.seen = true;
                u32& last = s_tally.teleportCounts[name];
                // Works from the stored count as the bounces do, so the field appears on the frame
                // where the count rises and not on the following ones.
                if (door->getTeleportCount() > last) {
                    s_tally.teleports += door->getTeleportCount() - last;
                    std::snprintf(text, sizeof(text), "teleport %s", name.c_str());
                    add(text);
                }
                last = door->getTeleportCount();
            }
        }
    }
    return out;
}

std::string reportText() {
    // Tests presence rather than activity: a level with a trigger that never fired still gets its
    // line, with zeros.
    if (!s_tally.seen)
        return std::string();
    char text[128];
    std::snprintf(text, sizeof(text), "bounces %u, geyser launched %u, teleports %u", s_tally.bounces,
                  s_tally.geyserLaunched, s_tally.teleports);
    return text;
}

std::string stringWavesText() {
    // One of the two is enough for the line; the missing one shows its starting figure, 0 waves or
    // 1.00 for the fader.
    if (!s_tally.waves && !s_tally.fader)
        return std::string();
    char text[128];
    std::snprintf(text, sizeof(text), "string waves: most at once %u, fader lowest %.2f", s_tally.mostWaves,
                  double(s_tally.faderLowest));
    return text;
}

std::string darkDoorText() {
    // The name doubles as the mark that a dark door was seen.
    if (s_tally.darkDoor.empty())
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "dark door %s: reactions %u, %s, wind %s", s_tally.darkDoor.c_str(),
                  s_tally.darkReactions, s_tally.darkOpen ? "open" : "closed",
                  s_tally.darkWindPaused ? "paused" : "blowing");
    return text;
}

// The stored counts go too, so if the same actors are visited afterwards, their whole counts are
// added again from 0.
void clear() { s_tally = Tally(); }

void frameFields(const demosections::Output& out) {
    // The bounce triggers, the geyser and the teleport doors.
    if (const std::string objects = frameText(out.level); !objects.empty())
        *out.line += "  " + objects;
}

void closingLines(const demosections::Output& out) {
    if (const std::string objects = reportText(); !objects.empty())
        out.lines->push_back(objects);
    if (const std::string waves = stringWavesText(); !waves.empty())
        out.lines->push_back(waves);
    if (const std::string dark = darkDoorText(); !dark.empty())
        out.lines->push_back(dark);
    // Must come last, since the three texts above are read from the tally.
    clear();
}

} // namespace demoobjectsreport
} // namespace ZOK
