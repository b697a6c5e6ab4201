#pragma once
// The TEV swap tables: which channel of the rasterised or texture colour
// each output channel reads. The stand-in keeps them in a shadow that
// GXHostGetSwapTable reads; they are not part of the recorded stream.
#include <sdk/gx/gx.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { GX_HOST_SWAP_TABLES = 4, GX_HOST_TEV_STAGES = 16 };

// Kept by GXSetTevSwapModeTable and GXSetTevSwapMode beside what they record.
void GXHostNoteSwapModeTable(uint32_t table, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
void GXHostNoteSwapMode(uint32_t stage, uint32_t rasTable, uint32_t texTable);

// Host side: the four channels of a table (0 when out of range) and a
// stage's two tables.
void GXHostGetSwapTable(uint32_t table, uint8_t out[4]);
void GXHostGetSwapMode(uint32_t stage, uint32_t* rasTable, uint32_t* texTable);

#ifdef __cplusplus
}
#endif
