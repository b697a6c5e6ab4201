// Fuzzes the music configuration reader in the engine's form
// (MusicManager_Template: the part set in an object block, the music tree
// with its slot, the input descriptions), read the way the template
// database reads it, with the program's music-tree node factory. A failed
// read names its cause (an unknown node class with its class id); a
// configuration that reads writes back as the same bytes and is installed
// in a music manager, which ignores a slot above 3.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/sound/Music.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/MusicManager_Template.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MusicFuzzSupport.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;
using zokfuzz::musicNodeFactory;
using zokfuzz::readMusicConfig;
using zokfuzz::writeMusicConfig;

namespace {

MusicTreeNodePlayMusic_Template* part(const char* name) {
    MusicTreeNodePlayMusic_Template* t = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    t->m_name = StringID(name);
    t->m_partName = StringID(name);
    return t;
}

void addPart(MusicManager_Template& config, const char* name) {
    MusicPart_Template p;
    p.m_name = StringID(name);
    p.m_file = Path("sound/music/part.wav");
    p.m_bars = 2;
    p.m_beatsPerBar = 4;
    config.m_parts.m_parts.push_back(p);
}

// Installed without a container: the music of a slot up to 3 is kept.
void install(const MusicManager_Template& config) {
    MusicManager manager;
    manager.addMusic(&config);
    const u32 slot = config.m_tree.m_metronomeType;
    const Music* music = manager.getSlotMusic(slot);
    zokfuzz::check((music != nullptr) == (slot < MusicManager::SlotCount), "a slot above 3 is ignored");
    if (music)
        zokfuzz::check(music->getSlot() == slot, "the music drives its slot's metronome");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    musicNodeFactory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    MusicManager_Template config;
    ReadFailure failure;
    if (!readMusicConfig(config, data, size, &failure)) {
        zokfuzz::checkUnknownClassNamed(data, size, failure);
        return 0;
    }
    const std::vector<u8> bytes = writeMusicConfig(config);
    MusicManager_Template back;
    zokfuzz::check(readMusicConfig(back, bytes.data(), bytes.size()) && writeMusicConfig(back) == bytes,
                   "a written music configuration reads back whole");
    install(config);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool reads) {
        MusicManager_Template back;
        if (readMusicConfig(back, bytes.data(), bytes.size()) != reads) {
            std::fprintf(stderr, "seed %s %s\n", name, reads ? "does not read back" : "reads");
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        MusicManager_Template c;
        addPart(c, "a");
        c.m_tree.m_nodes.push_back(part("a"));
        put("one_part", writeMusicConfig(c), true);
    }
    std::vector<u8> threeParts;
    {
        // Three parts, a sequence over a choice on "intensity".
        MusicManager_Template c;
        for (const char* n : {"intro", "loop_a", "loop_b"})
            addPart(c, n);
        typedef BlendTreeNodeChooseBranch_Template<MusicTreeResult> Choose;
        Choose* choose = Choose::CreateNewObjectStatic();
        choose->m_name = StringID("choose");
        choose->m_children.push_back(part("loop_a"));
        choose->m_children.push_back(part("loop_b"));
        MusicTreeNodeSequence_Template* main = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
        main->m_name = StringID("main");
        main->m_children.push_back(part("intro"));
        main->m_children.push_back(choose);
        c.m_tree.m_nodes.push_back(main);
        c.m_inputs.push_back(InputDesc(StringID("intensity"), InputType_U32));
        threeParts = writeMusicConfig(c);
        put("three_parts_two_nodes", threeParts, true);
        // Truncated: the read fails.
        put("three_parts_truncated", std::vector<u8>(threeParts.begin(), threeParts.begin() + threeParts.size() / 2),
            false);
        // A node class the factory does not make.
        std::vector<u8> unknown = threeParts;
        const u32 crc = MusicTreeNodeSequence_Template::GetClassCRCStatic();
        zokfuzz::renameClass(unknown, crc, 3);
        put("unknown_node_class", unknown, false);
    }
    for (u32 slot : {3u, 4u}) {
        MusicManager_Template c;
        addPart(c, "a");
        c.m_tree.m_nodes.push_back(part("a"));
        c.m_tree.m_metronomeType = slot;
        put(slot == 3 ? "slot_3" : "slot_4", writeMusicConfig(c), true);
    }
    {
        // An input list that declares 2^20 entries in 16 bytes.
        MusicManager_Template c;
        std::vector<u8> bytes = writeMusicConfig(c);
        const std::vector<u8> huge = {0x00, 0x10, 0x00, 0x00, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3};
        // The input count is the last word of an empty configuration.
        if (bytes.size() >= 4) {
            bytes.resize(bytes.size() - 4);
            bytes.insert(bytes.end(), huge.begin(), huge.end());
        }
        put("inputs_declared_huge", bytes, false);
    }
    return failures;
}
