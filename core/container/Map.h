#pragma once
// Map<K, V>: the standard ordered map (keyed by K's operator<) with every
// node in memory category 12. It offers every std::map operation, and
// serialize for maps of 4-byte keys and values such as Map<StringID, float>.
#include <functional>
#include <map>

#include "core/container/AllocVector.h"

namespace ZOK {

template <class K, class V>
class Map : public std::map<K, V, std::less<K>, MyAllocMap<std::pair<const K, V>>> {
    typedef std::map<K, V, std::less<K>, MyAllocMap<std::pair<const K, V>>> Base;

public:
    using Base::Base;
    using Base::operator=;
    Map() = default;

    // Reads or writes the map in an ArchiveMemory. Writing: the entry count as
    // a 32-bit value, then each key and value in ascending key order. Reading:
    // empties the map and reads the entries back; a count larger than the
    // bytes left fails the archive and leaves the map empty. A key that comes
    // twice keeps its first value.
    template <class Archive>
    void serialize(Archive& archive) {
        static_assert(sizeof(K) == 4 && sizeof(V) == 4, "Map::serialize handles 4-byte keys and values");
        if (archive.isReading()) {
            this->clear();
            u32 count = 0;
            archive.serialize(count);
            if (!archive.hasRoomFor(count, 8))
                return;
            for (u32 i = 0; i < count; ++i) {
                K key{};
                V value{};
                serializeItem(archive, key);
                serializeItem(archive, value);
                if (archive.hasFailed())
                    break;
                this->emplace(key, value);
            }
        } else {
            u32 count = static_cast<u32>(this->size());
            archive.serialize(count);
            for (auto it = this->begin(); it != this->end(); ++it) {
                K key = it->first;
                V value = it->second;
                serializeItem(archive, key);
                serializeItem(archive, value);
            }
        }
    }

private:
    template <class Archive, class X>
    static void serializeItem(Archive& archive, X& item) {
        if constexpr (std::is_arithmetic_v<X>)
            archive.serializeInternal(item);
        else
            item.serialize(archive);
    }
};

} // namespace ZOK
