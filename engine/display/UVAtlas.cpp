#include "engine/display/UVAtlas.h"

namespace ZOK {

const UVdata& UVAtlas::getUVDatabyIndex(i32 index) const {
    static const UVdata none;
    const auto it = m_uvMap.find(index);
    return it == m_uvMap.end() ? none : it->second;
}

} // namespace ZOK
