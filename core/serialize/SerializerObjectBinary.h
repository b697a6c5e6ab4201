#pragma once
// The positional binary stream of every cooked file, checkpoint and save:
// each value as its big-endian image, back to back, with no names, tags,
// sizes or padding; texts and arrays are a 32-bit count and their units or
// elements. Built on the stack for one pass over an ArchiveMemory.
//
// Reads are checked: a read past the archive's data fails the archive, yields
// zeros, and every later read fails too (hasFailed). Counts are checked
// against the bytes left before any allocation.
#include "core/serialize/SerializerObject.h"

namespace ZOK {

class ArchiveMemory;

class CSerializerObjectBinary : public CSerializerObject {
public:
    // Attaches the archive (see Init); a non-zero ownsArchive makes the
    // serializer destroy the archive with itself.
    explicit CSerializerObjectBinary(ArchiveMemory* archive, int ownsArchive = 0);
    ~CSerializerObjectBinary() override;

    CSerializerObjectBinary(const CSerializerObjectBinary&) = delete;
    CSerializerObjectBinary& operator=(const CSerializerObjectBinary&) = delete;

    // Attaches the archive, takes its direction as the serializer's and sets
    // SerializerProperty_Binary.
    void Init(ArchiveMemory* archive);
    // Cursor 0, archive and serializer reading: reads back what was written.
    void rewindForReading();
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

    // No archive counts as failed.
    bool hasFailed() const override;
    void setFailed() override;
    void failRead(ReadFailureCause cause, u32 detail, u32 back) override;
    // The archive's failure; no archive counts as "cannot open".
    ReadFailure getReadFailure() const override;
    u32 getReadRoom(u32 elementBytes) const override;
    bool serializeRun(void* values, u32 count, u32 elementBytes) override;

protected:
    // For the file serializer: no archive yet.
    CSerializerObjectBinary();
    // Destroys the archive when owned.
    void releaseArchive();

    ArchiveMemory* m_archive;
    u32 m_ownsArchive;
};

} // namespace ZOK
