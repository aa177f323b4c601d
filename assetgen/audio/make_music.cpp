// Composes and writes the game's two music modules:
//
//   make-music <output folder>
//
//   title.mod  four-channel ProTracker module for the title menu: a medley of
//              "Jingle Bells" (verse and chorus), "Deck the Halls" (twice),
//              "We Wish You a Merry Christmas" (twice, in 3/4) and a reprise of
//              the Jingle Bells chorus, framed by a short intro and outro.
//   game.xm    FastTracker 2 module played during a level: "Good King
//              Wenceslas" with an interlude and a reprise of its second half,
//              made to loop seamlessly.
//
// All melodies are traditional and arranged here; every instrument is
// synthesised by this program (additive sines, filtered noise), nothing is
// sampled. The same note/chord description feeds both module writers.
//
// Musical time: one pattern row is a sixteenth note, so a 4/4 bar is 16 rows
// and a 3/4 bar 12 rows. The title module runs at speed 6 / 125 BPM (a
// crotchet of 0.48 s), the game module at speed 6 / 100 BPM (0.6 s).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "band_pass.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "make-music: %s\n", what.c_str());
    std::exit(1);
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// ---------------------------------------------------------------------------
// Synthesis

// Deterministic noise and phases, so every run writes identical files.
struct Rng {
    uint32_t state;
};

double NextUniform(Rng& rng) {  // -1 .. 1
    rng.state ^= rng.state << 13;
    rng.state ^= rng.state >> 17;
    rng.state ^= rng.state << 5;
    return double(rng.state) / 2147483648.0 - 1.0;
}

// A sample as the writers need it: frames in -1..1 and an optional forward
// loop, both in frames.
struct Pcm {
    std::vector<double> s;
    int loopStart = 0;
    int loopLength = 0;
};

// One partial of a struck or plucked sound: frequency as a multiple of the
// fundamental, start amplitude and decay time in seconds.
struct Partial {
    double ratio, amp, tau;
};

// A one-shot decaying tone. `f0` is the pitch the sample has when played at
// `rate`. Partials that would reach 0.45 of the rate are dropped rather than
// folded back into the audible band. The tail is faded to exact zero.
Pcm StruckTone(double rate, double f0, const std::vector<Partial>& partials, int frames,
               double attackSec) {
    Pcm p;
    p.s.assign(size_t(frames), 0.0);
    for (const Partial& pt : partials) {
        double cpf = f0 * pt.ratio / rate;
        if (cpf >= 0.45) continue;
        for (int i = 0; i < frames; ++i) {
            double t = i / rate;
            double env = pt.amp * std::exp(-t / pt.tau);
            if (t > attackSec && env < 1e-6) break;
            if (t < attackSec) env *= t / attackSec;
            p.s[size_t(i)] += env * std::sin(2.0 * kPi * cpf * i);
        }
    }
    int fade = std::min(frames / 4, int(0.03 * rate));
    for (int i = 0; i < fade; ++i) p.s[size_t(frames - 1 - i)] *= double(i) / fade;
    return p;
}

// One steady component of a looped tone: an exact whole number of cycles per
// loop, so the loop joins without a seam. `startAmp` is its level at the
// onset; it glides to `steadyAmp` by the end of the attack.
struct LoopComponent {
    int cyclesPerLoop;
    double startAmp, steadyAmp;
};

// An attack of `attackFrames` followed by one loop of `loopFrames`. Anything
// that must not repeat (inharmonic strike partials, breath noise) is faded to
// zero by the loop start; the loop itself is strictly periodic.
struct LoopedToneRecipe {
    double rate = 0;
    int attackFrames = 0;
    int loopFrames = 0;
    double riseSec = 0.002;  // overall fade-in of the onset
    std::vector<LoopComponent> components;
    std::vector<Partial> transients;  // ratio relative to the fundamental
    int fundamentalCycles = 1;         // cycles of the fundamental per loop
    double noiseAmp = 0, noiseCentre = 0, noiseQ = 1, noiseTau = 0.05;
    uint32_t seed = 1;
};

Pcm LoopedTone(const LoopedToneRecipe& recipe) {
    Pcm p;
    int total = recipe.attackFrames + recipe.loopFrames;
    p.s.assign(size_t(total), 0.0);
    p.loopStart = recipe.attackFrames;
    p.loopLength = recipe.loopFrames;
    Rng rng{recipe.seed};
    auto glide = [&](int i) {  // 1 at the onset, 0 from the loop start on
        if (i >= recipe.attackFrames) return 0.0;
        return 0.5 + 0.5 * std::cos(kPi * i / recipe.attackFrames);
    };
    int rise = std::max(1, int(recipe.riseSec * recipe.rate));
    auto onset = [&](int i) { return i >= rise ? 1.0 : 0.5 - 0.5 * std::cos(kPi * i / rise); };
    for (const LoopComponent& c : recipe.components) {
        double cpf = double(c.cyclesPerLoop) / recipe.loopFrames;
        if (cpf >= 0.45) continue;
        double phase = kPi * NextUniform(rng);
        for (int i = 0; i < total; ++i) {
            double g = glide(i);
            double a = c.steadyAmp + (c.startAmp - c.steadyAmp) * g;
            p.s[size_t(i)] += onset(i) * a * std::sin(2.0 * kPi * cpf * i + phase);
        }
    }
    double f0cpf = double(recipe.fundamentalCycles) / recipe.loopFrames;
    for (const Partial& pt : recipe.transients) {
        double cpf = f0cpf * pt.ratio;
        if (cpf >= 0.45) continue;
        for (int i = 0; i < recipe.attackFrames; ++i) {
            double t = i / recipe.rate;
            p.s[size_t(i)] += onset(i) * glide(i) * pt.amp * std::exp(-t / pt.tau) *
                              std::sin(2.0 * kPi * cpf * i);
        }
    }
    if (recipe.noiseAmp > 0) {
        BandPass bp = MakeBandPass(recipe.rate, recipe.noiseCentre, recipe.noiseQ);
        for (int i = 0; i < recipe.attackFrames; ++i) {
            double t = i / recipe.rate;
            p.s[size_t(i)] += onset(i) * glide(i) * recipe.noiseAmp * std::exp(-t / recipe.noiseTau) *
                              Filter(bp, NextUniform(rng));
        }
    }
    return p;
}

// Harmonic series helpers for the looped instruments. `cycles` is the number
// of fundamental cycles in the loop.
std::vector<LoopComponent> Harmonics(int cycles, const std::vector<double>& steady,
                                     const std::vector<double>& start) {
    std::vector<LoopComponent> out;
    for (size_t h = 0; h < steady.size(); ++h) {
        double s0 = h < start.size() ? start[h] : steady[h];
        out.push_back({cycles * int(h + 1), s0, steady[h]});
    }
    return out;
}

// An ensemble: three voices a cycle apart per loop (a few cents of detune
// that beat slowly, like several players), each with the given harmonic weights.
std::vector<LoopComponent> Ensemble(int cycles, int harmonics, double (*weight)(int h, double hz),
                                    double baseHz) {
    std::vector<LoopComponent> out;
    for (int v = -1; v <= 1; ++v) {
        for (int h = 1; h <= harmonics; ++h) {
            double w = weight(h, baseHz * h) * (v == 0 ? 1.0 : 0.8);
            out.push_back({(cycles + v) * h, w, w});
        }
    }
    return out;
}

double StringWeight(int h, double) { return 1.0 / (h * (1.0 + (h / 9.0) * (h / 9.0))); }

// An "aah" choir: the harmonic series shaped by the first three formants of
// the vowel, fixed in hertz at the sample's reference pitch.
double ChoirWeight(int h, double hz) {
    const double f[3] = {760, 1180, 2650}, bw[3] = {130, 150, 240}, g[3] = {1.0, 0.55, 0.25};
    double a = 0.0;
    for (int i = 0; i < 3; ++i) a += g[i] / (1.0 + ((hz - f[i]) / bw[i]) * ((hz - f[i]) / bw[i]));
    return (0.15 + a) / std::sqrt(double(h));
}

Pcm Normalised(Pcm p, double peak) {
    double m = 0.0;
    for (double v : p.s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (double& v : p.s) v *= peak / m;
    return p;
}

// Drums and bells of no fixed pitch, synthesised at the rate they are played.
Pcm Kick(double rate, int frames) {
    Pcm p;
    p.s.assign(size_t(frames), 0.0);
    Rng rng{0x4B1C4u};
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        double t = i / rate;
        double f = 46.0 + 120.0 * std::exp(-t / 0.03);
        phase += 2.0 * kPi * f / rate;
        double body = std::exp(-t / 0.17) * std::sin(phase);
        double click = 0.35 * std::exp(-t / 0.0015) * NextUniform(rng);
        double a = t < 0.001 ? t / 0.001 : 1.0;
        p.s[size_t(i)] = std::tanh(1.6 * a * (body + click));
    }
    int fade = int(0.02 * rate);
    for (int i = 0; i < fade; ++i) p.s[size_t(frames - 1 - i)] *= double(i) / fade;
    return p;
}

Pcm Snare(double rate, int frames) {
    Pcm p;
    p.s.assign(size_t(frames), 0.0);
    Rng rng{0x5A4E3u};
    BandPass body = MakeBandPass(rate, 3200, 0.7);
    BandPass sizzle = MakeBandPass(rate, 7000, 0.9);
    for (int i = 0; i < frames; ++i) {
        double t = i / rate;
        double a = t < 0.0008 ? t / 0.0008 : 1.0;
        double tone = 0.55 * std::exp(-t / 0.045) * std::sin(2.0 * kPi * 185.0 * t) +
                      0.25 * std::exp(-t / 0.03) * std::sin(2.0 * kPi * 330.0 * t);
        double n = NextUniform(rng);
        double noise = 1.3 * std::exp(-t / 0.09) * Filter(body, n) + 0.6 * std::exp(-t / 0.06) * Filter(sizzle, n);
        p.s[size_t(i)] = a * (tone + noise);
    }
    int fade = int(0.02 * rate);
    for (int i = 0; i < fade; ++i) p.s[size_t(frames - 1 - i)] *= double(i) / fade;
    return p;
}

Pcm HiHat(double rate, int frames) {
    Pcm p;
    p.s.assign(size_t(frames), 0.0);
    Rng rng{0x4A7u};
    BandPass bp = MakeBandPass(rate, std::min(9000.0, 0.38 * rate), 1.4);
    double prev = 0.0;
    for (int i = 0; i < frames; ++i) {
        double t = i / rate;
        double n = NextUniform(rng);
        double hp = n - prev;  // a first difference tilts the noise to the top
        prev = n;
        double a = t < 0.0005 ? t / 0.0005 : 1.0;
        p.s[size_t(i)] = a * std::exp(-t / 0.028) * Filter(bp, hp);
    }
    int fade = std::min(frames / 3, int(0.01 * rate));
    for (int i = 0; i < fade; ++i) p.s[size_t(frames - 1 - i)] *= double(i) / fade;
    return p;
}

// A shake of sleigh bells: a few little bells with high, inharmonic partials,
// struck at scattered moments within each of the given hits, plus the rattle
// of the pellets.
Pcm SleighBells(double rate, int frames, const std::vector<double>& hits, uint32_t seed) {
    Pcm p;
    p.s.assign(size_t(frames), 0.0);
    Rng rng{seed};
    for (size_t k = 0; k < hits.size(); ++k) {
        double loud = k == 0 ? 1.0 : 0.55;
        for (int b = 0; b < 7; ++b) {
            double t0 = hits[k] + 0.02 * (0.5 + 0.5 * NextUniform(rng));
            double f = 2700.0 + 1700.0 * (0.5 + 0.5 * NextUniform(rng));
            double tau = 0.03 + 0.025 * (0.5 + 0.5 * NextUniform(rng));
            double amp = loud * (0.3 + 0.1 * NextUniform(rng));
            const double ratios[3] = {1.0, 1.71, 2.53};
            const double amps[3] = {1.0, 0.6, 0.35};
            for (int r = 0; r < 3; ++r) {
                double cpf = f * ratios[r] / rate;
                if (cpf >= 0.45) continue;
                for (int i = int(t0 * rate); i < frames; ++i) {
                    double t = i / rate - t0;
                    double env = amp * amps[r] * std::exp(-t / (tau / (1.0 + 0.4 * r)));
                    if (t > 0.001 && env < 1e-5) break;
                    if (t < 0.0008) env *= t / 0.0008;
                    p.s[size_t(i)] += env * std::sin(2.0 * kPi * cpf * (i - t0 * rate));
                }
            }
        }
    }
    BandPass bp = MakeBandPass(rate, std::min(7500.0, 0.4 * rate), 1.2);
    for (int i = 0; i < frames; ++i) {
        double t = i / rate;
        double env = 0.0;
        for (size_t k = 0; k < hits.size(); ++k) {
            double d = t - hits[k];
            if (d >= 0) env += (k == 0 ? 1.0 : 0.55) * std::exp(-d / 0.025) * std::min(1.0, d / 0.001);
        }
        p.s[size_t(i)] += 0.45 * env * Filter(bp, NextUniform(rng));
    }
    int fade = int(0.02 * rate);
    for (int i = 0; i < fade; ++i) p.s[size_t(frames - 1 - i)] *= double(i) / fade;
    return p;
}

// The instrument recipes. Tones are given by the fundamental they have at the
// sample's reference playback rate; the module writers choose that rate.
const std::vector<Partial> kCelesta = {
    {1.0, 1.0, 1.5}, {2.0, 0.22, 0.6}, {3.0, 0.07, 0.35}, {4.0, 0.05, 0.2},
    {2.76, 0.10, 0.07}, {5.40, 0.07, 0.035},
};
const std::vector<Partial> kMusicBox = {
    {1.0, 1.0, 1.1}, {2.0, 0.10, 0.4}, {3.0, 0.04, 0.25}, {6.27, 0.30, 0.05}, {4.1, 0.05, 0.03},
};
const std::vector<Partial> kChime = {
    {1.0, 1.0, 2.6}, {2.0, 0.5, 1.6}, {3.0, 0.35, 1.0}, {4.2, 0.22, 0.6},
    {5.4, 0.14, 0.35}, {6.8, 0.08, 0.2},
};

std::vector<Partial> PluckedString(int harmonics, double pluckPos, double tau1, double damping,
                                   double brightness) {
    std::vector<Partial> out;
    for (int k = 1; k <= harmonics; ++k) {
        double a = std::fabs(std::sin(k * kPi * pluckPos)) / std::pow(double(k), brightness);
        out.push_back({double(k), a, tau1 / (1.0 + damping * (k - 1))});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Notes, chords and the arrangement helpers shared by both modules

struct Note {
    int row, len, midi, inst, vol;  // vol -1: the sample's default
};

struct Chord {
    int row, len, root;
    std::vector<int> tones;  // semitones above the root, root first
};

struct Song {
    int rows = 0;
    std::vector<std::vector<Note>> tracks = std::vector<std::vector<Note>>(4);
    std::vector<Chord> chords;
};

int PitchClass(const std::string& name, size_t& pos) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    char c = name[pos];
    if (c < 'A' || c > 'G') Fail("bad pitch in '" + name + "'");
    int pc = base[c - 'A'];
    ++pos;
    while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
        pc += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    return (pc + 12) % 12;
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '|') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (c == '|') out.push_back("|");
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Splits "X:n" into X and n rows.
void SplitToken(const std::string& tok, std::string& head, int& rows) {
    size_t colon = tok.find(':');
    if (colon == std::string::npos) Fail("token without length: " + tok);
    head = tok.substr(0, colon);
    rows = std::atoi(tok.c_str() + colon + 1);
    if (rows <= 0) Fail("bad length in " + tok);
}

// Bar lines are checked: every '|' must fall on a bar boundary counted from
// `barOrigin`. This catches a mistyped rhythm at once.
void CheckBar(int row, int barOrigin, int rowsPerBar, const std::string& where) {
    if ((row - barOrigin) % rowsPerBar != 0)
        Fail("bar line off the beat at row " + std::to_string(row) + " in " + where);
}

// Melody text: "E5:4 G5:4 C5:6 D5:2 | E5:16 | r:8 ..." (pitch and octave, or
// r for a rest, then the length in rows). Returns the row after the last note.
int AddMelody(Song& song, int ch, int inst, int vol, int startRow, int barOrigin, int rowsPerBar,
              const std::string& text) {
    int row = startRow;
    for (const std::string& tok : Tokens(text)) {
        if (tok == "|") {
            CheckBar(row, barOrigin, rowsPerBar, text.substr(0, 40));
            continue;
        }
        std::string head;
        int len;
        SplitToken(tok, head, len);
        if (head != "r") {
            size_t pos = 0;
            int pc = PitchClass(head, pos);
            int octave = std::atoi(head.c_str() + pos);
            song.tracks[size_t(ch)].push_back({row, len, 12 * (octave + 1) + pc, inst, vol});
        }
        row += len;
    }
    CheckBar(row, barOrigin, rowsPerBar, text.substr(0, 40));
    return row;
}

std::vector<int> ChordTones(const std::string& quality) {
    if (quality.empty()) return {0, 4, 7};
    if (quality == "m") return {0, 3, 7};
    if (quality == "7") return {0, 4, 7, 10};
    if (quality == "m7") return {0, 3, 7, 10};
    if (quality == "maj7") return {0, 4, 7, 11};
    Fail("unknown chord quality " + quality);
}

// Chord text: "C:16 | F:8 Dm:8 | G7:16".
int AddChords(Song& song, int startRow, int rowsPerBar, const std::string& text) {
    int row = startRow;
    for (const std::string& tok : Tokens(text)) {
        if (tok == "|") {
            CheckBar(row, startRow, rowsPerBar, text.substr(0, 40));
            continue;
        }
        std::string head;
        int len;
        SplitToken(tok, head, len);
        size_t pos = 0;
        int root = PitchClass(head, pos);
        song.chords.push_back({row, len, root, ChordTones(head.substr(pos))});
        row += len;
    }
    CheckBar(row, startRow, rowsPerBar, text.substr(0, 40));
    return row;
}

std::vector<Chord> ChordsIn(const Song& song, int from, int to) {
    std::vector<Chord> out;
    for (const Chord& c : song.chords)
        if (c.row >= from && c.row < to) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Chord& a, const Chord& b) { return a.row < b.row; });
    return out;
}

// Bass lines. The root sits between `low` and low + 11; the fifth goes above
// it unless that climbs too high, in which case it is taken below.
enum class BassStyle { RootFifthCrotchets, RootFifthMinims, OncePerChord };

void AddBass(Song& song, int ch, int inst, int vol, int from, int to, BassStyle style, int low) {
    for (const Chord& c : ChordsIn(song, from, to)) {
        int root = low + ((c.root - low) % 12 + 12) % 12;
        int fifth = root + 7 > low + 14 ? root - 5 : root + 7;
        int step = style == BassStyle::RootFifthCrotchets ? 4 : style == BassStyle::RootFifthMinims ? 8 : c.len;
        for (int r = 0, k = 0; r < c.len; r += step, ++k) {
            int len = std::min(step, c.len - r);
            song.tracks[size_t(ch)].push_back({c.row + r, len, k % 2 == 0 ? root : fifth, inst, vol});
        }
    }
}

// The chord's tones from `low` upwards, `count` of them.
std::vector<int> Voicing(const Chord& c, int low, int count) {
    std::vector<int> v;
    for (int m = low; int(v.size()) < count; ++m) {
        int rel = ((m - c.root) % 12 + 12) % 12;
        if (std::find(c.tones.begin(), c.tones.end(), rel) != c.tones.end()) v.push_back(m);
    }
    return v;
}

enum class ArpStyle { UpDownQuavers, UpDownCrotchets, WaltzAfterBeats, GuideTone };

// Accompaniment in the harmony channel. Broken chords restart with each new
// chord; the guide-tone line holds one chord tone per chord, moving to the
// nearest tone of the next chord so that the line stays smooth.
void AddHarmony(Song& song, int ch, int inst, int vol, int from, int to, ArpStyle style, int low) {
    int guide = low + 7;
    for (const Chord& c : ChordsIn(song, from, to)) {
        if (style == ArpStyle::GuideTone) {
            int best = -1;
            for (int m = low; m < low + 13; ++m) {
                int rel = ((m - c.root) % 12 + 12) % 12;
                bool third = rel == 3 || rel == 4, seventh = rel == 10 || rel == 11;
                if (!(third || seventh) || std::find(c.tones.begin(), c.tones.end(), rel) == c.tones.end())
                    continue;
                if (best < 0 || std::abs(m - guide) < std::abs(best - guide)) best = m;
            }
            guide = best;
            song.tracks[size_t(ch)].push_back({c.row, c.len, best, inst, vol});
            continue;
        }
        if (style == ArpStyle::WaltzAfterBeats) {
            std::vector<int> v = Voicing(c, low, 3);
            for (int r = 0; r < c.len; ++r) {
                int beat = ((c.row + r - from) % 12) / 4;
                if ((c.row + r - from) % 4 != 0 || beat == 0) continue;
                song.tracks[size_t(ch)].push_back({c.row + r, 4, v[size_t(beat)], inst, vol});
            }
            continue;
        }
        int step = style == ArpStyle::UpDownQuavers ? 2 : 4;
        std::vector<int> v = Voicing(c, low, 4);
        const int order[6] = {0, 1, 2, 3, 2, 1};
        for (int r = 0, k = 0; r < c.len; r += step, ++k)
            song.tracks[size_t(ch)].push_back({c.row + r, std::min(step, c.len - r), v[size_t(order[k % 6])], inst, vol});
    }
}

// Drum patterns are one character per row: a letter picks an instrument and
// its loudness, '.' leaves the row empty.
struct DrumKit {
    std::map<char, std::pair<int, int>> hits;  // letter -> (instrument, volume)
};

void AddDrums(Song& song, int ch, const DrumKit& kit, int startRow, const std::string& bar) {
    for (size_t r = 0; r < bar.size(); ++r) {
        if (bar[r] == '.') continue;
        auto it = kit.hits.find(bar[r]);
        if (it == kit.hits.end()) Fail(std::string("no drum for ") + bar[r]);
        song.tracks[size_t(ch)].push_back({startRow + int(r), 1, 60, it->second.first, it->second.second});
    }
}

void AddDrumBars(Song& song, int ch, const DrumKit& kit, int startRow, int bars, const std::string& bar,
                 const std::map<int, std::string>& fills = {}) {
    for (int b = 0; b < bars; ++b) {
        auto it = fills.find(b);
        AddDrums(song, ch, kit, startRow + b * int(bar.size()), it != fills.end() ? it->second : bar);
    }
}

void SortTracks(Song& song) {
    for (auto& t : song.tracks) {
        std::stable_sort(t.begin(), t.end(), [](const Note& a, const Note& b) { return a.row < b.row; });
        for (size_t i = 1; i < t.size(); ++i)
            if (t[i].row == t[i - 1].row) Fail("two notes on one row in a channel at row " + std::to_string(t[i].row));
    }
}

// ---------------------------------------------------------------------------
// Byte helpers

void PutBE16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutLE16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
    PutLE16(out, int(v & 0xFFFF));
    PutLE16(out, int(v >> 16));
}

void PutText(std::vector<uint8_t>& out, const std::string& s, size_t width, char pad) {
    for (size_t i = 0; i < width; ++i) out.push_back(uint8_t(i < s.size() ? s[i] : pad));
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------------------
// The title module (ProTracker M.K.)

// Amiga periods for finetune 0, ProTracker octaves 1 to 3 (C-1 .. B-3).
const int kPeriods[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

// The PAL Amiga clock that both libopenmpt and libxmp use: a sample plays at
// kPaulaClock / period frames per second, 8287.14 at C-2.
constexpr double kPaulaClock = 3546894.6;

enum ModSample {
    kModCelesta = 1, kModMusicBox, kModFlute, kModStrings, kModBass, kModHarp, kModKick,
    kModSnare, kModHat, kModSleigh, kModChime, kModBrass, kModChoir, kModSampleCount = 13,
};

struct ModInstrument {
    std::string name;
    int volume = 64;
    int baseMidi = 60;    // the note that sounds when the pattern says C-2
    int fixedIndex = -1;  // drums: the period index they are always played at
    bool sustained = false;
    bool vibrato = false;  // held lead notes waver a little once settled
    Pcm pcm;
};

// Looped MOD tones: 190 frames hold exactly six cycles of C4 at the C-2 rate
// (8287.14 * 6 / 190 = 261.70 Hz, half a cent sharp), so the loop is short,
// seamless and in tune without finetune. Ensembles need a long loop for their
// slow beating: 7600 frames, 240 cycles per voice.
constexpr int kModLoopShort = 190, kModCyclesShort = 6;
constexpr int kModLoopLong = 7600, kModCyclesLong = 240;

std::vector<ModInstrument> ModInstruments() {
    const double c2Rate = kPaulaClock / 428.0;
    const double c3Rate = kPaulaClock / 214.0;
    const double a3Rate = kPaulaClock / 127.0;
    std::vector<ModInstrument> ins(kModSampleCount + 1);

    ins[kModMusicBox] = {"music box", 46, 72, -1, false, false,
                         StruckTone(c2Rate, MidiToHz(72), kMusicBox, 30000, 0.001)};
    ins[kModBass] = {"plucked bass", 38, 48, -1, false, false,
                     StruckTone(c2Rate, MidiToHz(48), PluckedString(28, 0.17, 2.2, 0.55, 1.0), 34000, 0.003)};
    ins[kModHarp] = {"harp", 26, 60, -1, false, false,
                     StruckTone(c2Rate, MidiToHz(60), PluckedString(14, 0.23, 1.6, 0.45, 1.15), 30000, 0.002)};
    ins[kModChime] = {"chime", 30, 60, -1, false, false,
                      StruckTone(c2Rate, MidiToHz(60), kChime, 40000, 0.001)};
    ins[kModKick] = {"kick", 50, 0, 24, false, false, Kick(c3Rate, 6000)};
    ins[kModSnare] = {"snare", 28, 0, 24, false, false, Snare(c3Rate, 6000)};
    ins[kModHat] = {"hi-hat", 16, 0, 33, false, false, HiHat(a3Rate, 2600)};
    ins[kModSleigh] = {"sleigh bells", 22, 0, 33, false, false, SleighBells(a3Rate, 16000, {0.0, 0.09}, 15)};

    LoopedToneRecipe flute;
    flute.rate = c2Rate;
    flute.loopFrames = kModLoopShort;
    flute.attackFrames = 3 * kModLoopShort;
    flute.riseSec = 0.05;
    flute.fundamentalCycles = kModCyclesShort;
    flute.components = Harmonics(kModCyclesShort, {1.0, 0.40, 0.16, 0.07, 0.03, 0.015}, {1.0, 0.75, 0.3});
    flute.noiseAmp = 0.9;
    flute.noiseCentre = 2.0 * MidiToHz(60);
    flute.noiseQ = 1.5;
    flute.noiseTau = 0.04;
    flute.seed = 16;
    ins[kModFlute] = {"flute", 42, 60, -1, true, true, LoopedTone(flute)};

    LoopedToneRecipe brass;
    brass.rate = c2Rate;
    brass.loopFrames = kModLoopShort;
    brass.attackFrames = 2 * kModLoopShort;
    brass.riseSec = 0.025;
    brass.fundamentalCycles = kModCyclesShort;
    {
        std::vector<double> steady, start;
        for (int h = 1; h <= 14; ++h) {
            steady.push_back(std::pow(0.78, h - 1) / std::pow(h, 0.4));
            start.push_back(std::pow(0.5, h - 1) / std::pow(h, 0.4));
        }
        brass.components = Harmonics(kModCyclesShort, steady, start);
    }
    brass.seed = 17;
    ins[kModBrass] = {"brass", 44, 60, -1, true, true, LoopedTone(brass)};

    LoopedToneRecipe strings;
    strings.rate = c2Rate;
    strings.loopFrames = kModLoopLong;
    strings.attackFrames = 1520;
    strings.riseSec = 0.16;
    strings.fundamentalCycles = kModCyclesLong;
    strings.components = Ensemble(kModCyclesLong, 12, StringWeight, MidiToHz(60));
    strings.seed = 18;
    ins[kModStrings] = {"strings", 26, 60, -1, true, false, LoopedTone(strings)};

    LoopedToneRecipe choir = strings;
    choir.components = Ensemble(kModCyclesLong, 12, ChoirWeight, MidiToHz(60));
    choir.riseSec = 0.12;
    choir.seed = 19;
    ins[kModChoir] = {"choir", 26, 60, -1, true, false, LoopedTone(choir)};

    // The lead bell takes whatever room the other samples leave, which keeps
    // the module at its fixed size (see main).
    ins[kModCelesta] = {"celesta", 52, 60, -1, false, false, {}};
    return ins;
}

std::vector<int8_t> ToSigned8(const Pcm& p) {
    std::vector<int8_t> out;
    for (double v : p.s) out.push_back(int8_t(std::lround(std::max(-1.0, std::min(1.0, v)) * 126.0)));
    if (out.size() & 1) out.push_back(0);
    // ProTracker replays the first word after a one-shot sample ends.
    if (out.size() >= 2) out[0] = out[1] = 0;
    return out;
}

// Title medley, bar by bar. C major except "Deck the Halls" and "We Wish You
// a Merry Christmas", which are in F; the last chord before each key change
// is the new key's dominant.
Song TitleSong() {
    Song song;
    const int lead = 0, harm = 1, bass = 2, drums = 3;
    DrumKit kit;
    kit.hits = {{'K', {kModKick, -1}}, {'k', {kModKick, 34}}, {'S', {kModSnare, -1}}, {'s', {kModSnare, 18}},
                {'h', {kModHat, -1}}, {'J', {kModSleigh, -1}}, {'j', {kModSleigh, 13}}};

    // Intro: a tolling chime over music-box arpeggios and sleigh bells.
    int at = 0;
    AddChords(song, at, 16, "C:16 | Am:16 | F:16 | G7:16");
    AddMelody(song, lead, kModChime, -1, at, at, 16, "C5:16 | E5:16 | C5:16 | B4:16");
    AddHarmony(song, harm, kModMusicBox, 30, at, at + 64, ArpStyle::UpDownQuavers, 72);
    AddBass(song, bass, kModBass, 30, at, at + 64, BassStyle::RootFifthMinims, 40);
    AddDrumBars(song, drums, kit, at, 4, "J...j...J...j...", {{3, "J...j...J.j.J.JJ"}});

    // Jingle Bells, verse ("Dashing through the snow").
    at = 64;
    AddChords(song, at, 16,
              "C:16 | C:16 | C:16 | F:16 | F:8 Dm:8 | G7:16 | G7:16 | C:16 |"
              "C:16 | C:16 | C:16 | F:16 | F:8 Dm:8 | G7:16 | Dm:4 G7:12 | C:16");
    AddMelody(song, lead, kModCelesta, -1, at, at, 16,
              "G4:4 E5:4 D5:4 C5:4 | G4:12 G4:2 G4:2 | G4:4 E5:4 D5:4 C5:4 | A4:16 |"
              "A4:4 F5:4 E5:4 D5:4 | B4:16 | G5:4 G5:4 F5:4 D5:4 | E5:16 |"
              "G4:4 E5:4 D5:4 C5:4 | G4:16 | G4:4 E5:4 D5:4 C5:4 | A4:12 A4:4 |"
              "A4:4 F5:4 E5:4 D5:4 | G5:4 G5:4 G5:4 G5:4 | A5:4 G5:4 F5:4 D5:4 | C5:8 r:8");
    AddHarmony(song, harm, kModHarp, -1, at, at + 256, ArpStyle::UpDownQuavers, 55);
    AddBass(song, bass, kModBass, -1, at, at + 256, BassStyle::RootFifthCrotchets, 40);
    AddDrumBars(song, drums, kit, at, 16, "K...J...k...J...",
                {{7, "K...J...k...J.j."}, {15, "K...J...K.s.s.ss"}});

    // Jingle Bells, chorus. Bars 1-4 and 9-12 are identical in every channel
    // and so share one pattern.
    const char* chorusTune =
        "E5:4 E5:4 E5:8 | E5:4 E5:4 E5:8 | E5:4 G5:4 C5:6 D5:2 | E5:16 |"
        "F5:4 F5:4 F5:6 F5:2 | F5:4 E5:4 E5:4 E5:2 E5:2 | E5:4 D5:4 D5:4 E5:4 | D5:8 G5:8 |"
        "E5:4 E5:4 E5:8 | E5:4 E5:4 E5:8 | E5:4 G5:4 C5:6 D5:2 | E5:16 |"
        "F5:4 F5:4 F5:4 F5:4 | F5:4 E5:4 E5:4 E5:2 E5:2 | G5:4 G5:4 F5:4 D5:4 | C5:16";
    const char* chorusChords =
        "C:16 | C:16 | C:16 | C:16 | F:16 | F:4 C:12 | Am:4 D7:12 | G7:16 |"
        "C:16 | C:16 | C:16 | C:16 | F:16 | F:4 C:12 | G7:16 |";
    at = 320;
    AddChords(song, at, 16, std::string(chorusChords) + " C:8 C7:8");
    AddMelody(song, lead, kModCelesta, -1, at, at, 16, chorusTune);
    AddHarmony(song, harm, kModHarp, -1, at, at + 256, ArpStyle::UpDownQuavers, 55);
    AddBass(song, bass, kModBass, -1, at, at + 256, BassStyle::RootFifthCrotchets, 40);
    AddDrumBars(song, drums, kit, at, 16, "K.J.S.J.K.J.S.J.",
                {{7, "K.J.S.J.K.J.SsSS"}, {15, "K.J.S.J.K.S.SSSS"}});

    // Deck the Halls in F, first with brass over harp, then with flute over
    // strings. The second time its last crotchet turns into the pick-up of
    // the waltz that follows.
    const char* deckTune =
        "C5:6 Bb4:2 A4:4 G4:4 | F4:4 G4:4 A4:4 F4:4 | G4:2 A4:2 Bb4:2 G4:2 A4:6 G4:2 | F4:4 E4:4 F4:8 |"
        "C5:6 Bb4:2 A4:4 G4:4 | F4:4 G4:4 A4:4 F4:4 | G4:2 A4:2 Bb4:2 G4:2 A4:6 G4:2 | F4:4 E4:4 F4:8 |"
        "G4:6 A4:2 Bb4:4 G4:4 | A4:6 Bb4:2 C5:4 G4:4 | A4:2 B4:2 C5:4 D5:2 E5:2 F5:4 | E5:4 D5:4 C5:8 |"
        "C5:6 Bb4:2 A4:4 G4:4 | F4:4 G4:4 A4:4 F4:4 | D5:2 D5:2 D5:2 D5:2 C5:6 Bb4:2 |";
    const char* deckChords =
        "F:12 C7:4 | F:16 | Gm:4 C7:4 F:8 | F:4 C7:4 F:8 |"
        "F:12 C7:4 | F:16 | Gm:4 C7:4 F:8 | F:4 C7:4 F:8 |"
        "C7:16 | F:8 C:8 | Am:8 G7:8 | C:4 G7:4 C7:8 |"
        "F:12 C7:4 | Bb:8 F:8 | Bb:8 C7:8 |";
    at = 576;
    AddChords(song, at, 16, std::string(deckChords) + " F:4 C7:4 F:8");
    AddMelody(song, lead, kModBrass, -1, at, at, 16, std::string(deckTune) + " A4:4 G4:4 F4:8");
    AddHarmony(song, harm, kModHarp, -1, at, at + 256, ArpStyle::UpDownQuavers, 48);
    AddBass(song, bass, kModBass, -1, at, at + 256, BassStyle::RootFifthCrotchets, 41);
    AddDrumBars(song, drums, kit, at, 16, "K.h.S.h.K.h.S.h.",
                {{7, "K.h.S.h.K.h.SsSs"}, {15, "K.h.S.h.K.S.SSSS"}});

    at = 832;
    AddChords(song, at, 16, std::string(deckChords) + " F:4 C7:4 F:4 C7:4");
    AddMelody(song, lead, kModFlute, -1, at, at, 16, std::string(deckTune) + " A4:4 G4:4 F4:4 r:4");
    AddHarmony(song, harm, kModStrings, -1, at, at + 256, ArpStyle::GuideTone, 52);
    AddBass(song, bass, kModBass, -1, at, at + 256, BassStyle::RootFifthMinims, 41);
    AddDrumBars(song, drums, kit, at, 16, "k...h.h.s...h.h.",
                {{7, "k...h.h.s...s.s."}, {15, "k...h.h.s...J..."}});

    // We Wish You a Merry Christmas, a waltz in F: 12 rows to the bar. The
    // music box plays the tune over harp chords on beats two and three.
    at = 1088;
    const char* waltzTune =
        "F5:4 F5:2 G5:2 F5:2 E5:2 | D5:4 D5:4 D5:4 | G5:4 G5:2 A5:2 G5:2 F5:2 | E5:4 C5:4 C5:4 |"
        "A5:4 A5:2 Bb5:2 A5:2 G5:2 | F5:4 D5:4 C5:2 C5:2 | D5:4 G5:4 E5:4 |";
    const char* waltzChords = "F:12 | Bb:12 | G7:12 | C:12 | A7:12 | Dm:12 | Bb:4 C7:8 |";
    AddChords(song, at, 12, std::string(waltzChords) + " F:8 C7:4 |" + waltzChords + " F:4 G7:8");
    AddMelody(song, lead, kModMusicBox, -1, at - 4, at, 12,
              std::string("C5:4 |") + waltzTune + " F5:8 C5:4 |" + waltzTune + " F5:12");
    AddHarmony(song, harm, kModHarp, -1, at, at + 192, ArpStyle::WaltzAfterBeats, 53);
    AddBass(song, bass, kModBass, -1, at, at + 192, BassStyle::OncePerChord, 41);
    AddDrumBars(song, drums, kit, at, 16, "K...j...j...", {{7, "K...j...s.s."}, {15, "K...s.s.SsSs"}});

    // Jingle Bells chorus again, brighter: choir guide tones behind the bell.
    at = 1280;
    AddChords(song, at, 16, std::string(chorusChords) + " C:16");
    AddMelody(song, lead, kModCelesta, -1, at, at, 16, chorusTune);
    AddHarmony(song, harm, kModChoir, -1, at, at + 256, ArpStyle::GuideTone, 59);
    AddBass(song, bass, kModBass, -1, at, at + 256, BassStyle::RootFifthCrotchets, 40);
    AddDrumBars(song, drums, kit, at, 16, "K.J.S.J.K.J.S.JJ",
                {{7, "K.J.S.J.K.J.SsSS"}, {15, "K.J.S.J.K.S.SSSS"}});

    // Outro: "jingle all the way" on the music box, then a dominant seventh
    // that leads back into the intro when the module loops.
    at = 1536;
    AddChords(song, at, 16, "C:16 | C:16 | F:16 | G7:16");
    AddMelody(song, lead, kModMusicBox, -1, at, at, 16,
              "E5:4 G5:4 C5:6 D5:2 | E5:16 | A5:4 G5:4 F5:4 A5:4 | G5:8 F5:4 D5:4");
    AddHarmony(song, harm, kModHarp, -1, at, at + 64, ArpStyle::UpDownQuavers, 55);
    AddBass(song, bass, kModBass, 32, at, at + 64, BassStyle::RootFifthMinims, 40);
    AddDrumBars(song, drums, kit, at, 4, "J...j...J...j...", {{3, "J...j...J.j.J.j."}});

    song.rows = 1600;
    SortTracks(song);
    return song;
}

struct ModCell {
    int sample = 0, period = 0, effect = 0, param = 0;
};

std::vector<uint8_t> BuildMod(const Song& song, std::vector<ModInstrument>& ins, size_t targetBytes) {
    constexpr int kChannels = 4;
    std::vector<std::vector<ModCell>> grid(size_t(song.rows), std::vector<ModCell>(kChannels));
    for (int ch = 0; ch < kChannels; ++ch) {
        const std::vector<Note>& track = song.tracks[size_t(ch)];
        for (size_t i = 0; i < track.size(); ++i) {
            const Note& n = track[i];
            const ModInstrument& in = ins[size_t(n.inst)];
            int index = in.fixedIndex >= 0 ? in.fixedIndex : n.midi - in.baseMidi + 12;
            if (index < 0 || index >= 36)
                Fail("note out of the ProTracker range in channel " + std::to_string(ch + 1) + " at row " +
                     std::to_string(n.row));
            ModCell& c = grid[size_t(n.row)][size_t(ch)];
            c.sample = n.inst;
            c.period = kPeriods[index];
            if (n.vol >= 0) {
                c.effect = 0xC;
                c.param = n.vol;
            }
            int end = n.row + n.len;
            int next = i + 1 < track.size() ? track[i + 1].row : song.rows;
            if (in.sustained) {
                if (in.vibrato && n.len >= 8)
                    for (int r = n.row + 4; r < end && r < song.rows; ++r)
                        if (grid[size_t(r)][size_t(ch)].effect == 0) grid[size_t(r)][size_t(ch)] = {0, 0, 0x4, 0x61};
                // A looped sample rings for ever: silence it where a rest begins.
                if (end < next && end < song.rows) grid[size_t(end)][size_t(ch)] = {0, 0, 0xC, 0};
            }
        }
    }
    // Speed and tempo together on the first row, so that every loop of the
    // song starts at the same pace.
    int placed = 0;
    for (int ch = 0; ch < kChannels && placed < 2; ++ch) {
        ModCell& c = grid[0][size_t(ch)];
        if (c.effect != 0 || c.param != 0) continue;
        c.effect = 0xF;
        c.param = placed == 0 ? 6 : 125;
        ++placed;
    }
    if (placed < 2) Fail("no room for the speed and tempo on row 0");

    // Cut the rows into 64-row patterns; identical ones are stored once.
    std::vector<std::vector<uint8_t>> patterns;
    std::vector<int> order;
    for (int start = 0; start < song.rows; start += 64) {
        std::vector<uint8_t> bytes;
        for (int r = start; r < start + 64; ++r)
            for (int ch = 0; ch < kChannels; ++ch) {
                const ModCell& c = grid[size_t(r)][size_t(ch)];
                bytes.push_back(uint8_t((c.sample & 0xF0) | (c.period >> 8)));
                bytes.push_back(uint8_t(c.period & 0xFF));
                bytes.push_back(uint8_t(((c.sample & 0x0F) << 4) | c.effect));
                bytes.push_back(uint8_t(c.param));
            }
        auto it = std::find(patterns.begin(), patterns.end(), bytes);
        if (it == patterns.end()) {
            order.push_back(int(patterns.size()));
            patterns.push_back(bytes);
        } else {
            order.push_back(int(it - patterns.begin()));
        }
    }
    if (order.size() != 25 || patterns.size() != 23)
        Fail("title module has " + std::to_string(order.size()) + " positions and " +
             std::to_string(patterns.size()) + " patterns, not 25 and 23");

    // Sample data: everything but the lead bell is fixed; the bell gets the
    // rest of the byte budget.
    std::vector<std::vector<int8_t>> data(kModSampleCount + 1);
    size_t used = 1084 + 1024 * patterns.size();
    for (int s = 1; s <= kModSampleCount; ++s)
        if (s != kModCelesta) {
            ins[size_t(s)].pcm = Normalised(ins[size_t(s)].pcm, 1.0);
            data[size_t(s)] = ToSigned8(ins[size_t(s)].pcm);
            used += data[size_t(s)].size();
        }
    if (targetBytes <= used + 20000 || ((targetBytes - used) & 1) || targetBytes - used > 65534)
        Fail("title module byte budget does not fit the lead sample");
    int bellFrames = int(targetBytes - used);
    ins[kModCelesta].pcm = Normalised(StruckTone(kPaulaClock / 428.0, MidiToHz(60), kCelesta, bellFrames, 0.001), 1.0);
    data[kModCelesta] = ToSigned8(ins[kModCelesta].pcm);

    std::vector<uint8_t> out;
    PutText(out, "Yulehop Noel Medley", 20, '\0');
    for (int s = 1; s <= 31; ++s) {
        if (s > kModSampleCount) {
            PutText(out, "", 22, '\0');
            PutBE16(out, 0);
            out.push_back(0);
            out.push_back(0);
            PutBE16(out, 0);
            PutBE16(out, 1);  // ProTracker's "no loop"
            continue;
        }
        const ModInstrument& in = ins[size_t(s)];
        PutText(out, in.name, 22, '\0');
        PutBE16(out, int(data[size_t(s)].size() / 2));
        out.push_back(0);  // finetune 0: every sample is tuned by synthesis
        out.push_back(uint8_t(in.volume));
        if (in.pcm.loopLength > 0) {
            if ((in.pcm.loopStart | in.pcm.loopLength) & 1) Fail("odd MOD loop in " + in.name);
            PutBE16(out, in.pcm.loopStart / 2);
            PutBE16(out, in.pcm.loopLength / 2);
        } else {
            PutBE16(out, 0);
            PutBE16(out, 1);
        }
    }
    out.push_back(uint8_t(order.size()));
    out.push_back(0x7F);
    for (int i = 0; i < 128; ++i) out.push_back(uint8_t(i < int(order.size()) ? order[size_t(i)] : 0));
    PutText(out, "M.K.", 4, '\0');
    for (const auto& p : patterns) out.insert(out.end(), p.begin(), p.end());
    for (int s = 1; s <= kModSampleCount; ++s)
        for (int8_t v : data[size_t(s)]) out.push_back(uint8_t(v));
    if (out.size() != targetBytes)
        Fail("title module is " + std::to_string(out.size()) + " bytes, expected " + std::to_string(targetBytes));
    return out;
}

// ---------------------------------------------------------------------------
// The game module (FastTracker 2 XM)

enum XmInstrumentId {
    kXmBell = 1, kXmHarp, kXmFlute, kXmBass, kXmPad, kXmKick, kXmSnare, kXmSleigh, kXmInstrumentCount = 8,
};

struct Envelope {
    std::vector<std::pair<int, int>> points;  // (tick, 0..64)
    int sustain = -1;                          // point index, -1 for none
};

struct XmInstrument {
    std::string name;
    int volume = 64, panning = 128;
    int relativeNote = 0, finetune = 0;
    bool sustained = false;
    Envelope env;
    int fadeout = 0;
    int vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
    Pcm pcm;
};

// With the linear frequency table, note C-4 plays a sample at
// 8363 * 2^((relative + finetune/128) / 12) Hz. Finetune is kept to
// multiples of 8: FT2 and libopenmpt ignore its three low bits.
void TuneXm(XmInstrument& in, double rateAtC4) {
    double semis = 12.0 * std::log2(rateAtC4 / 8363.0);
    int steps = int(std::lround(semis * 16.0));  // sixteenths of a semitone
    in.relativeNote = int(std::floor(steps / 16.0));
    in.finetune = (steps - in.relativeNote * 16) * 8;
}

double XmRate(const XmInstrument& in) {
    return 8363.0 * std::pow(2.0, (in.relativeNote + in.finetune / 128.0) / 12.0);
}

// Looped XM tones hold one cycle in 64 frames (128 for the bass), which puts
// C4 at relative note +12 (+24): 8363 * 2 / 64 = 261.34 Hz, 1.9 cents flat,
// the same for every pitched instrument.
std::vector<XmInstrument> XmInstruments() {
    std::vector<XmInstrument> ins(kXmInstrumentCount + 1);

    auto tonal = [](XmInstrument& in, int loopFrames) {
        TuneXm(in, MidiToHz(60) * loopFrames);
        return XmRate(in);
    };

    XmInstrument& bell = ins[kXmBell];
    bell = {"bell", 64, 112, 0, 0, false, {{{0, 64}, {4, 58}, {20, 44}, {60, 24}, {120, 8}, {200, 0}}, -1}, 0, 0, 0, 0, {}};
    {
        LoopedToneRecipe s;
        s.rate = tonal(bell, 64);
        s.loopFrames = 64;
        s.attackFrames = 64 * 40;
        s.riseSec = 0.001;
        s.components = Harmonics(1, {1.0, 0.12, 0.03}, {1.0, 0.30, 0.10, 0.06});
        s.transients = {{2.76, 0.16, 0.06}, {5.40, 0.09, 0.03}, {4.0, 0.05, 0.08}};
        s.seed = 21;
        bell.pcm = LoopedTone(s);
    }

    XmInstrument& harp = ins[kXmHarp];
    harp = {"harp", 48, 150, 0, 0, false, {{{0, 64}, {2, 50}, {10, 32}, {30, 14}, {70, 4}, {110, 0}}, -1}, 0, 0, 0, 0, {}};
    {
        LoopedToneRecipe s;
        s.rate = tonal(harp, 64);
        s.loopFrames = 64;
        s.attackFrames = 64 * 18;
        s.riseSec = 0.002;
        std::vector<double> steady, start;
        for (const Partial& p : PluckedString(12, 0.23, 1.0, 0.45, 1.15)) {
            start.push_back(p.amp);
            steady.push_back(p.amp * std::pow(0.45, p.ratio - 1));
        }
        s.components = Harmonics(1, steady, start);
        s.seed = 22;
        harp.pcm = LoopedTone(s);
    }

    XmInstrument& flute = ins[kXmFlute];
    flute = {"flute", 60, 110, 0, 0, true, {{{0, 64}, {6, 60}, {14, 0}}, 1}, 1536, 24, 3, 20, {}};
    {
        LoopedToneRecipe s;
        s.rate = tonal(flute, 64);
        s.loopFrames = 64;
        s.attackFrames = 64 * 20;
        s.riseSec = 0.05;
        s.components = Harmonics(1, {1.0, 0.40, 0.16, 0.07, 0.03}, {1.0, 0.75, 0.3});
        s.noiseAmp = 0.9;
        s.noiseCentre = 2.0 * MidiToHz(60);
        s.noiseQ = 1.5;
        s.noiseTau = 0.04;
        s.seed = 23;
        flute.pcm = LoopedTone(s);
    }

    XmInstrument& bass = ins[kXmBass];
    bass = {"plucked bass", 64, 128, 0, 0, false, {{{0, 64}, {4, 58}, {24, 44}, {80, 22}, {160, 0}}, -1}, 0, 0, 0, 0, {}};
    {
        LoopedToneRecipe s;
        s.rate = tonal(bass, 128);
        s.loopFrames = 128;
        s.attackFrames = 128 * 8;
        s.riseSec = 0.003;
        std::vector<double> steady, start;
        for (const Partial& p : PluckedString(24, 0.17, 1.0, 0.55, 1.0)) {
            start.push_back(p.amp);
            steady.push_back(p.amp * std::pow(0.6, p.ratio - 1));
        }
        s.components = Harmonics(1, steady, start);
        s.seed = 24;
        bass.pcm = LoopedTone(s);
    }

    XmInstrument& pad = ins[kXmPad];
    pad = {"strings", 40, 150, 0, 0, true, {{{0, 0}, {12, 52}, {24, 46}, {40, 0}}, 2}, 768, 40, 2, 12, {}};
    {
        LoopedToneRecipe s;
        s.rate = tonal(pad, 64);
        s.loopFrames = 64;
        s.attackFrames = 64 * 2;
        s.riseSec = 0.002;
        std::vector<double> h;
        for (int k = 1; k <= 12; ++k) h.push_back(StringWeight(k, 0));
        s.components = Harmonics(1, h, h);
        s.seed = 25;
        pad.pcm = LoopedTone(s);
    }

    XmInstrument& kick = ins[kXmKick];
    kick = {"kick", 64, 128, 0, 0, false, {}, 0, 0, 0, 0, {}};
    TuneXm(kick, 16000);
    kick.pcm = Kick(XmRate(kick), 2400);

    XmInstrument& snare = ins[kXmSnare];
    snare = {"snare", 48, 140, 0, 0, false, {}, 0, 0, 0, 0, {}};
    TuneXm(snare, 16000);
    snare.pcm = Snare(XmRate(snare), 2400);

    // The sleigh bells take the bytes left over (set in BuildXm).
    XmInstrument& sleigh = ins[kXmSleigh];
    sleigh = {"sleigh bells", 40, 170, 0, 0, false, {}, 0, 0, 0, 0, {}};
    TuneXm(sleigh, 22050);
    return ins;
}

// Good King Wenceslas in G: verse (17 bars), a three-bar interlude, the
// second half of the tune again on the flute, and a three-bar turnaround
// whose D7 leads back to the first bar when the module loops.
Song GameSong() {
    Song song;
    const int lead = 0, harm = 1, bass = 2, drums = 3;
    DrumKit kit;
    kit.hits = {{'K', {kXmKick, -1}}, {'k', {kXmKick, 40}}, {'S', {kXmSnare, -1}}, {'s', {kXmSnare, 20}},
                {'J', {kXmSleigh, -1}}, {'j', {kXmSleigh, 14}}};

    const char* line12 = "G5:4 G5:4 G5:4 A5:4 | G5:4 G5:4 D5:8 | E5:4 D5:4 E5:4 F#5:4 | G5:8 G5:8 |";
    const char* line3 = "D6:4 C6:4 B5:4 A5:4 | B5:4 A5:4 G5:8 | E5:4 D5:4 E5:4 F#5:4 | G5:8 G5:8 |";
    const char* line4 = "D5:4 D5:4 E5:4 F#5:4 | G5:4 G5:4 A5:8 | D6:4 C6:4 B5:4 A5:4 | G5:8 C6:8 | G5:16 |";
    const char* bridge = "B5:6 A5:2 G5:4 E5:4 | C6:6 B5:2 A5:4 G5:4 | F#5:4 A5:4 D6:4 C6:4";
    const char* chords12 = "G:16 | G:8 D:8 | C:12 D:4 | G:16 |";
    const char* chords3 = "G:16 | Em:4 D:4 G:8 | C:12 D:4 | G:16 |";
    const char* chords4 = "G:8 C:4 D:4 | G:8 D:8 | G:4 C:4 Em:4 D:4 | G:8 C:8 | G:16 |";
    const char* chordsBridge = "Em:16 | C:16 | D7:16";

    AddChords(song, 0, 16, std::string(chords12) + chords12 + chords3 + chords4 + chordsBridge);
    AddMelody(song, lead, kXmBell, -1, 0, 0, 16, std::string(line12) + line12 + line3 + line4 + bridge);
    AddHarmony(song, harm, kXmHarp, -1, 0, 320, ArpStyle::UpDownQuavers, 55);

    AddChords(song, 320, 16, std::string(chords3) + chords4 + chordsBridge);
    AddMelody(song, lead, kXmFlute, -1, 320, 320, 16, std::string(line3) + line4);
    AddHarmony(song, harm, kXmPad, -1, 320, 464, ArpStyle::GuideTone, 59);
    AddMelody(song, lead, kXmBell, -1, 464, 464, 16, bridge);
    AddHarmony(song, harm, kXmHarp, -1, 464, 512, ArpStyle::UpDownQuavers, 55);

    AddBass(song, bass, kXmBass, -1, 0, 512, BassStyle::RootFifthCrotchets, 43);
    std::map<int, std::string> fills = {{3, "K.J.S.J.K.J.SsSs"}, {7, "K.J.S.J.K.J.SsSS"},
                                        {16, "K.J.S.J.K.J.S.J."}, {19, "K.J.S.J.K.S.SSSS"},
                                        {28, "K.J.S.J.K.J.SsSs"}, {31, "K.J.S.J.K.S.SSSS"}};
    AddDrumBars(song, drums, kit, 0, 20, "K.J.S.J.K.J.S.J.", fills);
    std::map<int, std::string> fills2;
    for (auto& f : fills)
        if (f.first >= 20) fills2[f.first - 20] = f.second;
    AddDrumBars(song, drums, kit, 320, 12, "K.j.S.j.K.j.S.jj", fills2);

    song.rows = 512;
    SortTracks(song);
    return song;
}

struct XmCell {
    int note = 0, inst = 0, vol = 0, effect = 0, param = 0;
};

constexpr int kXmKeyOff = 97;

std::vector<uint8_t> PackXmPattern(const std::vector<std::vector<XmCell>>& rows) {
    std::vector<uint8_t> out;
    for (const auto& row : rows)
        for (const XmCell& c : row) {
            int fields[5] = {c.note, c.inst, c.vol, c.effect, c.param};
            bool all = true;
            uint8_t flags = 0x80;
            for (int k = 0; k < 5; ++k) {
                if (fields[k] != 0) flags |= uint8_t(1 << k);
                else all = false;
            }
            if (all) {
                for (int v : fields) out.push_back(uint8_t(v));
                continue;
            }
            out.push_back(flags);
            for (int k = 0; k < 5; ++k)
                if (fields[k] != 0) out.push_back(uint8_t(fields[k]));
        }
    return out;
}

void PutXmSampleData(std::vector<uint8_t>& out, const std::vector<int16_t>& pcm) {
    int16_t prev = 0;
    for (int16_t v : pcm) {
        PutLE16(out, uint16_t(v - prev));  // delta coding, wrapping at 16 bits
        prev = v;
    }
}

std::vector<int16_t> ToSigned16(const Pcm& p) {
    std::vector<int16_t> out;
    for (double v : p.s) out.push_back(int16_t(std::lround(std::max(-1.0, std::min(1.0, v)) * 29000.0)));
    if (!out.empty()) out[0] = 0;
    return out;
}

std::vector<uint8_t> BuildXm(const Song& song, std::vector<XmInstrument>& ins, size_t targetBytes) {
    constexpr int kChannels = 4;
    std::vector<std::vector<XmCell>> grid(size_t(song.rows), std::vector<XmCell>(kChannels));
    for (int ch = 0; ch < kChannels; ++ch) {
        const std::vector<Note>& track = song.tracks[size_t(ch)];
        for (size_t i = 0; i < track.size(); ++i) {
            const Note& n = track[i];
            const XmInstrument& in = ins[size_t(n.inst)];
            XmCell& c = grid[size_t(n.row)][size_t(ch)];
            bool drum = n.inst >= kXmKick;
            c.note = drum ? 49 : n.midi - 11;  // MIDI 60 (C4) is XM note 49 (C-4)
            if (c.note < 1 || c.note > 96) Fail("XM note out of range");
            c.inst = n.inst;
            if (n.vol >= 0) c.vol = 0x10 + n.vol;
            int end = n.row + n.len;
            int next = i + 1 < track.size() ? track[i + 1].row : song.rows;
            // Held instruments stay at their sustain point until released.
            if (in.sustained && end < next && end < song.rows) grid[size_t(end)][size_t(ch)].note = kXmKeyOff;
        }
    }

    std::vector<std::vector<uint8_t>> patterns;
    for (int start = 0; start < song.rows; start += 64) {
        std::vector<std::vector<XmCell>> rows(grid.begin() + start, grid.begin() + start + 64);
        patterns.push_back(PackXmPattern(rows));
    }
    const int positions = int(patterns.size());
    // A ninth, spare pattern that the order list never plays: empty cells.
    std::vector<uint8_t> spare(64 * kChannels, 0x80);

    std::vector<std::vector<int16_t>> data(kXmInstrumentCount + 1);
    size_t used = 336;
    for (const auto& p : patterns) used += 9 + p.size();
    for (int i = 1; i <= kXmInstrumentCount; ++i) {
        used += 263 + 40;
        if (i == kXmSleigh) continue;
        ins[size_t(i)].pcm = Normalised(ins[size_t(i)].pcm, 1.0);
        data[size_t(i)] = ToSigned16(ins[size_t(i)].pcm);
        used += 2 * data[size_t(i)].size();
    }
    // Sample bytes are even, so the spare pattern evens out the total; the
    // sleigh bells get the rest of the budget.
    if ((targetBytes - used - 9 - spare.size()) & 1) {
        spare[0] = 0x81;
        spare.insert(spare.begin() + 1, uint8_t(kXmKeyOff));
    }
    used += 9 + spare.size();
    if (targetBytes < used + 2000) Fail("game module byte budget too small");
    int sleighFrames = int((targetBytes - used) / 2);
    XmInstrument& sleigh = ins[kXmSleigh];
    sleigh.pcm = Normalised(SleighBells(XmRate(sleigh), sleighFrames, {0.0, 0.07}, 26), 1.0);
    data[kXmSleigh] = ToSigned16(sleigh.pcm);

    std::vector<uint8_t> out;
    PutText(out, "Extended Module: ", 17, ' ');
    PutText(out, "Good King Wenceslas", 20, ' ');
    out.push_back(0x1A);
    PutText(out, "Yulehop make-music", 20, ' ');
    PutLE16(out, 0x0104);
    PutLE32(out, 276);
    PutLE16(out, positions);
    PutLE16(out, 0);  // restart at the first position
    PutLE16(out, kChannels);
    PutLE16(out, positions + 1);
    PutLE16(out, kXmInstrumentCount);
    PutLE16(out, 1);  // linear frequency table
    PutLE16(out, 6);
    PutLE16(out, 100);
    for (int i = 0; i < 256; ++i) out.push_back(uint8_t(i < positions ? i : 0));

    patterns.push_back(spare);
    for (const auto& p : patterns) {
        PutLE32(out, 9);
        out.push_back(0);
        PutLE16(out, 64);
        PutLE16(out, int(p.size()));
        out.insert(out.end(), p.begin(), p.end());
    }

    for (int i = 1; i <= kXmInstrumentCount; ++i) {
        const XmInstrument& in = ins[size_t(i)];
        size_t start = out.size();
        PutLE32(out, 263);
        PutText(out, in.name, 22, '\0');
        out.push_back(0);
        PutLE16(out, 1);
        PutLE32(out, 40);
        for (int k = 0; k < 96; ++k) out.push_back(0);
        for (int k = 0; k < 12; ++k) {
            bool has = k < int(in.env.points.size());
            PutLE16(out, has ? in.env.points[size_t(k)].first : 0);
            PutLE16(out, has ? in.env.points[size_t(k)].second : 0);
        }
        for (int k = 0; k < 12; ++k) {
            PutLE16(out, 0);
            PutLE16(out, 0);
        }
        out.push_back(uint8_t(in.env.points.size()));
        out.push_back(0);
        out.push_back(uint8_t(std::max(0, in.env.sustain)));
        out.push_back(0);
        out.push_back(0);
        out.push_back(0);
        out.push_back(0);
        out.push_back(0);
        int flags = in.env.points.empty() ? 0 : 1;
        if (!in.env.points.empty() && in.env.sustain >= 0) flags |= 2;
        out.push_back(uint8_t(flags));
        out.push_back(0);
        out.push_back(0);  // vibrato type: sine
        out.push_back(uint8_t(in.vibratoSweep));
        out.push_back(uint8_t(in.vibratoDepth));
        out.push_back(uint8_t(in.vibratoRate));
        PutLE16(out, in.fadeout);
        while (out.size() < start + 263) out.push_back(0);

        const std::vector<int16_t>& pcm = data[size_t(i)];
        bool looped = in.pcm.loopLength > 0;
        PutLE32(out, uint32_t(2 * pcm.size()));
        PutLE32(out, uint32_t(looped ? 2 * in.pcm.loopStart : 0));
        PutLE32(out, uint32_t(looped ? 2 * in.pcm.loopLength : 0));
        out.push_back(uint8_t(in.volume));
        out.push_back(uint8_t(int8_t(in.finetune)));
        out.push_back(uint8_t(0x10 | (looped ? 1 : 0)));
        out.push_back(uint8_t(in.panning));
        out.push_back(uint8_t(int8_t(in.relativeNote)));
        out.push_back(0);
        PutText(out, in.name, 22, '\0');
        PutXmSampleData(out, pcm);
    }
    if (out.size() != targetBytes)
        Fail("game module is " + std::to_string(out.size()) + " bytes, expected " + std::to_string(targetBytes));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-music <output folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/') dir += '/';

    // Both modules are built to a fixed byte size: the lead bell of the title
    // module and the sleigh bells of the game module absorb the difference.
    std::vector<ModInstrument> modIns = ModInstruments();
    std::vector<uint8_t> mod = BuildMod(TitleSong(), modIns, 270530);
    std::vector<XmInstrument> xmIns = XmInstruments();
    std::vector<uint8_t> xm = BuildXm(GameSong(), xmIns, 36418);

    bool ok = WriteFile(dir + "title.mod", mod);
    ok = WriteFile(dir + "game.xm", xm) && ok;
    if (!ok) Fail("cannot write the modules to " + dir);
    return 0;
}
