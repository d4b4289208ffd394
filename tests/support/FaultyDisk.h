#pragma once
// Faults of a real device for the files SQLite opens, in the test's own process: a full disk, a
// file or folder without permission, a read-only file or folder. It sits between SQLite and the
// system as SQLite's default file layer, passing everything through except what a fault changes,
// so the tests need no privileges and no mounted file systems, and run the same as root (where
// the permission bits of a file stop nothing).
//
//   FaultyDisk disk;
//   disk.Set(dir / "prefs.db", DiskFault::NoAccess);   // as if chmod 000
//   ...                                                // faults end with the object
#include <filesystem>

enum class DiskFault {
    Full,            // writes, growing truncations and growing shared memory fail: no space left
    NoAccess,        // the file, or every file of the folder, cannot be opened at all (mode 000)
    ReadOnlyFile,    // the file opens for reading only (mode 444 in a writable folder)
    ReadOnlyFolder,  // nothing new can be made or removed in the folder (mode 555); its files stay writable
};

class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // The fault for a file, or for every file in a folder; replaces an earlier one for the path.
    void Set(const std::filesystem::path& path, DiskFault fault);
    void Clear();
};
