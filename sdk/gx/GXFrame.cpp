// TEV swap tables of the graphics stand-in, kept apart from the recorder.
#include <sdk/gx/GXFrame.h>
#include <sdk/os/OS.h>

#include <string.h>

namespace {

// One shared shadow: the Note functions write it and the Get functions copy it out, each with an
// OSInterruptsOff in scope. Until noted otherwise, every stage selects table 0 and every table
// passes channels straight through.
struct SwapShadow {
    uint8_t tables[GX_HOST_SWAP_TABLES][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}};
    uint32_t ras[GX_HOST_TEV_STAGES] = {};
    uint32_t tex[GX_HOST_TEV_STAGES] = {};
};

SwapShadow g_swapShadow;

} // namespace

extern "C" {

void GXHostNoteSwapModeTable(uint32_t table, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    if (table >= GX_HOST_SWAP_TABLES)
        return;
    OSInterruptsOff off;
    const uint32_t in[4] = {red, green, blue, alpha};
    // Only the low two bits are kept, so an entry is always a channel index from 0 to 3; 5 is
    // stored as 1.
    for (int i = 0; i < 4; ++i)
        g_swapShadow.tables[table][i] = uint8_t(in[i] & 3u);
}

void GXHostNoteSwapMode(uint32_t stage, uint32_t rasTable, uint32_t texTable) {
    if (stage >= GX_HOST_TEV_STAGES)
        return;
    OSInterruptsOff off;
    // Masking keeps the index within the four tables; 6 becomes 2.
    g_swapShadow.ras[stage] = rasTable & 3u;
    g_swapShadow.tex[stage] = texTable & 3u;
}

void GXHostGetSwapTable(uint32_t table, uint8_t out[4]) {
    OSInterruptsOff off;
    // Four zeros also describe a table whose outputs all read channel 0, so the result alone does
    // not reveal a bad index.
    if (table >= GX_HOST_SWAP_TABLES) {
        memset(out, 0, 4);
        return;
    }
    memcpy(out, g_swapShadow.tables[table], 4);
}

void GXHostGetSwapMode(uint32_t stage, uint32_t* rasTable, uint32_t* texTable) {
    OSInterruptsOff off;
    // A stage out of range reports table 0 twice, like one never noted; either pointer may be
    // null.
    const bool in = stage < GX_HOST_TEV_STAGES;
    if (rasTable)
        *rasTable = in ? g_swapShadow.ras[stage] : 0;
    if (texTable)
        *texTable = in ? g_swapShadow.tex[stage] : 0;
}

} // extern "C"
