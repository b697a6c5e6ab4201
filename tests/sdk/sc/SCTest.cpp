// The system settings come from the host configuration, call by call.
#include <gtest/gtest.h>

#include <sdk/host/HostConfig.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/VIHost.h>
#include <sdk/vi/vi.h>

namespace {

TEST(SC, SettingsFollowTheHostConfiguration) {
    HostConfig* c = HostGetConfig();
    const HostConfig saved = *c;
    // Called once only. The values changed further down must reach the getters without another
    // SCInit.
    SCInit();
    EXPECT_EQ(SCCheckStatus(), uint32_t(SC_STATUS_READY));
    EXPECT_EQ(SCGetLanguage(), SC_LANG_ENGLISH);
    EXPECT_EQ(SCGetAspectRatio(), SC_ASPECT_RATIO_16x9);
    EXPECT_EQ(SCGetSoundMode(), SC_SOUND_MODE_STEREO);
    EXPECT_EQ(SCGetProgressiveMode(), 0);
    EXPECT_EQ(SCGetEuRgb60Mode(), 0);
    EXPECT_EQ(VIGetTvFormat(), uint32_t(VI_NTSC));
    EXPECT_EQ(VIGetDTVStatus(), 0u);
    c->language = SC_LANG_KOREAN;
    c->aspectRatio = SC_ASPECT_RATIO_4x3;
    c->soundMode = SC_SOUND_MODE_SURROUND;
    // Any number but 0 or 1 serves here: the getter below reports 1 for it, a flag rather than the
    // stored value.
    c->progressiveMode = 5;
    c->euRgb60Mode = 1;
    c->tvFormat = VI_EURGB60;
    c->componentCable = 1;
    EXPECT_EQ(SCGetLanguage(), SC_LANG_KOREAN);
    EXPECT_EQ(SCGetAspectRatio(), SC_ASPECT_RATIO_4x3);
    EXPECT_EQ(SCGetSoundMode(), SC_SOUND_MODE_SURROUND);
    EXPECT_EQ(SCGetProgressiveMode(), 1);
    EXPECT_EQ(SCGetEuRgb60Mode(), 1);
    EXPECT_EQ(VIGetTvFormat(), uint32_t(VI_EURGB60));
    EXPECT_EQ(VIGetDTVStatus(), 1u);
    // The setter writes into the same configuration object, so the restore below undoes this
    // change along with the direct ones.
    VIHostSetTvFormat(VI_PAL);
    EXPECT_EQ(c->tvFormat, uint32_t(VI_PAL));
    HostRestoreConfig(&saved);
}

} // namespace
