// Fuzzes the input configuration reader: the input is a cooked action map
// template, read the way the template database reads it (the binary
// serializer, the persistent-data pass).
//
// A record that reads is written, read back whole and written again: both
// writes must be the same bytes. A record that fails keeps no action, and a
// category that reads is one of the three.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/input/ZInputManager_Template.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;

namespace {

// Reads from the caller's bytes through a temporary archive, so the bytes must outlive the call.
// The result is the serializer's failure flag alone: bytes left over after the record are not
// looked at and do not fail the read.
bool readInputConfig(ZInputManager_Template& config, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

// Takes the mode as a ready-made numeric id, while the control's id is built from its text.
// Threshold and delay keep their constructed values; a seed that needs others sets them on the
// returned input.
ZInput seedInput(const char* control, u32 mode, Vec2d range) {
    ZInput input;
    input.m_control = StringID(control);
    input.m_mode = StringID(mode);
    input.m_range = range;
    return input;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs above 1 MiB are skipped, which also keeps the narrowing of the size to u32 lossless.
    if (size > 0x100000)
        return 0;
    ZInputManager_Template config;
    if (!readInputConfig(config, data, size)) {
        zokfuzz::check(config.getActions().empty(), "a failed read keeps no action");
        return 0;
    }
    zokfuzz::check(config.getCategory() < ZInputManager_Template::CategoryCount, "a category that reads is known");
    // The first write is the reference, not the fuzz input, because an input may carry extra bytes
    // after its record and still read.
    const std::vector<u8> once = tools::writeInputConfigFile(config);
    // A fresh template, so a field the writer dropped cannot survive from the first read and hide
    // the loss.
    ZInputManager_Template back;
    zokfuzz::check(readInputConfig(back, once.data(), once.size()), "a written map reads back whole");
    zokfuzz::checkSame(tools::writeInputConfigFile(back), once, "a map writes the same bytes twice");
    return 0;
}

// Returns the number of failures, 0 when every seed reads back and is written. One seed can add 2:
// a bad read-back does not stop the write below.
int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, ZInputManager_Template& config) {
        const std::vector<u8> bytes = tools::writeInputConfigFile(config);
        ZInputManager_Template back;
        // The sizes are compared once the read succeeds, which catches a read that passes but
        // loses actions. Their contents are not compared here.
        if (!readInputConfig(back, bytes.data(), bytes.size()) ||
            back.getActions().size() != config.getActions().size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        ZInputManager_Template config;
        put("empty", config);
    }
    {
        ZInputManager_Template config;
        config.m_name = StringID("gameplay_nunchuk");
        config.m_config = StringID("NUNCHUCK");
        // Category 0 is the low end of the range the fuzz target checks; the menu seed's 2 is the
        // high end.
        config.m_category = 0;
        ZAction move;
        move.m_action = StringID("MOVE_X");
        move.m_scale = 2.f;
        move.m_inputs.push_back(seedInput("STICK_X", ZInput::ModeId_Active, Vec2d(0.2f, 1.1f)));
        config.m_actions.push_back(move);
        ZAction dash;
        dash.m_action = StringID("DASH");
        dash.m_invert = 1;
        dash.m_inputs.push_back(seedInput("BUTTON_Z", ZInput::ModeId_Held, Vec2d()));
        // A second input on the same action, with another mode, so the seed covers an input list
        // longer than one.
        dash.m_inputs.push_back(seedInput("BUTTON_A", ZInput::ModeId_JustPressed, Vec2d()));
        config.m_actions.push_back(dash);
        ZAction shake;
        shake.m_action = StringID("SHAKE");
        ZInput acc = seedInput("ACCELEROMETER", ZInput::ModeId_Shake, Vec2d());
        acc.m_threshold = 1.5f;
        acc.m_delay = 0.3f;
        shake.m_inputs.push_back(acc);
        config.m_actions.push_back(shake);
        put("gameplay", config);
    }
    {
        ZInputManager_Template config;
        config.m_name = StringID("menu");
        config.m_category = 2;
        ZAction select;
        select.m_action = StringID("MENU_VALID");
        select.m_inputs.push_back(seedInput("BUTTON_A", ZInput::ModeId_JustReleased, Vec2d()));
        config.m_actions.push_back(select);
        put("menu", config);
    }
    return failures;
}
