// Fuzzes the game's music configuration reader: the input is a cooked
// music configuration ("imt"), read into the game's class made by the
// program's class template factory (by its CRC, as data names it), the way
// the template database reads a template (the binary serializer, the
// persistent-data pass): the engine's configuration (parts, music tree,
// inputs), then the Glet music actor path. A failed read names its cause; a
// configuration that reads writes back as the same bytes.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/MusicTree.h"
#include "engine/templates/TemplateObj.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MusicFuzzSupport.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;
using zokfuzz::musicNodeFactory;
using zokfuzz::readMusicConfig;
using zokfuzz::writeMusicConfig;

namespace {

ObjectFactory& classTemplates() {
    static ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ObjectFactory();
        registerClassTemplates(*factory);
    }
    return *factory;
}

Bor_MusicManager_Template* make() {
    TemplateObj* made = classTemplates().CreateObject<TemplateObj>(Bor_MusicManager_Template::GetClassCRCStatic());
    zokfuzz::check(made != nullptr, "the program's factory makes the music configuration");
    Bor_MusicManager_Template* music = DynamicCast<Bor_MusicManager_Template>(made);
    zokfuzz::check(music != nullptr, "the class made is the game's music configuration");
    return music;
}

void addPart(MusicManager_Template& config) {
    MusicPart_Template p;
    p.m_name = StringID("a");
    p.m_file = Path("sound/music/part.wav");
    p.m_bars = 2;
    p.m_beatsPerBar = 4;
    config.m_parts.m_parts.push_back(p);
    MusicTreeNodePlayMusic_Template* node = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    node->m_name = StringID("a");
    node->m_partName = StringID("a");
    config.m_tree.m_nodes.push_back(node);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    classTemplates();
    musicNodeFactory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    std::unique_ptr<Bor_MusicManager_Template> music(make());
    ReadFailure failure;
    if (!readMusicConfig(*music, data, size, &failure)) {
        zokfuzz::checkUnknownClassNamed(data, size, failure);
        return 0;
    }
    const std::vector<u8> bytes = writeMusicConfig(*music);
    Bor_MusicManager_Template back;
    zokfuzz::check(readMusicConfig(back, bytes.data(), bytes.size()) && writeMusicConfig(back) == bytes,
                   "a written music configuration reads back whole");
    zokfuzz::check(back.getGletMusicManagerPath() == music->getGletMusicManagerPath(), "the path reads back");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool reads) {
        Bor_MusicManager_Template back;
        if (readMusicConfig(back, bytes.data(), bytes.size()) != reads) {
            std::fprintf(stderr, "seed %s %s\n", name, reads ? "does not read back" : "reads");
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    Bor_MusicManager_Template game;
    addPart(game);
    game.setGletMusicManagerPath(Path("world/demo/actors/glet_music.act"));
    const std::vector<u8> gameBytes = writeMusicConfig(game);
    put("game_form", gameBytes, true);
    Bor_MusicManager_Template empty;
    put("game_form_empty", writeMusicConfig(empty), true);
    // The engine's form ends where the path would begin: it does not read
    // as the game's.
    MusicManager_Template engine;
    addPart(engine);
    put("engine_form", writeMusicConfig(engine), false);
    put("game_form_truncated", std::vector<u8>(gameBytes.begin(), gameBytes.end() - 3), false);
    return failures;
}
