/*
 * Keeps two maps keyed by class CRC, one with each class's functions and one marking shells;
 * registration updates both, and the queries here go through GetClassInfo, so an unknown CRC is an
 * ordinary miss.
 */
#include "core/object/ObjectFactory.h"

namespace ZOK {

ObjectFactory::ObjectFactory() {}

ObjectFactory::~ObjectFactory() {}

void ObjectFactory::RegisterObject(u32 crc, CreateFunction create, IsClassFunction isClass) {
    ClassInfo& info = m_classes[crc];
    info.m_create = create;
    info.m_isClass = isClass;
    info.m_crc = StringID(crc);
    // A later registration replaces a shell; the template form notes a new
    // shell after this.
    m_shells.erase(crc);
}

void ObjectFactory::RegisterRows(const Row* rows, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        RegisterObject(rows[i].m_crc, rows[i].m_create, rows[i].m_isClass);
        // This has to follow RegisterObject, which erases the CRC's mark; a row with m_shell false
        // therefore clears a mark left by an earlier registration.
        if (rows[i].m_shell)
            m_shells[rows[i].m_crc] = 1;
    }
}

const ObjectFactory::ClassInfo* ObjectFactory::GetClassInfo(u32 crc) const {
    auto it = m_classes.find(crc);
    return it == m_classes.end() ? nullptr : &it->second;
}

bool ObjectFactory::IsClassCRC(u32 crc, u32 ancestorCRC) const {
    const ClassInfo* info = GetClassInfo(crc);
    return info && info->m_isClass && info->m_isClass(ancestorCRC);
}

IRTTIObject* ObjectFactory::CreateObjectRaw(u32 crc) const {
    const ClassInfo* info = GetClassInfo(crc);
    return info && info->m_create ? info->m_create() : nullptr;
}

} // namespace ZOK
