// ObjectRef: the handle word, its decoders and resolution through the server.
#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectRef.h"

using namespace ZOK;

TEST(ObjectRefTest, ZeroIsNoObject) {
    static_assert(sizeof(ObjectRef) == 4, "a handle is one 32-bit word");
    const ObjectRef none;
    EXPECT_EQ(none.getValue(), 0u);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(ObjectRef::InvalidRef.getValue(), 0u);
    EXPECT_EQ(none, ObjectRef::InvalidRef);

    // This word reads as counter 1, index 1, slot 0. Validity depends only on the word being
    // non-zero.
    ObjectRef r(0x01000010u);
    EXPECT_TRUE(r.isValid());
    r.invalidate();
    EXPECT_FALSE(r.isValid());
}

// Bits 3-0 are the slot, bits 23-4 the index and bits 31-24 the counter. 0xAB123456 gives slot 6,
// index 0x12345 and counter 0xAB.
TEST(ObjectRefTest, DecodersSplitTheWord) {
    struct Case {
        u32 word, slot, index, counter;
    } const cases[] = {
        {0xAB123456u, 0x6u, 0x12345u, 0xABu},
        {0x0103FFF0u, 0x0u, 16383u, 1u},
        {0xFFFFFFFFu, 0xFu, 0xFFFFFu, 0xFFu},
        {0x0000000Fu, 0xFu, 0u, 0u},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(IdServer::getThreadIndexFromRef(c.word), c.slot) << std::hex << c.word;
        EXPECT_EQ(IdServer::getIndexFromRef(c.word), c.index) << std::hex << c.word;
        EXPECT_EQ(IdServer::getCounterFromRef(c.word), c.counter) << std::hex << c.word;
        EXPECT_EQ(IdServer::getIndexFromRef(ObjectRef(c.word)), c.index);
    }
}

// The counter fills the top byte, so it weighs most in this order: 5 has counter 0 and sorts
// before 0x10000000, whose counter is 0x10.
TEST(ObjectRefTest, ComparedAndOrderedByValue) {
    const ObjectRef a(5), b(5), c(0x10000000u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_LT(a, c);
    EXPECT_FALSE(c < a);
    ObjectRef copy = c;
    EXPECT_EQ(copy.getValue(), 0x10000000u);
}

TEST(ObjectRefTest, ResolvesThroughTheServer) {
    static int object;
    // The test only compares this pointer, so the address of an int is enough.
    BaseObject* o = reinterpret_cast<BaseObject*>(&object);
    ObjectRef ref;
    {
        IdServer server;
        ref = server.registerObject(o);
        EXPECT_EQ(ref.getObject(), o);
        EXPECT_EQ(ObjectRef::InvalidRef.getObject(), nullptr);
        server.unregisterObject(ref);
        EXPECT_EQ(ref.getObject(), nullptr);
    }
    // The server's scope has ended, so getObject has to cope with there being no server at all.
    EXPECT_EQ(ref.getObject(), nullptr) << "without a server nothing resolves";
}
