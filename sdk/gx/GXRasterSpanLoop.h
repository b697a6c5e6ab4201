// The span loop's helpers and its row loop, included twice by
// GXRasterSpan.cpp: in namespace base for the base instruction set and in
// namespace wide under an AVX2 target pragma (SPAN_WIDE 1).

// Broadcasts: a scalar with a vector of zeros is widened to every lane (x
// minus +0 is x for every float, -0 and NaN included).
SPAN_INLINE vi splat(int v) { return v + vi{}; }
SPAN_INLINE vf splatf(float v) { return v - vf{}; }
SPAN_INLINE vd splatd(double v) { return v - vd{}; }
SPAN_INLINE vi sel(vi m, vi a, vi b) { return (a & m) | (b & ~m); }
SPAN_INLINE vf self(vi m, vf a, vf b) { return (vf)sel(m, (vi)a, (vi)b); }
SPAN_INLINE vd seld(vl m, vd a, vd b) { return (vd)(((vl)a & m) | ((vl)b & ~m)); }
SPAN_INLINE vi vmin(vi a, vi b) { return sel(a < b, a, b); }
SPAN_INLINE vi vmax(vi a, vi b) { return sel(a > b, a, b); }
SPAN_INLINE vi clampTo(vi v, int lo, int hi) { return vmin(vmax(v, splat(lo)), splat(hi)); }
SPAN_INLINE vi clamp255(vi v) { return clampTo(v, 0, 255); }
// A factor 0..255 as a weight 0..256: 255 is exactly one.
SPAN_INLINE vi weight(vi c) { return c - (c == splat(255)); }
SPAN_INLINE bool none(vi m) {
    uint64_t q[4];
    memcpy(q, &m, sizeof(q));
    return (q[0] | q[1] | q[2] | q[3]) == 0;
}
SPAN_INLINE vi loadWords(const uint32_t* p) {
    vi v;
    memcpy(&v, p, sizeof(v));
    return v;
}
SPAN_INLINE void storeWords(uint32_t* p, vi v) { memcpy(p, &v, sizeof(v)); }

// A texel coordinate in 1/256 texel, as fixCoord() of the general loop:
// not a number gives 0, the range is clamped, halves round away from zero.
SPAN_INLINE vi fixCoord(vf v) {
    const vi nan = v != v;
    v = self(v > splatf(4194304.f), splatf(4194304.f), v);
    v = self(v < splatf(-4194304.f), splatf(-4194304.f), v);
    v *= splatf(256.f);
    const vf r = self(v >= splatf(0.f), v + splatf(0.5f), v - splatf(0.5f));
    return sel(nan, splat(0), __builtin_convertvector(r, vi));
}

int wrapOne(int i, int n, uint32_t mode) {
    if (mode == GX_CLAMP)
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    if (mode == GX_MIRROR) {
        int p = i % (2 * n);
        if (p < 0)
            p += 2 * n;
        return p < n ? p : 2 * n - 1 - p;
    }
    int p = i % n;
    return p < 0 ? p + n : p;
}

// wrapIndex() of the general loop, lane by lane.
SPAN_INLINE vi wrap(vi i, int n, uint32_t mode) {
    const bool pow2 = (n & (n - 1)) == 0;
    if (mode == GX_REPEAT && pow2)
        return i & splat(n - 1);
    if (mode == GX_CLAMP)
        return clampTo(i, 0, n - 1);
    if (mode == GX_MIRROR && pow2) {
        const vi p = i & splat(2 * n - 1);
        return sel(p < splat(n), p, splat(2 * n - 1) - p);
    }
    vi out;
    for (int l = 0; l < Lanes; ++l)
        out[l] = wrapOne(i[l], n, mode);
    return out;
}

// The texels at `index` of a level of `count` words; `dense`: the lanes
// likely lie within eight words.
SPAN_INLINE vi gather(const uint8_t* base, vi index, int count, bool dense) {
#if SPAN_WIDE
    // Lanes within the eight words from the first lane's (a row of a
    // screen-sized copy read at one texel a pixel, or fewer): those eight
    // words in one load, put in place by a permute. The words read are the
    // level's; the values are the gather's.
    if (!dense)
        return (vi)_mm256_i32gather_epi32(reinterpret_cast<const int*>(base), (__m256i)index, 4);
    const __m256i first = _mm256_set1_epi32(index[0]);
    const __m256i d = _mm256_sub_epi32((__m256i)index, first);
    const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi32(d, _mm256_set1_epi32(7)),
                                            _mm256_cmpgt_epi32(_mm256_setzero_si256(), d));
    if (_mm256_testz_si256(outside, outside) && index[0] <= count - 8) {
        const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + size_t(index[0]) * 4));
        return (vi)_mm256_permutevar8x32_epi32(words, d);
    }
    return (vi)_mm256_i32gather_epi32(reinterpret_cast<const int*>(base), (__m256i)index, 4);
#else
    (void)count, (void)dense;
    vi out;
    for (int l = 0; l < Lanes; ++l) {
        uint32_t t;
        memcpy(&t, base + size_t(uint32_t(index[l])) * 4, 4);
        out[l] = int32_t(t);
    }
    return out;
#endif
}

SPAN_INLINE vi channel(vi texels, int k) { return (texels >> (8 * k)) & splat(255); }

// One level, as sampleLevel() of the general loop.
SPAN_INLINE void sampleLevel(const LevelRef& lv, bool linear, uint32_t ws, uint32_t wt, vf s, vf t, vi out[4]) {
    const int w = lv.w, h = lv.h;
    const vf fw = splatf(float(w)), fh = splatf(float(h));
    if (!linear) {
        const vi x = wrap(fixCoord(s * fw) >> 8, w, ws);
        const vi y = wrap(fixCoord(t * fh) >> 8, h, wt);
        const vi texels = gather(lv.base, y * splat(w) + x, w * h, lv.dense);
        for (int k = 0; k < 4; ++k)
            out[k] = channel(texels, k);
        return;
    }
    const vi u = fixCoord(s * fw - splatf(0.5f)), v = fixCoord(t * fh - splatf(0.5f));
    const vi fu = u & splat(255), fv = v & splat(255);
    const vi x0 = wrap(u >> 8, w, ws), x1 = wrap((u >> 8) + splat(1), w, ws);
    const vi r0 = wrap(v >> 8, h, wt) * splat(w), r1 = wrap((v >> 8) + splat(1), h, wt) * splat(w);
    const int n = w * h;
    const vi t00 = gather(lv.base, r0 + x0, n, lv.dense), t10 = gather(lv.base, r0 + x1, n, lv.dense);
    const vi t01 = gather(lv.base, r1 + x0, n, lv.dense), t11 = gather(lv.base, r1 + x1, n, lv.dense);
    const vi gu = splat(256) - fu, gv = splat(256) - fv;
    const vi w00 = gu * gv, w10 = fu * gv, w01 = gu * fv, w11 = fu * fv;
    for (int k = 0; k < 4; ++k)
        out[k] = (channel(t00, k) * w00 + channel(t10, k) * w10 + channel(t01, k) * w01 + channel(t11, k) * w11 +
                  splat(32768)) >>
                 16;
}

SPAN_INLINE void sample(const SamplePlan& p, uint32_t ws, uint32_t wt, vf s, vf t, vi out[4]) {
    if (!p.two) {
        sampleLevel(p.a, p.linear, ws, wt, s, t, out);
        return;
    }
    vi a[4], b[4];
    sampleLevel(p.a, p.linear, ws, wt, s, t, a);
    sampleLevel(p.b, p.linear, ws, wt, s, t, b);
    const vi fa = splat(256 - p.f), fb = splat(p.f);
    for (int k = 0; k < 4; ++k)
        out[k] = (a[k] * fa + b[k] * fb + splat(128)) >> 8;
}

// The stage's d + (1 - c) a + c b with its op, bias, scale and clamp.
// The lerp of a and b by c, each clamped to 0..255 where `clamp` says it may
// lie outside.
SPAN_INLINE vi lerpOf(vi a, vi b, vi c, uint8_t clamp) {
    if (clamp & 1)
        a = clamp255(a);
    if (clamp & 2)
        b = clamp255(b);
    if (clamp & 4)
        c = clamp255(c);
    const vi w = weight(c);
    return (a * (splat(256) - w) + b * w) >> 8;
}

// d (within -1024..1023, as every input is) and the lerp by the stage's op,
// bias, scale and clamp.
SPAN_INLINE vi combine(vi lerp, vi d, const uint32_t* op) {
    vi r = op[0] == GX_TEV_SUB ? d - lerp : d + lerp;
    if (op[1] == GX_TB_ADDHALF)
        r += splat(128);
    else if (op[1] == GX_TB_SUBHALF)
        r -= splat(128);
    switch (op[2]) {
    case GX_CS_SCALE_2:
        r *= splat(2);
        break;
    case GX_CS_SCALE_4:
        r *= splat(4);
        break;
    case GX_CS_DIVIDE_2:
        r >>= 1; // rounds down, as the general loop's halving does
        break;
    default:
        break;
    }
    return op[3] ? clamp255(r) : clampTo(r, -1024, 1023);
}

struct Inputs {
    const vi (*reg)[4];
    const vi* tex;
    const vi* ras;
    const int* k;
};

SPAN_INLINE void colourInput(uint32_t c, const Inputs& in, vi out[3]) {
    switch (c) {
    case GX_CC_CPREV:
    case GX_CC_C0:
    case GX_CC_C1:
    case GX_CC_C2:
        out[0] = in.reg[c / 2][0], out[1] = in.reg[c / 2][1], out[2] = in.reg[c / 2][2];
        break;
    case GX_CC_APREV:
    case GX_CC_A0:
    case GX_CC_A1:
    case GX_CC_A2:
        out[0] = out[1] = out[2] = in.reg[c / 2][3];
        break;
    case GX_CC_TEXC:
        out[0] = in.tex[0], out[1] = in.tex[1], out[2] = in.tex[2];
        break;
    case GX_CC_TEXA:
        out[0] = out[1] = out[2] = in.tex[3];
        break;
    case GX_CC_RASC:
        out[0] = in.ras[0], out[1] = in.ras[1], out[2] = in.ras[2];
        break;
    case GX_CC_RASA:
        out[0] = out[1] = out[2] = in.ras[3];
        break;
    case GX_CC_ONE:
        out[0] = out[1] = out[2] = splat(255);
        break;
    case GX_CC_HALF:
        out[0] = out[1] = out[2] = splat(128);
        break;
    case GX_CC_KONST:
        out[0] = splat(in.k[0]), out[1] = splat(in.k[1]), out[2] = splat(in.k[2]);
        break;
    default:
        out[0] = out[1] = out[2] = splat(0);
        break;
    }
}

SPAN_INLINE vi alphaInput(uint32_t c, const Inputs& in) {
    switch (c) {
    case GX_CA_APREV:
    case GX_CA_A0:
    case GX_CA_A1:
    case GX_CA_A2:
        return in.reg[c][3];
    case GX_CA_TEXA:
        return in.tex[3];
    case GX_CA_RASA:
        return in.ras[3];
    case GX_CA_KONST:
        return splat(in.k[3]);
    default:
        return splat(0);
    }
}

SPAN_INLINE vi blendFactor(int f, bool isSrc, const vi* src, const vi* dst, int k) {
    switch (f) {
    case GX_BL_ZERO:
        return splat(0);
    case GX_BL_ONE:
        return splat(256);
    case GX_BL_SRCCLR: // the destination colour as a source factor
        return weight(isSrc ? dst[k] : src[k]);
    case GX_BL_INVSRCCLR:
        return splat(256) - weight(isSrc ? dst[k] : src[k]);
    case GX_BL_SRCALPHA:
        return weight(src[3]);
    case GX_BL_INVSRCALPHA:
        return splat(256) - weight(src[3]);
    case GX_BL_DSTALPHA:
        return splat(256); // RGB8: the frame buffer's alpha reads as one
    default:
        return splat(0);
    }
}

SPAN_INLINE vi blend(const SpanProgram& p, const vi* src, vi old) {
    const vi dst[4] = {(old >> 16) & splat(255), (old >> 8) & splat(255), old & splat(255), splat(255)};
    vi out[3];
    for (int k = 0; k < 3; ++k) {
        switch (p.blendType) {
        case GX_BM_BLEND: {
            const vi fs = blendFactor(p.blendSrc, true, src, dst, k);
            const vi fd = blendFactor(p.blendDst, false, src, dst, k);
            out[k] = clamp255((src[k] * fs + dst[k] * fd) >> 8);
            break;
        }
        case GX_BM_SUBTRACT:
            out[k] = clamp255(dst[k] - src[k]);
            break;
        case GX_BM_LOGIC:
            out[k] = p.logicOp == GX_LO_CLEAR  ? splat(0)
                     : p.logicOp == GX_LO_SET  ? splat(255)
                     : p.logicOp == GX_LO_NOOP ? dst[k]
                                               : src[k];
            break;
        default:
            out[k] = src[k];
            break;
        }
    }
    return (out[0] << 16) | (out[1] << 8) | out[2];
}

SPAN_INLINE vi depthPasses(uint32_t func, vi z, vi old) {
    // Both are 24-bit: a signed compare orders them.
    switch (func) {
    case GX_NEVER:
        return splat(0);
    case GX_LESS:
        return z < old;
    case GX_EQUAL:
        return z == old;
    case GX_LEQUAL:
        return z <= old;
    case GX_GREATER:
        return z > old;
    case GX_NEQUAL:
        return z != old;
    case GX_GEQUAL:
        return z >= old;
    default:
        return splat(-1);
    }
}

// The attribute planes at eight pixel centres of one row.
struct Row {
    vf dx, w;
    float dy;
    bool persp;
    SPAN_INLINE vf eval(const Plane& p) const {
        const vf v = (splatf(p.a0) + splatf(p.bx) * dx) + splatf(p.by * dy);
        return persp ? v * w : v;
    }
};

// A coordinate's s and t, divided by q where q is neither one nor zero.
SPAN_INLINE void coordinate(const Row& row, const Plane* pl, vf* s, vf* t, bool zeroIsOne) {
    *s = row.eval(pl[0]);
    *t = row.eval(pl[1]);
    const vf q = row.eval(pl[2]);
    const vi divide = zeroIsOne ? (q != splatf(1.f)) : ((q != splatf(1.f)) & (q != splatf(0.f)));
    if (none(divide))
        return;
    // A lane that is not divided is divided by one, which keeps it.
    const vf by = self(divide & (q != splatf(0.f)), q, splatf(1.f));
    *s /= by;
    *t /= by;
}

// The stage's texel: the coordinate, the indirect offset, the sample and the
// swap.
SPAN_INLINE void stageTexel(const SpanStage& st, const SamplePlan& plan, const SamplePlan& indPlan,
                            const SpanTriangle& tri, const Row& row, vi tex[4]) {
    vf u, v;
    coordinate(row, tri.pl + st.coord, &u, &v, true);
    if (st.indirect) {
        vf iu, iv;
        coordinate(row, tri.pl + st.indCoord, &iu, &iv, false);
        vi it[4];
        sample(indPlan, st.indWrapS, st.indWrapT, iu, iv, it);
        const vf ts = __builtin_convertvector(it[3] - splat((st.indBias & 1) ? 128 : 0), vf);
        const vf tt = __builtin_convertvector(it[2] - splat((st.indBias & 2) ? 128 : 0), vf);
        const vf tu = __builtin_convertvector(it[1] - splat((st.indBias & 4) ? 128 : 0), vf);
        const float* m = st.indMtx;
        const vf scale = splatf(st.indScale), div = splatf(256.f);
        u += (splatf(m[0]) * ts + splatf(m[1]) * tt + splatf(m[2]) * tu) * scale / div;
        v += (splatf(m[3]) * ts + splatf(m[4]) * tt + splatf(m[5]) * tu) * scale / div;
    }
    vi raw[4];
    sample(plan, st.wrapS, st.wrapT, u, v, raw);
    for (int k = 0; k < 4; ++k)
        tex[k] = raw[st.texSwap[k]];
}

// The rasterised colour, as the general loop rounds it.
SPAN_INLINE void rasterised(const SpanTriangle& tri, const Row& row, vi ras[4]) {
    for (int k = 0; k < 4; ++k)
        ras[k] = clamp255(__builtin_convertvector(row.eval(tri.pl[k]) + splatf(0.5f), vi));
}

// Every TEV stage in turn: the colour each lane leaves, clamped.
SPAN_INLINE void shadeStages(const SpanProgram& p, const SpanTriangle& tri, const Row& row, vi src[4]) {
    vi ras[4];
    if (p.colour)
        rasterised(tri, row, ras);
    vi reg[4][4];
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            reg[r][k] = splat(p.reg[r][k]);
    uint32_t last = GX_TEVPREV;
    for (uint32_t i = 0; i < p.stages; ++i) {
        const SpanStage& st = p.stage[i];
        vi tex[4], rasS[4];
        if (st.textured)
            stageTexel(st, tri.plan[i], tri.indPlan[i], tri, row, tex);
        else
            tex[0] = tex[1] = tex[2] = tex[3] = splat(0);
        for (int k = 0; k < 4; ++k)
            rasS[k] = st.ras ? ras[st.rasSwap[k]] : splat(0);
        const Inputs in{reg, tex, rasS, st.k};
        vi res[4];
        vi cin[4][3];
        if (st.colourKind == SpanOpD) {
            colourInput(st.cin[3], in, cin[3]);
            for (int k = 0; k < 3; ++k)
                res[k] = cin[3][k];
        } else {
            for (int j = 0; j < 3; ++j)
                colourInput(st.cin[j], in, cin[j]);
            for (int k = 0; k < 3; ++k)
                res[k] = lerpOf(cin[0][k], cin[1][k], cin[2][k], st.colourClamp);
            if (st.colourKind == SpanOpGeneral) {
                colourInput(st.cin[3], in, cin[3]);
                for (int k = 0; k < 3; ++k)
                    res[k] = combine(res[k], cin[3][k], st.cop);
            }
        }
        if (st.alphaKind == SpanOpD) {
            res[3] = alphaInput(st.ain[3], in);
        } else {
            res[3] = lerpOf(alphaInput(st.ain[0], in), alphaInput(st.ain[1], in), alphaInput(st.ain[2], in),
                            st.alphaClamp);
            if (st.alphaKind == SpanOpGeneral)
                res[3] = combine(res[3], alphaInput(st.ain[3], in), st.aop);
        }
        const uint32_t cr = st.cop[4] & 3, ar = st.aop[4] & 3;
        reg[cr][0] = res[0], reg[cr][1] = res[1], reg[cr][2] = res[2];
        reg[ar][3] = res[3];
        last = cr;
    }
    for (int k = 0; k < 4; ++k)
        src[k] = clamp255(reg[last][k]);
}

SPAN_INLINE void shadeAndWrite(const SpanProgram& p, const SpanTriangle& tri, const Row& row, vi live,
                               uint32_t* pixels) {
    vi src[4];
    if (p.shader == SpanModulate) {
        // One stage of d = 0, a = 0, b = texel, c = rasterised colour, added,
        // unbiased, unscaled, clamped: (texel x weight(colour)) >> 8.
        vi ras[4], tex[4];
        rasterised(tri, row, ras);
        stageTexel(p.stage[0], tri.plan[0], tri.indPlan[0], tri, row, tex);
        for (int k = 0; k < 4; ++k)
            src[k] = (tex[k] * weight(ras[k])) >> 8;
    } else {
        shadeStages(p, tri, row, src);
    }
    const vi old = loadWords(pixels);
    vi out;
    if (p.blendKind == SpanBlendCopy) {
        out = (src[0] << 16) | (src[1] << 8) | src[2];
    } else if (p.blendKind == SpanBlendAlpha) {
        // Source alpha and its inverse: the sum stays within 255 x 256.
        const vi fs = weight(src[3]), fd = splat(256) - fs;
        const vi r = (src[0] * fs + ((old >> 16) & splat(255)) * fd) >> 8;
        const vi g = (src[1] * fs + ((old >> 8) & splat(255)) * fd) >> 8;
        const vi b = (src[2] * fs + (old & splat(255)) * fd) >> 8;
        out = (r << 16) | (g << 8) | b;
    } else {
        out = blend(p, src, old);
    }
    storeWords(pixels, sel(live, out, old));
}

// The span of row y: where all three edge functions are >= 0, each linear
// in x; false when the row has none.
SPAN_INLINE bool rowSpan(const SpanTriangle& t, int y, int* xa, int* xb) {
    int64_t lo = 0, hi = t.x1 - t.x0;
    bool empty = false;
    for (int i = 0; i < 3; ++i) {
        const int64_t r = t.e0[i] + t.ey[i] * (y - t.y0), e = t.ex[i];
        if (e == 0) {
            empty |= r < 0;
        } else if (e > 0) {
            if (r < 0) {
                const int64_t k = (-r + e - 1) / e;
                lo = k > lo ? k : lo;
            }
        } else if (r < 0) {
            empty = true;
        } else {
            const int64_t k = r / -e;
            hi = k < hi ? k : hi;
        }
    }
    if (empty || lo > hi)
        return false;
    *xa = t.x0 + int(lo), *xb = t.x0 + int(hi);
    return true;
}

// The pixel centres' x offsets from vertex 0 of the eight pixels from x.
SPAN_INLINE vf centreOffsets(int x, float ox) {
    const vi lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    return (__builtin_convertvector(splat(x) + lanes, vf) + splatf(0.5f)) - splatf(ox);
}

// The texture mixes (SpanTexMix) on a triangle whose coordinates are
// axis-aligned: every stage's s is a plane in x alone, t in y alone, q is
// one. A texel column (its two columns and their weight) then depends on
// the pixel's x alone and a texel row on its y alone, so each stage's
// columns are worked out once per triangle and its rows once per row, with
// the expressions of sampleLevel(). The plane's term in the other direction
// is zero there (a zero times a finite offset), which changes at most the
// sign of a zero, and that not the texel. The four texels are summed in
// the separable order (rows first, in 16-bit halves, which hold 255 x 256),
// the same integer sum as sampleLevel()'s. The result's alpha is not
// computed: the copy blend does not read it and no colour input does.
SPAN_INLINE bool mixApplies(const SpanProgram& p, const SpanTriangle& t) {
    if (t.x1 - t.x0 + 1 > MixColumns - Lanes)
        return false;
    for (uint32_t i = 0; i < p.stages; ++i) {
        const Plane* pl = t.pl + p.stage[i].coord;
        const SamplePlan& plan = t.plan[i];
        if (plan.two || !plan.linear || pl[0].by != 0.f || pl[1].bx != 0.f || pl[2].a0 != 1.f || pl[2].bx != 0.f ||
            pl[2].by != 0.f)
            return false;
    }
    return true;
}

// One stage's texel row at the pixel centres' offset dy: the first words of
// its two rows and the second row's weight.
struct MixRow {
    int r0, r1, fv;
};

SPAN_INLINE MixRow mixRow(const SpanStage& st, const LevelRef& lv, const Plane& pt, vf dx, float dy) {
    const vf t = (splatf(pt.a0) + splatf(pt.bx) * dx) + splatf(pt.by * dy);
    const vi v = fixCoord(t * splatf(float(lv.h)) - splatf(0.5f));
    const vi r0 = wrap(v >> 8, lv.h, st.wrapT) * splat(lv.w);
    const vi r1 = wrap((v >> 8) + splat(1), lv.h, st.wrapT) * splat(lv.w);
    return MixRow{r0[0], r1[0], v[0] & 255};
}

// One stage's bilinear texel at eight pixels from table column j, its
// channels in the stage's swap; the alpha only where the swap puts it in
// the colour.
SPAN_INLINE void mixSample(const SpanStage& st, const LevelRef& lv, const MixTables& tb, int i, int j,
                           const MixRow& r, vi out[3]) {
    typedef uint16_t vh __attribute__((vector_size(32)));
    vi x0, x1, fu;
    memcpy(&x0, tb.x0[i] + j, sizeof(x0));
    memcpy(&x1, tb.x1[i] + j, sizeof(x1));
    memcpy(&fu, tb.fu[i] + j, sizeof(fu));
    const int n = lv.w * lv.h;
    const vi t00 = gather(lv.base, splat(r.r0) + x0, n, lv.dense), t10 = gather(lv.base, splat(r.r0) + x1, n, lv.dense);
    const vi t01 = gather(lv.base, splat(r.r1) + x0, n, lv.dense), t11 = gather(lv.base, splat(r.r1) + x1, n, lv.dense);
    const vh gv = (vh)splat((256 - r.fv) * 0x10001), fv = (vh)splat(r.fv * 0x10001);
    const vi m = splat(0x00FF00FF), low = splat(0xFFFF);
    // Red and blue, and green and alpha, of each column's two rows mixed:
    // at most 255 x 256 in each half.
    const vi rbL = (vi)((vh)(t00 & m) * gv + (vh)(t01 & m) * fv), rbR = (vi)((vh)(t10 & m) * gv + (vh)(t11 & m) * fv);
    const vi gaL = (vi)((vh)((t00 >> 8) & m) * gv + (vh)((t01 >> 8) & m) * fv);
    const vi gaR = (vi)((vh)((t10 >> 8) & m) * gv + (vh)((t11 >> 8) & m) * fv);
    const vi gu = splat(256) - fu, half = splat(32768);
    const vi left[4] = {rbL & low, gaL & low, (rbL >> 16) & low, (gaL >> 16) & low};
    const vi right[4] = {rbR & low, gaR & low, (rbR >> 16) & low, (gaR >> 16) & low};
    for (int k = 0; k < 3; ++k) {
        const int c = st.texSwap[k];
        out[k] = (left[c] * gu + right[c] * fu + half) >> 16;
    }
}

void drawMixLoop(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, int stride) {
    MixTables& tb = g_mixTables;
    const int width = t.x1 - t.x0 + 1;
    for (uint32_t i = 0; i < p.stages; ++i) {
        const SpanStage& st = p.stage[i];
        const LevelRef& lv = t.plan[i].a;
        const Plane& ps = t.pl[st.coord];
        // Every column a group of eight from within the box reads, the
        // lanes past it included (computed, not written).
        for (int j = 0; j < width + Lanes - 1; j += Lanes) {
            const vf s = (splatf(ps.a0) + splatf(ps.bx) * centreOffsets(t.x0 + j, t.ox)) + splatf(0.f);
            const vi u = fixCoord(s * splatf(float(lv.w)) - splatf(0.5f));
            const vi x0 = wrap(u >> 8, lv.w, st.wrapS), x1 = wrap((u >> 8) + splat(1), lv.w, st.wrapS);
            const vi fu = u & splat(255);
            memcpy(tb.x0[i] + j, &x0, sizeof(x0));
            memcpy(tb.x1[i] + j, &x1, sizeof(x1));
            memcpy(tb.fu[i] + j, &fu, sizeof(fu));
        }
    }
    // The later stages' mix weights: weight(konst) of each channel.
    int mixW[SpanMixMaxStages][3] = {};
    for (uint32_t i = 1; i < p.stages; ++i)
        for (int k = 0; k < 3; ++k)
            mixW[i][k] = p.stage[i].k[k] + (p.stage[i].k[k] == 255);
    const vi lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    const vf anyDx = centreOffsets(t.x0, t.ox);
    for (int y = t.y0; y <= t.y1; ++y) {
        int xa, xb;
        if (!rowSpan(t, y, &xa, &xb))
            continue;
        const float dy = float(y) + 0.5f - t.oy;
        MixRow rows[SpanMixMaxStages];
        for (uint32_t i = 0; i < p.stages; ++i)
            rows[i] = mixRow(p.stage[i], t.plan[i].a, t.pl[p.stage[i].coord + 1], anyDx, dy);
        uint32_t* colorRow = color + size_t(y) * stride;
        for (int x = xa; x <= xb; x += Lanes) {
            const vi live = lanes < splat(xb - x + 1);
            const int j = x - t.x0;
            vi c[3];
            mixSample(p.stage[0], t.plan[0].a, tb, 0, j, rows[0], c);
            for (uint32_t i = 1; i < p.stages; ++i) {
                vi tex[3];
                mixSample(p.stage[i], t.plan[i].a, tb, int(i), j, rows[i], tex);
                for (int k = 0; k < 3; ++k)
                    c[k] = (c[k] * splat(256 - mixW[i][k]) + tex[k] * splat(mixW[i][k])) >> 8;
            }
            const vi old = loadWords(colorRow + x);
            storeWords(colorRow + x, sel(live, (c[0] << 16) | (c[1] << 8) | c[2], old));
        }
    }
}

void drawSpansLoop(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride) {
    if (p.shader == SpanTexMix && mixApplies(p, t)) {
        ++g_mixTriangles;
        drawMixLoop(p, t, color, stride);
        return;
    }
    const vi lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int y = t.y0; y <= t.y1; ++y) {
        int xa, xb;
        if (!rowSpan(t, y, &xa, &xb))
            continue;
        Row row;
        row.w = splatf(1.f);
        row.dy = float(y) + 0.5f - t.oy;
        row.persp = p.perspective;
        uint32_t* colorRow = color + size_t(y) * stride;
        uint32_t* depthRow = depth + size_t(y) * stride;
        const double zy = t.zby * double(row.dy);
        for (int x = xa; x <= xb; x += Lanes) {
            vi live = lanes < splat(xb - x + 1);
            row.dx = centreOffsets(x, t.ox);
            if (p.zTest) {
                vd z = (splatd(t.z0) + splatd(t.zbx) * __builtin_convertvector(row.dx, vd)) + splatd(zy);
                z = seld(z < splatd(0.0), splatd(0.0), seld(z > splatd(1.0), splatd(1.0), z));
                const vi z24 = __builtin_convertvector(z * splatd(16777215.0) + splatd(0.5), vi);
                const vi old = loadWords(depthRow + x);
                live &= depthPasses(p.zFunc, z24, old);
                if (p.zWrite)
                    storeWords(depthRow + x, sel(live, z24, old));
                if (none(live))
                    continue;
            }
            if (!p.colorWrite)
                continue;
            if (p.perspective) {
                const vf iw = (splatf(t.pw.a0) + splatf(t.pw.bx) * row.dx) + splatf(t.pw.by * row.dy);
                row.w = self(iw != splatf(0.f), splatf(1.f) / iw, splatf(0.f));
            }
            shadeAndWrite(p, t, row, live, colorRow + x);
        }
    }
}
