/*
 * Registers a SQLite VFS that wraps the platform's default one and makes chosen paths fail as a
 * faulty disk would. FaultyDisk::Set records a fault under a normalised path in a map shared by
 * the whole process. Open looks the fault up once and stores it in the file handle, where the
 * write, truncate and shared-memory methods consult it; Delete and Access look it up on each call.
 * Whatever no fault concerns is forwarded to the real layer, so Install must have run before a
 * connection is opened.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// ---- Which fault a file meets ----

std::mutex gMutex;
// Keys have been through Normal. A folder sorts before the files in it, so where both have a fault
// the lookup meets the folder's first.
std::map<fs::path, DiskFault> gFaults;

// weakly_canonical resolves links and also accepts a path whose last parts do not exist yet, so a
// fault can be set before SQLite creates the file. Set and FaultOf must both use it for their
// paths to compare equal.
fs::path Normal(const fs::path& path) {
    std::error_code ec;
    fs::path normal = fs::weakly_canonical(path, ec);
    return ec ? path : normal;
}

// A fault set on a folder reaches every file in it; one set on a file only that file.
std::optional<DiskFault> FaultOf(const char* name) {
    // SQLite passes a null name for temporary files; no fault applies to them.
    if (!name) return std::nullopt;
    std::lock_guard lock(gMutex);
    if (gFaults.empty()) return std::nullopt;
    const fs::path file = Normal(name);
    // Only the direct parent counts: a fault on "data" reaches "data/a.db" but not
    // "data/sub/a.db".
    for (const auto& [path, fault] : gFaults)
        if (file == path || file.parent_path() == path) return fault;
    return std::nullopt;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

long long SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Sets errno as the failed system call would have, then hands back the SQLite result code.
int Refuse(int code, int error) {
    errno = error;
    return code;
}

// ---- The file layer: every call goes to the real one unless its fault says otherwise ----

sqlite3_vfs* gReal = nullptr;

// SQLite allocates this as raw memory and knows it only as a sqlite3_file, so `base` must stay the
// first member for the cast in Of to hold. The real layer's own handle lies directly behind it.
// `fault` is fixed at open: a later Set or Clear does not change a file already open.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::optional<DiskFault> fault;
    std::string path;
};

FaultyFile* Of(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }
bool Is(sqlite3_file* f, DiskFault fault) { return Of(f)->fault == fault; }

int Close(sqlite3_file* f) {
    int rc = Real(f)->pMethods->xClose(Real(f));
    // SQLite frees the memory without running destructors, so the string that Open built in place
    // is destroyed here by hand.
    Of(f)->path.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (Is(f, DiskFault::Full)) return Refuse(SQLITE_FULL, ENOSPC);
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Shrinking needs no space and still works: with 8192 bytes on disk, a cut to 4096 passes and
    // an extension to 12288 is refused.
    if (Is(f, DiskFault::Full) && size > SizeOf(Of(f)->path)) return Refuse(SQLITE_FULL, ENOSPC);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The shared memory beside a database (its "-shm" file) is made and grown by the real layer itself.
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    const std::string shm = Of(f)->path + "-shm";
    if (Is(f, DiskFault::ReadOnlyFolder) && !Exists(shm)) return Refuse(SQLITE_CANTOPEN, EACCES);
    // Regions count from 0, so region 1 of 32768 bytes needs a file of 65536; a shorter one would
    // have to grow and is refused. Without `extend` nothing grows, and the real layer answers.
    if (Is(f, DiskFault::Full) && extend && SizeOf(shm) < static_cast<long long>(page + 1) * pageSize)
        return Refuse(SQLITE_IOERR_SHMSIZE, ENOSPC);
    return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Version 3 tells SQLite that the shared-memory and the Fetch/Unfetch entries are present; the
// order is that of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3,          Close,     Read,        Write,      Truncate,          Sync,
                                     FileSize,   Lock,      Unlock,      CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap,   Fetch,     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = Of(file);
    // SQLite calls xClose after a failed open only if pMethods is set. Keeping it null until the
    // members are built means a refused open never reaches Close with an unbuilt string.
    faulty->base.pMethods = nullptr;
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const auto fault = FaultOf(name);
    if (fault == DiskFault::NoAccess) return Refuse(SQLITE_CANTOPEN, EACCES);
    // Only creation is refused; a file already in the folder opens as usual, for writing too.
    if (fault == DiskFault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && !Exists(name))
        return Refuse(SQLITE_CANTOPEN, EACCES);
    // Downgrades the open instead of failing it. CREATE has to go as well, since SQLite allows it
    // only together with READWRITE.
    if (fault == DiskFault::ReadOnlyFile && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = gReal->xOpen(gReal, name, faulty->real, flags, outFlags);
    // The decision rests on the real handle, not on rc: without methods there is nothing to close,
    // but a failed open that did set them still needs the wrapper so that its xClose is forwarded.
    if (faulty->real->pMethods == nullptr) return rc;
    new (&faulty->path) std::string(name ? name : "");
    new (&faulty->fault) std::optional<DiskFault>(fault);
    faulty->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (FaultOf(name) == DiskFault::ReadOnlyFolder) return Refuse(SQLITE_IOERR_DELETE, EACCES);
    return gReal->xDelete(gReal, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const auto fault = FaultOf(name);
    // A file without permissions still exists, so the existence question goes to the real layer.
    // The refusals are an answer of "no" in *out, not an error, hence SQLITE_OK.
    if ((fault == DiskFault::NoAccess && flags != SQLITE_ACCESS_EXISTS) ||
        (fault == DiskFault::ReadOnlyFile && flags == SQLITE_ACCESS_READWRITE)) {
        *out = 0;
        return SQLITE_OK;
    }
    return gReal->xAccess(gReal, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return gReal->xFullPathname(gReal, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void DlError(sqlite3_vfs*, int n, char* out) { gReal->xDlError(gReal, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gReal->xDlSym(gReal, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { gReal->xDlClose(gReal, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return gReal->xSleep(gReal, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return gReal->xSetSystemCall(gReal, name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name) { return gReal->xGetSystemCall(gReal, name); }
const char* NextSystemCall(sqlite3_vfs*, const char* name) { return gReal->xNextSystemCall(gReal, name); }

sqlite3_vfs gFaulty;

// Installed once as the default layer and never removed: connections opened through it may
// outlive any one test. Without faults it only passes calls through.
void Install() {
    // Once only: after registration the default layer is gFaulty itself, and a second lookup would
    // make gReal point to it, so each call would forward to itself without end.
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        gReal = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's version and path limit; the entries replaced below pass
        // gReal on, so the real functions see their own object.
        gFaulty = *gReal;
        gFaulty.zName = "faulty-disk";
        // SQLite allocates this many bytes per file: our struct plus the real handle that Open
        // places after it.
        gFaulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + gReal->szOsFile;
        gFaulty.pNext = nullptr;
        gFaulty.xOpen = Open;
        gFaulty.xDelete = Delete;
        gFaulty.xAccess = Access;
        gFaulty.xFullPathname = FullPathname;
        gFaulty.xDlOpen = DlOpen;
        gFaulty.xDlError = DlError;
        gFaulty.xDlSym = DlSym;
        gFaulty.xDlClose = DlClose;
        gFaulty.xRandomness = Randomness;
        gFaulty.xSleep = Sleep;
        gFaulty.xCurrentTime = CurrentTime;
        gFaulty.xGetLastError = GetLastError;
        gFaulty.xCurrentTimeInt64 = CurrentTimeInt64;
        gFaulty.xSetSystemCall = SetSystemCall;
        gFaulty.xGetSystemCall = GetSystemCall;
        gFaulty.xNextSystemCall = NextSystemCall;
        sqlite3_vfs_register(&gFaulty, 1);
    });
}

}  // namespace

FaultyDisk::FaultyDisk() { Install(); }

// The fault map is shared, so this ends the faults set through any other FaultyDisk too.
FaultyDisk::~FaultyDisk() { Clear(); }

// Set the fault before the database is opened, since open handles keep the one they started with;
// files opened later, such as a journal, meet the new one.
void FaultyDisk::Set(const fs::path& path, DiskFault fault) {
    std::lock_guard lock(gMutex);
    gFaults[Normal(path)] = fault;
}

void FaultyDisk::Clear() {
    std::lock_guard lock(gMutex);
    gFaults.clear();
}
