#pragma once
// Cooked actor templates of the game's component templates, for the tests of
// their readers: one component written by our writer, read back through the
// game's template factory (the binary serializer, the persistent-data
// pass) and written again, with the cause of a failed read; and a class
// renamed in the bytes to one no factory makes.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace gametest {

// The actor template of that one component (which the writer owns).
inline std::vector<u8> templateBytes(ZOK::TemplateActorComponent* component) {
    ZOK::tools::ActorTemplateWriter writer;
    writer.add(component);
    ZOK::ArchiveMemory written;
    ZOK::CSerializerObjectBinary s(&written);
    writer.Serialize(&s, ZOK::ESerializeFlag_DataWrite);
    EXPECT_FALSE(s.hasFailed());
    return testsupport::bytesOf(written);
}

struct TemplateRead {
    ZOK::ReadFailureCause cause = ZOK::ReadFailureCause::None;
    std::vector<u8> rewritten;                              // the template written again, when it read
    const ZOK::TemplateActorComponent* component = nullptr; // its one component
    ZOK::Actor_Template tpl;
};

inline void readTemplate(const std::vector<u8>& bytes, TemplateRead& out) {
    static ZOK::ObjectFactory* templates = [] {
        ZOK::ObjectFactory* f = new ZOK::ObjectFactory();
        ZOK::registerTemplatesFactory_Template_1(*f);
        ZOK::registerTemplatesFactory_Template_2(*f);
        ZOK::registerTemplatesFactory_Misc(*f);
        return f;
    }();
    ZOK::ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    ZOK::CSerializerObjectBinary s(&archive);
    s.setFactory(templates);
    out.tpl.Serialize(&s, ZOK::ESerializeFlag_DataRead);
    out.cause = s.hasFailed() ? s.getReadFailure().cause : ZOK::ReadFailureCause::None;
    if (s.hasFailed() || out.tpl.getComponentCount() != 1)
        return;
    out.component = out.tpl.getComponent(0);
    ZOK::ArchiveMemory again;
    ZOK::CSerializerObjectBinary w(&again);
    out.tpl.Serialize(&w, ZOK::ESerializeFlag_DataWrite);
    out.rewritten = testsupport::bytesOf(again);
}

// The first big-endian occurrence of crc changed to a value no factory
// knows; false when it is not there.
inline bool renameClass(std::vector<u8>& bytes, u32 crc) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            bytes[i] ^= 0x5A;
            return true;
        }
    return false;
}

} // namespace gametest
