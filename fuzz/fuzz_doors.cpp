// Fuzzes the readers of the doors' templates: the input is read as a cooked
// actor template (the binary serializer, the persistent-data pass) with the
// game's component templates, as the template database reads the page
// door, the enter door and the world map's room door. A template that reads
// is written, read back whole and written again: both writes must be the
// same bytes. A read that fails says why. The star gate's nodes, the scale
// funnel and the scale tunnel are read the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "tools/demo_data/DemoDoorData.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStargate.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/door.act");
    return path;
}

std::vector<u8> write(Actor_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a template writes");
    return zokfuzz::bytesOf(archive);
}

bool read(Actor_Template& tpl, const u8* data, size_t size, bool whole, ReadFailureCause* cause = nullptr) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    if (cause)
        *cause = s.hasFailed() ? s.getReadFailure().cause : ReadFailureCause::None;
    if (s.hasFailed())
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed read says why");
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

ReadFailureCause readCause(const std::vector<u8>& bytes) {
    Actor_Template tpl(templatePath());
    ReadFailureCause cause = ReadFailureCause::None;
    read(tpl, bytes.data(), bytes.size(), false, &cause);
    return cause;
}

void readTemplate(const u8* data, size_t size) {
    Actor_Template tpl(templatePath());
    if (!read(tpl, data, size, false))
        return;
    const std::vector<u8> once = write(tpl);
    Actor_Template copy(templatePath());
    zokfuzz::check(read(copy, once.data(), once.size(), true), "a written template reads back whole");
    zokfuzz::checkSame(once, write(copy), "a template read back writes the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    readTemplate(data, size);
    return 0;
}

namespace {

// The star gate's nodes: the demo's plain and teleport nodes, one with a
// negative fade, one cut short and one of a class no factory makes.
int writeNodeSeeds(const char* dir) {
    int failures = 0;
    std::vector<u8> node;
    for (demostargate::File& file : demostargate::nodeFiles()) {
        const std::string path(file.path);
        if (path == demostargate::NodeTemplatePath)
            node = file.bytes;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a node's template reads");
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!node.empty(), "the plain node is written");
    Bor_StargateNodeComponent_Template* negative = Bor_StargateNodeComponent_Template::CreateNewObjectStatic();
    negative->m_kind = Bor_StargateNodeComponent_Template::Kind_Teleport;
    negative->m_fadeDuration = -1.f;
    const std::vector<u8> backwards = demorecords::templateBytes({negative});
    zokfuzz::check(readCause(backwards) == ReadFailureCause::None, "a node with a negative fade reads");
    failures += !zokfuzz::writeSeed(dir, "stargate_node_negative_fade", backwards);
    const std::vector<u8> cut(node.begin(), node.begin() + long(node.size() - 2));
    failures += !zokfuzz::writeSeed(dir, "stargate_node_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated node fails with a cause");
    std::vector<u8> unknown = node;
    zokfuzz::check(zokfuzz::renameClass(unknown, Bor_StargateNodeComponent_Template::GetClassCRCStatic()),
                   "the node names its class");
    failures += !zokfuzz::writeSeed(dir, "stargate_node_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a node of an unknown class fails the read as an unknown class");
    return failures;
}

// The scale funnel and tunnel: each as written, the funnel cut short and
// the tunnel under a class no factory makes.
int writeScaleSeeds(const char* dir) {
    int failures = 0;
    Bor_ScaleFunnelComponent_Template* funnel = Bor_ScaleFunnelComponent_Template::CreateNewObjectStatic();
    funnel->m_shapePolyline = StringID("funnel_shape");
    funnel->m_entryPolyline = StringID("funnel_entry");
    funnel->m_exitPolyline = StringID("funnel_exit");
    const std::vector<u8> funnelBytes = demorecords::templateBytes({funnel});
    Bor_ScaleTunnelComponent_Template* tunnel = Bor_ScaleTunnelComponent_Template::CreateNewObjectStatic();
    tunnel->m_box.setExtent(Vec2d(3.f, 1.5f));
    tunnel->m_scale = 0.5f;
    const std::vector<u8> tunnelBytes = demorecords::templateBytes({tunnel});
    zokfuzz::check(readCause(funnelBytes) == ReadFailureCause::None, "a funnel's template reads");
    zokfuzz::check(readCause(tunnelBytes) == ReadFailureCause::None, "a tunnel's template reads");
    failures += !zokfuzz::writeSeed(dir, "scale_funnel", funnelBytes);
    failures += !zokfuzz::writeSeed(dir, "scale_tunnel", tunnelBytes);
    const std::vector<u8> cut(funnelBytes.begin(), funnelBytes.begin() + long(funnelBytes.size() - 5));
    failures += !zokfuzz::writeSeed(dir, "scale_funnel_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated funnel fails with a cause");
    std::vector<u8> unknown = tunnelBytes;
    zokfuzz::check(zokfuzz::renameClass(unknown, Bor_ScaleTunnelComponent_Template::GetClassCRCStatic()),
                   "the tunnel names its class");
    failures += !zokfuzz::writeSeed(dir, "scale_tunnel_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a tunnel of an unknown class fails the read as an unknown class");
    return failures;
}

} // namespace

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    std::vector<u8> page;
    for (demodoors::File& file : demodoors::files()) {
        const std::string path(file.path);
        if (path == demodoors::PageDoorTemplatePath)
            page = file.bytes;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a door's template reads");
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!page.empty(), "the page door is written");
    // A page door cut short, and one whose component names a class no
    // factory makes: each fails its read with its cause.
    const std::vector<u8> cut(page.begin(), page.begin() + long(page.size() - 3));
    failures += !zokfuzz::writeSeed(dir, "page_door_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated door fails with a cause");
    std::vector<u8> unknown = page;
    const u32 crc = Bor_ChangePageComponent_Template::GetClassCRCStatic();
    const bool found = zokfuzz::renameClass(unknown, crc);
    zokfuzz::check(found, "the page door names its class");
    failures += !zokfuzz::writeSeed(dir, "door_unknown_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a door of an unknown class fails the read as an unknown class");
    return failures + writeNodeSeeds(dir) + writeScaleSeeds(dir);
}
