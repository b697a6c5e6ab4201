#pragma once
// Reading the graphics stand-in's recorded stream back in the renderer's
// tests: every record, the state calls of one kind, matrix loads, batches.
#include <string.h>

#include <sdk/gx/GXHost.h>

#include <vector>

namespace ZOK {
namespace gxrec {

inline std::vector<GXHostRecord> all() {
    std::vector<GXHostRecord> out;
    size_t off = 0;
    GXHostRecord r;
    while (GXHostNextRecord(GXHostStreamData(), GXHostStreamSize(), &off, &r))
        out.push_back(r);
    return out;
}

// The arguments of every state call `id`, in order.
inline std::vector<std::vector<uint32_t>> calls(uint32_t id) {
    std::vector<std::vector<uint32_t>> out;
    for (const GXHostRecord& r : all())
        if (r.type == GXREC_STATE && r.words > 0 && r.data[0] == id)
            out.emplace_back(r.data + 1, r.data + r.words);
    return out;
}

inline float asFloat(uint32_t w) {
    float f;
    memcpy(&f, &w, 4);
    return f;
}

// A matrix load: kind (0 position, 1 texture, 2 projection), slot or type,
// its rows of floats and, for a texture matrix, its form.
struct MatrixLoad {
    uint32_t kind = 0, slot = 0, form = 0;
    float m[4][4] = {};
};

inline std::vector<MatrixLoad> matrices(uint32_t kind) {
    std::vector<MatrixLoad> out;
    for (const GXHostRecord& r : all()) {
        if (r.type != GXREC_MATRIX || r.words < 2 || r.data[0] != kind)
            continue;
        MatrixLoad l;
        l.kind = kind;
        l.slot = r.data[1];
        const uint32_t n = kind == 2 ? 16 : 12;
        for (uint32_t i = 0; i < n && 2 + i < r.words; ++i)
            l.m[i / 4][i % 4] = asFloat(r.data[2 + i]);
        if (kind == 1 && r.words > 14)
            l.form = r.data[14];
        out.push_back(l);
    }
    return out;
}

inline std::vector<GXHostRecord> batches() {
    std::vector<GXHostRecord> out;
    for (const GXHostRecord& r : all())
        if (r.type == GXREC_BATCH)
            out.push_back(r);
    return out;
}

} // namespace gxrec
} // namespace ZOK
