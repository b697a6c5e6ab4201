#pragma once
// How a line of light text reads in a drawn frame: the run finds the light
// pixels in a band of the frame (the level's title across the top) and
// tells their box, the share of it they cover and how many strokes a
// column of them crosses. A line of letters crosses two strokes and more in
// many columns (the bowls of "e" and "o", the arms of "E"); a row of filled
// cells crosses one in every column.
#include <sdk/gx/GXRaster.h>

#include "core/types.h"

namespace ZOK {

struct TextInk {
    bool found = false;
    u32 x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the light pixels' box, inclusive
    u32 inkPercent = 0;                 // of the box's pixels
    f32 strokesPerColumn = 0.f;         // light runs a column crosses, over the columns with ink
};

// The light pixels (red, green and blue each `light` or more) between rows
// `top` and `bottom` (exclusive) and columns `left` and `right` (exclusive).
TextInk measureTextInk(const GXHostFrame& frame, u32 left, u32 top, u32 right, u32 bottom, u32 light = 100);

// Where a hero stands in a drawn frame: the column of the longest red run
// (the hero's shirt) between columns `left` and `right`, the row its red
// ends on, and the rows from there down to the first green pixel (the
// ground's grass) in that column; found false without a red run or ground.
struct StandingGap {
    bool found = false;
    u32 column = 0, shirtBottom = 0, rowsToGround = 0;
};
StandingGap measureStandingGap(const GXHostFrame& frame, u32 left, u32 right);

} // namespace ZOK
