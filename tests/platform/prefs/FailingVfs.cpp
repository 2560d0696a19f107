/*
 * Wraps SQLite's default VFS in a second one that passes calls on to it, but lets a single
 * process-wide fault turn some of them into SQLite errors or a read-only open. Register looks up
 * the default VFS, fills g_vfs with the functions below and registers it. Open then sets up a
 * ShimFile and points it at kMethods, so later calls on that file arrive here before they reach
 * the real one. The fault is looked up during the call, so a change also affects files that are
 * already open. Register has to come first, since the VFS functions go through g_real.
 */
#include "FailingVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace TarnTest {
namespace {

DiskFault g_fault = DiskFault::None;
// Null until Register has run, and doubles as its "already registered" flag.
sqlite3_vfs* g_real = nullptr;

// Our file header, followed in the same allocation by the real VFS's file.
struct ShimFile {
    // Must stay the first member: SQLite passes a sqlite3_file*, and the casts in Real and Open
    // need both to have the same address.
    sqlite3_file base;
    // Points just past this struct into the same allocation, so it is never freed by itself.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // Both errors return before the real file is touched, so a failed write leaves no partial
    // bytes behind.
    if (g_fault == DiskFault::Full) return SQLITE_FULL;
    if (g_fault == DiskFault::WriteIoError) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Only Full stops a truncate; under WriteIoError it still reaches the real file.
    if (g_fault == DiskFault::Full) return SQLITE_FULL;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // With extend at 0 SQLite only asks for a region that already exists, so that call still goes
    // through.
    if (g_fault == DiskFault::SharedMemory && extend) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// Version 2: no memory-mapped reads, so every read goes through xRead.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until there is
    // a real file to close.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // Refuses whatever is not the main database, whether or not the file already exists.
    if (g_fault == DiskFault::NoNewFiles && !mainDb) return SQLITE_CANTOPEN;
    // CREATE has to go together with READWRITE, because SQLite allows it only on a read-write
    // open.
    if (g_fault == DiskFault::ReadOnlyFile && mainDb)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // Tests pMethods and not rc: a real open that failed but set its methods still needs its
    // xClose, which is reached through the shim.
    if (shim->real->pMethods) shim->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = g_real->xAccess(g_real, name, flags, out);
    // Keeps the answer in line with the read-only open; checks for mere existence keep the real
    // result.
    if (rc == SQLITE_OK && g_fault == DiskFault::ReadOnlyFile && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void DlError(sqlite3_vfs*, int n, char* msg) {
    g_real->xDlError(g_real, n, msg);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return g_real->xDlSym(g_real, h, sym);
}
void DlClose(sqlite3_vfs*, void* h) {
    g_real->xDlClose(g_real, h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return g_real->xRandomness(g_real, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return g_real->xSleep(g_real, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError(g_real, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

// Static because SQLite keeps the pointer after registration.
sqlite3_vfs g_vfs;

}  // namespace

void FailingVfs::Register() {
    // A second run would clear g_vfs, and with it the link to the next VFS, while SQLite still has
    // it in its list.
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes for a file: our header first, then the room the real VFS
    // asks for, which is where Open places shim->real.
    g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = kName;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 leaves the default VFS as it was, so only connections that ask for kName can see
    // faults.
    sqlite3_vfs_register(&g_vfs, 0);
}

void FailingVfs::Set(DiskFault fault) {
    g_fault = fault;
}
DiskFault FailingVfs::Current() {
    return g_fault;
}

}  // namespace TarnTest
