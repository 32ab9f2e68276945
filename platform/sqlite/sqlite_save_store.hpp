#pragma once
// The save store on one SQLite file. WAL journal with full sync: every save is one committed
// statement, durable when the call returns. The file stays locked while the store is open, so
// a second copy of the game cannot interleave its writes with ours.

#include "platform/save_store.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The save file cannot be used as it is; the message names the file and the reason.
class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/riffhouse/save.db, else $HOME/.local/share/riffhouse/save.db.
std::filesystem::path defaultSavePath();
// The same for given variable values; null or empty means unset, a relative XDG_DATA_HOME is
// ignored. Throws SaveStoreError when neither gives a folder.
std::filesystem::path defaultSavePathFor(const char* xdgDataHome, const char* home);

class SqliteSaveStore final : public SaveStore {
public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    // Opens (creating it and its folders if needed) the store at path, or one held in memory
    // for ":memory:". A file that is not a save of ours or is damaged is moved aside to
    // "<path>.damaged-<YYYYmmdd-HHMMSS>" (with its -wal/-shm companions) and a fresh store is
    // opened; *notice then gets one line for the player, else it is cleared. Throws
    // SaveStoreError when the file cannot be used for any other reason (read-only, in use by
    // another program past the busy timeout, written by a newer game); such a file is left alone.
    static std::unique_ptr<SqliteSaveStore>
    open(const std::filesystem::path& path, std::string* notice,
         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    // Loads answer the fallback for a missing key, and the fallback plus one warning on stderr
    // for a key saved with another type or holding a malformed value. A failing read or write
    // of the file throws SaveStoreError: a default in place of real progress would be saved
    // over it.
    bool loadBool(const std::string& key, bool fallback) override;
    int32_t loadInt(const std::string& key, int32_t fallback) override;
    float loadFloat(const std::string& key, float fallback) override;
    std::vector<int32_t> loadIntArray(const std::string& key,
                                      std::vector<int32_t> fallback) override;

    void saveBool(const std::string& key, bool value) override;
    void saveInt(const std::string& key, int32_t value) override;
    void saveFloat(const std::string& key, float value) override;
    void saveIntArray(const std::string& key, const std::vector<int32_t>& value) override;

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

private:
    SqliteSaveStore(Database db, std::string path);

    template <class T, class Decode>
    T load(const std::string& key, const char* type, T fallback, Decode decode);
    template <class Bind> void save(const std::string& key, const char* type, Bind bindValue);

    Database db_;
    std::string path_;
    // Prepared once, reused by every load and save.
    Statement loadStatement_;
    Statement saveStatement_;
};

} // namespace platform
