// Fuzzes the sound descriptor template reader: the input is one cooked
// template (name, volume, bus, limiter settings, stream flag, files, then
// its parameters with their modifier list), read the way a component
// template reads it, with the sound manager's modifier factory.
//
// A record that reads writes, reads back and writes the same bytes; a
// record that fails keeps no modifier.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"
#include "fuzz/FuzzSupport.h"

using namespace ZOK;

namespace {

// Success rests on the serializer's failure flag alone; bytes left over after the template are not
// looked at.
bool readDescriptor(SoundDescriptor_Template& tpl, const u8* data, u32 size) {
    ArchiveMemory archive(data, size);
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

std::vector<u8> writeDescriptor(SoundDescriptor_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    // A null data pointer gives an empty vector, so no range is built from it.
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

// Appends the value with its high byte first: 0x3F800000 becomes 3F 80 00 00. The shift counter is
// signed because the loop ends when it drops from 0 to -8.
void put32(std::vector<u8>& out, u32 v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(u8(v >> s));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    // Declared before the templates and the descriptor, so it exists before the first read and is
    // destroyed after all of them.
    SoundManager manager; // the modifier factory
    SoundDescriptor_Template tpl;
    if (!readDescriptor(tpl, data, u32(size))) {
        zokfuzz::check(tpl.getParams().m_modifiers.empty(), "a failed read keeps no modifier");
        return 0;
    }
    const std::vector<u8> once = writeDescriptor(tpl);
    SoundDescriptor_Template back;
    zokfuzz::check(readDescriptor(back, once.data(), u32(once.size())), "a written record reads back");
    zokfuzz::checkSame(writeDescriptor(back), once, "a record writes the same bytes twice");
    // The play mode picks only files the template lists.
    SoundDescriptor d;
    // The descriptor is given the template's address; the template is declared earlier and so
    // outlives it.
    d.init(&tpl, nullptr, 1);
    // One descriptor is asked repeatedly, so later picks are checked as well as the first. Eight
    // picks are more than twice the length of a three-file list.
    for (int i = 0; i < 8; ++i) {
        const u32 index = d.getSoundIndex();
        // With no files the count is 0 and no index is below it, so NoSound is then the one answer
        // that passes.
        zokfuzz::check(index == SoundDescriptor::NoSound || index < tpl.getFileCount(), "an index inside the files");
    }
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    // Stays alive for all the seeds, because reading a template's modifiers back needs its
    // factory.
    SoundManager manager;
    int failures = 0;
    // The modifier count is compared as well as the read result, so a list that comes back shorter
    // counts as a failure. The file is written either way.
    auto put = [&](const char* name, SoundDescriptor_Template& tpl) {
        const std::vector<u8> bytes = writeDescriptor(tpl);
        SoundDescriptor_Template back;
        if (!readDescriptor(back, bytes.data(), u32(bytes.size())) ||
            back.getParams().m_modifiers.size() != tpl.getParams().m_modifiers.size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        SoundDescriptor_Template tpl;
        put("defaults", tpl);
    }
    {
        SoundDescriptor_Template tpl(StringID("hum"));
        tpl.m_category = StringID("SFX");
        tpl.m_files = {Path("sound/hum.wav")};
        SoundParams& p = tpl.getParams();
        p.m_loop = 1;
        p.m_fadeOutTime = 0.5f;
        // Built apart from the others because its input name is set before it joins the list.
        ControlVolume* control = new ControlVolume();
        control->m_input.m_inputName = StringID("speed");
        // Eight entries, each of a different class, so the read-back in put has to make eight
        // objects.
        p.m_modifiers = {new ScreenRollOff(),      new ScreenRollOffXY(), new ZRollOff(),     control,
                         new SpatializedPanning(), new Doppler(),         new ControlPitch(), new ControlFilter()};
        put("every_modifier", tpl);
    }
    {
        SoundDescriptor_Template tpl(StringID("step"));
        tpl.m_files = {Path("sound/step1.wav"), Path("sound/step2.wav"), Path("sound/step3.wav")};
        tpl.getParams().m_playMode = SoundParams::PlayMode_Shuffle;
        tpl.getParams().m_volumeMin = Volume(0.8f);
        tpl.getParams().m_pitchMin = 0.9f;
        tpl.getParams().m_pitchMax = 1.1f;
        tpl.m_maxInstances = 2;
        tpl.m_limiterMode = 1;
        put("three_files", tpl);
    }
    {
        SoundDescriptor_Template tpl(StringID("ambiance"));
        tpl.m_stream = 1;
        tpl.m_files = {Path("music/wind.wav")};
        tpl.getParams().m_channels = 2;
        tpl.getParams().m_syncMusic = 0;
        tpl.getParams().m_syncDivision = 4;
        put("streamed", tpl);
    }
    {
        // By hand: no file, default parameters, one Doppler of factor 2.
        std::vector<u8> b;
        // The words stand in the order the reader takes them, so adding or dropping one shifts all
        // that follow. The last three are the modifier list: one entry, its class CRC, then
        // 0x40000000, the bits of the float 2. The CRC comes from the class itself, so it cannot
        // drift from it.
        const u32 fields[] = {0x00001234, 0x3F000000,
                              0xFFFFFFFF, 0xFFFFFFFF,
                              0,          0xFFFFFFFF,
                              0,          0,
                              1,          0,
                              0,          0x3F800000,
                              0x3F800000, 0,
                              0,          0x3F800000,
                              0x3F800000, 0,
                              0,          0,
                              0x3F800000, 4,
                              0xFFFFFFFF, 0xFFFFFFFF,
                              1,          Doppler::GetClassCRCStatic(),
                              0x40000000};
        // The 27 words become 108 bytes.
        for (u32 v : fields)
            put32(b, v);
        // These bytes do not come from writeDescriptor, so this read can show a mistake that the
        // writer and the reader share and that a round trip would hide.
        SoundDescriptor_Template back;
        if (!readDescriptor(back, b.data(), u32(b.size())) || back.getParams().m_modifiers.size() != 1) {
            std::fprintf(stderr, "seed by_hand does not read back\n");
            ++failures;
        }
        // Written directly, since put starts from a template and would serialize it again.
        if (!zokfuzz::writeSeed(dir, "by_hand", b))
            ++failures;
    }
    return failures;
}
