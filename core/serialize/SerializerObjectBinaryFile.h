#pragma once
// Binary serializer over a whole cooked file: open reads the file into an
// owned memory archive in one read. Writing cooked files is not supported.
// Callers test getArchive() after open: null means the file was not found.
#include "core/serialize/SerializerObjectBinary.h"

namespace ZOK {

class String;
class Path;

class CSerializerObjectBinaryFile : public CSerializerObjectBinary {
public:
    // No archive yet; the archive that open makes is owned.
    CSerializerObjectBinaryFile();
    ~CSerializerObjectBinaryFile() override;

    // Opens the cooked name through the file manager (mode 2), reads the file
    // whole and makes the serializer read it. False, and no archive, when
    // forReading is 0, when the file does not open, or when it cannot be read
    // whole. An earlier archive is dropped first.
    bool open(const String& cookedName, int forReading);
    // Opens the cooked form of a data path (the file server's cooked name);
    // false when there is no file server.
    bool open(const Path& path, int forReading);

    // After a failed open: "cannot open" (or no file server), "cannot read"
    // (the file did not read whole), "out of memory"; otherwise the
    // archive's failure.
    ReadFailure getReadFailure() const override;

private:
    ReadFailureCause m_openFailure;
};

} // namespace ZOK
