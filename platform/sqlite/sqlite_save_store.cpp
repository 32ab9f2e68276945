/*
 * Answers loads from a map filled from the save file when the store opens, and collects saves as a
 * list of changed keys. At the end of a frame, on a flush or on destruction, the listed cells are
 * copied into one batch for the writer thread, marked as a step if one was asked for. Before the
 * next frame the store waits for the steps still on their way to the disk. The map, the list and
 * the step flag are used without a lock, so they belong to the thread that runs the frames; the
 * writer works on its own copies.
 */
#include "platform/sqlite/sqlite_save_store.hpp"

#include "platform/error_line.hpp"
#include "platform/sqlite/save_value_codec.hpp"
#include "platform/sqlite/save_writer.hpp"

#include <cstdio>
#include <cstdlib>
#include <fmt/core.h>
#include <optional>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

// These names are stored with each value and checked on load, so renaming one makes existing saves
// of that type read as their fallback.
constexpr const char* kBool = "bool";
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kDouble = "double";
constexpr const char* kIntArray = "int_array";

// Numbers and bools are all held as 64-bit integers, floating-point ones in encoded form. A cell
// holding bytes gives nothing here, which load reports as malformed.
std::optional<int64_t> integerCell(const SaveCell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell.value)) return *number;
    return std::nullopt;
}

std::optional<std::vector<int32_t>> intArrayCell(const SaveCell& cell) {
    const auto* bytes = std::get_if<std::vector<unsigned char>>(&cell.value);
    if (bytes == nullptr) return std::nullopt;
    return decodeIntArray(bytes->data(), bytes->size());
}

} // namespace

std::filesystem::path defaultSavePathFor(const char* xdgDataHome, const char* home) {
    const fs::path inDataHome = fs::path("riffhouse") / "save.db";
    // An empty string is not an absolute path either, so this one test sends both an empty and a
    // relative value on to HOME.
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

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::open(const std::filesystem::path& path,
                                                       std::string* notice,
                                                       std::chrono::milliseconds busyTimeout,
                                                       std::chrono::milliseconds commitInterval) {
    // The file must be read before the writer is made: from then on its thread owns the file.
    std::unique_ptr<SaveFile> file = SaveFile::open(path, notice, busyTimeout);
    std::unordered_map<std::string, Entry> values;
    // Entries read from the file start unchanged, so they are not written back until a save alters
    // them.
    for (auto& [key, cell] : file->readAll())
        values.emplace(key, Entry{std::move(cell), false});
    // Taken before the file is moved away: arguments of one call have no fixed order, so reading
    // the path there could meet an empty pointer.
    std::string name = file->path();
    return std::unique_ptr<SqliteSaveStore>(
        new SqliteSaveStore(std::move(name), std::move(values),
                            std::make_unique<SaveWriter>(std::move(file), commitInterval)));
}

SqliteSaveStore::SqliteSaveStore(std::string path, std::unordered_map<std::string, Entry> values,
                                 std::unique_ptr<SaveWriter> writer)
    : path_(std::move(path)), values_(std::move(values)), writer_(std::move(writer)) {}

SqliteSaveStore::~SqliteSaveStore() {
    // Only passes on what is left. The wait happens when writer_ is destroyed after this body: its
    // destructor commits what is pending and joins the thread.
    handOver();
}

template <class T, class Decode>
T SqliteSaveStore::load(const std::string& key, const char* type, T fallback, Decode decode) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const SaveCell& cell = it->second.cell;
    if (cell.type != type) {
        printErrorLine(
            "save store: key \"{}\" was saved as {} but is read as {}; using the default", key,
            cell.type, type);
        // The fallback is not put into the map, so the stored cell stays as it was until the key
        // is saved again.
        return fallback;
    }
    std::optional<T> value = decode(cell);
    if (!value) {
        printErrorLine("save store: key \"{}\" holds a malformed {} value; using the default", key,
                       type);
        return fallback;
    }
    // The optional is not itself a T, so without the explicit move an array would be copied.
    return std::move(*value);
}

void SqliteSaveStore::save(const std::string& key, SaveCell cell) {
    // Checked before the map is touched, so a save refused after a failed write leaves the value
    // in memory as it was.
    writer_->throwIfFailed();
    auto [it, added] = values_.try_emplace(key);
    Entry& entry = it->second;
    // A new key must pass even when its value equals the empty cell try_emplace has just made,
    // hence the test of added.
    if (!added && entry.cell == cell) return; // no change, nothing to write
    entry.cell = std::move(cell);
    // The flag keeps a key on the list once. With 5 stored, saving 6 and then 5 in one frame lists
    // the key at the 6, and the batch carries the final 5.
    if (!entry.changed) {
        entry.changed = true;
        changed_.push_back(key);
    }
}

void SqliteSaveStore::handOver() {
    SaveCells cells;
    cells.reserve(changed_.size());
    for (const std::string& key : changed_) {
        // Keys are listed by save, which has put them in the map, and nothing here erases entries,
        // so at finds them.
        Entry& entry = values_.at(key);
        entry.changed = false;
        // Copied, not moved: the map has to go on answering loads.
        cells.emplace_back(key, entry.cell);
    }
    changed_.clear();
    const bool step = step_;
    step_ = false;
    writer_->handOver(std::move(cells), step);
}

void SqliteSaveStore::beforeFrame() {
    writer_->awaitSteps();
}

void SqliteSaveStore::afterFrame() {
    // A step asked for in a frame without saves goes through too, so that its flag is cleared and
    // does not mark a later frame.
    if (!changed_.empty() || step_) handOver();
}

void SqliteSaveStore::flush() {
    // The writer's flush waits for the batches it has been given, so the open changes must become
    // a batch first.
    handOver();
    writer_->flush();
}

std::uint64_t SqliteSaveStore::committedBatches() const {
    return writer_->committedBatches();
}

bool SqliteSaveStore::loadBool(const std::string& key, bool fallback) {
    return load(key, kBool, fallback, [](const SaveCell& cell) {
        const std::optional<int64_t> number = integerCell(cell);
        // The decoder returns an optional of its own, so a number it refuses ends as a malformed
        // value, just like a cell that holds no number.
        return number ? decodeBool(*number) : std::nullopt;
    });
}

int32_t SqliteSaveStore::loadInt(const std::string& key, int32_t fallback) {
    return load(key, kInt, fallback, [](const SaveCell& cell) {
        const std::optional<int64_t> number = integerCell(cell);
        return number ? decodeInt(*number) : std::nullopt;
    });
}

float SqliteSaveStore::loadFloat(const std::string& key, float fallback) {
    return load(key, kFloat, fallback, [](const SaveCell& cell) {
        const std::optional<int64_t> number = integerCell(cell);
        return number ? decodeFloat(*number) : std::nullopt;
    });
}

int64_t SqliteSaveStore::loadCount(const std::string& key, int64_t fallback) {
    // Counts share the int type name, so a key once saved by saveInt can be read as a count. The
    // cell already holds 64 bits and needs no decoding.
    return load(key, kInt, fallback, integerCell);
}

double SqliteSaveStore::loadDouble(const std::string& key, double fallback) {
    // Saves from before amounts outgrew a float hold them as floats.
    const auto it = values_.find(key);
    // Read as a double, such a cell would fail the type check and lose its value. It stays a float
    // until saveDouble replaces it.
    if (it != values_.end() && it->second.cell.type == kFloat)
        return loadFloat(key, static_cast<float>(fallback));
    // The return type is spelled out because the two returns have different types and could not be
    // deduced as one.
    return load(key, kDouble, fallback, [](const SaveCell& cell) -> std::optional<double> {
        const std::optional<int64_t> number = integerCell(cell);
        if (!number) return std::nullopt;
        return decodeDouble(*number);
    });
}

std::vector<int32_t> SqliteSaveStore::loadIntArray(const std::string& key,
                                                   std::vector<int32_t> fallback) {
    return load(key, kIntArray, std::move(fallback), intArrayCell);
}

void SqliteSaveStore::saveBool(const std::string& key, bool value) {
    save(key, SaveCell{kBool, std::int64_t{value}});
}

void SqliteSaveStore::saveInt(const std::string& key, int32_t value) {
    save(key, SaveCell{kInt, std::int64_t{value}});
}

void SqliteSaveStore::saveFloat(const std::string& key, float value) {
    save(key, SaveCell{kFloat, encodeFloat(value)});
}

void SqliteSaveStore::saveCount(const std::string& key, int64_t value) {
    save(key, SaveCell{kInt, value});
}

void SqliteSaveStore::saveDouble(const std::string& key, double value) {
    save(key, SaveCell{kDouble, encodeDouble(value)});
}

void SqliteSaveStore::saveIntArray(const std::string& key, const std::vector<int32_t>& value) {
    // An array is one cell, so changing a single element writes the whole array again.
    save(key, SaveCell{kIntArray, encodeIntArray(value)});
}

} // namespace platform
