#pragma once
// A SQLite VFS over the system's default one that fails the way a full disk, a read-only file
// or a broken device does, on request. Registered under kName; the store picks it through
// PreferenceStore::Options::vfs.
namespace TarnTest {

enum class DiskFault {
    None,
    Full,          // every write and truncate: SQLITE_FULL
    WriteIoError,  // every write: SQLITE_IOERR_WRITE
    NoNewFiles,    // the journal and its side files cannot be created: SQLITE_CANTOPEN
    SharedMemory,  // the journal's shared memory cannot grow: SQLITE_IOERR_SHMSIZE
    ReadOnlyFile,  // the database opens read-only, as a file without write permission does
};

class FailingVfs {
public:
    static constexpr const char* kName = "tarn-test-failing";
    static void Register();  // idempotent
    static void Set(DiskFault fault);
    static DiskFault Current();
};

// Turns a fault on for a scope.
class ScopedDiskFault {
public:
    explicit ScopedDiskFault(DiskFault fault) { FailingVfs::Set(fault); }
    ~ScopedDiskFault() { FailingVfs::Set(DiskFault::None); }
    ScopedDiskFault(const ScopedDiskFault&) = delete;
    ScopedDiskFault& operator=(const ScopedDiskFault&) = delete;
};

}  // namespace TarnTest
