// The demo content the program runs on: the demo components read back what
// the demo data tool writes.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/demo/DemoComponents.h"

namespace {

using namespace ZOK;

// Serialize runs in write mode on the object itself, hence the non-const reference. The bytes are
// copied into the vector because the archive that holds them ends with this function.
template <class T>
std::vector<u8> writeDemo(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// True means only that the serializer met no failure, so callers still compare the values. The
// archive is given the vector's exact size, which is what lets a shortened record be noticed.
template <class T>
bool readDemo(T& object, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, ESerializeFlag_DataRead);
    return !serializer.hasFailed();
}

TEST(DemoComponentsTest, TemplatesAndInstancesReadBackWhatIsWritten) {
    DemoMoverComponent_Template mover;
    mover.set(2.5f, 4.f);
    DemoMoverComponent_Template moverBack;
    ASSERT_TRUE(readDemo(moverBack, writeDemo(mover)));
    // Exact comparison is fine here: 2.5 and 4 have exact float forms.
    EXPECT_EQ(moverBack.getSpeed(), 2.5f);
    EXPECT_EQ(moverBack.getRange(), 4.f);

    DemoSpriteComponent_Template sprite;
    sprite.setTexture(Path("world/demo/textures/walker.tga"));
    DemoSpriteComponent_Template spriteBack;
    ASSERT_TRUE(readDemo(spriteBack, writeDemo(sprite)));
    EXPECT_EQ(spriteBack.getTexture(), Path("world/demo/textures/walker.tga"));

    DemoMoverComponent direction;
    direction.setDirection(-1);
    DemoMoverComponent directionBack;
    ASSERT_TRUE(readDemo(directionBack, writeDemo(direction)));
    EXPECT_EQ(directionBack.getDirection(), -1);

    // A cut record fails the read instead of reading past the end.
    std::vector<u8> cut = writeDemo(mover);
    // Drops the last two bytes; the record must hold at least two, or the unsigned size would
    // wrap.
    cut.resize(cut.size() - 2);
    DemoMoverComponent_Template cutBack;
    EXPECT_FALSE(readDemo(cutBack, cut));
}

TEST(DemoComponentsTest, AMoverWithoutActorOnlyCounts) {
    DemoMoverComponent mover;
    // The total is static, shared by every mover, so only its growth is checked, whatever ran
    // earlier.
    const u32 before = DemoMoverComponent::s_totalUpdates;
    mover.Update(1.f / 60.f);
    mover.Update(1.f / 60.f);
    EXPECT_EQ(mover.getUpdateCount(), 2u);
    EXPECT_EQ(DemoMoverComponent::s_totalUpdates - before, 2u);
    // Two updates were counted, yet without an actor the offset stays at zero.
    EXPECT_EQ(mover.getOffset(), 0.f);
}

} // namespace
