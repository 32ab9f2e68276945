/*
 * Draws one picture per call in rounds. The first band's renderer runs the job once as a look, the
 * edges between bands are set from it, and a new round number wakes the workers while the caller
 * draws the first band itself. When the count of unfinished bands reaches zero, the measured times
 * move the aims for the next picture. The mutex guards the job, round, count and failure. The
 * bands' own fields go unlocked, because the caller touches the workers' bands only between
 * rounds.
 */
#include "app/film/picture_bands.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace app {

PictureBands::PictureBands(SDL_Surface& picture, SDL_Renderer* renderer)
    : width_(picture.w), height_(picture.h) {
    // Equal heights to begin with: a picture of 1920 rows aims at 480, 960 and 1440.
    for (int i = 1; i < kBands; ++i)
        aims_.push_back(static_cast<double>(height_) * i / kBands);
    bands_.resize(kBands);
    for (int i = 0; i < kBands; ++i) {
        Band& band = bands_[static_cast<std::size_t>(i)];
        if (i == 0) {
            band.renderer = renderer;
        } else {
            // A surface of its own for each renderer: the software renderer keeps its clip
            // in the surface.
            band.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                picture.pixels, picture.w, picture.h, 32, picture.pitch, picture.format->format));
            if (band.surface) band.owned.reset(SDL_CreateSoftwareRenderer(band.surface.get()));
            band.renderer = band.owned.get();
            if (!band.renderer)
                throw std::runtime_error(std::string("cannot draw a band of the picture: ") +
                                         SDL_GetError());
        }
        band.scene = std::make_unique<platform::SceneRenderer>(band.renderer);
    }
    // Started last, since each thread keeps a reference into bands_, which must not be resized
    // from here on.
    for (std::size_t i = 1; i < bands_.size(); ++i)
        workers_.emplace_back([this, i] { work(bands_[i]); });
}

PictureBands::~PictureBands() {
    {
        // Without the lock, a worker between testing its condition and going to sleep could miss
        // the wake-up, and the join would hang.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void PictureBands::placeEdges() {
    // crossed[y]: an edge at row y would cut a scaled copy.
    std::vector<int> starts(static_cast<std::size_t>(height_) + 2, 0);
    // Marks where each copy's range opens and closes; the running sum below then counts the copies
    // over each row.
    for (auto [first, end] : bands_.front().scene->scaledCopyRows()) {
        // An edge on a copy's first row passes above it, so a copy over rows 10 to 20 blocks only
        // edges 11 to 19.
        first = std::clamp(first + 1, 0, height_ + 1);
        end = std::clamp(end, 0, height_ + 1);
        if (first >= end) continue;
        ++starts[static_cast<std::size_t>(first)];
        --starts[static_cast<std::size_t>(end)];
    }
    std::vector<bool> crossed(static_cast<std::size_t>(height_) + 1);
    int open = 0;
    for (int y = 0; y <= height_; ++y)
        crossed[static_cast<std::size_t>(y)] = (open += starts[static_cast<std::size_t>(y)]) > 0;
    int top = 0;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        int edge = height_;
        if (i + 1 < bands_.size()) {
            // The free row nearest the aim, not above this band's top.
            const int aim = std::clamp(static_cast<int>(std::lround(aims_[i])), 0, height_);
            const auto free = [&](int y) {
                return y >= top && y <= height_ && !crossed[static_cast<std::size_t>(y)];
            };
            // Tries the aim, then one row up, one down, two up and so on. If no row is free the
            // edge stays at the bottom, and the bands after it get no rows.
            for (int d = 0; aim - d >= top || aim + d <= height_; ++d) {
                if (free(aim - d)) {
                    edge = aim - d;
                    break;
                }
                if (free(aim + d)) {
                    edge = aim + d;
                    break;
                }
            }
        }
        Band& band = bands_[i];
        band.top = top;
        band.rows = std::max(edge - top, 0);
        band.scene->confineTo({0, top, width_, band.rows});
        top = std::max(top, edge);
    }
}

void PictureBands::balance() {
    // The last picture's cost of each row, as its band's time spread evenly over its rows;
    // the next edges aim halfway to where that cost would have been shared evenly.
    double total = 0;
    for (const Band& band : bands_)
        total += band.seconds;
    if (total <= 0) return;
    std::size_t at = 0;
    double before = 0; // cost of the bands above `at`
    for (std::size_t i = 0; i + 1 < bands_.size(); ++i) {
        // Times of 4, 2, 1 and 1 give shares of 2, 4 and 6. The first falls halfway into the top
        // band; if that has 480 rows, an aim of 480 moves to 360.
        const double share = total * static_cast<double>(i + 1) / static_cast<double>(kBands);
        // The shares only grow, so the search carries on from the band the last one reached.
        while (at + 1 < bands_.size() && before + bands_[at].seconds < share)
            before += bands_[at++].seconds;
        const Band& band = bands_[at];
        const double into =
            band.seconds > 0 ? std::clamp((share - before) / band.seconds, 0.0, 1.0) : 0.0;
        const double shared = static_cast<double>(band.top) + into * band.rows;
        aims_[i] = (aims_[i] + shared) / 2;
    }
}

void PictureBands::drawBand(Band& band) {
    // A band without rows must count as free, not keep its time from an earlier picture.
    band.seconds = 0;
    if (band.rows == 0) return;
    const auto from = std::chrono::steady_clock::now();
    (*job_)(*band.scene);
    // The software renderer fills the pixels when its queue is flushed: on this thread.
    SDL_RenderFlush(band.renderer);
    band.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void PictureBands::work(Band& band) {
    // Matches round_'s first value, so a thread that starts late still sees the first round as
    // new.
    std::uint64_t done = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || round_ != done; });
        if (stopping_) {
            // SDL keeps its error text per thread and frees it only for threads of its own.
            SDL_TLSCleanup();
            return;
        }
        done = round_;
        lock.unlock();
        std::exception_ptr failed;
        try {
            drawBand(band);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is handed to
            // the caller.
            failed = std::current_exception();
        }
        lock.lock();
        if (failed && !failed_) failed_ = failed;
        // Workers and caller wait on the same condition, so waking just one might miss the caller.
        if (--unfinished_ == 0) changed_.notify_all();
    }
}

void PictureBands::draw(const std::function<void(platform::SceneRenderer&)>& draw) {
    platform::SceneRenderer& first = *bands_.front().scene;
    first.startLook();
    draw(first);
    first.endLook();
    // Must come before the new round, as the workers read their rows without the lock.
    placeEdges();
    {
        const std::lock_guard lock(mutex_);
        job_ = &draw;
        unfinished_ = static_cast<int>(workers_.size());
        ++round_;
    }
    changed_.notify_all();
    std::exception_ptr failed;
    try {
        drawBand(bands_.front());
    } catch (...) {
        // Kept until the workers are done, because they still use the caller's function through
        // job_.
        failed = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return unfinished_ == 0; });
    job_ = nullptr;
    if (!failed) failed = failed_;
    failed_ = nullptr;
    if (failed) std::rethrow_exception(failed);
    balance();
}

} // namespace app
