/*
 * Builds the game's music and sound effects from oscillators, envelopes and noise. synthesizeClip
 * looks up a recipe by name; the recipe renders single sounds, places them by start time in a
 * MixBuffer, and finish scales the sum to a chosen peak. Gains inside a recipe are therefore
 * relative to each other. Music buffers loop and wrap the tails of late notes round to the start,
 * while the effects get a buffer as long as their last sound. sampleAt and resample then read a
 * finished clip at other positions and pitches.
 */
#include "platform/synth/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Note 69 is 440 Hz and twelve steps double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz.
double noteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Each clip seeds its own generator, so a clip sounds the same on every start.
class Noise {
public:
    // The seed must not be 0: the shifts and xors in next() would keep the state at 0 and return
    // -1 forever.
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        // The largest states round up to 2^32 as floats, so exactly 1.0 can occur.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Attack and release ramps keep every sound free of clicks at its ends.
struct Envelope {
    // Attack, decay and release are in seconds; sustain is a level, relative to the peak of 1.
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    // Level at time t of a note held for `gate` seconds.
    double at(double t, double gate) const {
        double level;
        if (t < attack)
            level = t / attack;
        else if (t < attack + decay)
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else
            level = sustain;
        // The release scales the running level, so a note may be let go before its decay is over.
        // With the envelope in click() (0.002, 0.02, 0, 0.02) and a gate of 0.01, the level at
        // 0.012 s is 0.5 from the decay times 0.9 from the release, 0.45.
        if (t > gate) level *= std::max(0.0, 1.0 - (t - gate) / release);
        return level;
    }
    double length(double gate) const { return gate + release; }
};

enum class Wave { sine, triangle, softSquare, bell };

// The phase must keep growing and not be wrapped at a full turn: the bell's upper partials are not
// whole multiples of the base, so they would jump at each wrap.
double oscillator(Wave wave, double phase) {
    const double s = std::sin(phase);
    switch (wave) {
    case Wave::sine:
        return s;
    case Wave::triangle:
        // asin gives back an angle within a quarter turn either way, which rises and falls in
        // straight lines; 2/pi scales it to -1..1.
        return 2.0 / 3.14159265358979 * std::asin(s);
    case Wave::softSquare:
        // tanh flattens the sine's tops, and the division brings the peaks back to 1.
        return std::tanh(3.0 * s) / std::tanh(3.0);
    case Wave::bell:
        // The weights add up to 1, so the sum stays within -1..1.
        return 0.6 * s + 0.3 * std::sin(2.76 * phase) + 0.1 * std::sin(5.4 * phase);
    }
    return s;
}

using Sound = std::vector<float>;

Sound tone(int rate, double hz, double gate, Wave wave, Envelope env, double vibrato = 0) {
    const auto n = static_cast<std::size_t>(env.length(gate) * rate);
    Sound out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato is a fraction of the pitch, swinging six times a second: 0.004 moves a 440 Hz
        // note by at most 1.76 Hz.
        const double f = hz * (1.0 + vibrato * std::sin(kTwoPi * 6.0 * t));
        out[i] = static_cast<float>(oscillator(wave, phase) * env.at(t, gate));
        // Adding up the phase step by step keeps the wave continuous while the frequency changes;
        // computing it as frequency times time would make it jump.
        phase += kTwoPi * f / rate;
    }
    return out;
}

// A pitch that glides from `fromHz` to `toHz` over the sound.
Sound sweep(int rate, double fromHz, double toHz, double seconds, Wave wave, Envelope env) {
    const auto n = static_cast<std::size_t>(env.length(seconds) * rate);
    Sound out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Held at 1 after the glide, so the release rings out on the final pitch.
        const double u = std::min(1.0, t / seconds);
        // Equal times cover equal musical intervals, so halfway from 220 to 1200 Hz lies near 514
        // Hz, not 710. Both frequencies must be above zero.
        const double f = fromHz * std::pow(toHz / fromHz, u);
        out[i] = static_cast<float>(oscillator(wave, phase) * env.at(t, seconds));
        phase += kTwoPi * f / rate;
    }
    return out;
}

Sound kick(int rate) {
    const auto n = static_cast<std::size_t>(0.35 * rate);
    Sound out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch drops from 155 Hz towards 45 Hz and is near 50 Hz after 0.1 s, which gives the
        // thump.
        const double f = 45.0 + 110.0 * std::exp(-t * 30.0);
        const double fadeIn = std::min(1.0, t / 0.002);
        // The decay alone still leaves about 4% of the level at 0.35 s; this brings the end down
        // to silence without a click.
        const double fadeOut = std::min(1.0, (0.35 - t) / 0.02);
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9.0) * fadeIn * fadeOut);
        phase += kTwoPi * f / rate;
    }
    return out;
}

// Noise through a one-pole high-pass: `brightness` near 1 leaves only the hiss.
Sound noiseBurst(int rate, Noise& noise, double seconds, double decayRate, double brightness) {
    const auto n = static_cast<std::size_t>(seconds * rate);
    Sound out(n);
    float prevIn = 0, prevOut = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Each burst moves the caller's generator on, so repeated hits differ, and reordering the
        // calls in a recipe changes how its later bursts sound.
        const float x = noise.next();
        // Only changes in the input get through in full; a steady input shrinks by the factor
        // `brightness` with every sample.
        const float y = static_cast<float>(brightness) * (prevOut + x - prevIn);
        prevIn = x;
        prevOut = y;
        const double fadeIn = std::min(1.0, t / 0.001);
        const double fadeOut = std::min(1.0, (seconds - t) / 0.01);
        out[i] = static_cast<float>(y * std::exp(-t * decayRate) * fadeIn * fadeOut);
    }
    return out;
}

Sound snare(int rate, Noise& noise) {
    Sound out = noiseBurst(rate, noise, 0.22, 18.0, 0.7);
    // With a sustain of 0 the drum's body dies away by itself; it lasts 0.07 s under 0.22 s of
    // noise.
    const Sound body = tone(rate, 190.0, 0.02, Wave::sine, {0.001, 0.06, 0.0, 0.05});
    for (std::size_t i = 0; i < std::min(out.size(), body.size()); ++i)
        out[i] = 0.7f * out[i] + 0.5f * body[i];
    return out;
}

// One bar of a loop: its chord root and the melody notes on its eighths (0 = rest).
struct Bar {
    int root;
    std::array<int, 3> chord;
    std::array<int, 8> melody;
};

// In beats per minute. The loops are built from these constants and musicTempo reports them, so
// the two agree.
constexpr double kMainTempo = 120;
constexpr double kRecordingTempo = 140;

AudioClip mainMusic(int rate) {
    constexpr double beat = 60.0 / kMainTempo; // four bars of four
    static constexpr std::array<Bar, 4> bars{{
        {36, {60, 64, 67}, {72, 0, 76, 79, 0, 76, 74, 0}},
        {33, {57, 60, 64}, {72, 0, 69, 0, 72, 74, 76, 0}},
        {29, {53, 57, 60}, {69, 0, 72, 0, 74, 72, 69, 67}},
        {31, {55, 59, 62}, {67, 0, 71, 74, 0, 79, 0, 74}},
    }};
    // Sixteen beats of 0.5 s make an 8 s loop.
    MixBuffer track(rate, 16 * beat, true);
    Noise noise(0x5eed01u);
    // The kick uses no noise, so one rendering serves every hit; snares and hats are drawn afresh
    // each time.
    const Sound kickSound = kick(rate);
    const Envelope bassEnv{0.005, 0.15, 0.6, 0.08};
    const Envelope padEnv{0.3, 0.5, 0.6, 0.6};
    const Envelope leadEnv{0.008, 0.12, 0.5, 0.12};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double bar = static_cast<double>(b) * 4 * beat;
        for (int k = 0; k < 4; ++k) {
            const double at = bar + k * beat;
            // Kick on the first and third beats, snare on the second and fourth, with a hat on
            // each beat and a softer one halfway to the next.
            if (k % 2 == 0) track.add(at, kickSound, 0.9f);
            if (k % 2 == 1) track.add(at, snare(rate, noise), 0.45f);
            track.add(at, noiseBurst(rate, noise, 0.05, 60.0, 0.95), 0.18f);
            track.add(at + beat / 2, noiseBurst(rate, noise, 0.05, 60.0, 0.95), 0.12f);
        }
        for (double at : {0.0, 1.5, 2.0, 3.0})
            track.add(bar + at * beat,
                      tone(rate, noteHz(bars[b].root), 0.4, Wave::triangle, bassEnv), 0.55f);
        // A chord is held for 1.7 s and released over 0.6 s, so it fades out 0.3 s into the next
        // bar while the next chord swells. The last bar's chord does this over the start of the
        // loop.
        for (int note : bars[b].chord)
            track.add(bar, tone(rate, noteHz(note), 4 * beat - 0.3, Wave::triangle, padEnv), 0.08f);
        // Eighths are 0.25 s apart and a note lasts 0.2 + 0.12 s, so neighbouring notes overlap
        // slightly.
        for (std::size_t e = 0; e < bars[b].melody.size(); ++e)
            if (int note = bars[b].melody[e])
                track.add(bar + static_cast<double>(e) * beat / 2,
                          tone(rate, noteHz(note), 0.2, Wave::softSquare, leadEnv, 0.004), 0.16f);
    }
    return std::move(track).finish(0.85f);
}

AudioClip recordingMusic(int rate) {
    constexpr double beat = 60.0 / kRecordingTempo; // livelier, with sixteenth hats
    static constexpr std::array<Bar, 4> bars{{
        {33, {57, 60, 64}, {81, 0, 79, 76, 79, 0, 76, 74}},
        {29, {53, 57, 60}, {72, 0, 74, 76, 0, 77, 76, 74}},
        {36, {60, 64, 67}, {76, 79, 0, 84, 0, 79, 76, 0}},
        {31, {55, 59, 62}, {74, 0, 79, 0, 83, 0, 86, 0}},
    }};
    // Sixteen beats at this tempo last about 6.86 s.
    MixBuffer track(rate, 16 * beat, true);
    Noise noise(0x5eed02u);
    const Sound kickSound = kick(rate);
    const Envelope bassEnv{0.004, 0.1, 0.5, 0.05};
    const Envelope arpEnv{0.003, 0.08, 0.2, 0.06};
    const Envelope leadEnv{0.006, 0.1, 0.55, 0.1};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double bar = static_cast<double>(b) * 4 * beat;
        for (int k = 0; k < 4; ++k) {
            const double at = bar + k * beat;
            track.add(at, kickSound, 0.95f);
            if (k % 2 == 1) track.add(at, snare(rate, noise), 0.5f);
            // Four hats to the beat, with the first and third louder.
            for (int s = 0; s < 4; ++s)
                track.add(at + s * beat / 4, noiseBurst(rate, noise, 0.04, 70.0, 0.95),
                          s % 2 == 0 ? 0.16f : 0.09f);
        }
        // The bass alternates between the root and the octave above it: 33, 45, 33, 45 in the
        // first bar.
        for (int e = 0; e < 8; ++e)
            track.add(
                bar + e * beat / 2,
                tone(rate, noteHz(bars[b].root + (e % 2) * 12), 0.18, Wave::triangle, bassEnv),
                0.5f);
        // Three chord notes in turn over sixteen sixteenths shift the accent against the beat. The
        // last step, 15, is back on the first chord note, and the next bar starts there again.
        for (int s = 0; s < 16; ++s)
            track.add(bar + s * beat / 4,
                      tone(rate, noteHz(bars[b].chord[static_cast<std::size_t>(s % 3)] + 12), 0.06,
                           Wave::triangle, arpEnv),
                      0.07f);
        for (std::size_t e = 0; e < bars[b].melody.size(); ++e)
            if (int note = bars[b].melody[e])
                track.add(bar + static_cast<double>(e) * beat / 2,
                          tone(rate, noteHz(note), 0.16, Wave::softSquare, leadEnv, 0.006), 0.15f);
    }
    return std::move(track).finish(0.85f);
}

// A short sound made of a few notes, one after another.
AudioClip jingle(int rate, const std::vector<std::pair<double, Sound>>& notes, float peak) {
    // The buffer reaches to the latest end of any sound, whatever the order of the list, as add()
    // would cut off whatever ran past it. Sounds may overlap or start together.
    double length = 0;
    for (const auto& [at, sound] : notes)
        length = std::max(length, at + static_cast<double>(sound.size()) / rate);
    MixBuffer track(rate, length, false);
    for (const auto& [at, sound] : notes)
        track.add(at, sound, 1.0f);
    return std::move(track).finish(peak);
}

AudioClip boost(int rate) {
    Noise noise(0x5eed03u);
    Sound rise = sweep(rate, 220.0, 1200.0, 0.55, Wave::softSquare, {0.01, 0.2, 0.8, 0.15});
    const Sound whoosh = noiseBurst(rate, noise, 0.7, 3.0, 0.9);
    // Both parts last 0.7 s, the rise as 0.55 s of glide plus 0.15 s of release; the shorter size
    // guards against a sample lost in rounding.
    for (std::size_t i = 0; i < std::min(rise.size(), whoosh.size()); ++i)
        rise[i] = 0.7f * rise[i] + 0.3f * whoosh[i];
    return jingle(rate, {{0.0, rise}}, 0.8f);
}

AudioClip recordingFinish(int rate) {
    const Envelope env{0.005, 0.1, 0.6, 0.1};
    const Envelope last{0.005, 0.3, 0.5, 0.4};
    std::vector<std::pair<double, Sound>> notes;
    const std::array<int, 4> arpeggio{72, 76, 79, 84};
    for (std::size_t i = 0; i < arpeggio.size(); ++i)
        notes.emplace_back(0.11 * static_cast<double>(i),
                           tone(rate, noteHz(arpeggio[i]), 0.1, Wave::softSquare, env));
    // The four notes run up 0.11 s apart, then sound together from 0.46 s as a longer, softer
    // chord.
    for (int note : {72, 76, 79, 84})
        notes.emplace_back(0.46, tone(rate, noteHz(note), 0.45, Wave::triangle, last));
    return jingle(rate, notes, 0.8f);
}

AudioClip click(int rate) {
    return jingle(rate, {{0.0, tone(rate, 1400.0, 0.01, Wave::sine, {0.002, 0.02, 0.0, 0.02})}},
                  0.6f);
}

AudioClip coin(int rate) {
    // The first note lasts 0.08 s and the second starts at 0.07 s, so no gap is heard between
    // them.
    const Envelope env{0.003, 0.05, 0.8, 0.02};
    return jingle(rate,
                  {{0.0, tone(rate, noteHz(83), 0.06, Wave::softSquare, env)},
                   {0.07, tone(rate, noteHz(88), 0.12, Wave::softSquare, {0.003, 0.2, 0.3, 0.15})}},
                  0.7f);
}

AudioClip viewUpdate(int rate) {
    // The long release lets all three bells ring together although they start 0.08 s apart.
    const Envelope env{0.004, 0.2, 0.3, 0.25};
    return jingle(rate,
                  {{0.0, tone(rate, noteHz(79), 0.1, Wave::bell, env)},
                   {0.08, tone(rate, noteHz(84), 0.1, Wave::bell, env)},
                   {0.16, tone(rate, noteHz(88), 0.2, Wave::bell, env)}},
                  0.75f);
}

AudioClip bonusBox(int rate) {
    const Envelope env{0.004, 0.4, 0.2, 0.5};
    // The second stroke is two bells an octave apart, 91 and 79.
    return jingle(rate,
                  {{0.0, tone(rate, noteHz(84), 0.2, Wave::bell, env)},
                   {0.15, tone(rate, noteHz(91), 0.3, Wave::bell, env)},
                   {0.15, tone(rate, noteHz(79), 0.3, Wave::bell, env)}},
                  0.75f);
}

// The till: a short rattle, then two bright bells a fifth apart.
AudioClip buy(int rate) {
    Noise noise(0x5eed04u);
    // The rattle is still fading when the first bell starts. The sine an octave above that bell
    // comes in with the second one.
    const Envelope bell{0.002, 0.25, 0.15, 0.35};
    return jingle(rate,
                  {{0.0, noiseBurst(rate, noise, 0.05, 45.0, 0.9)},
                   {0.04, tone(rate, noteHz(88), 0.08, Wave::bell, bell)},
                   {0.09, tone(rate, noteHz(95), 0.25, Wave::bell, bell)},
                   {0.09, tone(rate, noteHz(100), 0.2, Wave::sine, {0.002, 0.2, 0.0, 0.2})}},
                  0.7f);
}

// A short brass fanfare: a rising call, then the full chord held.
AudioClip venueMove(int rate) {
    const Envelope call{0.02, 0.1, 0.7, 0.08};
    const Envelope held{0.03, 0.4, 0.6, 0.6};
    std::vector<std::pair<double, Sound>> notes;
    const std::array<int, 4> rise{67, 72, 76, 79};
    for (std::size_t i = 0; i < rise.size(); ++i)
        notes.emplace_back(0.13 * static_cast<double>(i),
                           tone(rate, noteHz(rise[i]), 0.1, Wave::softSquare, call, 0.003));
    for (int note : {60, 67, 72, 76, 84})
        notes.emplace_back(0.55, tone(rate, noteHz(note), 0.7, Wave::softSquare, held, 0.005));
    // The kick lands with the chord, at 0.55 s, to mark the arrival.
    notes.emplace_back(0.55, kick(rate));
    return jingle(rate, notes, 0.8f);
}

// Sparkles running up: a quick bell glissando and a last shimmer.
AudioClip bonusReward(int rate) {
    const Envelope env{0.002, 0.15, 0.2, 0.25};
    std::vector<std::pair<double, Sound>> notes;
    const std::array<int, 7> run{76, 79, 83, 86, 88, 91, 95};
    // Notes start every 0.045 s but ring for 0.33 s, so the run blurs into a shimmer; its last
    // note starts at 0.27 s, just before the final bell.
    for (std::size_t i = 0; i < run.size(); ++i)
        notes.emplace_back(0.045 * static_cast<double>(i),
                           tone(rate, noteHz(run[i]), 0.08, Wave::bell, env));
    notes.emplace_back(0.34, tone(rate, noteHz(100), 0.4, Wave::bell, {0.004, 0.5, 0.1, 0.4}));
    return jingle(rate, notes, 0.7f);
}

// A power-up: a sweep up into two chimes.
AudioClip cashX2(int rate) {
    const Envelope env{0.003, 0.2, 0.4, 0.3};
    // The glide reaches its top at 0.28 s, exactly when the first chime starts, and its release
    // fades beneath the chime.
    return jingle(rate,
                  {{0.0, sweep(rate, 330.0, 990.0, 0.28, Wave::triangle, {0.01, 0.1, 0.8, 0.05})},
                   {0.28, tone(rate, noteHz(84), 0.12, Wave::bell, env)},
                   {0.4, tone(rate, noteHz(91), 0.3, Wave::bell, env)}},
                  0.75f);
}

// A shower of coins.
AudioClip freeCash(int rate) {
    const Envelope env{0.003, 0.05, 0.6, 0.05};
    std::vector<std::pair<double, Sound>> notes;
    const std::array<int, 6> drops{83, 88, 86, 91, 88, 95};
    // Each drop is a pair five semitones apart, the same interval as in coin(). Pairs start every
    // 0.07 s, before the previous one has ended.
    for (std::size_t i = 0; i < drops.size(); ++i) {
        const double at = 0.07 * static_cast<double>(i);
        notes.emplace_back(at, tone(rate, noteHz(drops[i]), 0.05, Wave::softSquare, env));
        notes.emplace_back(at + 0.05, tone(rate, noteHz(drops[i] + 5), 0.08, Wave::softSquare,
                                           {0.003, 0.15, 0.2, 0.1}));
    }
    return jingle(rate, notes, 0.7f);
}

} // namespace

// Rounded to the nearest sample, since truncation could drop one when the product falls just below
// a whole number.
MixBuffer::MixBuffer(int sampleRate, double seconds, bool loop)
    : rate_(sampleRate), loop_(loop),
      samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate))) {}

// Adds to what is already there, so the order of calls hardly matters. The start time must not be
// negative, as it is converted to an unsigned index.
void MixBuffer::add(double atSeconds, const std::vector<float>& sound, float gain) {
    const auto start = static_cast<std::size_t>(std::lround(atSeconds * rate_));
    const std::size_t n = samples_.size();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t at = start + i;
        if (at >= n) {
            if (!loop_ || n == 0) break;
            // In a loop of 100 samples, a sound starting at 95 puts its eighth sample, index 102,
            // at 2. The check for n == 0 above keeps this from dividing by zero.
            at %= n;
        }
        samples_[at] += gain * sound[i];
    }
}

AudioClip MixBuffer::finish(float peak) && {
    float top = 0;
    for (float s : samples_)
        top = std::max(top, std::abs(s));
    if (top > 0)
        for (float& s : samples_)
            s *= peak / top;
    return {rate_, std::move(samples_), loop_};
}

std::optional<AudioClip> synthesizeClip(std::string_view name, int sampleRate) {
    // The array's size has to grow with each recipe added. Clips are rendered anew on every call.
    static const std::array<std::pair<std::string_view, AudioClip (*)(int)>, 13> recipes{{
        {"music_main", mainMusic},
        {"music_recording", recordingMusic},
        {"boost", boost},
        {"recording_finish", recordingFinish},
        {"click", click},
        {"coin", coin},
        {"view_update", viewUpdate},
        {"bonus_box", bonusBox},
        {"buy", buy},
        {"venue_move", venueMove},
        {"bonus_reward", bonusReward},
        {"cash_x2", cashX2},
        {"free_cash", freeCash},
    }};
    for (const auto& [known, make] : recipes)
        if (known == name) return make(sampleRate);
    return std::nullopt;
}

// Returns 0 for effects and unknown names, so check it before dividing by it.
double musicTempo(std::string_view name) {
    if (name == "music_main") return kMainTempo;
    if (name == "music_recording") return kRecordingTempo;
    return 0;
}

AudioClip neutralBlip(int sampleRate) {
    return jingle(sampleRate,
                  {{0.0, tone(sampleRate, 660.0, 0.06, Wave::sine, {0.005, 0.05, 0.4, 0.05})}},
                  0.5f);
}

float sampleAt(const AudioClip& clip, double position) {
    const auto n = static_cast<std::int64_t>(clip.samples.size());
    if (n == 0) return 0;
    // floor rather than a cast, so that positions below zero work too: -0.25 becomes sample -1
    // with a fraction of 0.75.
    const double whole = std::floor(position);
    const auto frac = static_cast<float>(position - whole);
    auto i = static_cast<std::int64_t>(whole);
    auto value = [&](std::int64_t k) -> float {
        // In C++ the remainder keeps the sign, hence the second step: with n = 10, k = -1 gives
        // -1, then 9.
        if (clip.loopable) return clip.samples[static_cast<std::size_t>(((k % n) + n) % n)];
        // Outside a clip that does not loop there is silence, so its last sample blends towards 0.
        return k >= 0 && k < n ? clip.samples[static_cast<std::size_t>(k)] : 0.0f;
    };
    return value(i) + (value(i + 1) - value(i)) * frac;
}

AudioClip resample(const AudioClip& clip, double pitch) {
    AudioClip out{clip.sampleRate, {}, clip.loopable};
    // A pitch of zero or below gives an empty clip instead of an endless one.
    if (pitch <= 0 || clip.samples.empty()) return out;
    const double length = static_cast<double>(clip.samples.size()) / pitch;
    // A loop keeps a whole number of samples per period, stretched exactly onto it.
    const auto n = static_cast<std::size_t>(clip.loopable ? std::max(1.0, std::round(length))
                                                          : std::ceil(length));
    // For 1000 samples at pitch 1.5, a loop gets 667 samples and a step of 1000/667, about 1.4993,
    // so the sample after the last falls exactly on the start. A clip that does not loop keeps the
    // step of 1.5 and ends at position 999.
    const double step = clip.loopable ? static_cast<double>(clip.samples.size()) / n : pitch;
    out.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        out.samples[i] = sampleAt(clip, static_cast<double>(i) * step);
    return out;
}

} // namespace platform
