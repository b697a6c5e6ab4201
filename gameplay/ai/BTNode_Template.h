#pragma once
// The data half of behaviour-tree nodes: the node-template base that the
// behaviour-tree node factory makes, the action template, and the reference
// from one node template to another (a name in the tree template's node
// list, or a node written in place).
//
// BTNode_Template's record: m_name (StringID). BTAction_Template adds
// nothing. BTNodeTemplate_Ref's record, as one object: m_name (StringID),
// then one object holding the in-place node's class CRC under "NAME" (the
// invalid id when there is none) and that node's fields.
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"

namespace ZOK {

class BTNode;
class CSerializerObject;
class ObjectFactory;

class BTNode_Template : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BTNode_Template, IRTTIObject)

public:
    BTNode_Template() : m_name() {}
    ~BTNode_Template() override {}

    // The object's group around SerializeImpl.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The fields, base class first.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    virtual void onTemplateLoaded() {}
    // The run-time node (memory category 26); the base makes none.
    virtual BTNode* createBTNode() const { return nullptr; }
    // The class CRC of the node createBTNode makes (0: none).
    virtual u32 getNodeClassCRC() const { return 0; }

    const StringID& getName() const { return m_name; }

    StringID m_name;
};

// Base of every leaf that does work; made from data, its node runs for ever.
class BTAction_Template : public BTNode_Template {
    ZOK_DECLARE_CLASS_CRC(BTAction_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTAction_Template, MemoryId::mId_Factory)

public:
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;
};

// The behaviour-tree node factory of the template database (null before it
// exists): the factory node templates are read with.
ObjectFactory* getBTNodeFactory();

class BTNodeTemplate_Ref {
public:
    BTNodeTemplate_Ref() : m_name(), m_node(nullptr) {}
    ~BTNodeTemplate_Ref() { delete m_node; }
    BTNodeTemplate_Ref(BTNodeTemplate_Ref&& o) noexcept : m_name(o.m_name), m_node(o.m_node) { o.m_node = nullptr; }
    BTNodeTemplate_Ref& operator=(BTNodeTemplate_Ref&& o) noexcept {
        if (this != &o) {
            delete m_node;
            m_name = o.m_name;
            m_node = o.m_node;
            o.m_node = nullptr;
        }
        return *this;
    }
    BTNodeTemplate_Ref(const BTNodeTemplate_Ref&) = delete;
    BTNodeTemplate_Ref& operator=(const BTNodeTemplate_Ref&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;         // a node of the tree template's list
    BTNode_Template* m_node; // a node written in place (owned)
};

} // namespace ZOK
