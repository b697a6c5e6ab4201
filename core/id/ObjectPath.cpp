#include "core/id/ObjectPath.h"

namespace ZOK {

namespace {

// A piece names a parent level when it equals the first n characters of ".."
// (ignoring case), n being its length: "..", "." and the empty piece.
bool isParentPiece(std::string_view piece) {
    if (piece.size() > 2)
        return false;
    for (char c : piece)
        if (c != '.')
            return false;
    return true;
}

String8 makeText(std::string_view piece) {
    String8 s;
    if (!piece.empty())
        s.setText(piece.data(), u32(piece.size()));
    return s;
}

} // namespace

ObjectPath::ObjectPath() : m_absolute(0) {}

ObjectPath::ObjectPath(std::string_view text) : m_absolute(0) { fromString(text); }

void ObjectPath::clear() {
    m_levels.clear();
    m_id.clear();
    m_cachedId.invalidate();
    m_absolute = 0;
}

void ObjectPath::toString(std::string& out) const {
    for (Level const& level : m_levels) {
        if (level.m_parent) {
            out += "..|";
        } else {
            out.append(level.m_name.cStr(), level.m_name.getLen());
            out += '|';
        }
    }
    out.append(m_id.cStr(), m_id.getLen());
}

void ObjectPath::fromString(std::string_view text) {
    clear();
    // The text form is a C text: it ends at a zero byte. Read from data, the
    // bytes after one would otherwise make levels that do not survive the
    // next write and read.
    text = text.substr(0, text.find('\0'));

    const size_t firstBar = text.find('|');
    if (firstBar != std::string_view::npos) {
        const size_t isc = text.find(".isc");
        if (isc != std::string_view::npos && isc < firstBar)
            m_absolute = 1;
    }

    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        if (bar == std::string_view::npos)
            break;
        const std::string_view piece = text.substr(start, bar - start);
        if (isParentPiece(piece))
            addParentLevel();
        else
            addLevel(makeText(piece));
        start = bar + 1;
    }
    m_id = makeText(text.substr(start));
}

bool ObjectPath::operator==(ObjectPath const& other) const {
    if (m_absolute != other.m_absolute)
        return false;
    if (m_cachedId.isValid() && other.m_cachedId.isValid()) {
        if (m_cachedId != other.m_cachedId)
            return false;
    } else if (!(m_id == other.m_id)) {
        return false;
    }
    if (m_levels.size() != other.m_levels.size())
        return false;
    for (size_t i = m_levels.size(); i-- > 0;)
        if (m_levels[i] != other.m_levels[i])
            return false;
    return true;
}

} // namespace ZOK
