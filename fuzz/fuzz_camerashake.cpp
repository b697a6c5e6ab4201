// Fuzzes the camera-shake library reader: the input is a cooked
// CameraShakeConfig_Template, read the way the template database reads it
// (the binary serializer, the persistent-data pass, which validates each
// shake and prepares its curves).
//
// A library that reads is written, read back whole and written again: both
// writes must be the same bytes. Every curve value of every valid shake
// stays within one unit, whatever the numbers read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/camera/CameraShake.h"
#include "fuzz/FuzzSupport.h"
#include "support/Bytes.h"

using namespace ZOK;

namespace {

bool read(CameraShakeConfig_Template& library, const u8* data, size_t size) {
    return zokfuzz::readCookedRecord(library, data, size);
}

std::vector<u8> write(CameraShakeConfig_Template& library) { return testsupport::writeRecord(library); }

void checkValues(const CameraShakeConfig_Template& library) {
    for (const CameraShake& shake : library.m_shakes) {
        if (!shake.isValid())
            continue;
        for (const CameraShakeCurveParams* curve : {&shake.m_shakeX, &shake.m_shakeY, &shake.m_shakeZ})
            for (f32 t : {0.f, 0.5f * shake.getDuration(), shake.getDuration()}) {
                const f32 v = curve->getValue(t);
                zokfuzz::check(!(v < -1.f) && !(v > 1.f), "a shake's value stays within one unit");
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    CameraShakeConfig_Template library;
    if (!read(library, data, size))
        return 0;
    checkValues(library);
    const std::vector<u8> once = write(library);
    CameraShakeConfig_Template back;
    zokfuzz::check(read(back, once.data(), once.size()), "a written library reads back whole");
    zokfuzz::checkSame(write(back), once, "a library writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        CameraShakeConfig_Template back;
        if (!read(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        CameraShakeConfig_Template none;
        put("no_shake", write(none));
    }
    {
        // A valid shake with three curves of their own, and two refused
        // ones: fades longer than the duration, a negative time.
        CameraShakeConfig_Template library;
        CameraShake hit;
        hit.m_name = StringID("hit");
        hit.m_intensity = 0.5f;
        hit.m_duration = 1.f;
        hit.m_fadeInTime = 0.25f;
        hit.m_fadeOutTime = 0.5f;
        hit.m_shakeX.m_frequency = 8.f;
        hit.m_shakeY.m_amplitude = 3.f;
        hit.m_shakeZ.m_phase = 1.5f;
        hit.m_shakeZ.m_loop = 1;
        library.m_shakes.push_back(hit);
        CameraShake longFades = hit;
        longFades.m_name = StringID("long_fades");
        longFades.m_fadeInTime = 1.f;
        library.m_shakes.push_back(longFades);
        CameraShake negative = hit;
        negative.m_name = StringID("negative");
        negative.m_duration = -1.f;
        library.m_shakes.push_back(negative);
        put("shakes", write(library));
    }
    {
        // Written by hand: one shake "thud" of 2 s, no fades, default curves.
        std::vector<u8> bytes;
        testsupport::putBE32(bytes, 1);
        testsupport::putBE32(bytes, StringID("thud").getId());
        for (f32 v : {1.f, 2.f, 0.f, 0.f})
            testsupport::putBEF32(bytes, v);
        for (int axis = 0; axis < 3; ++axis) {
            for (f32 v : {0.f, 0.f, 1.f, 1.f, 0.f, 1.f, 0.f, 1.f})
                testsupport::putBEF32(bytes, v);
            testsupport::putBE32(bytes, 0);
            for (f32 v : {5.f, 1.f, 0.f})
                testsupport::putBEF32(bytes, v);
        }
        put("hand_written", bytes);
    }
    return failures;
}
