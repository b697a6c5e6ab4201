#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveLinker.h"
#include "core/archive/ArchiveMemory.h"

using ZOK::ArchiveLinker;
using ZOK::ArchiveMemory;

namespace {

// A node that points at another node of the same file.
struct Node {
    u32 value = 0;
    Node* next = nullptr;

    void serialize(ArchiveMemory& a) {
        a.serializeLink(this);
        a.serialize(value);
        a.serializePtr(next);
    }
};

std::vector<u8> archiveBytes(const ArchiveMemory& a) { return std::vector<u8>(a.getData(), a.getData() + a.getSize()); }

} // namespace

TEST(ArchiveLinkerTest, WriterNumbersObjectsInOrderOfFirstSight) {
    Node first, second;
    first.value = 10;
    second.value = 20;
    first.next = &second; // written before its target
    second.next = &first;

    ArchiveMemory out;
    out.createLinker();
    first.serialize(out);
    second.serialize(out);
    // first: link 1, value, pointer to second (id 2 on first sight);
    // second: link 2 again, value, pointer to first (1).
    const std::vector<u8> expected = {0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 1};
    EXPECT_EQ(archiveBytes(out), expected);

    // A null pointer is id 0.
    ArchiveMemory nullOut;
    void* none = nullptr;
    nullOut.serializePtr(none);
    EXPECT_EQ(archiveBytes(nullOut), (std::vector<u8>{0, 0, 0, 0}));
}

TEST(ArchiveLinkerTest, ForwardPointerResolvesAfterTheTargetIsRead) {
    Node first, second;
    first.value = 10;
    second.value = 20;
    first.next = &second;
    second.next = &first;
    ArchiveMemory out;
    first.serialize(out);
    second.serialize(out);

    ArchiveMemory in(out.getData(), out.getSize());
    ArchiveLinker* linker = in.createLinker();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->isReading());
    EXPECT_EQ(linker->getArchive(), &in);

    Node a, b;
    a.serialize(in);
    EXPECT_EQ(a.value, 10u);
    EXPECT_EQ(a.next, nullptr); // its target is not read yet
    b.serialize(in);
    EXPECT_EQ(b.value, 20u);
    EXPECT_EQ(b.next, &a); // read after its target: at once
    EXPECT_FALSE(in.hasFailed());

    // The stored id of a.next resolves now.
    EXPECT_EQ(linker->getLink(2), &b);
    EXPECT_EQ(linker->getLink(1), &a);
    EXPECT_EQ(linker->getLink(3), nullptr);
    EXPECT_EQ(linker->getLink(0), nullptr);
}

TEST(ArchiveLinkerTest, ReadsIdsCookedElsewhere) {
    // Ids are whatever the cooker wrote (addresses on the console).
    const u8 image[] = {0x80, 0x12, 0x34, 0x50,  // link of object A
                        0x80, 0x12, 0x34, 0x50,  // pointer to A
                        0x90, 0x00, 0x00, 0x04,  // pointer to nothing recorded
                        0x80, 0x12, 0x34, 0x50}; // the same id linked again
    ArchiveMemory in(image, sizeof(image));
    int objectA = 0, objectB = 0;
    in.serializeLink(&objectA); // creates the linker
    ASSERT_NE(in.getLinker(), nullptr);
    int* p = nullptr;
    int* q = &objectB;
    in.serializePtr(p);
    in.serializePtr(q);
    EXPECT_EQ(p, &objectA);
    EXPECT_EQ(q, nullptr);
    // A later record under the same id replaces the earlier one.
    in.serializeLink(&objectB);
    EXPECT_EQ(in.getLinker()->getLink(0x80123450u), &objectB);
    EXPECT_EQ(in.getLinker()->getLinkCount(), 1u);
}

TEST(ArchiveLinkerTest, TruncatedLinkReadsRecordNothing) {
    const u8 image[] = {0, 0, 0};
    ArchiveMemory in(image, sizeof(image));
    int object = 0;
    in.serializeLink(&object);
    EXPECT_TRUE(in.hasFailed());
    EXPECT_EQ(in.getLinker()->getLinkCount(), 0u);
    void* p = &object;
    in.serializePtr(p);
    EXPECT_EQ(p, nullptr);
}

TEST(ArchiveLinkerTest, LinkerFollowsARewoundArchive) {
    Node n;
    n.value = 3;
    n.next = &n;
    ArchiveMemory a;
    ArchiveLinker* linker = a.createLinker();
    EXPECT_EQ(a.createLinker(), linker); // one linker per archive
    EXPECT_FALSE(linker->isReading());
    n.serialize(a);
    a.rewindForReading();
    Node copy;
    copy.serialize(a);
    EXPECT_EQ(copy.value, 3u);
    EXPECT_EQ(copy.next, &copy);
}
