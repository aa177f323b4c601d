// Synthesises the game's six sound effects and writes them as RIFF WAVE files.
//
//   make-samples <output folder>
//
// Every sound is built from sines, band-limited oscillators and filtered noise,
// then faded in and out so it starts and ends on zero (no click when the mixer
// starts or drops it) and normalised to a fixed peak. Sample counts are
// chosen so that every file, header included, comes to the fixed byte size
// the game's sound slots use.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "band_pass.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Sound {
    int rate = 8000;
    int bits = 16;
    std::vector<double> s;
};

Sound MakeSound(int rate, int bits, int frames) {
    Sound sound;
    sound.rate = rate;
    sound.bits = bits;
    sound.s.assign(size_t(frames), 0.0);
    return sound;
}

// A small deterministic generator, so that the noise in every sound (and with
// it every output byte) is the same on each run and on every machine.
struct Rng {
    uint32_t state = 0x12345678u;
};

double NextUniform(Rng& rng) {  // -1 .. 1
    rng.state ^= rng.state << 13;
    rng.state ^= rng.state >> 17;
    rng.state ^= rng.state << 5;
    return double(rng.state) / 2147483648.0 - 1.0;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// An exponentially decaying sine, starting at `start` seconds with a short
// linear attack so that even a struck sound does not step from zero.
// Partials at or above 0.45 of the sample rate are left out: they would fold
// back as inharmonic whistles.
void AddDecayingSine(Sound& sound, double start, double freq, double amp, double tau,
                     double attack = 0.002, double phase = 0.0) {
    if (freq >= 0.45 * sound.rate) return;
    size_t first = size_t(std::max(0.0, start * sound.rate));
    for (size_t i = first; i < sound.s.size(); ++i) {
        double t = double(i) / sound.rate - start;
        if (t < 0.0) continue;
        double env = std::exp(-t / tau) * (t < attack ? t / attack : 1.0);
        if (t > attack && env < 1e-5) break;
        sound.s[i] += amp * env * std::sin(2.0 * kPi * freq * t + phase);
    }
}

// A bell-like strike: the fundamental rings longest, the upper partials (a
// touch inharmonic, as on a struck metal bar) die away quickly and give the
// bright onset.
void AddBell(Sound& sound, double start, double freq, double amp, double tau) {
    AddDecayingSine(sound, start, freq, amp, tau);
    AddDecayingSine(sound, start, freq * 2.0, amp * 0.30, tau * 0.45);
    AddDecayingSine(sound, start, freq * 2.76, amp * 0.22, tau * 0.18);
    AddDecayingSine(sound, start, freq * 5.40, amp * 0.10, tau * 0.07);
}

// Sum of sine harmonics following a per-sample frequency curve; `harmonicAmp`
// gives the weight of harmonic k (1-based) and harmonics are dropped as they
// near the Nyquist frequency, which keeps a sweeping buzz free of aliasing.
template <typename FreqFn, typename AmpFn, typename HarmFn>
void AddSweep(Sound& sound, double start, double length, FreqFn freqAt, AmpFn ampAt,
              HarmFn harmonicAmp, int maxHarmonics) {
    double phase = 0.0;
    size_t first = size_t(start * sound.rate);
    size_t last = std::min(sound.s.size(), size_t((start + length) * sound.rate));
    for (size_t i = first; i < last; ++i) {
        double t = double(i) / sound.rate - start;
        double f = freqAt(t);
        double sum = 0.0;
        for (int k = 1; k <= maxHarmonics; ++k) {
            double fk = f * k;
            if (fk >= 0.45 * sound.rate) break;
            // Fade harmonics out over the last part of the band instead of
            // switching them off abruptly as the pitch moves.
            double edge = (0.45 * sound.rate - fk) / (0.08 * sound.rate);
            double w = edge >= 1.0 ? 1.0 : edge;
            sum += w * harmonicAmp(k, t) * std::sin(phase * k);
        }
        sound.s[i] += ampAt(t) * sum;
        phase += 2.0 * kPi * f / sound.rate;
        if (phase > 2.0 * kPi * 1000.0) phase -= 2.0 * kPi * 1000.0;
    }
}

// Raised-cosine fades at both ends, then scale to the wanted peak; the very
// first and last samples are forced to exact zero.
void Finish(Sound& sound, double fadeIn, double fadeOut, double peakDb) {
    size_t n = sound.s.size();
    size_t in = size_t(fadeIn * sound.rate);
    size_t out = size_t(fadeOut * sound.rate);
    for (size_t i = 0; i < in && i < n; ++i)
        sound.s[i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(in));
    for (size_t i = 0; i < out && i < n; ++i)
        sound.s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(out));
    double peak = 0.0;
    for (double v : sound.s) peak = std::max(peak, std::fabs(v));
    double gain = peak > 0.0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
    for (double& v : sound.s) v *= gain;
    if (n > 0) {
        sound.s.front() = 0.0;
        sound.s.back() = 0.0;
    }
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// The canonical 44-byte header: RIFF, a 16-byte PCM format chunk, data.
// 8-bit WAVE data is unsigned with silence at 128; 16-bit is signed.
bool WriteWave(const std::string& path, const Sound& sound, size_t expectedBytes) {
    uint32_t bytesPerFrame = uint32_t(sound.bits / 8);
    uint32_t dataBytes = uint32_t(sound.s.size()) * bytesPerFrame;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes + (dataBytes & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, uint32_t(sound.rate));
    PutU32(out, uint32_t(sound.rate) * bytesPerFrame);
    PutU16(out, uint16_t(bytesPerFrame));
    PutU16(out, uint16_t(sound.bits));
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (double v : sound.s) {
        double c = std::max(-1.0, std::min(1.0, v));
        if (sound.bits == 8) {
            out.push_back(uint8_t(128 + int(std::lround(c * 127.0))));
        } else {
            int16_t q = int16_t(std::lround(c * 32767.0));
            PutU16(out, uint16_t(q));
        }
    }
    if (dataBytes & 1) out.push_back(128);
    if (out.size() != expectedBytes) {
        std::fprintf(stderr, "make-samples: %s would be %zu bytes, not %zu\n", path.c_str(),
                     out.size(), expectedBytes);
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "make-samples: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "make-samples: write error on %s\n", path.c_str());
    return ok;
}

// Slot 1, a present is picked up: a quick rising C major arpeggio of bells
// that ends on a shimmering top note (two slightly detuned bells beat gently).
Sound MakeCollect() {
    Sound s = MakeSound(8000, 16, 5842);
    const double notes[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        double f = MidiToHz(notes[i]);
        double tau = i == 3 ? 0.22 : 0.12;
        AddBell(s, 0.055 * i, f, i == 3 ? 0.8 : 0.55, tau);
    }
    AddDecayingSine(s, 0.165, MidiToHz(96) * 1.003, 0.35, 0.25);
    Finish(s, 0.001, 0.06, -3.0);
    return s;
}

// Slot 2, never played by the game: a shake of sleigh bells. Each jingle is a
// handful of little bells whose high, inharmonic partials ring for a few tens
// of milliseconds, struck at slightly scattered times.
Sound MakeSleighBells() {
    Sound s = MakeSound(44100, 8, 33088);
    Rng rng;
    rng.state = 0x5EED1E55u;
    const double shakes[5] = {0.00, 0.16, 0.27, 0.43, 0.54};
    const double loud[5] = {1.0, 0.6, 0.85, 0.55, 0.75};
    for (int k = 0; k < 5; ++k) {
        for (int b = 0; b < 9; ++b) {
            double t0 = shakes[k] + 0.035 * (0.5 + 0.5 * NextUniform(rng));
            double f = 2600.0 + 1900.0 * (0.5 + 0.5 * NextUniform(rng));
            double a = loud[k] * (0.25 + 0.15 * NextUniform(rng));
            double tau = 0.035 + 0.02 * (0.5 + 0.5 * NextUniform(rng));
            AddDecayingSine(s, t0, f, a, tau, 0.0008);
            AddDecayingSine(s, t0, f * 1.71, a * 0.6, tau * 0.7, 0.0008);
            AddDecayingSine(s, t0, f * 2.53, a * 0.4, tau * 0.5, 0.0008);
        }
    }
    // The rattle of the pellets inside the bells: short bursts of bright noise.
    BandPass bp = MakeBandPass(44100, 7000, 1.2);
    for (size_t i = 0; i < s.s.size(); ++i) {
        double t = double(i) / 44100.0;
        double env = 0.0;
        for (int k = 0; k < 5; ++k) {
            double d = t - shakes[k];
            if (d >= 0.0) env += loud[k] * std::exp(-d / 0.03);
        }
        s.s[i] += 0.5 * env * Filter(bp, NextUniform(rng));
    }
    Finish(s, 0.002, 0.08, -3.0);
    return s;
}

// Slot 3, the jump: a springy "boing". The pitch shoots up over an octave and
// a half, then wobbles like a released spring while it dies away.
Sound MakeJump() {
    Sound s = MakeSound(8000, 16, 4032);
    auto freq = [](double t) {
        double rise = 1.0 - std::exp(-t / 0.045);
        double wobble = 0.06 * std::exp(-t / 0.18) * std::sin(2.0 * kPi * 16.0 * t);
        return 190.0 * std::pow(2.0, 1.55 * rise) * (1.0 + wobble);
    };
    auto amp = [](double t) {
        double attack = t < 0.004 ? t / 0.004 : 1.0;
        return attack * std::exp(-t / 0.16);
    };
    auto harm = [](int k, double t) {
        // A bright twang at the start that mellows as it rises.
        double bright = 0.35 * std::exp(-t / 0.08) + 0.1;
        return k == 1 ? 1.0 : std::pow(bright, k - 1) / k;
    };
    AddSweep(s, 0.0, 0.5, freq, amp, harm, 12);
    Finish(s, 0.002, 0.05, -3.0);
    return s;
}

// Slot 4, touching spikes: a buzzy, falling "ouch". Two detuned saw-like
// tones slide down over two octaves with a growl (fast amplitude wobble) and a
// burst of noise at the hit, the opposite gesture to the rising jump.
Sound MakeHurt() {
    Sound s = MakeSound(8000, 16, 4032);
    auto amp = [](double t) {
        double attack = t < 0.003 ? t / 0.003 : 1.0;
        double growl = 0.75 + 0.25 * std::sin(2.0 * kPi * 28.0 * t);
        return attack * growl * std::exp(-t / 0.22);
    };
    auto saw = [](int k, double) { return 1.0 / k; };
    AddSweep(s, 0.0, 0.5, [](double t) { return 560.0 * std::pow(2.0, -2.2 * std::min(t, 0.42) / 0.42); },
             amp, saw, 40);
    AddSweep(s, 0.0, 0.5, [](double t) { return 1.07 * 560.0 * std::pow(2.0, -2.3 * std::min(t, 0.42) / 0.42); },
             [&](double t) { return 0.6 * amp(t); }, saw, 40);
    Rng rng;
    rng.state = 0xBADC0DEu;
    BandPass bp = MakeBandPass(8000, 1500, 0.8);
    for (size_t i = 0; i < s.s.size(); ++i) {
        double t = i / 8000.0;
        s.s[i] += 1.4 * std::exp(-t / 0.035) * Filter(bp, NextUniform(rng));
    }
    Finish(s, 0.002, 0.05, -3.0);
    return s;
}

// Slot 5, start of a game and a finished level: a short brass fanfare in C
// (three quick pick-up notes, a held C, a rising arpeggio to a held major
// chord) with a sparkle of bells on the final chord.
Sound MakeFanfare() {
    Sound s = MakeSound(8000, 16, 27648);
    struct Note {
        double start, length, midi, amp;
    };
    const Note lead[] = {
        {0.00, 0.11, 67, 0.8}, {0.13, 0.11, 67, 0.8}, {0.26, 0.11, 67, 0.8}, {0.40, 0.48, 72, 1.0},
        {0.92, 0.13, 67, 0.8}, {1.08, 0.13, 72, 0.85}, {1.24, 0.13, 76, 0.9}, {1.40, 1.90, 79, 1.0},
    };
    const Note harmony[] = {
        {0.40, 0.48, 64, 0.55}, {0.40, 0.48, 60, 0.5},  // C major under the held C
        {1.40, 1.90, 76, 0.6}, {1.40, 1.90, 72, 0.55}, {1.40, 1.90, 60, 0.5}, {1.40, 1.90, 48, 0.45},
    };
    auto brass = [&s](const Note& n) {
        double f0 = MidiToHz(n.midi);
        double length = n.length;
        auto amp = [=](double t) {
            double a = t < 0.025 ? t / 0.025 : 1.0;
            double held = length > 1.0 ? std::exp(-t / 1.6) : 1.0;
            double release = t > length - 0.06 ? std::max(0.0, (length - t) / 0.06) : 1.0;
            return n.amp * a * held * release;
        };
        auto freq = [=](double t) {
            // Long notes get a gentle vibrato once they have settled.
            double depth = length > 1.0 ? 0.005 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3)) : 0.0;
            return f0 * (1.0 + depth * std::sin(2.0 * kPi * 5.2 * t));
        };
        auto harm = [](int k, double t) {
            // The "blat" of a brass attack: brightness swells, then settles.
            double bright = 0.55 + 0.25 * std::exp(-t / 0.05);
            return std::pow(bright, k - 1);
        };
        AddSweep(s, n.start, n.length, freq, amp, harm, 20);
    };
    for (const Note& n : lead) brass(n);
    for (const Note& n : harmony) brass(n);
    const double sparkle[5] = {84, 88, 91, 96, 91};
    for (int i = 0; i < 5; ++i) AddBell(s, 1.40 + 0.09 * i, MidiToHz(sparkle[i]), 0.35, 0.35);
    // A kettledrum-like thump on the two downbeats.
    for (double t0 : {0.40, 1.40}) {
        AddDecayingSine(s, t0, 98.0, 0.7, 0.18, 0.003);
        AddDecayingSine(s, t0, 147.0, 0.35, 0.10, 0.003);
    }
    Finish(s, 0.002, 0.35, -3.0);
    return s;
}

// Slot 6, a menu step or a level-change key: a soft, short tick with a small
// bell behind it, quiet enough to repeat quickly without annoying.
Sound MakeTick() {
    Sound s = MakeSound(8000, 16, 3518);
    AddDecayingSine(s, 0.0, 1760.0, 0.5, 0.012, 0.0005);
    AddDecayingSine(s, 0.0, 880.0, 0.8, 0.085, 0.001);
    AddDecayingSine(s, 0.0, 880.0 * 2.76, 0.12, 0.02, 0.001);
    AddDecayingSine(s, 0.004, 1318.5, 0.25, 0.06, 0.001);
    Finish(s, 0.001, 0.05, -4.5);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-samples <output folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // Expected file sizes, 44-byte header included.
    bool ok = true;
    ok = WriteWave(dir + "collect.wav", MakeCollect(), 11728) && ok;
    ok = WriteWave(dir + "unused.wav", MakeSleighBells(), 33132) && ok;
    ok = WriteWave(dir + "jump.wav", MakeJump(), 8108) && ok;
    ok = WriteWave(dir + "hurt.wav", MakeHurt(), 8108) && ok;
    ok = WriteWave(dir + "fanfare.wav", MakeFanfare(), 55340) && ok;
    ok = WriteWave(dir + "tick.wav", MakeTick(), 7080) && ok;
    return ok ? 0 : 1;
}
