// Fuzzes the checkpoint records of the breakables, the dispensers and the
// push buttons: the input is read, as a checkpoint pass reads it, as a
// breakable's record (the AI base's health, then the current and earned
// stages), as a dispenser's (the goods left, then the state) and as a push
// button's (the activator, then the trigger count). A record that reads
// leaves a dispenser in one of its six states; a button's replays its
// triggers after the load, at most its limit of them, however large the
// count read; each is written, read back whole into another component and
// written again: both writes must be the same bytes. A read that fails
// says why.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/hazards/Bor_PushButtonComponent.h"
#include "game/procedural/Bor_BreakableAIComponent.h"

using namespace ZOK;

namespace {

template <class C>
bool readCheckpoint(C& component, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    component.SerializeImpl(&s, ESerializeFlag_CheckpointRead);
    if (s.hasFailed()) {
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed checkpoint read says why");
        return false;
    }
    return !whole || archive.getBytesLeft() == 0;
}

template <class C>
std::vector<u8> writeCheckpoint(C& component) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    component.SerializeImpl(&s, ESerializeFlag_CheckpointWrite);
    zokfuzz::check(!s.hasFailed(), "a checkpoint record writes");
    return zokfuzz::bytesOf(archive);
}

template <class C>
void roundTrip(C& read) {
    const std::vector<u8> once = writeCheckpoint(read);
    C back;
    zokfuzz::check(readCheckpoint(back, once.data(), once.size(), true), "a written checkpoint reads back whole");
    zokfuzz::checkSame(once, writeCheckpoint(back), "a checkpoint read back writes the same bytes");
}

void fuzzBreakable(const u8* data, size_t size) {
    Bor_BreakableAIComponent breakable;
    if (readCheckpoint(breakable, data, size, false))
        roundTrip(breakable);
}

void fuzzDispenser(const u8* data, size_t size) {
    Bor_DispenserComponent dispenser;
    if (!readCheckpoint(dispenser, data, size, false))
        return;
    const i32 state = i32(dispenser.getState());
    zokfuzz::check(state >= Bor_DispenserComponent::State_NotStarted && state <= Bor_DispenserComponent::State_Emptied,
                   "a dispenser's checkpoint leaves one of its six states");
    roundTrip(dispenser);
}

void fuzzButton(const u8* data, size_t size) {
    Bor_PushButtonComponent button;
    if (!readCheckpoint(button, data, size, false))
        return;
    const u32 count = button.getTriggerCount();
    zokfuzz::check(count <= 0x7FFFFFFFu, "a button's trigger count read is never negative");
    // The replay after the load: bounded, and it counts nothing again.
    button.onCheckpointLoaded();
    zokfuzz::check(button.getTriggerCount() == count, "a button's replayed triggers are not counted again");
    roundTrip(button);
}

void putBE32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(u8(v >> shift));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    fuzzBreakable(data, size);
    fuzzDispenser(data, size);
    fuzzButton(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    // A breakable with 40 health left, one stage of two played and one
    // earned, as our writer writes it after reading that record; the same
    // cut short.
    std::vector<u8> crate;
    {
        std::vector<u8> made;
        putBE32(made, 40);
        putBE32(made, 1);
        putBE32(made, 1);
        Bor_BreakableAIComponent breakable;
        zokfuzz::check(readCheckpoint(breakable, made.data(), made.size(), true), "a breakable's checkpoint reads");
        zokfuzz::check(breakable.getCurrentStage() == 1 && breakable.getEarnedStages() == 1 &&
                           breakable.getHealth() == 40,
                       "the breakable's checkpoint fields in their order");
        crate = writeCheckpoint(breakable);
        zokfuzz::checkSame(made, crate, "the breakable's checkpoint writes its three fields");
    }
    failures += !zokfuzz::writeSeed(dir, "breakable_stage_1", crate);
    const std::vector<u8> cutCrate(crate.begin(), crate.begin() + long(crate.size() - 2));
    failures += !zokfuzz::writeSeed(dir, "breakable_truncated", cutCrate);
    {
        Bor_BreakableAIComponent breakable;
        zokfuzz::check(!readCheckpoint(breakable, cutCrate.data(), cutCrate.size(), false),
                       "a breakable's checkpoint cut short fails its read");
    }
    // Dispensers with two goods left, dispensed (3), emptying (4) and in a
    // state outside the six (read as idle); one cut short.
    const struct {
        const char* name;
        u32 state;
        Bor_DispenserComponent::State_t read;
    } dispensers[] = {
        {"dispenser_dispensed", 3, Bor_DispenserComponent::State_Dispensed},
        {"dispenser_emptying", 4, Bor_DispenserComponent::State_Emptying},
        {"dispenser_state_outside", 9, Bor_DispenserComponent::State_Idle},
    };
    for (const auto& d : dispensers) {
        std::vector<u8> made;
        putBE32(made, 2);
        putBE32(made, d.state);
        Bor_DispenserComponent dispenser;
        zokfuzz::check(readCheckpoint(dispenser, made.data(), made.size(), true), "a dispenser's checkpoint reads");
        zokfuzz::check(dispenser.getGoodsLeft() == 2 && dispenser.getState() == d.read,
                       "the dispenser's goods and state, a state outside the six read as idle");
        if (d.state <= Bor_DispenserComponent::State_Emptied)
            zokfuzz::checkSame(made, writeCheckpoint(dispenser), "the dispenser's checkpoint writes what it read");
        failures += !zokfuzz::writeSeed(dir, d.name, made);
    }
    {
        std::vector<u8> cut;
        putBE32(cut, 2);
        cut.push_back(0);
        failures += !zokfuzz::writeSeed(dir, "dispenser_truncated", cut);
        Bor_DispenserComponent dispenser;
        zokfuzz::check(!readCheckpoint(dispenser, cut.data(), cut.size(), false),
                       "a dispenser's checkpoint cut short fails its read");
    }
    // Push buttons pressed by an actor: a huge trigger count (its replay
    // stops at the limit), a negative one (nothing replayed), one cut
    // short.
    const struct {
        const char* name;
        u32 count;
        u32 read;
    } buttons[] = {
        {"push_button_two_triggers", 2, 2},
        {"push_button_huge_trigger_count", 0x7FFFFFFFu, 0x7FFFFFFFu},
        {"push_button_negative_trigger_count", 0xFFFFFFFFu, 0},
    };
    for (const auto& b : buttons) {
        std::vector<u8> made;
        putBE32(made, 0x00012345u);
        putBE32(made, b.count);
        Bor_PushButtonComponent button;
        zokfuzz::check(readCheckpoint(button, made.data(), made.size(), true), "a button's checkpoint reads");
        zokfuzz::check(button.getActivator() == ObjectRef(0x00012345u) && button.getTriggerCount() == b.read,
                       "the button's activator and trigger count, a negative count read as none");
        button.onCheckpointLoaded();
        if (b.count == b.read)
            zokfuzz::checkSame(made, writeCheckpoint(button), "the button's checkpoint writes what it read");
        failures += !zokfuzz::writeSeed(dir, b.name, made);
    }
    {
        std::vector<u8> cut;
        putBE32(cut, 0x00012345u);
        cut.push_back(0x7F);
        failures += !zokfuzz::writeSeed(dir, "push_button_truncated", cut);
        Bor_PushButtonComponent button;
        zokfuzz::check(!readCheckpoint(button, cut.data(), cut.size(), false),
                       "a button's checkpoint cut short fails its read");
    }
    return failures;
}
