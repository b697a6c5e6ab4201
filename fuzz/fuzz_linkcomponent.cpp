// Fuzzes the link component's instance record as scene data holds it: the
// children (each a path and its tags), then the legacy child identifiers and
// paths of older data, which the read turns into children.
//
// A record that reads must round-trip: written (the children, then the two
// legacy lists, empty once read), read back taking every byte, written again
// to the same bytes. Every count beyond the bytes left fails the read.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/links/LinkComponent.h"

using namespace ZOK;

namespace {

std::vector<u8> writeLinks(LinkComponent& link) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    link.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a link record writes");
    return zokfuzz::bytesOf(archive);
}

bool readLinks(LinkComponent& link, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    link.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LinkComponent link;
    if (!readLinks(link, data, size, false))
        return 0;
    zokfuzz::check(link.getLegacyChildPaths().empty(), "legacy paths become children");
    for (const ChildEntry& entry : link.getChildren()) {
        f32 f = 0.f;
        bool b = false;
        for (const TagValue& tag : entry.getTags()) {
            entry.getTagValue<f32>(tag.m_tag, f);
            entry.getTagValue<bool>(tag.m_tag, b);
        }
    }
    const std::vector<u8> first = writeLinks(link);
    LinkComponent back;
    zokfuzz::check(readLinks(back, first.data(), first.size(), true), "a written record reads back whole");
    zokfuzz::checkSame(first, writeLinks(back), "a link record round-trips");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        LinkComponent back;
        if (!readLinks(back, bytes.data(), bytes.size(), true)) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    LinkComponent empty;
    put("empty", writeLinks(empty));
    LinkComponent tagged;
    tagged.getChildren().push_back(ChildEntry(ObjectPath("a")));
    tagged.getChildren().push_back(ChildEntry(ObjectPath("..|room|b")));
    tagged.getChildren().back().addTag(StringID("delay"), String8("0.5"));
    tagged.getChildren().back().addTag(StringID("mode"), String8("TRUE"));
    put("tagged", writeLinks(tagged));
    // Older data: no children, one identifier, two paths.
    put("legacy", {0, 0, 0, 0, 0, 0, 0, 1,   0x12, 0x34, 0x56, 0x78, 0,   0,   0,   9,  0,
                   0, 0, 2, 0, 0, 0, 1, 'b', 0,    0,    0,    4,    '.', '.', '|', 'c'});
    return failures;
}
