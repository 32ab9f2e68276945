#include "platform/sqlite/sqlite_save_store.hpp"

#include "platform/sqlite/save_value_codec.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryPath = ":memory:";

constexpr const char* kBool = "bool";
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kIntArray = "int_array";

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
constexpr const char* kApplicationId = "1382639206";
constexpr int kFormatVersion = 1;
const std::vector<std::string> kTables{"save_values"};
const std::vector<std::string> kColumns{"key|TEXT|1", "type|TEXT|0", "value||0"};

constexpr const char* kLoadSql = "SELECT type, value FROM save_values WHERE key = ?1";
constexpr const char* kSaveSql = "INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                 "value = excluded.value";
constexpr int kValueColumn = 1;

// Thrown only while opening: the file is no save of ours, or a damaged one, and may be moved
// aside. Every other failure is a SaveStoreError and leaves the file alone.
struct DamagedFile {
    std::string reason;
};

std::string sqliteMessage(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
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
        throw SaveStoreError(fmt::format("The save file {} is read-only", path));
    default:
        throw SaveStoreError(
            fmt::format("Cannot open the save file {}: {}", path, sqliteMessage(db, rc)));
    }
}

// Runs one fixed statement while opening; answers its rows with the columns joined by '|'.
std::vector<std::string> query(sqlite3* db, const char* sql, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const SqliteSaveStore::Statement statement(raw);
    if (rc != SQLITE_OK) failOpen(db, rc, path);
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(raw); ++column) {
            if (column > 0) row += '|';
            if (const unsigned char* text = sqlite3_column_text(raw, column)) {
                row += reinterpret_cast<const char*>(text);
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) failOpen(db, rc, path);
    return rows;
}

void execute(sqlite3* db, const char* sql, const std::string& path) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) failOpen(db, rc, path);
}

void checkLayout(sqlite3* db, const std::vector<std::string>& tables, const std::string& path) {
    if (tables != kTables || query(db, "PRAGMA application_id", path).front() != kApplicationId ||
        query(db, "SELECT name, type, pk FROM pragma_table_info('save_values')", path) !=
            kColumns) {
        throw DamagedFile{"it does not hold the game's save layout"};
    }
    const int version = std::stoi(query(db, "PRAGMA user_version", path).front());
    if (version > kFormatVersion) {
        throw SaveStoreError(
            fmt::format("The save file {} was written by a newer version of the game", path));
    }
    if (version != kFormatVersion) throw DamagedFile{"its layout version is unknown"};
}

SqliteSaveStore::Database connect(const std::string& path, std::chrono::milliseconds busyTimeout) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteSaveStore::Database db(raw);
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
    const std::vector<std::string> check = query(raw, "PRAGMA quick_check(1)", path);
    if (check != std::vector<std::string>{"ok"}) {
        throw DamagedFile{check.empty() ? "it failed its integrity check" : check.front()};
    }
    const std::vector<std::string> tables =
        query(raw,
              "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
              "ORDER BY name",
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

bool taken(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) || fs::exists(path.string() + "-wal", error) ||
           fs::exists(path.string() + "-shm", error);
}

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
    for (int number = 2; taken(kept); ++number)
        kept = fmt::format("{}-{}", base, number);
    // Companions first: a -wal left beside the new file would be replayed into it.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = path.string() + companion;
        std::error_code error;
        if (fs::exists(from, error)) moveFile(from, kept.string() + companion, path);
    }
    moveFile(path, kept, path);
    return kept;
}

SqliteSaveStore::Statement prepare(sqlite3* db, const char* sql, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    SqliteSaveStore::Statement statement(raw);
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

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::optional<int64_t> integerCell(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, kValueColumn) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(statement, kValueColumn);
}

std::optional<std::vector<int32_t>> intArrayCell(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, kValueColumn) != SQLITE_BLOB) return std::nullopt;
    const void* data = sqlite3_column_blob(statement, kValueColumn);
    const int size = sqlite3_column_bytes(statement, kValueColumn);
    return decodeIntArray(data, static_cast<std::size_t>(size));
}

} // namespace

std::filesystem::path defaultSavePathFor(const char* xdgDataHome, const char* home) {
    const fs::path inDataHome = fs::path("riffhouse") / "save.db";
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / inDataHome;
    }
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / inDataHome;
    throw SaveStoreError("Cannot find a folder for the save file: neither XDG_DATA_HOME nor HOME "
                         "is set (use --save PATH)");
}

std::filesystem::path defaultSavePath() {
    return defaultSavePathFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void SqliteSaveStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteSaveStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::open(const std::filesystem::path& path,
                                                       std::string* notice,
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
    std::string damage;
    try {
        return std::unique_ptr<SqliteSaveStore>(
            new SqliteSaveStore(connect(name, busyTimeout), name));
    } catch (const DamagedFile& damaged) {
        damage = damaged.reason;
    }
    if (name == kMemoryPath) {
        throw SaveStoreError(fmt::format("Cannot open a save store in memory: {}", damage));
    }
    const fs::path kept = moveAside(path);
    fmt::print(stderr, "save store: {} could not be used ({}); moved it to {}\n", name, damage,
               kept.string());
    if (notice != nullptr) {
        *notice =
            fmt::format("Your save file was damaged; it was kept as {} and a new game was started.",
                        kept.string());
    }
    try {
        return std::unique_ptr<SqliteSaveStore>(
            new SqliteSaveStore(connect(name, busyTimeout), name));
    } catch (const DamagedFile& damaged) {
        throw SaveStoreError(
            fmt::format("Cannot start a new save file {}: {}", name, damaged.reason));
    }
}

SqliteSaveStore::SqliteSaveStore(Database db, std::string path)
    : db_(std::move(db)), path_(std::move(path)),
      loadStatement_(prepare(db_.get(), kLoadSql, path_)),
      saveStatement_(prepare(db_.get(), kSaveSql, path_)) {}

SqliteSaveStore::~SqliteSaveStore() = default;

template <class T, class Decode>
T SqliteSaveStore::load(const std::string& key, const char* type, T fallback, Decode decode) {
    const StatementUse use(loadStatement_.get());
    sqlite3_stmt* statement = use.get();
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return fallback;
    if (rc != SQLITE_ROW) {
        throw SaveStoreError(fmt::format("Cannot read \"{}\" from the save file {}: {}", key, path_,
                                         sqlite3_errmsg(db_.get())));
    }
    const unsigned char* storedType = sqlite3_column_text(statement, 0);
    const std::string stored =
        storedType != nullptr ? reinterpret_cast<const char*>(storedType) : "";
    if (stored != type) {
        fmt::print(stderr,
                   "save store: key \"{}\" was saved as {} but is read as {}; using the default\n",
                   key, stored, type);
        return fallback;
    }
    std::optional<T> value = decode(statement);
    if (!value) {
        fmt::print(stderr, "save store: key \"{}\" holds a malformed {} value; using the default\n",
                   key, type);
        return fallback;
    }
    return std::move(*value);
}

template <class Bind>
void SqliteSaveStore::save(const std::string& key, const char* type, Bind bindValue) {
    const StatementUse use(saveStatement_.get());
    sqlite3_stmt* statement = use.get();
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 2, type, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindValue(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        throw SaveStoreError(fmt::format("Cannot save \"{}\" to the save file {}: {}", key, path_,
                                         sqlite3_errmsg(db_.get())));
    }
}

bool SqliteSaveStore::loadBool(const std::string& key, bool fallback) {
    return load(key, kBool, fallback, [](sqlite3_stmt* statement) {
        const std::optional<int64_t> cell = integerCell(statement);
        return cell ? decodeBool(*cell) : std::nullopt;
    });
}

int32_t SqliteSaveStore::loadInt(const std::string& key, int32_t fallback) {
    return load(key, kInt, fallback, [](sqlite3_stmt* statement) {
        const std::optional<int64_t> cell = integerCell(statement);
        return cell ? decodeInt(*cell) : std::nullopt;
    });
}

float SqliteSaveStore::loadFloat(const std::string& key, float fallback) {
    return load(key, kFloat, fallback, [](sqlite3_stmt* statement) {
        const std::optional<int64_t> cell = integerCell(statement);
        return cell ? decodeFloat(*cell) : std::nullopt;
    });
}

std::vector<int32_t> SqliteSaveStore::loadIntArray(const std::string& key,
                                                   std::vector<int32_t> fallback) {
    return load(key, kIntArray, std::move(fallback), intArrayCell);
}

void SqliteSaveStore::saveBool(const std::string& key, bool value) {
    save(key, kBool,
         [value](sqlite3_stmt* statement) { return sqlite3_bind_int64(statement, 3, value); });
}

void SqliteSaveStore::saveInt(const std::string& key, int32_t value) {
    save(key, kInt,
         [value](sqlite3_stmt* statement) { return sqlite3_bind_int64(statement, 3, value); });
}

void SqliteSaveStore::saveFloat(const std::string& key, float value) {
    save(key, kFloat, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_int64(statement, 3, encodeFloat(value));
    });
}

void SqliteSaveStore::saveIntArray(const std::string& key, const std::vector<int32_t>& value) {
    const std::vector<unsigned char> bytes = encodeIntArray(value);
    save(key, kIntArray, [&bytes](sqlite3_stmt* statement) {
        // A null pointer would store NULL, not an empty blob.
        return bytes.empty()
                   ? sqlite3_bind_zeroblob(statement, 3, 0)
                   : sqlite3_bind_blob64(statement, 3, bytes.data(), bytes.size(), SQLITE_STATIC);
    });
}

} // namespace platform
