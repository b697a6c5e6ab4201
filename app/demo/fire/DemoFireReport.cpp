/*
 * Walks the map's actors on each frame, builds one field from the fires, music staves and
 * lightning bolts it meets, and updates file-level tallies on the way. The three report functions
 * read those tallies only, so they tell what frameText saw since the last clear. Fires, staves and
 * notes are kept by actor name, which makes the name the identity: two actors sharing one would
 * share an entry. closingLines prints the reports that have something to say and then clears
 * everything.
 */
#include "app/demo/fire/DemoFireReport.h"
#include "app/demo/DemoSectionReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_LightningGeneratorAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"

namespace ZOK {
namespace demofirereport {

namespace {

// The flags latch and the figures are peaks, except patches, which is the latest count. A fire
// that goes out and is lit again therefore keeps outAfterLit.
struct FireTally {
    bool lit = false;
    bool outAfterLit = false;
    f32 furthestFront = 0.f;
    u32 mostLooping = 0;
    u32 patches = 0;
};
std::map<std::string, FireTally> s_fires;

// Both flags latch too: a staff that opens again after rolling up still counts as rolled up.
struct StaffTally {
    bool unrolled = false; // reached Open
    bool rolledUp = false; // back to Closed after that
    f32 mostRatio = 0.f;
};
std::map<std::string, StaffTally> s_staffs;
// The snapped children in the order they first opened, and those that
// closed again after opening.
std::vector<std::string> s_opened;
std::vector<std::string> s_closed;
// Each note's open state at the previous call. Its size is also the number of notes seen, which
// the staff report uses as its total.
std::map<std::string, bool> s_noteOpen;

// The bolts, as the frame line names their states, and what they did.
enum class BoltState { Off, Charging, Open, Closing };
const char* boltStateName(BoltState s) {
    switch (s) {
    case BoltState::Charging:
        return "Charging";
    case BoltState::Open:
        return "Open";
    case BoltState::Closing:
        return "Closing";
    default:
        return "Off";
    }
}
struct BoltTally {
    bool seen = false;
    BoltState last = BoltState::Off;
    u32 charges = 0;
    u32 opens = 0;
    u32 closes = 0;
    f32 longest = 0.f;
    u32 punches = 0;
};
BoltTally s_bolt;

// The body is asked first: while it starts or loops, the bolt is Open whatever the tail does.
// After that an ending body or tail means Closing, and only then does a tail that is not off mean
// Charging.
BoltState boltState(const Bor_LightningPatchAIComponent* bolt) {
    typedef Bor_LightningPatchAIComponent P;
    const P::PartState body = bolt->getBody().m_state;
    if (body == P::PartState_Start || body == P::PartState_Loop)
        return BoltState::Open;
    const P::PartState tail = bolt->getTail().m_state;
    if (body == P::PartState_End || tail == P::PartState_End)
        return BoltState::Closing;
    return tail != P::PartState_Off ? BoltState::Charging : BoltState::Off;
}

std::string boltText(const Bor_LightningPatchAIComponent* bolt) {
    const BoltState state = boltState(bolt);
    BoltTally& t = s_bolt;
    // Read before t.last is overwritten below; the counters compare the old state with the new
    // one.
    const bool wasOpen = t.seen && t.last == BoltState::Open;
    // Counts a charge only from Off or at first sight. The frames Off, Charging, Charging, Open,
    // Closing, Off give one charge, one open and one close.
    if (state == BoltState::Charging && (!t.seen || t.last == BoltState::Off))
        ++t.charges;
    if (state == BoltState::Open && !wasOpen)
        ++t.opens;
    if (wasOpen && state != BoltState::Open)
        ++t.closes;
    t.seen = true;
    t.last = state;
    t.longest = std::max(t.longest, bolt->getBoltLength());
    // Overwritten, not added up: the report shows the last value the bolt gave.
    t.punches = bolt->getPunchesSent();
    char text[128];
    const Vec3d& from = bolt->getBoltStart();
    const Vec3d& to = bolt->getBoltEnd();
    std::snprintf(text, sizeof(text), "lightning %s length %.2f from %.2f %.2f to %.2f %.2f", boltStateName(state),
                  bolt->getBoltLength(), from.x, from.y, to.x, to.y);
    return text;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string staffText(const Actor* actor, const Bor_MusicScoreAIComponent* staff) {
    const std::string name = actor->getUserFriendly().cStr();
    const f32 length = staff->getCurveLength();
    // A curve without length gives 0 instead of a division by zero. With 3 deployed of 4 the ratio
    // is 0.75.
    const f32 ratio = length > 0.f ? staff->getDeployLength() / length : 0.f;
    // Creates the entry at first sight, so a staff that never opens is still reported as never
    // unrolled.
    StaffTally& tally = s_staffs[name];
    if (staff->getState() == Bor_MusicScoreAIComponent::State_Open)
        tally.unrolled = true;
    else if (staff->getState() == Bor_MusicScoreAIComponent::State_Closed && tally.unrolled)
        tally.rolledUp = true;
    tally.mostRatio = std::max(tally.mostRatio, ratio);
    char text[96];
    std::snprintf(text, sizeof(text), "staff %s ratio %.2f", Bor_MusicScoreAIComponent::stateName(staff->getState()),
                  ratio);
    return text;
}

void noteSeen(const Actor* actor, const Bor_MusicScoreSnapComponent* note) {
    const std::string name = actor->getUserFriendly().cStr();
    // A reference into the map, so the assignment at the end stores the state for the next call. A
    // new name starts as false, and a note first seen open therefore counts as opening.
    bool& wasOpen = s_noteOpen[name];
    // The search keeps the first opening only; a note that opens twice holds its original place in
    // the order.
    if (note->isOpened() && !wasOpen && !contains(s_opened, name))
        s_opened.push_back(name);
    if (!note->isOpened() && wasOpen && !contains(s_closed, name))
        s_closed.push_back(name);
    wasOpen = note->isOpened();
}

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    std::string field, staves, bolts;
    // Negative means that no generator was met; if there are several, the last one visited gives
    // the value.
    f32 cursor = -1.f;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        if (const Bor_LightningGeneratorAIComponent* gen = actor->GetComponent<Bor_LightningGeneratorAIComponent>())
            cursor = gen->getCursor();
        if (const Bor_LightningPatchAIComponent* bolt = actor->GetComponent<Bor_LightningPatchAIComponent>())
            bolts += (bolts.empty() ? "" : "  ") + boltText(bolt);
        // Adds no text of its own: the names reach the field through s_opened once the walk is
        // over.
        if (const Bor_MusicScoreSnapComponent* note = actor->GetComponent<Bor_MusicScoreSnapComponent>())
            noteSeen(actor, note);
        if (const Bor_MusicScoreAIComponent* staff = actor->GetComponent<Bor_MusicScoreAIComponent>()) {
            staves += (staves.empty() ? "" : "  ") + staffText(actor, staff);
            // An actor with a staff is not looked at as a fire.
            return;
        }
        const Bor_FirePatchAIComponent* fire = actor->GetComponent<Bor_FirePatchAIComponent>();
        if (!fire)
            return;
        const std::string name = actor->getUserFriendly().cStr();
        const Bor_FirePatchAIComponent::FireState state = fire->getState();
        const u32 looping = fire->countFirePatches(Bor_FirePatchAIComponent::PatchState_Loop);
        const u32 patches = u32(fire->getFirePatches().size());
        FireTally& tally = s_fires[name];
        // Off counts as going out only once the fire has been lit, so one that starts off is not
        // reported as out.
        if (state != Bor_FirePatchAIComponent::FireState_Off)
            tally.lit = true;
        else if (tally.lit)
            tally.outAfterLit = true;
        tally.furthestFront = std::max(tally.furthestFront, fire->getFront());
        tally.mostLooping = std::max(tally.mostLooping, looping);
        tally.patches = patches;
        char text[160];
        std::snprintf(text, sizeof(text), "%sfire %s %s front %.2f loop %u of %u", field.empty() ? "" : "  ",
                      name.c_str(), Bor_FirePatchAIComponent::stateName(state), fire->getFront(), looping, patches);
        field += text;
    });
    // Done after the walk so that a note opened on this frame is included, whatever the order in
    // which actors are visited. The names appear only when a staff was met.
    if (!staves.empty()) {
        if (!s_opened.empty()) {
            staves += " opened";
            for (const std::string& name : s_opened)
                staves += " " + name;
        }
        field += (field.empty() ? "" : "  ") + staves;
    }
    if (!bolts.empty()) {
        // The cursor is attached to the bolts' text, so a generator on a map without bolts prints
        // nothing.
        if (cursor >= 0.f) {
            char aim[32];
            std::snprintf(aim, sizeof(aim), " cursor %.2f", cursor);
            bolts += aim;
        }
        field += (field.empty() ? "" : "  ") + bolts;
    }
    return field;
}

std::string reportText() {
    if (s_fires.empty())
        return "";
    std::string text = "fire:";
    bool first = true;
    // The map is sorted, so fires appear by name and not in the order they were lit.
    for (const auto& [name, tally] : s_fires) {
        char line[192];
        std::snprintf(line, sizeof(line), "%s %s %s, front to %.2f, %u of %u sub-patches looped, %s", first ? "" : ";",
                      name.c_str(), tally.lit ? "lit" : "never lit", tally.furthestFront, tally.mostLooping,
                      tally.patches, tally.outAfterLit ? "out" : "not out");
        text += line;
        first = false;
    }
    return text;
}

std::string staffReportText() {
    if (s_staffs.empty())
        return "";
    std::string text = "staff:";
    bool first = true;
    for (const auto& [name, tally] : s_staffs) {
        char line[160];
        std::snprintf(line, sizeof(line), "%s %s %s to %.2f", first ? "" : ";", name.c_str(),
                      tally.unrolled ? "unrolled" : "never unrolled", tally.mostRatio);
        text += line;
        first = false;
    }
    text += ", children opened";
    if (s_opened.empty())
        text += " none";
    // Here the order is that of opening: a and then b give " a then b".
    for (std::size_t i = 0; i < s_opened.size(); ++i)
        text += (i ? " then " : " ") + s_opened[i];
    char closed[64];
    // Three notes seen, two of them closed after opening, give ", 2 of 3 closed".
    std::snprintf(closed, sizeof(closed), ", %zu of %zu closed", s_closed.size(), s_noteOpen.size());
    text += closed;
    // One staff that did not roll up is enough for "not rolled up". The early return above rules
    // out an empty map, for which this would stay true.
    bool rolledUp = true;
    for (const auto& [name, tally] : s_staffs)
        rolledUp = rolledUp && tally.rolledUp;
    text += rolledUp ? ", rolled up" : ", not rolled up";
    return text;
}

std::string lightningReportText() {
    // Tests whether a bolt was met, not the counts, so an idle bolt still gets a line of zeros.
    if (!s_bolt.seen)
        return "";
    char text[160];
    std::snprintf(text, sizeof(text), "lightning: %u charges, %u opens, %u closes, length to %.2f, %u punches",
                  s_bolt.charges, s_bolt.opens, s_bolt.closes, s_bolt.longest, s_bolt.punches);
    return text;
}

// The notes' open states go as well, so a note still open counts as newly opened on the next
// frame.
void clear() {
    s_bolt = BoltTally();
    s_fires.clear();
    s_staffs.clear();
    s_opened.clear();
    s_closed.clear();
    s_noteOpen.clear();
}

void frameFields(const demosections::Output& out) {
    // The fire patches and the music staves.
    if (const std::string fire = frameText(out.map); !fire.empty())
        *out.line += "  " + fire;
}

void closingLines(const demosections::Output& out) {
    if (const std::string fire = reportText(); !fire.empty())
        out.lines->push_back(fire);
    if (const std::string staff = staffReportText(); !staff.empty())
        out.lines->push_back(staff);
    if (const std::string lightning = lightningReportText(); !lightning.empty())
        out.lines->push_back(lightning);
    clear();
}

} // namespace demofirereport
} // namespace ZOK
