// A star-gate node's stored record: its four fields after the base
// template's, their defaults, a round trip, and a truncated record failing.
#include <gtest/gtest.h>

#include <cstring>

#include "game/doors/Bor_StargateNodeComponent.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using namespace testsupport;

// Copies the bits through memcpy, the well-defined way to see a float as an integer, so that a
// float field can be compared with the raw word in the record.
u32 floatBits(f32 f) {
    u32 u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// The four fields are looked for from the end of the record, so the test does not depend on how
// many bytes the base template writes before them.
TEST(StargateNodeTemplate, StoresKindFadeDelayFadeDurationAndTimeFactorLast) {
    Bor_StargateNodeComponent_Template defaults;
    const Bytes bytes = writeRecord(defaults);
    ASSERT_GE(bytes.size(), 16u);
    // Four fields of four bytes each make the last 16 bytes.
    const size_t at = bytes.size() - 16;
    EXPECT_EQ(be32At(bytes, at), 0u);
    EXPECT_EQ(be32At(bytes, at + 4), floatBits(0.f));
    EXPECT_EQ(be32At(bytes, at + 8), floatBits(1.f));
    EXPECT_EQ(be32At(bytes, at + 12), floatBits(1.f));
    EXPECT_FALSE(defaults.isTeleport());

    Bor_StargateNodeComponent_Template node;
    node.m_kind = Bor_StargateNodeComponent_Template::Kind_Teleport;
    node.m_fadeInDelay = 0.5f;
    node.m_fadeDuration = 0.75f;
    node.m_timeFactor = 2.f;
    Bor_StargateNodeComponent_Template back;
    const ReadResult read = readRecord(back, writeRecord(node));
    ASSERT_FALSE(read.failed);
    // Nothing may be left over: the reader has to consume exactly what the writer produced.
    EXPECT_EQ(read.left, 0u);
    EXPECT_TRUE(back.isTeleport());
    EXPECT_EQ(back.m_fadeInDelay, 0.5f);
    EXPECT_EQ(back.m_fadeDuration, 0.75f);
    EXPECT_EQ(back.m_timeFactor, 2.f);

    Bytes truncated = writeRecord(node);
    // Leaves half of the last float, the time factor.
    truncated.resize(truncated.size() - 2);
    Bor_StargateNodeComponent_Template cut;
    EXPECT_TRUE(readRecord(cut, truncated).failed);

    Bor_StargateNodeComponent_Template tpl;
    // The template creates the component that belongs to it; the test owns the result and deletes
    // it.
    Bor_StargateNodeComponent* made = static_cast<Bor_StargateNodeComponent*>(tpl.createComponent());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tpl.getComponentClassCRC(), Bor_StargateNodeComponent::GetClassCRCStatic());
    delete made;
}

} // namespace
