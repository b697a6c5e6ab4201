#pragma once
// Templates: the shared, read-only half of a data class. A template is read
// once from its cooked file by the template database, shared by every user
// that names the file, and post-processed (onTemplateLoaded) before its
// first ordinary use.
//
// TemplateObjBase is the root of every template, component templates
// included; TemplateObj adds the file path and the load-pending state of the
// templates that the database keeps by path.
#include <atomic>

#include "core/file/Path.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"

namespace ZOK {

class CSerializerObject;

class TemplateObjBase : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(TemplateObjBase, IRTTIObject)

public:
    ~TemplateObjBase() override {}

    // The standard wrapper: the object's group around SerializeImpl.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    // The fields, base class first.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) = 0;
};

class TemplateObj : public TemplateObjBase {
    ZOK_DECLARE_CLASS_CRC(TemplateObj, TemplateObjBase)

public:
    // Empty path (a template made by a factory).
    TemplateObj() : m_loadPending(true) {}
    explicit TemplateObj(const Path& path) : m_loadPending(true), m_file(path) {}
    ~TemplateObj() override {}

    TemplateObj(const TemplateObj&) = delete;
    TemplateObj& operator=(const TemplateObj&) = delete;

    // Post-processing once the data are read; false reports a data problem
    // (the template stays usable). Nothing by default.
    virtual bool onTemplateLoaded() { return true; }

    // Set from construction and after every read of the data; cleared just
    // before onTemplateLoaded runs. A pending template has its fields but has
    // not been post-processed. Read and written across threads by the
    // database, hence atomic (still one byte).
    bool isLoadPending() const { return m_loadPending.load(std::memory_order_acquire); }
    void setLoadPending(bool pending) { m_loadPending.store(pending, std::memory_order_release); }

    const Path& getFile() const { return m_file; }
    void setFile(const Path& path) { m_file = path; }

private:
    std::atomic<bool> m_loadPending;
    Path m_file;
};

} // namespace ZOK
