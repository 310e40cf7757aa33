/*
 * Wraps SQLite's default VFS in one that counts storage operations and fails those a plan selects.
 * installFaultVfs() registers the wrapper; from then on xOpen pairs each file with the default
 * VFS's own, and the file methods forward to it. Write, truncate, sync and an extending
 * shared-memory map first ask injected() whether to fail. The plan and counters are one unlocked
 * process-wide state, so planning and SQLite's I/O belong on the same thread.
 */
#include "tests/engine/fault_vfs.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace eng::storetest {
namespace {

constexpr const char* kVfsName = "kivora-fault";

struct State {
  FaultPlan plan;
  uint64_t operations = 0;
  uint64_t injected = 0;
};
State& state() {
  static State s;
  return s;
}

enum class Operation { Write, Sync, Truncate, ShmGrow };

// Counts one operation; the error to return instead of doing it, or SQLITE_OK.
int injected(Operation operation) {
  State& s = state();
  // Counted before the test, so the first operation after a plan is number 1, matching the plan's
  // numbering.
  const uint64_t n = ++s.operations;
  const FaultPlan& p = s.plan;
  // With first 3 and count 2, operations 3 and 4 fail and 5 passes, as 5 - 3 is not below 2.
  // Subtracting rather than adding first and count keeps a count of UINT64_MAX from overflowing,
  // and testing n < first beforehand keeps the difference from wrapping.
  if (p.first == 0 || n < p.first || n - p.first >= p.count) return SQLITE_OK;
  ++s.injected;
  // Only a write distinguishes a full disk; the other operations report their own I/O error under
  // either kind of fault.
  switch (operation) {
    case Operation::Write:
      return p.error == FaultError::NoSpace ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    case Operation::Sync:
      return SQLITE_IOERR_FSYNC;
    case Operation::Truncate:
      return SQLITE_IOERR_TRUNCATE;
    case Operation::ShmGrow:
      return SQLITE_IOERR_SHMSIZE;
  }
  return SQLITE_IOERR;
}

// Our file: the default VFS's file follows it in the same allocation.
struct FaultFile {
  // Must stay the first member: SQLite passes a pointer to it, and real() casts that back to the
  // whole FaultFile.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }
sqlite3_vfs* inner(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// Closes the real file but frees nothing, since SQLite allocated the memory that holds both.
int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // The fault comes back before the real write is attempted, so a failed write leaves the file
  // unchanged rather than half written.
  if (int rc = injected(Operation::Write)) return rc;
  return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = injected(Operation::Truncate)) return rc;
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (int rc = injected(Operation::Sync)) return rc;
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
// A map that may extend the -shm file writes to it (the default VFS grows
// the file by writing its last byte): that is the -shm write that can fail.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // A map without extend cannot grow the file, so it is neither counted nor failed.
  if (extend)
    if (int rc = injected(Operation::ShmGrow)) return rc;
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); }

// One table per version the default VFS's file may report, so that SQLite
// never calls a method the real file lacks.
sqlite3_io_methods methodsOfVersion(int version) {
  // Zeroed first, so that methods above the given version stay null; iVersion tells SQLite not to
  // look for them.
  sqlite3_io_methods m{};
  m.iVersion = version;
  m.xClose = xClose;
  m.xRead = xRead;
  m.xWrite = xWrite;
  m.xTruncate = xTruncate;
  m.xSync = xSync;
  m.xFileSize = xFileSize;
  m.xLock = xLock;
  m.xUnlock = xUnlock;
  m.xCheckReservedLock = xCheckReservedLock;
  m.xFileControl = xFileControl;
  m.xSectorSize = xSectorSize;
  m.xDeviceCharacteristics = xDeviceCharacteristics;
  // Version 2 adds the shared-memory methods that write-ahead logging uses.
  if (version >= 2) {
    m.xShmMap = xShmMap;
    m.xShmLock = xShmLock;
    m.xShmBarrier = xShmBarrier;
    m.xShmUnmap = xShmUnmap;
  }
  // Version 3 adds access to memory-mapped pages.
  if (version >= 3) {
    m.xFetch = xFetch;
    m.xUnfetch = xUnfetch;
  }
  return m;
}
// Indexed by version - 1. Open files keep pointing at these tables, so they need static storage.
const sqlite3_io_methods kMethods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  // The real file begins right behind ours, in the room that szOsFile reserves for it at
  // registration.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  // Cleared so that, after the call below, a null value shows that the default VFS opened nothing.
  f->real->pMethods = nullptr;
  const int rc = inner(vfs)->xOpen(inner(vfs), name, f->real, flags, outFlags);
  const sqlite3_io_methods* realMethods = f->real->pMethods;
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Passing the null on
  // keeps it from closing a file that was never set up.
  if (!realMethods) {
    file->pMethods = nullptr;
    return rc;
  }
  // Clamped to the tables that exist: 0 becomes 1, and 4 becomes 3, which selects index 2. A newer
  // file merely loses the methods this wrapper does not forward.
  const int version = realMethods->iVersion < 1 ? 1 : realMethods->iVersion > 3 ? 3 : realMethods->iVersion;
  file->pMethods = &kMethods[version - 1];
  return rc;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) { return inner(vfs)->xDelete(inner(vfs), name, syncDir); }
int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return inner(vfs)->xAccess(inner(vfs), name, flags, out);
}
int xFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return inner(vfs)->xFullPathname(inner(vfs), name, size, out);
}
void* xDlOpen(sqlite3_vfs* vfs, const char* name) { return inner(vfs)->xDlOpen(inner(vfs), name); }
void xDlError(sqlite3_vfs* vfs, int size, char* out) { inner(vfs)->xDlError(inner(vfs), size, out); }
void (*xDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return inner(vfs)->xDlSym(inner(vfs), handle, symbol);
}
void xDlClose(sqlite3_vfs* vfs, void* handle) { inner(vfs)->xDlClose(inner(vfs), handle); }
int xRandomness(sqlite3_vfs* vfs, int size, char* out) { return inner(vfs)->xRandomness(inner(vfs), size, out); }
int xSleep(sqlite3_vfs* vfs, int microseconds) { return inner(vfs)->xSleep(inner(vfs), microseconds); }
int xCurrentTime(sqlite3_vfs* vfs, double* out) { return inner(vfs)->xCurrentTime(inner(vfs), out); }
int xGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  // This method may be absent from the default VFS, in which case 0 is reported.
  return inner(vfs)->xGetLastError ? inner(vfs)->xGetLastError(inner(vfs), size, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return inner(vfs)->xCurrentTimeInt64(inner(vfs), out); }

}  // namespace

void installFaultVfs() {
  // SQLite keeps the pointer: the VFS lives as long as the process.
  static sqlite3_vfs vfs{};
  // A static initialiser runs once, even if several threads arrive together; later calls only read
  // the result.
  static const bool installed = [] {
    sqlite3_initialize();
    // Looked up before ours is registered; afterwards the default would be the wrapper itself, and
    // it would forward to itself without end.
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (!base) std::abort();  // SQLite without a default VFS: nothing to wrap
    // Version 2 covers xCurrentTimeInt64 and leaves out the system-call overrides that version 3
    // adds.
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file: our header plus whatever the default VFS
    // needs behind it.
    vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + base->szOsFile;
    vfs.mxPathname = base->mxPathname;
    vfs.zName = kVfsName;
    vfs.pAppData = base;
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xDlOpen = xDlOpen;
    vfs.xDlError = xDlError;
    vfs.xDlSym = xDlSym;
    vfs.xDlClose = xDlClose;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes it the default, so connections that name no VFS use it.
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
  }();
  // Stops here because tests would otherwise run against the plain VFS with no fault ever
  // injected.
  if (!installed) std::abort();
}

void planFaults(const FaultPlan& plan) {
  // The counters restart together with the plan, so first is relative to this call. An empty plan
  // fails nothing but still counts, which lets a test learn how many operations a run takes.
  State& s = state();
  s.plan = plan;
  s.operations = 0;
  s.injected = 0;
}

uint64_t faultOperations() { return state().operations; }
uint64_t faultsInjected() { return state().injected; }

}  // namespace eng::storetest
