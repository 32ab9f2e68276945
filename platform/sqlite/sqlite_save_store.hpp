#pragma once
// The save store on one SQLite file, written behind the game's back. Every value is kept in
// memory, so a load never touches the disk; a save that changes nothing is dropped, and the
// others are handed to a writer thread at the end of each frame, which commits them in one
// transaction about once a second (WAL, full sync). A step that must not be lost (a purchase,
// a release, a move) is committed at once, and the frame after it begins only when it is on
// the disk. What a frame saved is committed together, never in part. On quit, a flush, or a
// signal that ends the game, everything handed over is committed first.

#include "platform/save_store.hpp"
#include "platform/sqlite/save_file.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class SaveWriter;

// $XDG_DATA_HOME/riffhouse/save.db, else $HOME/.local/share/riffhouse/save.db.
std::filesystem::path defaultSavePath();
// The same for given variable values; null or empty means unset, a relative XDG_DATA_HOME is
// ignored. Throws SaveStoreError when neither gives a folder.
std::filesystem::path defaultSavePathFor(const char* xdgDataHome, const char* home);

class SqliteSaveStore final : public SaveStore {
public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};
    static constexpr std::chrono::milliseconds kDefaultCommitInterval{1000};

    // Opens the store at path, or one held in memory for ":memory:"; see SaveFile::open for
    // damaged, locked and read-only files.
    static std::unique_ptr<SqliteSaveStore>
    open(const std::filesystem::path& path, std::string* notice,
         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout,
         std::chrono::milliseconds commitInterval = kDefaultCommitInterval);

    // Commits what was saved; a failure that nobody was told of yet is printed.
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    // Loads answer the fallback for a missing key, and the fallback plus one warning on stderr
    // for a key saved with another type or holding a malformed value. Once a write of the file
    // failed, saves and the calls below throw its SaveStoreError: the game ends with it.
    bool loadBool(const std::string& key, bool fallback) override;
    int32_t loadInt(const std::string& key, int32_t fallback) override;
    float loadFloat(const std::string& key, float fallback) override;
    int64_t loadCount(const std::string& key, int64_t fallback) override;
    double loadDouble(const std::string& key, double fallback) override;
    std::vector<int32_t> loadIntArray(const std::string& key,
                                      std::vector<int32_t> fallback) override;

    void saveBool(const std::string& key, bool value) override;
    void saveInt(const std::string& key, int32_t value) override;
    void saveFloat(const std::string& key, float value) override;
    void saveCount(const std::string& key, int64_t value) override;
    void saveDouble(const std::string& key, double value) override;
    void saveIntArray(const std::string& key, const std::vector<int32_t>& value) override;
    void commitStep() override { step_ = true; }

    // The frame's edges, called by whoever runs the frames. Before a frame: waits until the
    // steps handed over are on the disk. After it: hands the frame's saves to the writer.
    void beforeFrame();
    void afterFrame();
    // Everything saved so far is on the disk when this returns (quit, the window going away).
    void flush();
    // How many of the hand-overs that carried saves are on the disk: what to wait on for a
    // commit, rather than the clock.
    std::uint64_t committedBatches() const;

private:
    struct Entry {
        SaveCell cell;
        bool changed = false; // saved since the last hand-over
    };

    SqliteSaveStore(std::string path, std::unordered_map<std::string, Entry> values,
                    std::unique_ptr<SaveWriter> writer);

    template <class T, class Decode>
    T load(const std::string& key, const char* type, T fallback, Decode decode) const;
    void save(const std::string& key, SaveCell cell);
    void handOver();

    std::string path_;
    std::unordered_map<std::string, Entry> values_;
    std::vector<std::string> changed_; // keys saved since the last hand-over, in order
    bool step_ = false;
    std::unique_ptr<SaveWriter> writer_;
};

} // namespace platform
