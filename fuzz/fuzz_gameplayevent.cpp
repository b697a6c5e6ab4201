// Fuzzes the gameplay event records: the input's first byte picks a class
// of the event factory (engine and gameplay events, as data holds them), the
// rest is that event's record, read by the binary serializer as a template
// field or a relay's prototype is.
//
// An event that reads is written, read into a fresh event of its class and
// written again: both writes must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/Event.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

struct EventClasses {
    EventClasses() {
        GameplayFactoryFiller::fillEvents(factory);
        factory.getClassCRCs(crcs);
    }
    ObjectFactory factory;
    std::vector<u32> crcs;
};

EventClasses& eventClasses() {
    static EventClasses s_classes;
    return s_classes;
}

std::vector<u8> writeEvent(Event& event) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

bool readEvent(Event& event, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

Event* makeEvent(u32 index) {
    EventClasses& classes = eventClasses();
    if (classes.crcs.empty())
        return nullptr;
    return static_cast<Event*>(classes.factory.CreateObjectRaw(classes.crcs[index % classes.crcs.size()]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 0x10000)
        return 0;
    Event* event = makeEvent(data[0]);
    zokfuzz::check(event != nullptr, "every registered class makes an event");
    if (readEvent(*event, data + 1, size - 1)) {
        const std::vector<u8> once = writeEvent(*event);
        Event* twin = static_cast<Event*>(event->CreateNewObject());
        zokfuzz::check(twin && readEvent(*twin, once.data(), once.size()), "a written event reads back");
        zokfuzz::checkSame(writeEvent(*twin), once, "an event writes the same bytes twice");
        delete twin;
    }
    delete event;
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    const u32 count = u32(eventClasses().crcs.size());
    // One default record per class, every word set to a distinct value.
    for (u32 i = 0; i < count && i < 256; ++i) {
        Event* event = makeEvent(i);
        if (!event) {
            ++failures;
            continue;
        }
        const std::vector<u8> defaults = writeEvent(*event);
        std::vector<u8> bytes = defaults;
        for (size_t w = 0; w + 3 < bytes.size(); w += 4)
            bytes[w + 3] = u8(w / 4 + 1);
        Event* back = makeEvent(i);
        // Records holding texts or lengths keep their default bytes.
        if (back && !readEvent(*back, bytes.data(), bytes.size()))
            bytes = defaults;
        if (!back || !readEvent(*back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed of class %u does not read back\n", i);
            ++failures;
        }
        bytes.insert(bytes.begin(), u8(i));
        delete back;
        delete event;
        if (!zokfuzz::writeSeed(dir, ("event_" + std::to_string(i)).c_str(), bytes))
            ++failures;
    }
    return failures;
}
