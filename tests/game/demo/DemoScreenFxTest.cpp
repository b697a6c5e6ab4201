// The demo's screen effects: the template reads back what the demo data
// tool writes, and a component without an actor draws nothing.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/demo/DemoAfterFx.h"
#include "support/AssertCounter.h"

namespace {

using namespace ZOK;

TEST(DemoScreenFxTest, TemplateReadsBackAndNeedsNoActorToStayQuiet) {
    DemoScreenFxComponent_Template written;
    written.setNormalTexture(Path("world/demo/textures/ripple_normal.tga"));
    written.setFont(Path("world/demo/fonts/title.fnt"));
    ArchiveMemory archive;
    {
        CSerializerObjectBinary serializer(&archive);
        written.Serialize(&serializer, ESerializeFlag_DataWrite);
    }
    std::vector<u8> bytes(archive.getData(), archive.getData() + archive.getSize());
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary reader(&in);
    DemoScreenFxComponent_Template back;
    back.Serialize(&reader, ESerializeFlag_DataRead);
    ASSERT_FALSE(reader.hasFailed());
    EXPECT_EQ(back.getNormalTexture(), Path("world/demo/textures/ripple_normal.tga"));
    EXPECT_EQ(back.getRefractionStrength(), written.getRefractionStrength());
    EXPECT_EQ(back.getFont(), Path("world/demo/fonts/title.fnt"));

    DemoScreenFxComponent fx;
    DemoScreenFxComponent::clearFontTotals();
    {
        testsupport::AssertCounter asserts; // start-up always makes the renderer
        fx.Draw();
        EXPECT_EQ(asserts.count(), 2); // the title's font, then the quads
    }
    EXPECT_EQ(fx.getDrawCount(), 1u);
    EXPECT_EQ(DemoScreenFxComponent::s_titles, 0u); // nor a title without a template
}

} // namespace
