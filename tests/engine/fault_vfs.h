// A test aid: write errors injected into the save file's SQLite I/O, as a
// full disk or a failing disk gives them. A VFS of ours wraps the default
// one and becomes the process's default, so every connection the store opens
// goes through it. Each write, sync and truncate of any file, and each map of
// the shared-memory index that may grow the -shm file, is one operation; the
// plan says which operations fail and with what.
//
//   eng::storetest::FaultPlan plan;
//   plan.first = 3;                       // the third operation from now fails
//   plan.error = eng::storetest::FaultError::NoSpace;
//   eng::storetest::planFaults(plan);
//   ... open and play ...
//   eng::storetest::planFaults({});         // writing works again
//
// Lifetime: installFaultVfs() registers the VFS once for the whole process
// (SQLite keeps it); planFaults() may be called at any time, from the thread
// that uses the store. With no plan, every call goes straight to the
// default VFS.
#pragma once

#include <cstdint>

namespace eng::storetest {

enum class FaultError {
  NoSpace,  // ENOSPC: a write comes back SQLITE_FULL
  Io,       // EIO: SQLITE_IOERR_WRITE, _FSYNC, _TRUNCATE or _SHMSIZE
};

struct FaultPlan {
  uint64_t first = 0;  // the first operation to fail, counted from 1 since the plan; 0: none fails
  uint64_t count = 1;  // how many fail from there (UINT64_MAX: until the next plan, a full disk)
  FaultError error = FaultError::NoSpace;
};

// Makes the fault VFS the default (once; later calls do nothing).
void installFaultVfs();
// Starts counting operations from 0 under `plan`.
void planFaults(const FaultPlan& plan);
// Operations counted since the last plan, and how many of them failed.
uint64_t faultOperations();
uint64_t faultsInjected();

}  // namespace eng::storetest
