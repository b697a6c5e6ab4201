#pragma once
// A serializer that writes, instead of values, one type-code byte per field;
// computeCRC then appends the engine's format versions and answers the
// CRC-32 of the whole. Walking a default-constructed record with it gives a
// fingerprint of the record's layout: it changes when a field is added,
// removed, reordered or retyped, or when a format version changes.
// Enumerations, groups and ReadArrayCount leave no trace.
#include "core/serialize/SerializerObject.h"

namespace ZOK {

class ArchiveMemory;

class CSerializerObjectSignature : public CSerializerObject {
public:
    // Type codes, one byte per field.
    enum TypeCode : u8 {
        Type_ULong = 1,
        Type_Char = 2,
        Type_UChar = 3,
        Type_Short = 4,
        Type_Int = 5, // also the presence word of an owned object
        Type_UInt = 6,
        Type_Color = 7,
        Type_Angle = 8, // Angle and AngleAmount
        Type_Bool = 9,
        Type_Float = 10,
        Type_Double = 11,
        Type_String = 12,
        Type_String8 = 13,
        Type_StringID = 14, // also a polymorphic object's class CRC
        Type_ObjectId = 15,
        Type_StdString = 16,
        Type_Vec2d = 17,
        Type_Vec3d = 18,
        Type_Path = 19,
        Type_Volume = 20,
        Type_ArrayCount = 21,
        Type_ObjectPath = 22,
        Type_LocalisationId = 23,
    };

    // The archive is never owned. Its direction is the serializer's: in a
    // reading archive every coded operation consumes one byte.
    explicit CSerializerObjectSignature(ArchiveMemory* archive);
    ~CSerializerObjectSignature() override;

    // Appends the twelve format versions (skips them in a reading archive)
    // and answers the CRC-32/BZIP2 of the archive's bytes up to its size.
    u32 computeCRC();
    ArchiveMemory* getArchive() const { return m_archive; }

    bool OpenObjectGroup(const char* name, u32 index) override;
    void CloseObjectGroup() override;
    using CSerializerObject::Serialize;
    void Serialize(const char* name, unsigned long& value) override;
    void Serialize(const char* name, char& value) override;
    void Serialize(const char* name, unsigned char& value) override;
    void Serialize(const char* name, short& value) override;
    void Serialize(const char* name, int& value) override;
    void Serialize(const char* name, unsigned int& value) override;
    void Serialize(const char* name, float& value) override;
    void Serialize(const char* name, double& value) override;
    void Serialize(const char* name, bool& value) override;
    void Serialize(const char* name, String& value) override;
    void Serialize(const char* name, Vec2d& value) override;
    void Serialize(const char* name, Vec3d& value) override;
    void Serialize(const char* name, ObjectPath& value) override;
    void Serialize(const char* name, Color& value) override;
    void Serialize(const char* name, ObjectId& value) override;
    void Serialize(const char* name, String8& value) override;
    void Serialize(const char* name, std::string& value) override;
    void Serialize(const char* name, Angle& value) override;
    void Serialize(const char* name, Path& value) override;
    void Serialize(const char* name, StringID& value) override;
    void Serialize(const char* name, Volume& value) override;
    void Serialize(const char* name, LocalisationId& value) override;
    void BeginEnumField(const char* name, int& value) override;
    void DescribeEnumValue(int value, const char* name) override;
    void EndEnumField() override;
    bool ReadArrayCount(const char* name, u32& count) override;
    bool WriteArrayCount(const char* name, u32 count) override;

    bool hasFailed() const override;
    void setFailed() override;
    void failRead(ReadFailureCause cause, u32 detail, u32 back) override;
    // The archive's failure; no archive counts as "cannot open".
    ReadFailure getReadFailure() const override;

private:
    void code(u8 type);

    ArchiveMemory* m_archive;
};

} // namespace ZOK
