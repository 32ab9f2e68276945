#pragma once
// One SQLite save file: opened with its checks (a file that is not ours, or a damaged one, is
// moved aside), read whole, and written a batch of cells at a time, each batch one
// transaction. WAL journal with full sync: a batch is on the disk when `write` returns. The
// file stays locked while it is open, so a second copy of the game cannot interleave writes;
// a lock file beside it ("<path>.lock", never moved or removed, never a link) is taken first,
// so that of two copies starting at once only one looks at the file, and only that one may
// find it damaged and move it aside; a start that cannot take it is refused.
// Not thread-safe: one thread at a time uses it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The save file cannot be used as it is; the message names the file and the reason.
class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value as the file holds it: the type it was saved with, and an integer, a blob, or
// (a file edited by hand) something else.
struct SaveCell {
    std::string type;
    std::variant<std::monostate, std::int64_t, std::vector<unsigned char>> value;
    bool operator==(const SaveCell&) const = default;
};

using SaveCells = std::vector<std::pair<std::string, SaveCell>>;

class SaveFile {
public:
    // Opens (creating it and its folders if needed) the file at path, or one held in memory
    // for ":memory:". A file that is not a save of ours or is damaged is moved aside to
    // "<path>.damaged-<YYYYmmdd-HHMMSS>" (with its -wal/-shm companions) and a fresh one is
    // opened; *notice then gets one line for the player, else it is cleared. Throws
    // SaveStoreError when the file cannot be used for any other reason (read-only, in use by
    // another program past the busy timeout, its lock cannot be taken, written by a newer
    // version of the game); such a file is left alone. Tables, columns, indexes and triggers
    // that the game does not use are no damage.
    static std::unique_ptr<SaveFile> open(const std::filesystem::path& path, std::string* notice,
                                          std::chrono::milliseconds busyTimeout);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& path() const { return path_; }
    // Every stored cell by key.
    std::map<std::string, SaveCell> readAll();
    // Replaces the cells' keys in one transaction. On failure nothing of the batch is kept and
    // SaveStoreError names the keys, the file and the reason. Every kCheckpointFrames pages
    // written the journal is folded into the file and emptied (see checkpoint).
    void write(const SaveCells& cells);
    // Folds the journal into the file and empties it, so that it stays within a few dozen KiB
    // however long the game runs; throws SaveStoreError when the file cannot take it (the
    // saves are still in the journal).
    void checkpoint();

    static constexpr int kCheckpointFrames = 16;

    // The lock on "<path>.lock", held while the file is open; -1 for a store in memory.
    class Lock {
    public:
        explicit Lock(int fd = -1) : fd_(fd) {}
        Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
        Lock& operator=(Lock&&) = delete;
        ~Lock();

    private:
        int fd_;
    };

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

private:
    SaveFile(Lock lock, Database db, std::string path);
    void writeCells(const SaveCells& cells);

    Lock lock_; // first: released after the database is closed
    Database db_;
    std::string path_;
    Statement saveStatement_; // prepared once, reused by every write
    int journalFrames_ = 0;   // pages in the journal, as the last commit left it
};

} // namespace platform
