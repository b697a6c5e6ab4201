/*
 * Checks the stored form of sound parameters and templates, the choice of the next file by a
 * descriptor, and the resources a template asks for. The byte images are built by hand from one
 * shared default block, then compared with what is written or read back with changes. A descriptor
 * is initialised with a template and perhaps a component, and each request for an index moves its
 * play mode on. Random modes are seeded first so that the draws repeat from run to run. The last
 * test loads templates and then looks their files up again by path.
 */
#include "engine/sound/SoundDescriptor.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/math/PortableRand.h"
#include "engine/display/SoundComponent.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/engine/sound/SoundTestSupport.h"

using namespace ZOK;
using namespace soundtest;

namespace {

// Appends the 16 words that come before the modifier list. The modifier count is left to the
// caller, since some images go on with modifiers and others end with a zero.
void descriptorDefaultParams(std::vector<u8>& b) {
    put32(b, 1);          // channels
    put32(b, 0);          // loop
    put32(b, 0);          // play mode
    put32(b, 0x3F800000); // volume min
    put32(b, 0x3F800000); // volume max
    put32(b, 0);          // delay
    put32(b, 0);          // delay random
    put32(b, 0x3F800000); // pitch min
    put32(b, 0x3F800000); // pitch max
    put32(b, 0);          // fade-in
    put32(b, 0);          // fade-out
    put32(b, 0);          // filter frequency
    put32(b, 0x3F800000); // filter quality
    // With this type and a pitch range of 1.0 to 1.0 the defaults use neither filter nor pitch, so
    // later checks can tell what raised either of them.
    put32(b, 4);          // filter type: none
    put32(b, 0xFFFFFFFF); // sync music
    put32(b, 0xFFFFFFFF); // sync division
}

TEST(SoundParamsTest, DefaultImagesOfTheParametersAndTheTemplate) {
    SoundManager manager;
    SoundParams params;
    std::vector<u8> expected;
    descriptorDefaultParams(expected);
    put32(expected, 0); // modifiers
    EXPECT_EQ(writeBytes(params), expected);

    SoundDescriptor_Template tpl;
    std::vector<u8> t;
    put32(t, 0xFFFFFFFF); // name
    put32(t, 0x3F800000); // volume
    put32(t, 0xFFFFFFFF); // category
    put32(t, 0xFFFFFFFF); // limiter category
    put32(t, 0);          // limiter mode
    put32(t, 0xFFFFFFFF); // maximum instances
    put32(t, 0);          // stream
    put32(t, 0);          // files
    // A template is stored as eight words of its own followed by the whole image of its
    // parameters, modifier count included.
    t.insert(t.end(), expected.begin(), expected.end());
    EXPECT_EQ(writeBytes(tpl), t);
}

TEST(SoundParamsTest, HandWrittenTemplateWithADopplerAndAnUnknownModifier) {
    SoundManager manager;
    std::vector<u8> b;
    put32(b, 0x1234);     // name
    put32(b, 0x3F000000); // volume 0.5
    put32(b, 0x5FC);      // category
    put32(b, 0x1111);     // limiter category
    put32(b, 2);          // limiter mode
    put32(b, 3);          // maximum instances
    put32(b, 0);          // stream
    put32(b, 0);          // files
    descriptorDefaultParams(b);
    put32(b, 1); // one modifier
    // A modifier is stored as its class CRC and then its own fields. The CRC alone tells the
    // reader which class to make and so how many bytes follow; a Doppler has a single float.
    put32(b, Doppler::GetClassCRCStatic());
    put32(b, 0x40000000); // factor 2
    SoundDescriptor_Template tpl;
    ASSERT_TRUE(readBytes(tpl, b));
    EXPECT_EQ(tpl.m_name.getId(), 0x1234u);
    EXPECT_EQ(tpl.m_volume.getValue(), 0.5f);
    EXPECT_EQ(tpl.m_category.getId(), 0x5FCu);
    EXPECT_EQ(tpl.m_limiterCategory.getId(), 0x1111u);
    EXPECT_EQ(tpl.m_limiterMode, 2u);
    EXPECT_EQ(tpl.m_maxInstances, 3u);
    ASSERT_EQ(tpl.getParams().m_modifiers.size(), 1u);
    const Doppler* d = DynamicCast<Doppler>(tpl.getParams().m_modifiers[0]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_factor, 2.f);
    // The stored pitch range is 1.0 to 1.0, so the Doppler alone makes this true.
    EXPECT_TRUE(tpl.getParams().usePitch());

    // A class the factory lacks cannot be skipped: the read fails and keeps
    // no modifier.
    std::vector<u8> bad = b;
    // The last eight bytes are the CRC of the modifier and its factor, so this byte belongs to the
    // CRC. Flipping it names another class while the length stays right.
    bad[bad.size() - 8] ^= 0xFF;
    SoundDescriptor_Template other;
    EXPECT_FALSE(readBytes(other, bad));
    EXPECT_TRUE(other.getParams().m_modifiers.empty());
}

TEST(SoundParamsTest, RoundTripOfEveryModifierKindAndTheFlagsTheyRaise) {
    SoundManager manager;
    SoundDescriptor_Template tpl;
    tpl.m_name = StringID(0x77u);
    tpl.m_stream = 1;
    tpl.m_files = {Path("sound/a.wav"), Path("sound/b.wav"), Path("sound/c.wav")};
    SoundParams& p = tpl.getParams();
    p.m_channels = 2;
    p.m_loop = 1;
    p.m_playMode = SoundParams::PlayMode_Shuffle;
    p.m_delay = 0.25f;
    p.m_syncMusic = 1;
    auto* roll = new ScreenRollOffXY();
    roll->m_useY = 0;
    auto* z = new ZRollOff();
    z->m_start = 5.f;
    z->m_end = 15.f;
    auto* control = new ControlVolume();
    control->m_input.m_inputName = StringID(0x42u);
    // The modifiers are handed over to the parameters and not deleted here. Their order matters,
    // as the CRCs below are compared by position.
    p.m_modifiers = {new ScreenRollOff(), roll, z, control, new SpatializedPanning(), new Doppler(), new ControlPitch(),
                     new ControlFilter()};
    const std::vector<u8> bytes = writeBytes(tpl);
    SoundDescriptor_Template back;
    ASSERT_TRUE(readBytes(back, bytes));
    // Writing again and comparing bytes covers every stored field at once, including those without
    // a check of their own below.
    EXPECT_EQ(writeBytes(back), bytes);
    ASSERT_EQ(back.getParams().m_modifiers.size(), 8u);
    // These values are part of the stored format: a class whose CRC changed could no longer be
    // made from data written before.
    const u32 crcs[] = {0x4EDC3030u, 0x6C8F3C79u, 0xDA9B18F2u, 0xD06EA098u,
                        0x6922689Du, 0xF0C59556u, 0x9BBD8C4Eu, 0x70CBD0F6u};
    for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(back.getParams().m_modifiers[i]->GetObjectClassCRC(), crcs[i]) << i;
    EXPECT_EQ(DynamicCast<ZRollOff>(back.getParams().m_modifiers[2])->m_end, 15.f);
    EXPECT_EQ(back.getFileCount(), 3u);
    EXPECT_TRUE(back.isStream());

    // usePitch and useFilter: by the ranges and type, or by a modifier.
    SoundParams plain;
    EXPECT_FALSE(plain.usePitch());
    EXPECT_FALSE(plain.useFilter());
    // The range is now 1.0 to 1.5, so a pitch other than 1.0 can be drawn.
    plain.m_pitchMax = 1.5f;
    EXPECT_TRUE(plain.usePitch());
    // Type 0 is a real filter; the default 4 stands for none.
    plain.m_filterType = 0;
    EXPECT_TRUE(plain.useFilter());
    SoundParams filtered;
    filtered.m_modifiers.push_back(new ControlFilter());
    EXPECT_TRUE(filtered.useFilter());
    EXPECT_FALSE(filtered.usePitch());
    // A modifier raises only the flag of what it changes, and panning does not touch the pitch.
    filtered.m_modifiers.push_back(new SpatializedPanning());
    EXPECT_FALSE(filtered.usePitch());
}

TEST(SoundParamsTest, SetFullParamsCopiesTheStoredFieldsOnly) {
    SoundManager manager;
    SoundParams source;
    source.m_fadeInTime = 2.f;
    source.m_inputName = StringID(0x99u);
    source.m_modifiers.push_back(new Doppler());
    SoundDescriptor_Template tpl;
    // The input name has no word in the stored image, so it is not a stored field. The two
    // different names show that the template keeps its own.
    tpl.getParams().m_inputName = StringID(0x55u);
    tpl.setFullParams(source);
    EXPECT_EQ(tpl.getParams().m_fadeInTime, 2.f);
    EXPECT_EQ(tpl.getParams().m_inputName.getId(), 0x55u);
    ASSERT_EQ(tpl.getParams().m_modifiers.size(), 1u);
    EXPECT_NE(tpl.getParams().m_modifiers[0], source.m_modifiers[0]); // its own copy
}

// --- play modes ----------------------------------------------------------------

struct PlayModeRig {
    // The template is declared before the descriptor that points to it, so the descriptor is
    // destroyed first, while the template still exists.
    SoundDescriptor_Template tpl;
    SoundDescriptor descriptor;
    PlayModeRig(u32 files, int mode, SoundComponent* component = nullptr, StringID input = StringID()) {
        // The files may share one path because a draw yields an index, and only the number of
        // files matters to it.
        for (u32 i = 0; i < files; ++i)
            tpl.m_files.push_back(Path("f.wav"));
        tpl.getParams().m_playMode = mode;
        tpl.getParams().m_inputName = input;
        // The 1 says that the template is shared and must not be deleted with the descriptor. It
        // is a member here, so passing 0 would delete memory that was never allocated on its own.
        descriptor.init(&tpl, component, 1);
    }
    // Draws go on from where the last ones stopped, as the state stays in the descriptor. Two
    // calls for three indices give the same as one call for six.
    std::vector<u32> draw(u32 n) {
        std::vector<u32> out;
        for (u32 i = 0; i < n; ++i)
            out.push_back(descriptor.getSoundIndex());
        return out;
    }
};

TEST(SoundDescriptorTest, FixedPlayModes) {
    // No files give the no-sound value in place of an index. Mode 4 walks the list and wraps, 0,
    // 1, 2, 0, while mode 5 picks by an input and has no sound without one. A mode outside the
    // known set, such as 9, falls back to the first file.
    struct Row {
        u32 files;
        int mode;
        std::vector<u32> expected;
    } rows[] = {
        {0, 0, {0xFFFFFFFF, 0xFFFFFFFF}},
        {1, 1, {0, 0, 0}},
        {1, 2, {0, 0, 0}},
        {1, 3, {0, 0, 0}},
        {1, 5, {0, 0}}, // one file: no input needed
        {3, 0, {0, 0, 0}},
        {3, 4, {0, 1, 2, 0, 1, 2}},
        {3, 5, {0xFFFFFFFF}}, // no input name
        {3, 9, {0, 0}},
    };
    for (const Row& r : rows) {
        // Seeding for each row keeps its draws independent of the rows before it.
        PortableRand::seed(1);
        PlayModeRig rig(r.files, r.mode);
        EXPECT_EQ(rig.draw(u32(r.expected.size())), r.expected) << r.files << " files, mode " << r.mode;
    }
}

TEST(SoundDescriptorTest, RandomModesStayInsideTheFileList) {
    for (u32 seed : {1u, 7u, 12345u}) {
        PortableRand::seed(seed);
        PlayModeRig random(5, SoundParams::PlayMode_Random);
        std::set<u32> seen;
        // With five files the chance that 200 fair draws miss a given one is 0.8 to the power of
        // 200, far below one in a billion, so seeing all five is a fair demand.
        for (u32 v : random.draw(200)) {
            ASSERT_LT(v, 5u);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), 5u);

        // Two files without immediate repeat alternate strictly.
        PlayModeRig noRepeat(2, SoundParams::PlayMode_RandomNoRepeat);
        const std::vector<u32> a = noRepeat.draw(12);
        for (u32 i = 1; i < a.size(); ++i)
            ASSERT_NE(a[i], a[i - 1]) << "seed " << seed;
        PlayModeRig three(3, SoundParams::PlayMode_RandomNoRepeat);
        const std::vector<u32> b = three.draw(60);
        for (u32 i = 0; i < b.size(); ++i) {
            ASSERT_LT(b[i], 3u);
            // The first draw has nothing before it to differ from.
            if (i) {
                ASSERT_NE(b[i], b[i - 1]);
            }
        }
    }
}

TEST(SoundDescriptorTest, ShuffledBlocksMoveEveryFile) {
    for (u32 seed : {1u, 99u}) {
        PortableRand::seed(seed);
        PlayModeRig rig(3, SoundParams::PlayMode_Shuffle);
        // The file order counts as the block before the first, so even the first block may leave
        // no file in its place. For three files that allows just 1, 2, 0 or 2, 0, 1.
        std::vector<u32> previous = {0, 1, 2};
        for (int block = 0; block < 8; ++block) {
            // One block is as long as the file list, so drawing exactly three keeps the test in
            // step with the descriptor's blocks.
            const std::vector<u32> b = rig.draw(3);
            std::set<u32> distinct(b.begin(), b.end());
            ASSERT_EQ(distinct.size(), 3u);
            for (u32 i = 0; i < 3; ++i) {
                ASSERT_LT(b[i], 3u);
                ASSERT_NE(b[i], previous[i]) << "block " << block;
            }
            previous = b;
        }
    }
}

TEST(SoundDescriptorTest, ByInputModeReadsUnsignedInputsOnly) {
    // The component is declared before the rigs that point to it, so it outlives them.
    SoundComponent component;
    const StringID uintInput(0xA1u);
    const StringID floatInput(0xA2u);
    component.getInputs().push_back(Input(uintInput, InputType_U32));
    component.getInputs().push_back(Input(floatInput, InputType_F32));
    // Both inputs hold 7, so a difference between the two results can come only from their types.
    component.getInputs()[0].setValue(7u);
    component.getInputs()[1].setValue(7.f);

    PlayModeRig byUint(3, SoundParams::PlayMode_Input, &component, uintInput);
    EXPECT_EQ(byUint.descriptor.getInputIndex(), 0);
    // The value wraps around the number of files: 7 mod 3 = 1.
    EXPECT_EQ(byUint.descriptor.getSoundIndex(), 1u);
    PlayModeRig byFloat(3, SoundParams::PlayMode_Input, &component, floatInput);
    // The float's 7 is not converted, or the index would be 1 here too; the first file is used
    // instead.
    EXPECT_EQ(byFloat.descriptor.getSoundIndex(), 0u);
    PlayModeRig missing(3, SoundParams::PlayMode_Input, &component, StringID(0xA3u));
    // An input name that the component lacks has index -1 and yields no sound, unlike an input of
    // the wrong type.
    EXPECT_EQ(missing.descriptor.getInputIndex(), -1);
    EXPECT_EQ(missing.descriptor.getSoundIndex(), SoundDescriptor::NoSound);
}

TEST(SoundDescriptorTest, BusOverrideAndOwnedTemplates) {
    SoundDescriptor_Template shared;
    shared.m_category = StringID(0x10u);
    SoundDescriptor d;
    d.init(&shared, nullptr, 1);
    // Without an override the bus is the template's category. The override wins while it is set.
    EXPECT_EQ(d.getBus().getId(), 0x10u);
    d.setBusOverride(StringID(0x20u));
    EXPECT_EQ(d.getBus().getId(), 0x20u);
    // This drops both the template and the override, so a descriptor used again does not keep the
    // old bus. The shared template itself is left alone.
    d.uninit();
    EXPECT_EQ(d.getTemplate(), nullptr);
    EXPECT_FALSE(d.getBusOverride().isValid());
    {
        // An owned template goes with its descriptor (the sanitizer sees a leak otherwise).
        SoundDescriptor owner;
        owner.init(new SoundDescriptor_Template(StringID(0x1u)), nullptr, 0);
    }
}

// --- resources -----------------------------------------------------------------

class SoundDescriptorResourceTest : public restest::ResourceFixture {};

TEST_F(SoundDescriptorResourceTest, LoadedAndStreamedTemplatesNameTheirResources) {
    SoundDescriptor_Template loaded;
    loaded.m_files = {Path("sound/a.wav"), Path("sound/b.wav")};
    // This turns the paths into resources, one for each file in the order of the list, so the
    // files and the stream flag must be set before it.
    loaded.onTemplateLoaded();
    ASSERT_EQ(loaded.getResources().size(), 2u);
    for (const ResourceID& id : loaded.getResources()) {
        ASSERT_TRUE(id.isValid());
        EXPECT_EQ(id.getResource()->getType(), Resource::ResourceType_Sound);
    }
    SoundDescriptor_Template streamed;
    streamed.m_stream = 1;
    streamed.m_files = {Path("music/amb.wav")};
    streamed.onTemplateLoaded();
    ASSERT_EQ(streamed.getResources().size(), 1u);
    // Streaming changes the kind of resource: the file becomes a music part instead of a sound.
    EXPECT_EQ(streamed.getResources()[0].getResource()->getType(), Resource::ResourceType_MusicPart);
    SoundDescriptor_Template twoStreamed;
    twoStreamed.m_stream = 1;
    twoStreamed.m_files = {Path("music/a.wav"), Path("music/b.wav")};
    twoStreamed.onTemplateLoaded();
    // A streamed template gets its resource only when it has a single file. With two it names
    // none, although a loaded template accepts two.
    EXPECT_TRUE(twoStreamed.getResources().empty());

    // The prefetch finds the music part first, then the sound.
    PrefetchFactory::Params params;
    EXPECT_TRUE(PrefetchSound(Path("music/amb.wav"), params));
    // The lookup by path gives the very identifier the template holds, not a second resource for
    // the same file.
    EXPECT_EQ(params.m_resourceID, streamed.getResources()[0]);
    EXPECT_TRUE(PrefetchSound(Path("sound/b.wav"), params));
    EXPECT_EQ(params.m_resourceID, loaded.getResources()[1]);
    // No template above named this file, so the lookup fails and does not create a resource for
    // it.
    EXPECT_FALSE(PrefetchSound(Path("sound/none.wav"), params));
}

} // namespace
