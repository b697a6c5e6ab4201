/*
 * Loads a cooked file into a memory archive from which the serializer then reads its fields. The
 * path overload of open only asks the file server for the cooked name; the name overload does the
 * loading. m_openFailure is moved on as the load advances, so an early exit already has its cause
 * set for getReadFailure.
 */
#include "core/serialize/SerializerObjectBinaryFile.h"

#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/memory/Memory.h"

namespace ZOK {

CSerializerObjectBinaryFile::CSerializerObjectBinaryFile()
    : CSerializerObjectBinary(), m_openFailure(ReadFailureCause::CannotOpen) {
    m_properties = SerializerProperty_Binary;
    m_ownsArchive = 1;
}

CSerializerObjectBinaryFile::~CSerializerObjectBinaryFile() {}

ReadFailure CSerializerObjectBinaryFile::getReadFailure() const {
    if (m_archive)
        return m_archive->getFailure();
    ReadFailure failure;
    failure.cause = m_openFailure;
    return failure;
}

bool CSerializerObjectBinaryFile::open(const Path& path, int forReading) {
    FileServer* server = TemplateSingleton<FileServer>::instance();
    if (!server)
        return false;
    String text;
    path.getString(text);
    return open(server->getCookedName(text, 1), forReading);
}

bool CSerializerObjectBinaryFile::open(const String& cookedName, int forReading) {
    m_properties |= SerializerProperty_Binary;
    if (!forReading)
        return false;
    releaseArchive();
    m_ownsArchive = 1;
    m_reading = 1;
    m_openFailure = ReadFailureCause::CannotOpen;

    File* file = FileOpen::openFile(cookedName, FILE_MODE_READ);
    if (!file)
        return false;
    // Set before the archive and its buffer are requested, so a length above 32 bits or a failed
    // allocation is reported this way without code of its own.
    m_openFailure = ReadFailureCause::OutOfMemory;

    bool ok = false;
    const u64 length = file->getLength();
    ArchiveMemory* archive = nullptr;
    // A length of 0x100000000 would become 0 in the u32 cast below and pass for an empty file.
    if (length <= 0xFFFFFFFFull)
        archive = new (MemoryId::mId_Archive) ArchiveMemory();
    if (archive) {
        const u32 size = u32(length);
        u8* buffer = archive->createReadingBuffer(size);
        // An empty file succeeds without a read, whatever createReadingBuffer returned.
        if (size == 0) {
            ok = !archive->hasFailed();
        } else if (buffer) {
            u32 got = 0;
            ok = file->read(buffer, size, &got) && got == size;
            if (!ok)
                m_openFailure = ReadFailureCause::CannotRead;
        }
        if (ok) {
            archive->setCursor(0);
            m_archive = archive;
        } else {
            delete archive;
        }
    }
    FileOpen::closeFile(file);
    return ok;
}

} // namespace ZOK
