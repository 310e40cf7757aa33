// The save in the browser's persistent storage: the SQLite save file lives
// in emscripten's in-memory file system under a folder mounted with IDBFS
// (kept in IndexedDB), and this store, wrapped around the SQLite store, hands
// every committed write on to IndexedDB (web/kivora.js, `kivora.storage`).
// A write counts as saved once the browser has stored it: until then, and
// while the browser refuses (a private window, the quota full, storage
// turned off), saving() is false, so the save sign shows and the game plays
// on with everything in memory; retry() tries the browser again.
//
// Why IDBFS and not an SQLite file system over IndexedDB: SQLite calls its
// file system synchronously and IndexedDB only answers asynchronously, which
// would need the whole game rebuilt to pause inside SQLite calls (emscripten's
// Asyncify: a larger, slower module). The save is a few tens of kilobytes, so
// copying the whole file after each commit is cheap, and IDBFS stores each
// copy in one IndexedDB transaction: the browser keeps either the file of the
// last commit or the one before it, never a mix.
//
// Main thread only, as every store.
#pragma once

#include <memory>

#include "engine/store/store.h"

namespace app::web {

// The folder kept in IndexedDB (mounted by web/kivora.js before main()).
inline constexpr const char* kSaveFolder = "/save";
inline constexpr const char* kSaveFile = "/save/save.db";

std::unique_ptr<eng::Store> makeBrowserStore(std::unique_ptr<eng::Store> inner);

}  // namespace app::web
