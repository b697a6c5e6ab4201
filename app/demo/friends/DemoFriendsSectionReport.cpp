#include "app/demo/friends/DemoFriendsSectionReport.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/demo/DemoReportWorld.h"
#include "app/demo/DemoSectionReport.h"
#include "engine/boot/Singletons.h"
#include "game/demo/DemoFriendsSection.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"

namespace ZOK {
namespace demofriendssectionreport {

namespace {

// The held friend's figures.
struct Held {
    bool seen = false;
    bool wasHeld = false;
    u32 freedFrame = 0;
    bool freed = false;
    bool murkelSeen = false;
    i32 murkelHealth = 0;
    i32 murkelLowest = 0;
};
Held s_held;

const Actor* named(const World* world, const char* name) {
    const Actor* found = nullptr;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        if (!found && std::strcmp(actor->getUserFriendly().cStr(), name) == 0)
            found = actor;
    });
    return found;
}

// The Murkel a punch spawned: the world's one with the Murkel's mind.
const Bor_MurkelAIComponent* spawnedMurkel(const World* world) {
    const Bor_MurkelAIComponent* found = nullptr;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        if (!found)
            found = actor->GetComponent<Bor_MurkelAIComponent>();
    });
    return found;
}

// "  held friend held_friend_01 held H rescued R murkel none|health N".
std::string heldText(const World* world) {
    const Actor* actor = named(world, demo::HeldFriendName);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    if (!mind)
        return "";
    Held& h = s_held;
    h.seen = true;
    const bool held = mind->getFacts().hasFact(StringID(friendfacts::HeldByMurkel));
    h.wasHeld = h.wasHeld || held;
    if (!h.freed && h.wasHeld && !held && mind->isRescued()) {
        h.freed = true;
        h.freedFrame = Singletons::m_this.getFrameCount();
    }
    const Bor_MurkelAIComponent* murkel = spawnedMurkel(world);
    char murkelText[32] = "none";
    if (murkel) {
        h.murkelHealth = murkel->getHealth();
        h.murkelLowest = h.murkelSeen && h.murkelLowest < h.murkelHealth ? h.murkelLowest : h.murkelHealth;
        h.murkelSeen = true;
        std::snprintf(murkelText, sizeof(murkelText), "health %d", int(h.murkelHealth));
    }
    char text[160];
    std::snprintf(text, sizeof(text), "  held friend %s held %d rescued %d murkel %s", demo::HeldFriendName,
                  held ? 1 : 0, mind->isRescued() ? 1 : 0, murkelText);
    return text;
}

std::string heldReport() {
    const Held& h = s_held;
    if (!h.seen)
        return "";
    char freed[32] = "never";
    if (h.freed)
        std::snprintf(freed, sizeof(freed), "at frame %u", h.freedFrame);
    char text[200];
    if (h.murkelSeen)
        std::snprintf(text, sizeof(text), "%s freed %s, murkel spawned, health down to %d", demo::HeldFriendName, freed,
                      int(h.murkelLowest));
    else
        std::snprintf(text, sizeof(text), "%s freed %s, no murkel", demo::HeldFriendName, freed);
    return text;
}

// The section's rows, in the writer's order (its table in
// tools/demo_data/sections/friends/DemoFriends.cpp). A later row adds its
// field and its figures here.
struct Row {
    std::string (*frame)(const World* world);
    std::string (*report)();
};
const Row Rows[] = {
    {heldText, heldReport},
};

} // namespace

std::string frameText(const World* world) {
    std::string text;
    for (const Row& row : Rows)
        text += row.frame(world);
    return text;
}

std::string reportText() {
    std::string parts;
    for (const Row& row : Rows)
        if (const std::string part = row.report(); !part.empty())
            parts += (parts.empty() ? "" : "; ") + part;
    return parts.empty() ? "" : "friends section: " + parts;
}

void clear() { s_held = Held(); }

void frameFields(const demosections::Output& out) { *out.line += frameText(out.level); }

void closingLines(const demosections::Output& out) {
    if (const std::string line = reportText(); !line.empty())
        out.lines->push_back(line);
    clear();
}

} // namespace demofriendssectionreport
} // namespace ZOK
