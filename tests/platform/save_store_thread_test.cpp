// The game thread saving, marking steps, flushing and closing while the writer thread commits:
// for the TSan run, and a check that what the game saved last is what the file holds.

#include "platform/sqlite/save_writer.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/support/temp_dir.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(SaveStoreThreads, WhatTheGameSavedLastIsWhatTheFileHolds) {
    const testing_support::TempDir dir;
    const fs::path path = dir / "save.db";
    constexpr int kFrames = 3000;
    {
        // A short interval, so that commits run all through the frames.
        auto store = SqliteSaveStore::open(path, nullptr, SqliteSaveStore::kDefaultBusyTimeout,
                                           std::chrono::milliseconds(1));
        for (int frame = 1; frame <= kFrames; ++frame) {
            store->beforeFrame();
            store->saveInt("frame", frame);
            store->saveFloat("cash", static_cast<float>(frame) * 0.5f);
            if (frame % 7 == 0) store->saveIntArray("levels", {frame, frame / 7});
            if (frame % 50 == 0) store->commitStep();
            store->afterFrame();
            if (frame % 400 == 0) store->flush();
            if (frame % 100 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        store->saveInt("last", 1); // saved after the last frame: the close writes it
    }
    auto reopened = SqliteSaveStore::open(path, nullptr);
    EXPECT_EQ(reopened->loadInt("frame", 0), kFrames);
    EXPECT_EQ(reopened->loadFloat("cash", 0), static_cast<float>(kFrames) * 0.5f);
    EXPECT_EQ(reopened->loadIntArray("levels", {}),
              (std::vector<int32_t>{kFrames / 7 * 7, kFrames / 7}));
    EXPECT_EQ(reopened->loadInt("last", 0), 1);
}

// A signal's flush comes from a thread of its own while the game thread hands frames over.
TEST(SaveStoreThreads, FlushesForASignalWhileTheGameHandsOver) {
    const testing_support::TempDir dir;
    const fs::path path = dir / "save.db";
    constexpr int kFrames = 2000;
    {
        SaveWriter writer(SaveFile::open(path, nullptr, SqliteSaveStore::kDefaultBusyTimeout),
                          std::chrono::hours(1));
        std::atomic<bool> done{false};
        std::thread signals([&] {
            while (!done.load())
                writer.flushForSignal(std::chrono::steady_clock::now() + std::chrono::seconds(2));
        });
        for (int frame = 1; frame <= kFrames; ++frame)
            writer.handOver({{"frame", SaveCell{"int", std::int64_t{frame}}}}, frame % 100 == 0);
        done.store(true);
        signals.join();
    }
    EXPECT_EQ(SqliteSaveStore::open(path, nullptr)->loadInt("frame", 0), kFrames);
}

// Several stores at once, each with its own writer, as tests and restarts make them.
TEST(SaveStoreThreads, StoresOnSeveralFilesWriteIndependently) {
    const testing_support::TempDir dir;
    std::vector<std::thread> games;
    for (int g = 0; g < 3; ++g) {
        games.emplace_back([&dir, g] {
            auto store = SqliteSaveStore::open(dir / ("save" + std::to_string(g) + ".db"), nullptr,
                                               SqliteSaveStore::kDefaultBusyTimeout,
                                               std::chrono::milliseconds(1));
            for (int frame = 1; frame <= 500; ++frame) {
                store->beforeFrame();
                store->saveInt("frame", frame);
                if (frame % 10 == 0) store->commitStep();
                store->afterFrame();
            }
        });
    }
    for (std::thread& t : games)
        t.join();
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(SqliteSaveStore::open(dir / ("save" + std::to_string(g) + ".db"), nullptr)
                      ->loadInt("frame", 0),
                  500);
}

} // namespace
} // namespace platform
