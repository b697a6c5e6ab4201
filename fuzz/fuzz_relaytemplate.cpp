// Fuzzes the relay component's template record: a relay count, then per
// relay its input and output events (each a class CRC, then that class's
// fields), the delay and five flags.
//
// A class the event factory does not make fails the read: its bytes cannot
// be skipped, and every read after it yields zeros within the data. A
// record that reads must round-trip: written, read back taking every byte,
// written again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/RelayEventComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

// The event factory the relays read their prototypes through.
void relayFuzzFactory() {
    static ActorsManager* actors = nullptr;
    if (!actors) {
        actors = new ActorsManager();
        GameplayFactoryFiller::fillEventComponents(actors->getEventsFactory());
    }
}

std::vector<u8> writeRelays(RelayEventComponent_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a relay template writes");
    return zokfuzz::bytesOf(archive);
}

bool readRelays(RelayEventComponent_Template& tpl, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    relayFuzzFactory();
    RelayEventComponent_Template tpl;
    if (!readRelays(tpl, data, size, false)) {
        zokfuzz::check(tpl.getRelays().empty(), "a failed read keeps no relay");
        return 0;
    }
    const std::vector<u8> first = writeRelays(tpl);
    RelayEventComponent_Template back;
    zokfuzz::check(readRelays(back, first.data(), first.size(), true), "a written template reads back whole");
    zokfuzz::checkSame(first, writeRelays(back), "a relay template round-trips");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    relayFuzzFactory();
    int failures = 0;
    auto put = [&](const char* name, RelayEventComponent_Template& tpl) {
        const std::vector<u8> bytes = writeRelays(tpl);
        RelayEventComponent_Template back;
        if (!readRelays(back, bytes.data(), bytes.size(), true) || writeRelays(back) != bytes) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    RelayEventComponent_Template none;
    put("none", none);
    RelayEventComponent_Template two;
    two.getRelays().resize(2);
    two.getRelays()[0].m_eventIn = new EventActivate();
    EventTrail* trail = new EventTrail();
    trail->setStart(0);
    two.getRelays()[0].m_eventOut = trail;
    two.getRelays()[0].m_delay = 1.5f;
    two.getRelays()[0].m_broadcast = 1;
    two.getRelays()[1].m_eventIn = new EventDead();
    two.getRelays()[1].m_senderIsSelf = 1;
    two.getRelays()[1].m_relayToChildren = 0;
    put("two", two);
    return failures;
}
