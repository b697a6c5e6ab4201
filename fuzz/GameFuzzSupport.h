#pragma once
// Shared by the fuzz targets that read the game's own templates: the
// template database and the actors manager with the gameplay factories and
// the game's component templates, events, AI behaviours and actions, as the
// program registers them, made once; and the round trip of a cooked actor
// template through them.
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace zokfuzz {

inline void setUpGameFactories() {
    using namespace ZOK;
    if (TemplateDatabase::instance())
        return;
    TemplateDatabase* db = TemplateDatabase::create();
    check(db != nullptr, "the template database exists");
    db->setCookedData(1);
    if (!ActorsManager::instance())
        check(new ActorsManager() != nullptr, "the actors manager exists");
    ActorsManager* actors = ActorsManager::instance();
    GameplayFactoryFiller::fillFactories(*actors, *db);
    ObjectFactory& components = db->getComponentTemplateFactory();
    registerTemplatesFactory_Template_1(components);
    registerTemplatesFactory_Template_2(components);
    registerTemplatesFactory_Misc(components);
    registerSuctionNetwork(actors->getComponentsFactory(), components);
    registerEvents(actors->getEventsFactory());
    registerAiBehaviorsFactory(actors->getAIBehaviorsFactory());
    registerAiActionsFactory(actors->getAIActionsFactory());
}

namespace actortemplate {

inline std::vector<u8> write(ZOK::Actor_Template& tpl) {
    ZOK::ArchiveMemory archive;
    ZOK::CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ZOK::ESerializeFlag_DataWrite);
    check(!s.hasFailed(), "a template writes");
    return bytesOf(archive);
}

// The input read as a cooked actor template (the binary serializer, the
// persistent-data pass); with whole, every byte must be read. A failed
// read must say why; cause (when given) is it, or None.
inline bool read(ZOK::Actor_Template& tpl, const u8* data, size_t size, bool whole,
                 ZOK::ReadFailureCause* cause = nullptr) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ZOK::ESerializeFlag_DataRead);
    if (cause)
        *cause = s.hasFailed() ? s.getReadFailure().cause : ZOK::ReadFailureCause::None;
    if (s.hasFailed())
        check(s.getReadFailure().cause != ZOK::ReadFailureCause::None, "a failed read says why");
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

inline ZOK::ReadFailureCause readCause(const ZOK::Path& path, const std::vector<u8>& bytes) {
    ZOK::Actor_Template tpl(path);
    ZOK::ReadFailureCause cause = ZOK::ReadFailureCause::None;
    read(tpl, bytes.data(), bytes.size(), false, &cause);
    return cause;
}

// A template that reads is written, read back whole and written again:
// both writes must be the same bytes.
inline void roundTrip(const ZOK::Path& path, const u8* data, size_t size) {
    ZOK::Actor_Template tpl(path);
    if (!read(tpl, data, size, false))
        return;
    const std::vector<u8> once = write(tpl);
    ZOK::Actor_Template copy(path);
    check(read(copy, once.data(), once.size(), true), "a written template reads back whole");
    checkSame(once, write(copy), "a template read back writes the same bytes");
}

} // namespace actortemplate
} // namespace zokfuzz
