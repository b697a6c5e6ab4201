/*
 * Reduces a walk over a record's fields to a row of type bytes and that row to one CRC. The
 * Serialize overloads pass their type code to one private helper, which writes it to, or skips it
 * in, an archive borrowed from the caller. computeCRC belongs after the walk, because it extends
 * or advances the same archive before taking the CRC.
 */
#include "core/serialize/SerializerObjectSignature.h"

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/Crc32.h"
#include "core/serialize/Versioning.h"

namespace ZOK {

CSerializerObjectSignature::CSerializerObjectSignature(ArchiveMemory* archive) : m_archive(archive) {
    // A null archive counts as writing here, but code then does nothing and hasFailed answers
    // true, which is how a caller learns of it.
    m_reading = archive && archive->isReading() ? 1 : 0;
    m_factory = nullptr;
    m_properties = SerializerProperty_Binary | SerializerProperty_LayoutSignature;
}

CSerializerObjectSignature::~CSerializerObjectSignature() {}

// When reading, the stored byte is passed over without being compared with type, so a different
// layout is not noticed at this point.
void CSerializerObjectSignature::code(u8 type) {
    if (!m_archive)
        return;
    if (m_archive->isReading())
        m_archive->skip(1);
    else
        m_archive->writeU8(type);
}

bool CSerializerObjectSignature::hasFailed() const { return !m_archive || m_archive->hasFailed(); }

void CSerializerObjectSignature::setFailed() {
    if (m_archive)
        m_archive->setFailed();
}

void CSerializerObjectSignature::failRead(ReadFailureCause cause, u32 detail, u32 back) {
    if (m_archive)
        m_archive->setFailed(cause, detail, back);
}

ReadFailure CSerializerObjectSignature::getReadFailure() const {
    if (!m_archive) {
        ReadFailure failure;
        failure.cause = ReadFailureCause::CannotOpen;
        return failure;
    }
    return m_archive->getFailure();
}

// When writing, a record of three plain fields gives 3 code bytes plus 12 * 4 version bytes, so
// the CRC covers 51 bytes. A second call would append another 48 bytes and answer for 99, so call
// it once per walk. Without an archive the answer is 0.
u32 CSerializerObjectSignature::computeCRC() {
    if (!m_archive)
        return 0;
    if (m_archive->isReading()) {
        // A plain CRC of the bytes held: the version words are only skipped,
        // as far as there are bytes to skip.
        const u32 skip = Versioning::FormatVersionCount * 4;
        const u32 left = m_archive->getBytesLeft();
        m_archive->skip(left < skip ? left : skip);
    } else {
        Versioning::serializeAll(*m_archive);
    }
    // Taken from the start of the data, not from the cursor, so the skip above does not change
    // what is covered.
    return CRC::compute(m_archive->getData(), m_archive->getSize());
}

bool CSerializerObjectSignature::OpenObjectGroup(const char*, u32) { return true; }
void CSerializerObjectSignature::CloseObjectGroup() {}
// From here on both the name and the value are ignored: renaming a field or changing its default
// keeps the signature, and the caller's variable is left untouched.
void CSerializerObjectSignature::Serialize(const char*, unsigned long&) { code(Type_ULong); }
void CSerializerObjectSignature::Serialize(const char*, char&) { code(Type_Char); }
void CSerializerObjectSignature::Serialize(const char*, unsigned char&) { code(Type_UChar); }
void CSerializerObjectSignature::Serialize(const char*, short&) { code(Type_Short); }
void CSerializerObjectSignature::Serialize(const char*, int&) { code(Type_Int); }
void CSerializerObjectSignature::Serialize(const char*, unsigned int&) { code(Type_UInt); }
void CSerializerObjectSignature::Serialize(const char*, float&) { code(Type_Float); }
void CSerializerObjectSignature::Serialize(const char*, double&) { code(Type_Double); }
void CSerializerObjectSignature::Serialize(const char*, bool&) { code(Type_Bool); }
void CSerializerObjectSignature::Serialize(const char*, String&) { code(Type_String); }
void CSerializerObjectSignature::Serialize(const char*, Vec2d&) { code(Type_Vec2d); }
void CSerializerObjectSignature::Serialize(const char*, Vec3d&) { code(Type_Vec3d); }
void CSerializerObjectSignature::Serialize(const char*, ObjectPath&) { code(Type_ObjectPath); }
void CSerializerObjectSignature::Serialize(const char*, Color&) { code(Type_Color); }
void CSerializerObjectSignature::Serialize(const char*, ObjectId&) { code(Type_ObjectId); }
void CSerializerObjectSignature::Serialize(const char*, String8&) { code(Type_String8); }
void CSerializerObjectSignature::Serialize(const char*, std::string&) { code(Type_StdString); }
void CSerializerObjectSignature::Serialize(const char*, Angle&) { code(Type_Angle); }
void CSerializerObjectSignature::Serialize(const char*, Path&) { code(Type_Path); }
void CSerializerObjectSignature::Serialize(const char*, StringID&) { code(Type_StringID); }
void CSerializerObjectSignature::Serialize(const char*, Volume&) { code(Type_Volume); }
void CSerializerObjectSignature::Serialize(const char*, LocalisationId&) { code(Type_LocalisationId); }
void CSerializerObjectSignature::BeginEnumField(const char*, int&) {}
void CSerializerObjectSignature::DescribeEnumValue(int, const char*) {}
void CSerializerObjectSignature::EndEnumField() {}

// Answers true without setting count, so the caller goes on with the number it passed in.
bool CSerializerObjectSignature::ReadArrayCount(const char*, u32&) { return true; }

// Records that an array is there, not its size: counts of 0 and 5 leave the same single byte.
bool CSerializerObjectSignature::WriteArrayCount(const char*, u32) {
    code(Type_ArrayCount);
    return true;
}

} // namespace ZOK
