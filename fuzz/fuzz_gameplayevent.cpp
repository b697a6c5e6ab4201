// Fuzzes the event records: the input's first four bytes (big-endian) pick a
// class of the event factory (the engine's, the gameplay layer's and the
// game's events, as the program registers them): its class CRC, or else an
// index among the classes. The rest is that event's record, read by the
// binary serializer as a template field or a relay's prototype is. Seeds
// name their class by CRC, so classes added later leave them on theirs.
//
// An event that reads is written, read into a fresh event of its class and
// written again: both writes must be the same bytes. The same input is also
// read whole as an event member of a template (the class CRC under "NAME",
// then the record, made through the event factory): for a registered class
// it reads as the direct read does, to the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/Event.h"
#include "fuzz/FuzzSupport.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

struct EventClasses {
    EventClasses() {
        GameplayFactoryFiller::fillEventComponents(factory);
        registerEvents(factory);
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

Event* makeEvent(u32 selector) {
    EventClasses& classes = eventClasses();
    if (classes.crcs.empty())
        return nullptr;
    const u32 crc = classes.factory.IsRegistered(selector) ? selector : classes.crcs[selector % classes.crcs.size()];
    return static_cast<Event*>(classes.factory.CreateObjectRaw(crc));
}

// A record away from the defaults for the classes whose counts and texts
// the every-word variant below cannot give.
bool writeSetRecord(Event& event, std::vector<u8>& out) {
    if (Bor_EventWorldMapUnlock* unlock = DynamicCast<Bor_EventWorldMapUnlock>(&event)) {
        unlock->m_spots.push_back(StringID("spot_a"));
        unlock->m_spots.push_back(StringID("spot_b"));
        unlock->m_changeCurrentSpot = 1;
        unlock->m_newCurrentSpot = StringID("spot_c");
        unlock->m_save = 1;
    } else if (Bor_EventHUDSetText* text = DynamicCast<Bor_EventHUDSetText>(&event)) {
        text->m_itemName = String8("score_item");
        text->m_textId = String8("TXT_SCORE");
    } else {
        return false;
    }
    out = writeEvent(event);
    return true;
}

// Records written by hand from the classes' field order, where that order
// is easy to get wrong: a 32-bit word each, the sender first.
struct HandImage {
    const char* className;
    std::vector<u32> words;
    // The seed's name after the class's, for a second image of a class.
    const char* suffix = "";
    // A record the reader must refuse (a count past the bytes left).
    bool refused = false;
};

const std::vector<HandImage>& handImages() {
    static const std::vector<HandImage> images = {
        // number, for players only, speed variation, angle spread, ejection
        // parameter, speed, ejection angle, Glet value
        {"Bor_EventSpawnRewardGlet", {2, 3, 0, 0x41200000u, 0x3E800000u, 0x40000000u, 0x43960000u, 0x3F000000u, 9}},
        // The events a level's triggers send the game manager: five Glets on
        // their circle, a count no spawn may follow, three hearts, the exit's
        // return to the world map (save, completed), and an unlock of two
        // spots (count, spots, complete flag, level, save) and one whose
        // count passes the bytes left.
        {"Bor_EventSpawnRewardGlet", {0, 5, 0, 0, 0, 0, 0, 0, 0}, "_five"},
        {"Bor_EventSpawnRewardGlet", {0, 0x7FFFFFFFu, 0, 0, 0, 0x3F800000u, 0x40A00000u, 0, 0}, "_huge"},
        {"Bor_EventSpawnRewardHeart", {0, 3, 1, 0x3F800000u, 0x3E800000u, 0x3F800000u, 0x40A00000u, 0}},
        {"Bor_EventGoToWorldMap", {0, 1, 1}},
        {"Bor_EventWorldMapUnlock",
         {0, 2, StringID("demo_level").getId(), StringID("demo_level_2").getId(), 1, StringID("demo_level_2").getId(),
          1}},
        {"Bor_EventWorldMapUnlock", {0, 0x7FFFFFFFu, StringID("demo_level").getId(), 1, 0, 0}, "_count_past_end", true},
        // activated, activator, force
        {"Bor_EventMagnetTrigger", {1, 1, 5, 0x40200000u}},
        // order id, distance, duration, wait mode
        {"Bor_EventAIOrder", {4, 0x1234u, 0x3F000000u, 0x40C00000u, 2}},
        // enter, exit and final points, direction, destination door, speed,
        // activate checkpoint, flag
        {"Bor_EventTriggerChangePage",
         {0, 0x3F800000u, 0x40000000u, 0x40400000u, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 12, 0x3FC00000u, 1, 2}},
        // A generator's notification stores only the sender; a spawn request
        // (wave type, speed, preparation, start behind) of a type no
        // generator makes.
        {"Bor_EventWaveGeneratorNotification", {0}},
        {"Bor_EventSpawnWave", {0, 7, 0x40400000u, 0x3F000000u, 1}, "_unknown_type"},
        // A zone's orders to the friends: sender, order (a set target
        // waypoint, a cancel, a value past the enumeration's); a zone's
        // disable: sender, disable (0 enables); each cut before its field.
        {"Bor_EventAIOrderBT", {0x1234u, 4}, "_target_waypoint"},
        {"Bor_EventAIOrderBT", {0x1234u, 8}, "_cancel"},
        {"Bor_EventAIOrderBT", {0x1234u, 0x7FFFFFFFu}, "_past_the_values"},
        {"Bor_EventAIOrderBT", {0x1234u}, "_cut", true},
        {"Bor_EventDisableAIOrderBT", {0x1234u, 0}, "_enable"},
        {"Bor_EventDisableAIOrderBT", {0x1234u}, "_cut", true},
    };
    return images;
}

std::vector<u8> withClass(u32 crc, std::vector<u8> record) {
    record.insert(record.begin(), {u8(crc >> 24), u8(crc >> 16), u8(crc >> 8), u8(crc)});
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 0x10000)
        return 0;
    const u32 selector = u32(data[0]) << 24 | u32(data[1]) << 16 | u32(data[2]) << 8 | data[3];
    Event* event = makeEvent(selector);
    zokfuzz::check(event != nullptr, "every registered class makes an event");
    const bool read = readEvent(*event, data + 4, size - 4);
    if (read) {
        const std::vector<u8> once = writeEvent(*event);
        Event* twin = static_cast<Event*>(event->CreateNewObject());
        zokfuzz::check(twin && readEvent(*twin, once.data(), once.size()), "a written event reads back");
        zokfuzz::checkSame(writeEvent(*twin), once, "an event writes the same bytes twice");
        delete twin;
    }

    Event* member = nullptr;
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    s.SerializeObject("event", member, &eventClasses().factory, ESerializeFlag_DataRead);
    if (eventClasses().factory.IsRegistered(selector)) {
        zokfuzz::check(s.hasFailed() != read, "a member reads as its record does");
        if (read) {
            zokfuzz::check(member && member->GetObjectClassCRC() == selector, "a member of its class");
            if (member)
                zokfuzz::checkSame(writeEvent(*member), writeEvent(*event), "a member reads the same fields");
        }
    } else if (!s.hasFailed()) {
        zokfuzz::check(selector == 0xFFFFFFFFu && !member, "only the invalid id reads as no member");
    }
    delete member;
    delete event;
    return 0;
}

// Per class, named by its class CRC: its default record, and a record away
// from the defaults (every word set to a distinct value, or a hand-made
// one for the classes with counted lists and texts).
int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    const std::vector<u32>& crcs = eventClasses().crcs;
    for (u32 crc : crcs) {
        // A shell's data cannot be read yet: it has no seed.
        if (eventClasses().factory.isShell(crc))
            continue;
        Event* event = makeEvent(crc);
        Event* back = makeEvent(crc);
        if (!event || !back) {
            ++failures;
            delete event;
            continue;
        }
        char name[32];
        const std::vector<u8> defaults = writeEvent(*event);
        std::snprintf(name, sizeof(name), "event_%08x", crc);
        if (!readEvent(*back, defaults.data(), defaults.size()) ||
            !zokfuzz::writeSeed(dir, name, withClass(crc, defaults)))
            ++failures;

        std::vector<u8> set = defaults;
        for (size_t w = 0; w + 3 < set.size(); w += 4)
            set[w + 3] = u8(w / 4 + 1);
        if (!readEvent(*back, set.data(), set.size()) && !writeSetRecord(*event, set))
            set.clear(); // texts or counts with no hand-made record: the defaults only
        if (!set.empty()) {
            std::snprintf(name, sizeof(name), "event_%08x_set", crc);
            if (!readEvent(*back, set.data(), set.size())) {
                std::fprintf(stderr, "seed of class %08x does not read back\n", crc);
                ++failures;
            } else if (!zokfuzz::writeSeed(dir, name, withClass(crc, set))) {
                ++failures;
            }
        }
        delete back;
        delete event;
    }
    for (const HandImage& image : handImages()) {
        const u32 crc = StringID(image.className).getId();
        std::vector<u8> record;
        for (u32 w : image.words)
            testsupport::putBE32(record, w);
        Event* event = eventClasses().factory.IsRegistered(crc) ? makeEvent(crc) : nullptr;
        if (!event || readEvent(*event, record.data(), record.size()) == image.refused) {
            std::fprintf(stderr, "hand-written record of %s%s %s\n", image.className, image.suffix,
                         image.refused ? "reads" : "does not read");
            ++failures;
        } else {
            std::string name = std::string("hand_") + image.className + image.suffix;
            if (!zokfuzz::writeSeed(dir, name.c_str(), withClass(crc, record)))
                ++failures;
        }
        delete event;
    }
    return failures;
}
