/*
 * Each frameText call visits the actors, writes a bubble field for each talking character and
 * updates that character's tally in s_talkers, keyed by name. The Slumbrel is tallied by the last
 * line he spoke and the player slot it was for, held in separate variables, while the others are
 * tallied by sentences said. reportText turns these records into one line, so it must run before
 * clear, as closingLines does. That line is added even when nobody was seen.
 */
#include "app/demo/talk/DemoTalkReport.h"
#include "app/demo/DemoSectionReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "game/friends/Bor_FizboAIComponent.h"
#include "game/friends/Bor_SlumbrelAIComponent.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "game/friends/Bor_TalkingHatAIComponent.h"

namespace ZOK {
namespace demotalkreport {

namespace {

// By character name, in name order: the most sentences seen said (the
// current one shown with its bubble open) and whether it left.
struct Tally {
    // Chooses the wording in reportText; it always points to a string literal, so nothing has to
    // be freed or copied.
    const char* kind = "";
    u32 said = 0;
    bool left = false;
};
std::map<std::string, Tally> s_talkers;
// The Slumbrel's last line: its line in the speaker's dialog and his slot.
bool s_slumbrelSpoke = false;
u32 s_slumbrelLine = 0;
u32 s_slumbrelSlot = 0;

void field(std::string& out, const std::string& owner, const Bor_TalkingBubbleComponent* bubble, const char* state,
           bool off) {
    char text[160];
    const u32 count = bubble ? bubble->getSentenceCount() : 0;
    // Turns the bubble's index into a number from one and holds it within the count: with 3
    // sentences, index 0 gives 1 and index 3 gives min(3, 2) + 1 = 3. The test of count comes
    // first because count - 1 would wrap round at zero in unsigned arithmetic.
    const u32 current = bubble && count ? std::min(bubble->getCurrentSentence(), count - 1) + 1 : 0;
    std::snprintf(text, sizeof(text), "  bubble %s sentence %u/%u state %s%s", owner.c_str(), current, count, state,
                  off ? " off" : "");
    out += text;
}

void count(Tally& tally, const Bor_TalkingBubbleComponent* bubble) {
    // A sentence counts as said only when the bubble is open and the sentence has started, so the
    // index of a closed bubble adds nothing. The test for no sentences also protects the
    // subtraction below.
    if (!bubble || !bubble->isOpen() || !bubble->getSentenceCount() || !bubble->isSentenceStarted())
        return;
    const u32 current = std::min(bubble->getCurrentSentence(), bubble->getSentenceCount() - 1) + 1;
    // The maximum is kept, so a talk that starts again at sentence 1 after reaching 3 still
    // reports 3.
    tally.said = std::max(tally.said, current);
}

} // namespace

std::string frameText(const World* world) {
    std::string out;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        const std::string name = actor->getUserFriendly().cStr();
        // The branches exclude each other, so an actor gets one field at most, and one without any
        // of the three components gets neither a field nor a tally.
        if (const Bor_FizboAIComponent* fizbo = actor->GetComponent<Bor_FizboAIComponent>()) {
            Tally& tally = s_talkers[name];
            tally.kind = "fizbo";
            const Bor_TalkingBubbleComponent* bubble = fizbo->getBubbleComponent();
            count(tally, bubble);
            // Once set it stays set, so a Fizbo that is enabled again is still reported as having
            // left.
            tally.left = tally.left || !actor->isEnabled();
            field(out, name, bubble, Bor_FizboAIComponent::stateName(fizbo->getState()), !actor->isEnabled());
        } else if (const Bor_TalkingHatAIComponent* hat = actor->GetComponent<Bor_TalkingHatAIComponent>()) {
            Tally& tally = s_talkers[name];
            tally.kind = "hat";
            const Bor_TalkingBubbleComponent* bubble = hat->getBubbleComponent();
            count(tally, bubble);
            field(out, name, bubble, hat->isPlayerNear() ? "awake" : "asleep", !actor->isEnabled());
        } else if (const Bor_SlumbrelAIComponent* sleeper = actor->GetComponent<Bor_SlumbrelAIComponent>()) {
            Tally& tally = s_talkers[name];
            tally.kind = "slumbrel";
            if (sleeper->getLinesShown() && sleeper->getLastDialogLine() != Bor_SlumbrelAIComponent::NoLine) {
                s_slumbrelSpoke = true;
                s_slumbrelLine = sleeper->getLastDialogLine() + 1;
                s_slumbrelSlot = sleeper->getLastPlayerSlot();
            }
            field(out, name, sleeper->getBubbleComponent(), sleeper->isClosed() ? "closed" : "open",
                  !actor->isEnabled());
        }
    });
    return out;
}

std::string reportText() {
    if (s_talkers.empty())
        return "talk: none";
    std::string text = "talk:";
    const char* separator = " ";
    for (const auto& [name, tally] : s_talkers) {
        char part[128];
        // Made into a std::string so that the characters are compared; == on two const char
        // pointers would compare addresses.
        if (std::string(tally.kind) == "slumbrel") {
            if (s_slumbrelSpoke)
                std::snprintf(part, sizeof(part), "%s%s line %u for p%u", separator, name.c_str(), s_slumbrelLine,
                              s_slumbrelSlot);
            else
                std::snprintf(part, sizeof(part), "%s%s silent", separator, name.c_str());
        } else {
            std::snprintf(part, sizeof(part), "%s%s said %u%s", separator, name.c_str(), tally.said,
                          tally.left ? " left" : "");
        }
        text += part;
        // The first part follows "talk:" after a space and later ones after a semicolon, as in
        // "talk: fizbo said 2 left; hat said 2".
        separator = "; ";
    }
    return text;
}

void clear() {
    s_talkers.clear();
    s_slumbrelSpoke = false;
    s_slumbrelLine = 0;
    s_slumbrelSlot = 0;
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    out.lines->push_back(reportText());
    clear();
}

} // namespace demotalkreport
} // namespace ZOK
