// Fuzzes the music configuration reader: the input is a cooked music
// configuration, read into the game's class made by the program's class
// template factory (by its CRC, as data names it), the way the template
// database reads a template (the binary serializer, the persistent-data
// pass).
//
// The configuration's fields are not read by this program yet: every read
// fails with ClassNotRead and the class CRC, writing one writes nothing, and
// a failed read leaves the construction's values (an empty Glet music
// manager path).
// WAITS: the music configuration's fields (the music parts, their tree and
// inputs); then a configuration that reads round-trips here.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/templates/TemplateObj.h"
#include "fuzz/FuzzSupport.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/registration/Bor_Registration.h"

using namespace ZOK;

namespace {

ObjectFactory& classTemplates() {
    static ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ObjectFactory();
        registerClassTemplates(*factory);
    }
    return *factory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    std::unique_ptr<TemplateObj> made(
        classTemplates().CreateObject<TemplateObj>(Bor_MusicManager_Template::GetClassCRCStatic()));
    zokfuzz::check(made != nullptr, "the program's factory makes the music configuration");
    Bor_MusicManager_Template* music = DynamicCast<Bor_MusicManager_Template>(made.get());
    zokfuzz::check(music != nullptr, "the class made is the game's music configuration");
    zokfuzz::checkShellRecord(*music, data, size);
    zokfuzz::check(music->getGletMusicManagerPath().isEmpty(), "a failed read keeps the empty Glet path");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    // The write pass of a configuration (no field yet), and a few words as a
    // configuration with fields would begin: a part count and a path.
    Bor_MusicManager_Template music;
    ArchiveMemory out;
    CSerializerObjectBinary writer(&out);
    music.Serialize(&writer, ESerializeFlag_DataWrite);
    int failures = !zokfuzz::writeSeed(dir, "written", zokfuzz::bytesOf(out));
    failures += !zokfuzz::writeSeed(dir, "count_and_path", {0, 0, 0, 1, 0, 0, 0, 4, 'a', '.', 'w', 'v'});
    return failures;
}
