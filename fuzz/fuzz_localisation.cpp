// Fuzzes the localisation file reader: the input is the whole
// "localisation\localisation.loc". A file that does not read keeps no text,
// audio line or folder; one that reads writes back and reads again to the
// same bytes, and every lookup answers.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/ui/LocalisationManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/BootDataWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Localisation_Template texts;
    ArchiveMemory archive(data, u32(size));
    texts.serialize(archive);
    if (archive.hasFailed()) {
        zokfuzz::check(texts.getTexts().empty() && texts.getAudio().empty() && texts.getAudioFolders().empty(),
                       "a failed localisation file keeps nothing");
        return 0;
    }
    for (u32 id = 0; id < 4; ++id) {
        texts.getText(LocalisationId(id), ZOK_LANGUAGE_FRENCH);
        texts.getAudioPath(LocalisationId(id));
        texts.getAudioVolume(LocalisationId(id));
    }
    const std::vector<u8> written = tools::writeLocalisationFile(texts);
    Localisation_Template again;
    ArchiveMemory back(written.data(), u32(written.size()));
    again.serialize(back);
    zokfuzz::check(!back.hasFailed(), "written texts read back");
    zokfuzz::checkSame(tools::writeLocalisationFile(again), written, "texts write the same twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    Localisation_Template empty;
    failures += !zokfuzz::writeSeed(dir, "empty", tools::writeLocalisationFile(empty));
    Localisation_Template some;
    some.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(1), String("Hello"));
    some.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(2), String(""));
    some.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(1), String("Bonjour\\a"));
    some.setAudio(LocalisationId(1), 0, String("x.wav"), 0.5f);
    some.setAudio(LocalisationId(2), 5, String("y.wav"), 1.0f);
    some.addAudioFolder(String("a/b"));
    failures += !zokfuzz::writeSeed(dir, "texts", tools::writeLocalisationFile(some));
    return failures;
}
