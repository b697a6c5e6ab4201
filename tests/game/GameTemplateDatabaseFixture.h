#pragma once
// The game's actor templates as the game loads them: through the template
// database, with the game's component templates in its factory. A helper
// checks that a bad file fails its load, named in the load-failure log
// with a cause (the given one, unless it is None: any cause).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/types.h"
#include "engine/actors/Actor_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace gametemplates {

// An actor template of that one component, as our writer writes it.
inline std::vector<u8> actorBytes(ZOK::TemplateActorComponent* component) {
    ZOK::tools::ActorTemplateWriter writer;
    writer.add(component);
    ZOK::ArchiveMemory written;
    ZOK::CSerializerObjectBinary s(&written);
    writer.Serialize(&s, ZOK::ESerializeFlag_DataWrite);
    EXPECT_FALSE(s.hasFailed());
    return testsupport::bytesOf(written);
}

// The first big-endian copy of the class CRC changed, so that no factory
// knows it; false when the bytes hold none.
inline bool renameClass(std::vector<u8>& bytes, u32 crc) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            bytes[i] ^= 0x5A;
            return true;
        }
    return false;
}

class GameTemplateDatabaseFixture : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        ZOK::ObjectFactory& components = m_db->getComponentTemplateFactory();
        ZOK::registerTemplatesFactory_Template_1(components);
        ZOK::registerTemplatesFactory_Template_2(components);
        ZOK::registerTemplatesFactory_Misc(components);
        ZOK::LoadFailureLog::clear();
    }
    void TearDown() override {
        ZOK::LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
    // The file does not load; the log names it with its cause and the
    // damaged-template reason.
    void expectLoadFails(const char* file, const std::vector<u8>& bytes, ZOK::ReadFailureCause cause) {
        using namespace ZOK;
        SCOPED_TRACE(file);
        putFile(file, bytes);
        EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path(file)), nullptr);
        EXPECT_FALSE(m_db->hasTemplate(Path(file)));
        ASSERT_TRUE(LoadFailureLog::hasFile(file));
        for (u32 i = 0; i < LoadFailureLog::getCount(); ++i) {
            LoadFailureLog::Entry entry;
            ASSERT_TRUE(LoadFailureLog::get(i, entry));
            if (std::string(entry.file) != file)
                continue;
            EXPECT_NE(entry.cause, ReadFailureCause::None) << entry.reason;
            if (cause != ReadFailureCause::None)
                EXPECT_EQ(entry.cause, cause) << entry.reason;
            EXPECT_EQ(std::string(entry.reason).rfind("damaged: the template does not read (", 0), 0u) << entry.reason;
        }
    }
};

} // namespace gametemplates
