#pragma once
// Handle of a resource: the resource object's address; null is the invalid
// id (ResourceID::Invalid, also the default construction). The handle only
// lives in memory, so it keeps a pointer-sized value; no file or fixed-size
// record of this engine stores one.
#include "core/types.h"

namespace ZOK {

class Path;
class Resource;

class ResourceID {
public:
    constexpr ResourceID() : m_resource(nullptr) {}
    explicit constexpr ResourceID(Resource* resource) : m_resource(resource) {}

    static const ResourceID Invalid;

    constexpr bool isValid() const { return m_resource != nullptr; }
    void invalidate() { m_resource = nullptr; }

    // The resource, or null for the invalid id.
    constexpr Resource* getResource() const { return m_resource; }
    // The resource's path, or null for the invalid id.
    const Path* getPath() const;

    constexpr bool operator==(const ResourceID& other) const { return m_resource == other.m_resource; }
    constexpr bool operator!=(const ResourceID& other) const { return m_resource != other.m_resource; }
    bool operator<(const ResourceID& other) const { return uPtr(m_resource) < uPtr(other.m_resource); }

private:
    Resource* m_resource;
};

} // namespace ZOK
