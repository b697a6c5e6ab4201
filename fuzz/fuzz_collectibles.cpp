// Fuzzes the readers of the collectibles: the input is read three ways,
//   - as a cooked actor template (the binary serializer, the persistent-data
//     pass) with the game's component templates and AI behaviours, as the
//     template database reads the Glet, trigger Glet, score Glet and Glet
//     music actor;
//   - as a behaviour template alone (its class under "NAME", then its
//     fields) through the actors manager's AI behaviour factory;
//   - as the Glet component's checkpoint record (the fixed AI component's
//     fields, then the picked flag).
// A template that reads is written, read back whole and written again: both
// writes must be the same bytes. A read that fails says why; a failed
// behaviour read leaves no behaviour.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tools/demo_data/DemoGletData.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/glet.act");
    return path;
}

std::vector<u8> write(Actor_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a template writes");
    return zokfuzz::bytesOf(archive);
}

bool read(Actor_Template& tpl, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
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

void readBehavior(const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    TemplateAIBehavior* behavior = nullptr;
    TemplateAIBehavior::SerializeMember(&s, behavior, ESerializeFlag_DataRead);
    if (s.hasFailed())
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed read says why");
    delete behavior;
}

void readCheckpoint(const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    Bor_AIGlets2Component glet;
    glet.SerializeImpl(&s, ESerializeFlag_CheckpointRead);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!TemplateDatabase::instance()) {
        TemplateDatabase* db = TemplateDatabase::create();
        zokfuzz::check(db != nullptr, "the template database exists");
        db->setCookedData(1);
        if (!ActorsManager::instance())
            zokfuzz::check(new ActorsManager() != nullptr, "the actors manager exists");
        ActorsManager* actors = ActorsManager::instance();
        GameplayFactoryFiller::fillFactories(*actors, *db);
        ObjectFactory& components = db->getComponentTemplateFactory();
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        registerEvents(actors->getEventsFactory());
        registerAiBehaviorsFactory(actors->getAIBehaviorsFactory());
        registerAiActionsFactory(actors->getAIActionsFactory());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    readTemplate(data, size);
    readBehavior(data, size);
    readCheckpoint(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    std::vector<u8> glet;
    for (demoglets::File& file : demoglets::files()) {
        const char* name = file.path + std::string(file.path).rfind('/') + 1;
        if (glet.empty())
            glet = file.bytes;
        failures += !zokfuzz::writeSeed(dir, name, file.bytes);
    }
    // A truncated Glet, and a Glet whose behaviour names a class no
    // factory makes.
    failures +=
        !zokfuzz::writeSeed(dir, "glet_truncated", std::vector<u8>(glet.begin(), glet.begin() + glet.size() / 2));
    std::vector<u8> unknown = glet;
    const u32 crc = Bor_AIGlets2Behavior_Template::GetClassCRCStatic();
    for (size_t i = 0; i + 4 <= unknown.size(); ++i)
        if (unknown[i] == u8(crc >> 24) && unknown[i + 1] == u8(crc >> 16) && unknown[i + 2] == u8(crc >> 8) &&
            unknown[i + 3] == u8(crc)) {
            unknown[i] ^= 0x5A;
            break;
        }
    failures += !zokfuzz::writeSeed(dir, "glet_unknown_behavior", unknown);
    // Both fail their read, each with its cause.
    for (const std::vector<u8>* bad : {&unknown}) {
        Actor_Template tpl(templatePath());
        ArchiveMemory archive(bad->data(), u32(bad->size()));
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataRead);
        zokfuzz::check(s.hasFailed() && s.getReadFailure().cause == ReadFailureCause::UnknownClass,
                       "a behaviour of an unknown class fails the read as an unknown class");
    }
    {
        const std::vector<u8> half(glet.begin(), glet.begin() + glet.size() / 2);
        Actor_Template tpl(templatePath());
        ArchiveMemory archive(half.data(), u32(half.size()));
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataRead);
        zokfuzz::check(s.hasFailed() && s.getReadFailure().cause != ReadFailureCause::None,
                       "a truncated Glet fails its read with a cause");
    }
    // A behaviour template alone, and a Glet's checkpoint record, taken.
    {
        Bor_AIGlets2Behavior_Template behavior;
        TemplateAIBehavior* member = &behavior;
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        TemplateAIBehavior::SerializeMember(&w, member, ESerializeFlag_DataWrite);
        failures += !zokfuzz::writeSeed(dir, "glet_behavior", zokfuzz::bytesOf(out));
    }
    {
        Bor_AIGlets2Component picked;
        picked.setPicked(1);
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        picked.SerializeImpl(&w, ESerializeFlag_CheckpointWrite);
        failures += !zokfuzz::writeSeed(dir, "glet_checkpoint", zokfuzz::bytesOf(out));
    }
    return failures;
}
