/*
 * Puts a thin layer between SQLite and its default file system to number the WAL writes of a test.
 * Install registers the layer, Open wraps each real file in a File with forwarding methods, and
 * Write counts and reports before passing the data on. All of it shares one static State, and
 * counting happens only between Arm(true) and Arm(false).
 */
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>

namespace ringside::testing {

// An SQLite file system over the default one that counts the writes to journal (WAL)
// files while armed and calls `onWrite` with the count before each of them, so a test
// program can end itself at exactly the k-th write of an operation. Installed as the
// default file system for every connection the process opens afterwards.
class JournalWriteCounter {
 public:
  using OnWrite = std::function<void(int count)>;

  // Call it once per process: it wraps whatever file system is the default, and after the first
  // call that is this layer itself.
  static void Install(OnWrite onWrite) {
    State& s = state();
    s.onWrite = std::move(onWrite);
    s.base = sqlite3_vfs_find(nullptr);
    // Starts as a copy of the default, so every entry not replaced below keeps the default's
    // behaviour.
    s.vfs = *s.base;
    s.vfs.zName = "journal-write-counter";
    // SQLite allocates this many bytes per open file, so it must cover both parts. If File takes
    // 16 bytes and the real file 120, the size is 136 and real() starts at byte 16.
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.base->szOsFile;
    s.vfs.xOpen = &Open;
    s.vfs.pAppData = nullptr;
    sqlite3_vfs_register(&s.vfs, 1);
  }
  // Arming does not reset the count: after three counted writes, the first one following a pause
  // is number 4.
  static void Arm(bool armed) { state().armed.store(armed); }
  static int Count() { return state().count.load(); }

 private:
  // `base` has to stay the first member, because SQLite's sqlite3_file pointer is cast straight to
  // File. The real file's storage follows directly behind.
  struct File {
    sqlite3_file base;  // methods of this shim
    bool journal;       // a WAL file
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  struct State {
    sqlite3_vfs vfs{};
    sqlite3_vfs* base = nullptr;
    sqlite3_io_methods methods{};
    std::atomic<bool> armed{false};
    std::atomic<int> count{0};
    OnWrite onWrite;
  };
  // SQLite keeps the pointers to the vfs and the method table, so they live in a static that lasts
  // until the process ends.
  static State& state() {
    static State s;
    return s;
  }
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = state();
    File* file = Of(f);
    // Null methods tell SQLite that there is no open file to close, which holds until the real
    // open has succeeded.
    file->base.pMethods = nullptr;
    // Main database and rollback journal files are opened without this flag, so their writes pass
    // uncounted.
    file->journal = (flags & SQLITE_OPEN_WAL) != 0;
    // The real file system gets its own vfs, not this copy, whose pAppData has been cleared.
    int rc = s.base->xOpen(s.base, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK || !file->real()->pMethods) return rc;
    // The same version as the real methods, every call passed on.
    s.methods = *file->real()->pMethods;
    // Each wrapper forwards to the method table of its own real file, since SQLite passes in the
    // outer File, which the real methods cannot use.
    s.methods.xClose = [](sqlite3_file* f) {
      int rc = Of(f)->real()->pMethods->xClose(Of(f)->real());
      f->pMethods = nullptr;
      return rc;
    };
    s.methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
      return Of(f)->real()->pMethods->xRead(Of(f)->real(), p, n, o);
    };
    s.methods.xWrite = &Write;
    s.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
    };
    s.methods.xSync = [](sqlite3_file* f, int flags) {
      return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
    };
    s.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    };
    s.methods.xLock = [](sqlite3_file* f, int l) {
      return Of(f)->real()->pMethods->xLock(Of(f)->real(), l);
    };
    s.methods.xUnlock = [](sqlite3_file* f, int l) {
      return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), l);
    };
    s.methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    };
    s.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    };
    s.methods.xSectorSize = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xSectorSize(Of(f)->real());
    };
    s.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    };
    // The shared-memory calls belong to version 2 of the method table and the two fetch calls to
    // version 3, so they are wrapped only where the real table has them.
    if (s.methods.iVersion >= 2) {
      s.methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
        return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, p);
      };
      s.methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
      };
      s.methods.xShmBarrier = [](sqlite3_file* f) {
        Of(f)->real()->pMethods->xShmBarrier(Of(f)->real());
      };
      s.methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), deleteFlag);
      };
    }
    if (s.methods.iVersion >= 3) {
      s.methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return Of(f)->real()->pMethods->xFetch(Of(f)->real(), o, n, p);
      };
      s.methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return Of(f)->real()->pMethods->xUnfetch(Of(f)->real(), o, p);
      };
    }
    // Set last, once the table is filled, since from here on SQLite's calls go through the
    // wrappers.
    file->base.pMethods = &s.methods;
    return rc;
  }

  static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 offset) {
    State& s = state();
    if (Of(f)->journal && s.armed.load()) {
      // Numbers start at 1, and the callback runs before the data reaches the real file. If it
      // ends the process at 3, writes 1 and 2 have been passed on and the third has not.
      const int count = ++s.count;
      if (s.onWrite) s.onWrite(count);
    }
    return Of(f)->real()->pMethods->xWrite(Of(f)->real(), p, n, offset);
  }
};

}  // namespace ringside::testing
