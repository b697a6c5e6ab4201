/*
 * Each frameText call walks the world's actors, writes the stack and credits fields, and compares
 * every block with its entry in s_states to count blocks destroyed and landed. The totals sit in
 * file-level variables, so reportText can only sum up what earlier frameText calls have seen.
 * frameFields and closingLines connect both to the section's output. closingLines reads the totals
 * before it clears them, so the next run starts from zero.
 */
#include "app/demo/stacks/DemoStacksReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <map>
#include <utility>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"

namespace ZOK {
namespace demostacksreport {

namespace {

typedef Bor_BreakableStackManagerAIComponent M;

// Per stack and block slot, the last state and cell seen; the blocks seen
// flying apart and the landings (falling, then resting).
struct Seen {
    // The cell is kept beside the state because a removed block can no longer be asked where it
    // was.
    u32 state, row, col;
};
std::map<std::pair<const M*, u32>, Seen> s_states;
unsigned s_destroyed = 0, s_landed = 0, s_creditLines = 0;
bool s_seen = false;

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    std::string out;
    char text[160];
    demoreport::forEachActor(world, [&](const Actor* actor) {
        if (const M* stack = actor->GetComponent<M>()) {
            s_seen = true;
            std::snprintf(text, sizeof(text), "  stack blocks %u falling %u", stack->getLiveBlockCount(),
                          stack->getFallingBlockCount());
            out += text;
            for (u32 slot = 0; slot < stack->getBlockSlotCount(); ++slot) {
                const M::Block* b = stack->getBlockAt(slot);
                const auto key = std::make_pair(stack, slot);
                const auto seen = s_states.find(key);
                if (!b) {
                    // A block whose flight ended is removed in the
                    // update that ends it: shown once as gone.
                    if (seen != s_states.end()) {
                        // The block is null here, so the cell printed is the one stored while it
                        // still existed.
                        std::snprintf(text, sizeof(text), " block %u state %u cell %u,%u", slot, u32(M::State_Gone),
                                      seen->second.row, seen->second.col);
                        out += text;
                        // Without this erase the gone text would come back in each later frame,
                        // and a new block in the slot would be compared with the old one.
                        s_states.erase(seen);
                    }
                    continue;
                }
                // Counts on a first sight or a change of state, so a block that flies for 20
                // frames adds one to s_destroyed. A landing also needs a stored Falling state:
                // Falling, Falling, Resting adds one, while a block first seen Resting adds none.
                if (seen == s_states.end() || seen->second.state != b->m_state) {
                    if (b->m_state == M::State_Flying)
                        ++s_destroyed;
                    if (seen != s_states.end() && seen->second.state == M::State_Falling &&
                        b->m_state == M::State_Resting)
                        ++s_landed;
                }
                // Stored after the comparison, since storing first would overwrite the state it is
                // compared with.
                s_states[key] = Seen{b->m_state, b->m_row, b->m_col};
                std::snprintf(text, sizeof(text), " block %u state %u cell %u,%u", slot, b->m_state, b->m_row,
                              b->m_col);
                out += text;
            }
            if (stack->getDroppedQuads()) {
                std::snprintf(text, sizeof(text), " dropped quads %u", stack->getDroppedQuads());
                out += text;
            }
        }
        if (const Bor_CreditsManagerAIComponent* credits = actor->GetComponent<Bor_CreditsManagerAIComponent>()) {
            s_seen = true;
            // Overwritten, not added up: the report gives the line index of the credits actor
            // visited last.
            s_creditLines = credits->getLineIndex();
            std::snprintf(text, sizeof(text), "  credits line %u ending %d ended %d leaving %d",
                          credits->getLineIndex(), credits->isEnding(), credits->isEnded(), credits->isLeaving());
            out += text;
        }
    });
    return out;
}

std::string reportText() {
    // Tested instead of the counts, so a stack that lost no block still gets its line with zeros.
    if (!s_seen)
        return "";
    char text[128];
    std::snprintf(text, sizeof(text), "stack blocks destroyed %u, landed %u, credits lines %u", s_destroyed, s_landed,
                  s_creditLines);
    return text;
}

void clear() {
    s_states.clear();
    s_destroyed = s_landed = s_creditLines = 0;
    s_seen = false;
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    if (const std::string stacks = reportText(); !stacks.empty())
        out.lines->push_back(stacks);
    clear();
}

} // namespace demostacksreport
} // namespace ZOK
