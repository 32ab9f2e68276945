#include "platform/sqlite/save_file.hpp"

#include "platform/error_line.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Under this name SQLite keeps the database in memory, so the folder, the lock file, the WAL check
// and moving aside are all skipped.
constexpr const char* kMemoryPath = ":memory:";

// The header's application id 'Riff' tells our saves apart from another program's database;
// user_version is the layout's version.
constexpr const char* kCreateSchema = R"(
    BEGIN IMMEDIATE;
    CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)
        WITHOUT ROWID;
    PRAGMA application_id = 1382639206;
    PRAGMA user_version = 1;
    COMMIT;
)";
constexpr std::uint32_t kApplicationIdValue = 1382639206;
constexpr const char* kApplicationId = "1382639206";
constexpr int kFormatVersion = 1;
const std::vector<std::string> kColumns{"key|TEXT|1", "type|TEXT|0", "value||0"};

// A key already present is updated in place, so when a batch holds a key twice the later cell
// wins.
constexpr const char* kSaveSql = "INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                 "value = excluded.value";

// Thrown only while opening: the file is no save of ours, or a damaged one, and may be moved
// aside. Every other failure is a SaveStoreError and leaves the file alone.
struct DamagedFile {
    std::string reason;
};

std::string sqliteMessage(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A save the player may write in a folder they may not: its journal cannot be made there.
std::string readOnlyMessage(const std::string& path) {
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : ".";
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        return fmt::format("The folder {} of the save file {} is read-only (the game keeps a "
                           "journal beside the save)",
                           folder.string(), path);
    }
    return fmt::format("The save file {} is read-only", path);
}

// A save must be a plain file: SQLite on a named pipe or a device fails with "disk I/O error"
// after leaving a lock and a journal beside it. Told before anything is made there.
void refuseWhatIsNoFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    const char* kind = S_ISDIR(status.st_mode)                              ? "a folder"
                       : S_ISFIFO(status.st_mode)                           ? "a named pipe"
                       : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                       : S_ISSOCK(status.st_mode)                           ? "a socket"
                                                                            : "no plain file";
    throw SaveStoreError(fmt::format("The save file {} is {}, not a file", path, kind));
}

[[noreturn]] void failOpen(sqlite3* db, int rc, const std::string& path) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw DamagedFile{sqliteMessage(db, rc)};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw SaveStoreError(fmt::format(
            "The save file {} is in use by another program (is the game already running?)", path));
    case SQLITE_READONLY:
        throw SaveStoreError(readOnlyMessage(path));
    default:
        throw SaveStoreError(
            fmt::format("Cannot open the save file {}: {}", path, sqliteMessage(db, rc)));
    }
}

// Runs one fixed statement while opening; answers its rows with the columns joined by '|'.
std::vector<std::string> query(sqlite3* db, const char* sql, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owns the statement before the result is tested, so it is finalized when failOpen throws.
    const SaveFile::Statement statement(raw);
    if (rc != SQLITE_OK) failOpen(db, rc, path);
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(raw); ++column) {
            if (column > 0) row += '|';
            // A NULL column adds no text but keeps its separator, so the column positions in the
            // row stay fixed.
            if (const unsigned char* text = sqlite3_column_text(raw, column)) {
                row += reinterpret_cast<const char*>(text);
            }
        }
        rows.push_back(std::move(row));
    }
    // The loop ends on an error as well as on the last row; only SQLITE_DONE means the rows are
    // complete.
    if (rc != SQLITE_DONE) failOpen(db, rc, path);
    return rows;
}

void execute(sqlite3* db, const char* sql, const std::string& path) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) failOpen(db, rc, path);
}

[[noreturn]] void failNewer(const std::string& path) {
    throw SaveStoreError(
        fmt::format("The save file {} was written by a newer version of the game", path));
}

// The file's header says whose file it is and which layout it holds. A later version of the game
// may have changed anything else, so this is read first, and its save is left alone: read
// here before SQLite opens the file (which would leave a journal beside it), and again once it
// has (the journal may hold a newer header).
void checkVersionInHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    std::array<unsigned char, 72> header{};
    struct stat status {};
    const bool read =
        ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::pread(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
    ::close(fd);
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(header[at]) << 24 | header[at + 1] << 16 |
               header[at + 2] << 8 | header[at + 3];
    };
    if (read && std::memcmp(header.data(), "SQLite format 3", 16) == 0 &&
        word(68) == kApplicationIdValue && static_cast<std::int32_t>(word(60)) > kFormatVersion) {
        failNewer(path);
    }
}

void checkVersion(sqlite3* db, const std::string& path) {
    if (query(db, "PRAGMA application_id", path).front() != kApplicationId) return;
    if (std::stoll(query(db, "PRAGMA user_version", path).front()) > kFormatVersion)
        failNewer(path);
}

// Tables, columns, indexes and triggers beside the ones the game reads are left as they are.
void checkLayout(sqlite3* db, const std::vector<std::string>& objects, const std::string& path) {
    const std::vector<std::string> columns =
        query(db, "SELECT name, type, pk FROM pragma_table_info('save_values')", path);
    const auto has = [](const std::vector<std::string>& rows, const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    if (query(db, "PRAGMA application_id", path).front() != kApplicationId ||
        !has(objects, "table|save_values") ||
        !std::all_of(kColumns.begin(), kColumns.end(),
                     [&](const std::string& column) { return has(columns, column); })) {
        throw DamagedFile{"it does not hold the game's save layout"};
    }
    if (std::stoll(query(db, "PRAGMA user_version", path).front()) != kFormatVersion)
        throw DamagedFile{"its layout version is unknown"};
}

SaveFile::Database connect(const std::string& path, std::chrono::milliseconds busyTimeout) {
    if (path != kMemoryPath) checkVersionInHeader(path);
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SaveFile::Database db(raw);
    if (rc != SQLITE_OK) failOpen(raw, rc, path);
    sqlite3_extended_result_codes(raw, 1);
    // SQLite falls back to reading only; the game would then lose every save.
    if (sqlite3_db_readonly(raw, "main") == 1) failOpen(raw, SQLITE_READONLY, path);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    // Until the file has proved to be a save of ours, nothing may change it or its companions:
    // a close would otherwise fold its -wal into it or delete the -wal.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Exclusive before the first read: the lock is then kept until close, and no -shm is used.
    query(raw, "PRAGMA locking_mode = EXCLUSIVE", path);
    checkVersion(raw, path);
    const std::vector<std::string> check = query(raw, "PRAGMA quick_check(1)", path);
    if (check != std::vector<std::string>{"ok"}) {
        throw DamagedFile{check.empty() ? "it failed its integrity check" : check.front()};
    }
    const std::vector<std::string> tables = query(
        raw, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        path);
    if (!tables.empty()) checkLayout(raw, tables, path);

    const bool inMemory = path == kMemoryPath;
    if (!inMemory &&
        query(raw, "PRAGMA journal_mode = WAL", path) != std::vector<std::string>{"wal"}) {
        throw SaveStoreError(fmt::format(
            "Cannot open the save file {}: it cannot keep a write-ahead journal", path));
    }
    query(raw, "PRAGMA synchronous = FULL", path);
    if (tables.empty()) {
        execute(raw, kCreateSchema, path);
    } else {
        // A write now takes the lock and proves that the file and its folder are writable,
        // before the game relies on its saves.
        execute(raw, "PRAGMA user_version = 1", path);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// Without the lock two copies could play on one save, so any failure to take it stops the
// start. Another copy holding it is running on this save.
SaveFile::Lock lockSave(const std::string& path) {
    const std::string lockPath = path + ".lock";
    const auto fail = [&](const std::string& why) {
        throw SaveStoreError(
            fmt::format("Cannot lock the save file {}: its lock file {} {}", path, lockPath, why));
    };
    // Never through a symbolic link (it could make the game create a file elsewhere); never
    // waiting on a FIFO.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock file the player may not write still locks; a save beside it is refused later.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(lockPath.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        const int error = errno;
        std::error_code ignored;
        if (error == ELOOP || fs::is_symlink(lockPath, ignored)) fail("is a symbolic link");
        if (error == EISDIR) fail("is a folder");
        if ((error == EACCES || error == EROFS) &&
            !fs::exists(fs::symlink_status(lockPath, ignored))) {
            fail(fmt::format("cannot be created: the folder cannot be written ({})",
                             std::generic_category().message(error)));
        }
        fail(fmt::format("cannot be opened: {}", std::generic_category().message(error)));
    }
    SaveFile::Lock lock(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) fail("is not a regular file");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) failOpen(nullptr, SQLITE_BUSY, path);
        fail(fmt::format("cannot be locked: {}", std::generic_category().message(errno)));
    }
    return lock;
}

// The companions count too: a leftover -wal at the new name would otherwise be overwritten or
// joined to the wrong database.
bool taken(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) || fs::exists(path.string() + "-wal", error) ||
           fs::exists(path.string() + "-shm", error);
}

// The save's own path is passed separately for the message, since from may be a companion.
void moveFile(const fs::path& from, const fs::path& to, const fs::path& save) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        throw SaveStoreError(
            fmt::format("The save file {} is damaged and could not be moved aside to {}: {}",
                        save.string(), to.string(), error.message()));
    }
}

// Never overwrites: an earlier damaged file of the same second gets a numbered neighbour.
fs::path moveAside(const fs::path& path) {
    const std::string base = fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", path.string(),
                                         fmt::localtime(std::time(nullptr)));
    fs::path kept = base;
    // The first choice has no number; the next ones end in -2, -3 and so on until the name and its
    // companions are free.
    for (int number = 2; taken(kept); ++number)
        kept = fmt::format("{}-{}", base, number);
    // Companions first: a -wal left beside the new file would be replayed into it.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = path.string() + companion;
        std::error_code error;
        if (fs::exists(from, error)) moveFile(from, kept.string() + companion, path);
    }
    // Goes last, so when a companion cannot be moved the exception leaves the main file in its
    // place.
    moveFile(path, kept, path);
    return kept;
}

SaveFile::Statement prepare(sqlite3* db, const char* sql, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for a long time. Failure
    // here throws SaveStoreError, not DamagedFile, so open does not move aside a file that connect
    // has accepted.
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    SaveFile::Statement statement(raw);
    if (rc != SQLITE_OK) {
        throw SaveStoreError(
            fmt::format("Cannot use the save file {}: {}", path, sqlite3_errmsg(db)));
    }
    return statement;
}

// Leaves a cached statement ready for its next use, however its use ended.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // Reset comes first because SQLite refuses new bindings on a statement that is still running.
    // Clearing then drops the pointers into the caller's cells.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC means SQLite makes no copy, so the text must outlive the step and the StatementUse
// around it. Passing the size keeps embedded zero bytes.
int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

} // namespace

void SaveFile::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SaveFile::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SaveFile> SaveFile::open(const std::filesystem::path& path, std::string* notice,
                                         std::chrono::milliseconds busyTimeout) {
    if (notice != nullptr) notice->clear();
    const std::string name = path.string();
    if (name != kMemoryPath && path.has_parent_path()) {
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        if (error) {
            throw SaveStoreError(fmt::format("Cannot create the folder of the save file {}: {}",
                                             name, error.message()));
        }
    }
    if (name != kMemoryPath) refuseWhatIsNoFile(name);
    Lock lock = name == kMemoryPath ? Lock() : lockSave(name);
    // The lock moves into the file only once it has opened: until then it stays here.
    std::string damage;
    try {
        Database db = connect(name, busyTimeout);
        return std::unique_ptr<SaveFile>(new SaveFile(std::move(lock), std::move(db), name));
    } catch (const DamagedFile& damaged) {
        damage = damaged.reason;
    }
    if (name == kMemoryPath) {
        throw SaveStoreError(fmt::format("Cannot open a save store in memory: {}", damage));
    }
    const fs::path kept = moveAside(path);
    printErrorLine("save store: {} could not be used ({}); moved it to {}", name, damage,
                   kept.string());
    if (notice != nullptr) {
        *notice =
            fmt::format("Your save file was damaged; it was kept as {} and a new game was started.",
                        kept.string());
    }
    try {
        Database db = connect(name, busyTimeout);
        return std::unique_ptr<SaveFile>(new SaveFile(std::move(lock), std::move(db), name));
    } catch (const DamagedFile& damaged) {
        throw SaveStoreError(
            fmt::format("Cannot start a new save file {}: {}", name, damaged.reason));
    }
}

SaveFile::Lock::~Lock() {
    // A moved-from lock holds -1, so each descriptor is closed once.
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

SaveFile::SaveFile(Lock lock, Database db, std::string path)
    : lock_(std::move(lock)), db_(std::move(db)), path_(std::move(path)),
      saveStatement_(prepare(db_.get(), kSaveSql, path_)) {
    // In place of SQLite's own checkpoints, which leave the journal at its largest size.
    sqlite3_wal_hook(
        db_.get(),
        [](void* file, sqlite3*, const char*, int frames) {
            static_cast<SaveFile*>(file)->journalFrames_ = frames;
            return SQLITE_OK;
        },
        this);
}

SaveFile::~SaveFile() = default;

std::map<std::string, SaveCell> SaveFile::readAll() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM save_values", -1, &raw,
                                nullptr);
    const Statement statement(raw);
    std::map<std::string, SaveCell> cells;
    // A failed prepare skips the loop and falls through to the error check below; each finished
    // row sets rc back to SQLITE_OK for the next turn.
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        SaveCell cell{type != nullptr ? type : "", {}};
        switch (sqlite3_column_type(raw, 2)) {
        case SQLITE_INTEGER:
            cell.value = static_cast<std::int64_t>(sqlite3_column_int64(raw, 2));
            break;
        case SQLITE_BLOB: {
            // An empty blob comes back as a null pointer with size 0, which yields an empty
            // vector.
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(raw, 2));
            cell.value = std::vector<unsigned char>(
                data, data + static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)));
            break;
        }
        // Text, floating point and NULL leave the value as std::monostate, so the caller can tell
        // that the cell holds neither an integer nor a blob.
        default:
            break;
        }
        cells.emplace(key != nullptr ? key : "", std::move(cell));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        throw SaveStoreError(
            fmt::format("Cannot read the save file {}: {}", path_, sqlite3_errmsg(db_.get())));
    }
    return cells;
}

void SaveFile::write(const SaveCells& cells) {
    // An empty batch starts no transaction.
    if (cells.empty()) return;
    try {
        writeCells(cells);
    } catch (const SaveStoreError&) {
        // Nothing of the batch stays: the file holds what the last good batch left.
        if (sqlite3_get_autocommit(db_.get()) == 0)
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // The message was built before the rollback, so it still gives the original reason.
        throw;
    }
}

void SaveFile::writeCells(const SaveCells& cells) {
    const auto fail = [&] {
        std::string keys;
        for (const auto& [key, cell] : cells)
            keys += (keys.empty() ? "\"" : ", \"") + key + '"';
        throw SaveStoreError(fmt::format("Cannot save {} to the save file {}: {}", keys, path_,
                                         sqlite3_errmsg(db_.get())));
    };
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    for (const auto& [key, cell] : cells) {
        const StatementUse use(saveStatement_.get());
        sqlite3_stmt* statement = use.get();
        int rc = bindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = bindText(statement, 2, cell.type);
        if (rc == SQLITE_OK) {
            if (const auto* number = std::get_if<std::int64_t>(&cell.value)) {
                rc = sqlite3_bind_int64(statement, 3, *number);
            } else if (const auto* bytes = std::get_if<std::vector<unsigned char>>(&cell.value)) {
                // A null pointer would store NULL, not an empty blob.
                rc = bytes->empty() ? sqlite3_bind_zeroblob(statement, 3, 0)
                                    : sqlite3_bind_blob64(statement, 3, bytes->data(),
                                                          bytes->size(), SQLITE_STATIC);
            } else {
                rc = sqlite3_bind_null(statement, 3);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) fail();
    }
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    if (journalFrames_ >= kCheckpointFrames) checkpoint();
}

void SaveFile::checkpoint() {
    if (path_ == kMemoryPath) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw SaveStoreError(fmt::format("Cannot fold the journal into the save file {}: {}", path_,
                                         sqlite3_errmsg(db_.get())));
    }
    journalFrames_ = 0;
}

} // namespace platform
