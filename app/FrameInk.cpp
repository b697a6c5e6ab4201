/*
 * Scans an RGBA frame, four bytes a pixel, and returns measurements of it. Text takes two passes
 * with one brightness test: the first finds the light pixels' box, the second counts coverage and
 * strokes inside it. The standing gap picks the column with the longest red run, then searches
 * down it for green. A null or empty frame gives a result that is not found.
 */
#include "app/FrameInk.h"

namespace ZOK {

namespace {

bool isLight(const GXHostFrame& f, u32 x, u32 y, u32 light) {
    const u8* p = f.rgba + (size_t(y) * f.width + x) * 4;
    return p[0] >= light && p[1] >= light && p[2] >= light;
}

} // namespace

TextInk measureTextInk(const GXHostFrame& frame, u32 left, u32 top, u32 right, u32 bottom, u32 light) {
    TextInk ink;
    if (!frame.rgba || frame.width == 0 || frame.height == 0)
        return ink;
    right = right < frame.width ? right : frame.width;
    bottom = bottom < frame.height ? bottom : frame.height;
    // The box starts inverted, so the first light pixel sets its sides.
    u32 x0 = right, y0 = bottom, x1 = 0, y1 = 0;
    for (u32 y = top; y < bottom; ++y)
        for (u32 x = left; x < right; ++x)
            if (isLight(frame, x, y, light)) {
                x0 = x < x0 ? x : x0;
                x1 = x > x1 ? x : x1;
                y0 = y < y0 ? y : y0;
                y1 = y > y1 ? y : y1;
            }
    if (x0 > x1 || y0 > y1)
        return ink;
    u64 lit = 0, runs = 0, columns = 0;
    for (u32 x = x0; x <= x1; ++x) {
        bool inRun = false;
        u32 columnRuns = 0;
        for (u32 y = y0; y <= y1; ++y) {
            const bool on = isLight(frame, x, y, light);
            lit += on ? 1 : 0;
            // A run counts where it begins: light rows 3, 4 and 8 make two.
            columnRuns += on && !inRun ? 1 : 0;
            inRun = on;
        }
        runs += columnRuns;
        columns += columnRuns ? 1 : 0;
    }
    ink.found = true;
    ink.x0 = x0;
    ink.y0 = y0;
    ink.x1 = x1;
    ink.y1 = y1;
    ink.inkPercent = u32(lit * 100 / (u64(x1 - x0 + 1) * (y1 - y0 + 1)));
    // Columns without ink are left out, so the spaces between letters don't lower the average.
    ink.strokesPerColumn = columns ? f32(runs) / f32(columns) : 0.f;
    return ink;
}

StandingGap measureStandingGap(const GXHostFrame& frame, u32 left, u32 right) {
    StandingGap gap;
    if (!frame.rgba || frame.width == 0)
        return gap;
    right = right < frame.width ? right : frame.width;
    auto at = [&](u32 x, u32 y) { return frame.rgba + (size_t(y) * frame.width + x) * 4; };
    auto red = [&](u32 x, u32 y) {
        const u8* p = at(x, y);
        return p[0] > 170 && p[1] < 110 && p[2] < 90;
    };
    auto green = [&](u32 x, u32 y) {
        const u8* p = at(x, y);
        return p[1] > p[0] + 10 && p[1] > p[2] + 10;
    };
    u32 best = 0;
    for (u32 x = left; x < right; ++x) {
        u32 run = 0;
        for (u32 y = 0; y < frame.height; ++y) {
            run = red(x, y) ? run + 1 : 0;
            // Strictly longer, so a tie keeps the leftmost column and its upper run; shirtBottom
            // follows the run down to its last row.
            if (run > best) {
                best = run;
                gap.column = x;
                gap.shirtBottom = y;
            }
        }
    }
    if (best == 0)
        return gap;
    for (u32 y = gap.shirtBottom + 1; y < frame.height; ++y)
        if (green(gap.column, y)) {
            gap.found = true;
            // Red ending on row 59 with green first on row 75 gives 16; touching gives 1.
            gap.rowsToGround = y - gap.shirtBottom;
            return gap;
        }
    return gap;
}

} // namespace ZOK
