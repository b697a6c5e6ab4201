// Fuzzes the controller script reader: the input is the whole script text.
// A script is accepted or refused with "line N: cause" for a line that the
// input has; an accepted script also installs and plays without fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sdk/host/HostConfig.h>
#include <sdk/kpad/kpad.h>
#include <sdk/wpad/WPADHost.h>

#include "fuzz/FuzzSupport.h"

namespace {

// Counts newlines except one in the last byte, so a closing newline opens no further line:
// "a\nb\n" gives 2, "a" gives 1 and empty input gives 0.
size_t lineCount(const uint8_t* data, size_t size) {
    size_t n = size ? 1 : 0;
    // Written as i + 1 < size because size - 1 would wrap round for an empty input.
    for (size_t i = 0; i + 1 < size; ++i)
        n += data[i] == '\n';
    return n;
}

// Pairs of seed name and script text; ZokFuzzWriteSeeds picks out "bad_line" by its name, so a
// rename must be made in both places.
const char* const s_seeds[][2] = {
    {"press", "0 0 connect\n10 0 buttons 0x0800\n13 0 buttons 0\n"},
    {"extensions", "0 1 connect\n20 1 ext nunchuk\n20 1 stick 0.5 -0.25\n30 1 ext mplus\n40 1 disconnect\n"},
    {"classic", "# a classic controller\n0 2 connect\n0 2 ext classic\r\n5 2 classic 16\n5 2 lstick -1 1\n"
                "5 2 rstick 0 0\n"},
    {"pointer", "0 3 connect\n0 3 pointer 0.25 -0.5\n1 3 acc 0 -1 0.5\n2 3 pointer off\n3 3 battery low\n"
                "4 3 probe busy\n5 3 probe ok\n"},
    {"bad_line", "0 0 connect\n5 0 jump\n"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x10000)
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    char error[128] = "";
    const int ok = WPADHostCheckScript(text, size, error, sizeof(error));
    if (!ok) {
        unsigned line = 0;
        zokfuzz::check(std::sscanf(error, "line %u:", &line) == 1, "a refusal names its line");
        // Empty input has 0 lines, so this check fails for any refusal of an empty script.
        zokfuzz::check(line >= 1 && line <= lineCount(data, size), "the refused line is in the input");
        return 0;
    }
    // Play the first 100 ms of the accepted script.
    HostSetVirtualClock(1);
    zokfuzz::check(WPADHostSetScript(text, size, error, sizeof(error)) == 1, "a checked script installs");
    KPADInitEx(nullptr, 64);
    KPADStatus samples[32];
    // Six steps of a sixtieth of a second make the 100 ms.
    for (int frame = 0; frame < 6; ++frame) {
        HostAdvanceTime(OS_TIMER_CLOCK / 60);
        for (int32_t chan = 0; chan < 4; ++chan) {
            int32_t err = 0;
            const int32_t n = KPADReadEx(chan, samples, 32, &err);
            zokfuzz::check(n >= 0 && n <= 32, "at most the buffer");
            // Holds both ways: a read with no samples must also report an error.
            zokfuzz::check((n > 0) == (err == KPAD_READ_ERR_NONE), "samples only without error");
            uint32_t type;
            WPADProbe(chan, &type);
        }
    }
    // The fuzzer calls this function again in the same process, so the pads, the script and the
    // clock are put back before the next input.
    KPADShutdown();
    WPADHostReset();
    HostSetVirtualClock(0);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    for (const auto& seed : s_seeds) {
        const std::string text = seed[1];
        if (!zokfuzz::writeSeed(dir, seed[0], std::vector<u8>(text.begin(), text.end())))
            return 1;
        const bool bad = std::string(seed[0]) == "bad_line";
        // Just the verdict counts here, so no error buffer is passed.
        if (WPADHostCheckScript(text.data(), text.size(), nullptr, 0) != (bad ? 0 : 1))
            return 1;
    }
    return 0;
}
