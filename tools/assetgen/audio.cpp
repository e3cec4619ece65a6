/*
 * Builds short sounds as mono float samples and packs samples into MP3 bytes. synthesise picks a
 * generator from the entry's style and kind; the generator adds into a zeroed Buffer, and finish
 * then scales the result to a common peak. Music takes a longer path: its buffer has two extra
 * seconds, which fold_tail adds back onto the start before finish runs without a fade. encode_mp3
 * is independent of all this and shares just kSampleRate with it, so samples made at another rate
 * would play at the wrong speed.
 */
#include "tools/assetgen/audio.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * M_PI;

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 Hz, -12 gives 220 Hz and 3
// gives about 523 Hz.
double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// Samples start at zero and are mixed by addition, so layers may overlap. The length is rounded to
// the nearest sample, and add() ignores an index past the end, which lets generators write without
// checking the length.
struct Buffer {
  std::vector<float> s;
  explicit Buffer(double seconds) : s(static_cast<size_t>(seconds * kSampleRate + 0.5), 0.f) {}
  size_t size() const { return s.size(); }
  static double time(size_t i) { return static_cast<double>(i) / kSampleRate; }
  void add(size_t i, double v) {
    if (i < s.size()) s[i] += static_cast<float>(v);
  }
};

// A decaying tone of a few partials starting at `start` seconds.
void partials(Buffer& b, double start, double freq, std::initializer_list<std::pair<double, double>> parts,
              double decay, double amp) {
  size_t i0 = static_cast<size_t>(start * kSampleRate);
  for (size_t i = i0; i < b.size(); ++i) {
    double t = Buffer::time(i - i0);
    double env = std::exp(-t * decay) * std::min(1.0, t * 400);
    if (env < 1e-4) break;
    double v = 0;
    for (auto [ratio, level] : parts) v += level * std::sin(kTwoPi * freq * ratio * t);
    b.add(i, amp * env * v);
  }
}

void click(Buffer& b, Rng& rng) {
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Buffer::time(i);
    // The burst falls to about a third every 11 ms and has no attack of its own; the short fade-in
    // comes from finish().
    double env = std::exp(-t * 90);
    b.add(i, env * (0.6 * rng.uniform(-1, 1) + 0.8 * std::sin(kTwoPi * 2200 * t)));
  }
}

void success(Buffer& b) {
  const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) partials(b, k * 0.09, note(steps[k]), {{1, 1}, {2, 0.3}, {3, 0.12}}, 7, 0.5);
}

void boom(Buffer& b, Rng& rng) {
  double phase = 0, low = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Buffer::time(i);
    double f = 40 + 90 * std::exp(-t * 6);
    // The pitch slides from 130 Hz towards 40 Hz, so the phase is summed sample by sample.
    // Computing sin(2*pi*f*t) with a changing f would bend the pitch wrongly.
    phase += kTwoPi * f / kSampleRate;
    // A one-pole low-pass: the value moves 6% of the way to each new random sample, which removes
    // most of the high frequencies.
    low += (rng.uniform(-1, 1) - low) * 0.06;  // rumbling noise
    double env = std::exp(-t * 4.5) * std::min(1.0, t * 800);
    b.add(i, env * (0.9 * std::sin(phase) + 1.6 * low));
  }
}

void blip(Buffer& b) {
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Buffer::time(i);
    // Rises from 880 to 1320 Hz in the first 60 ms, then holds.
    double f = 880 + 440 * std::min(1.0, t / 0.06);
    phase += kTwoPi * f / kSampleRate;
    b.add(i, std::exp(-t * 25) * std::min(1.0, t * 600) * std::sin(phase));
  }
}

void chime(Buffer& b) {
  partials(b, 0, note(15), {{1, 1}, {2.76, 0.45}, {5.4, 0.2}}, 5, 0.5);
  partials(b, 0.12, note(22), {{1, 1}, {2.76, 0.35}}, 6, 0.35);
}

void sparkle(Buffer& b, Rng& rng) {
  for (int k = 0; k < 7; ++k) {
    double f = note(19 + k * 2 + rng.below(2));
    partials(b, k * 0.05, f, {{1, 1}, {2, 0.2}}, 18, 0.35);
  }
}

void whoosh(Buffer& b, Rng& rng) {
  double lp = 0, lp2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Buffer::time(i);
    // Runs from 0 to just under 1 over the buffer. An empty buffer never enters the loop, so the
    // length is not zero here.
    double pos = t / Buffer::time(b.size());
    double cut = 0.02 + 0.3 * std::sin(M_PI * pos);  // the filter opens and closes
    lp += (rng.uniform(-1, 1) - lp) * cut;
    lp2 += (lp - lp2) * cut;
    double env = std::sin(M_PI * pos);
    // Taking away half of the twice-filtered signal thins the lowest frequencies. The squared sine
    // brings the sound in from silence and back to it.
    b.add(i, 2.2 * env * env * (lp - lp2 * 0.5));
  }
}

void siren(Buffer& b) {
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Buffer::time(i);
    // Half a second at each pitch. The running phase keeps the wave continuous where the pitch
    // jumps, so there is no click.
    double f = std::fmod(t, 1.0) < 0.5 ? 660 : 880;
    phase += kTwoPi * f / kSampleRate;
    double v = std::tanh(3 * std::sin(phase)) * 0.6 + 0.2 * std::sin(2 * phase);
    // Full level is reached after 20 ms, and the last 125 ms fall to zero.
    double env = std::min({1.0, t * 50, (Buffer::time(b.size()) - t) * 8});
    b.add(i, env * v);
  }
}

void clang(Buffer& b, Rng& rng) {
  partials(b, 0, 220, {{1, 1}, {2.4, 0.7}, {3.9, 0.5}, {5.1, 0.35}, {6.8, 0.25}}, 3.2, 0.35);
  // The noise is a fixed 1102 samples whatever the buffer's length; add() drops what does not fit.
  for (size_t i = 0; i < static_cast<size_t>(0.05 * kSampleRate); ++i)
    b.add(i, rng.uniform(-1, 1) * std::exp(-Buffer::time(i) * 60));
}

// A calm loop: four pad chords with a slow arpeggio, ending where it began.
// `b` is longer than the loop; fold_tail() then wraps the overhang to the start.
void music(Buffer& b, double total, double tempo) {
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};  // Am F C G around A4
  double chord_len = total / 4;
  double beat = 60.0 / tempo;
  for (int c = 0; c < 4; ++c) {
    double start = c * chord_len;
    for (int k = 0; k < 3; ++k) {
      double f = note(chords[c][k] - 12);
      size_t i0 = static_cast<size_t>(start * kSampleRate), i1 = static_cast<size_t>((start + chord_len) * kSampleRate);
      for (size_t i = i0; i < i1 && i < b.size(); ++i) {
        double t = Buffer::time(i) - start;
        // The chords do not overlap: each rises from zero in its first 0.6 s and sinks back in its
        // last 0.6 s, so the pad is near silence at the loop point too.
        double env = std::min(1.0, std::min(t, chord_len - t) / 0.6);  // crossfade between chords
        // The second sine is 0.3% sharp and beats slowly against the first: about 0.66 times a
        // second at 220 Hz.
        double v = std::sin(kTwoPi * f * Buffer::time(i)) + 0.5 * std::sin(kTwoPi * f * 1.003 * Buffer::time(i)) +
                   0.2 * std::sin(kTwoPi * f * 2 * Buffer::time(i));
        b.add(i, 0.09 * env * v);
      }
    }
    // Whole beats only. With a 32 s loop at tempo 72 a chord lasts 8 s and a beat 0.833 s, so 9.6
    // is cut to 9 steps.
    int steps = static_cast<int>(chord_len / beat);
    for (int s = 0; s < steps; ++s) {
      int k = s % 3;
      partials(b, start + s * beat, note(chords[c][k] + 12), {{1, 1}, {2, 0.25}}, 3.5, 0.16);
    }
  }
}

void fold_tail(std::vector<float>& s, size_t loop) {
  // With 5 samples and a loop of 3, s[3] is added to s[0] and s[4] to s[1]. An overhang longer
  // than the loop would lose its excess in the resize.
  for (size_t i = loop; i < s.size(); ++i) s[i - loop] += s[i];
  s.resize(loop);
}

void finish(std::vector<float>& s, bool fade) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // Brings the loudest sample to 0.85. A silent buffer keeps a gain of 1, which avoids dividing by
  // zero.
  float gain = peak > 0 ? 0.85f / peak : 1.f;
  // 88 samples, or a quarter of a very short sound. Below four samples the ramp is 0, neither fade
  // condition holds, and nothing is divided by it.
  size_t ramp = std::min(s.size() / 4, static_cast<size_t>(0.004 * kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) {
    float g = gain;
    if (fade) {
      if (i < ramp) g *= static_cast<float>(i) / static_cast<float>(ramp);
      if (s.size() - i <= ramp) g *= static_cast<float>(s.size() - i - 1) / static_cast<float>(ramp);
    }
    s[i] *= g;
  }
}

}  // namespace

std::vector<float> synthesise(const assets::Entry& e) {
  Rng rng(e.name);
  if (e.look.style == "music") {
    Buffer b(e.seconds + 2);
    music(b, e.seconds, e.look.number("tempo", 72));
    // Uses the same rounding as Buffer's constructor. Folding comes before finish() so that the
    // peak is measured on the summed samples.
    fold_tail(b.s, static_cast<size_t>(e.seconds * kSampleRate + 0.5));
    // No fade here: ramps at both ends would be heard as a gap on each repeat.
    finish(b.s, false);
    return b.s;
  }
  Buffer b(e.seconds);
  if (e.look.style != "tone") throw std::runtime_error(e.name + ": unknown sound style " + e.look.style);
  std::string kind = e.look.get("kind");
  if (kind == "click")
    click(b, rng);
  else if (kind == "success")
    success(b);
  else if (kind == "boom")
    boom(b, rng);
  else if (kind == "blip")
    blip(b);
  else if (kind == "chime")
    chime(b);
  else if (kind == "sparkle")
    sparkle(b, rng);
  else if (kind == "whoosh")
    whoosh(b, rng);
  else if (kind == "siren")
    siren(b);
  else if (kind == "clang")
    clang(b, rng);
  else
    throw std::runtime_error(e.name + ": unknown tone kind " + kind);
  finish(b.s, true);
  return b.s;
}

std::vector<unsigned char> encode_mp3(const std::vector<float>& samples, int kbps) {
  // The handle must be released by hand, so the error branches below close it before they throw.
  lame_t gf = lame_init();
  if (!gf) throw std::runtime_error("cannot start LAME");
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 5);
  // With the tag on, LAME would put an extra information frame at the front of the stream.
  lame_set_bWriteVbrTag(gf, 0);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("LAME rejected its settings");
  }
  std::vector<short> pcm(samples.size());
  // Clamping first keeps the result within -32767..32767, so the cast to short cannot overflow.
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
  // LAME's worst case is 1.25 times the sample count plus 7200 bytes; the rest leaves room for the
  // flush, which writes after the encoded data.
  std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("LAME failed to encode");
  }
  // LAME holds back samples until a frame is full; without the flush the end of the sound would be
  // missing.
  int tail = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(gf);
  if (tail < 0) throw std::runtime_error("LAME failed to flush");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

}  // namespace assetgen
