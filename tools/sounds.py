#!/usr/bin/env python3
"""Synthesises the game's sounds as 16-bit mono WAV files.

  music.wav     a 16-bar loop at 105 bpm (pad, plucked melody, bass, light drums)
  click.wav     tile tap / button
  popup.wav     a panel or button appearing
  win.wav       level complete
  gameover.wav  level lost
  ready.wav     get ready, before a board starts
  tourend.wav   the fiftieth country done: a short fanfare
  wrong.wav     a wrong quiz answer
  timeup.wav    a level's or a quiz's time running out

Standard library only. Everything is deterministic (fixed random seed), so
re-running gives the same files.

Usage: tools/sounds.py OUT_DIR
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, at, samples, gain=1.0, wrap=False):
    """Mixes samples into buf from index at; with wrap, what runs past the end
    comes back in at the start (that is what makes the music loop seamless)."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s * gain


def env_ad(t, attack, decay):
    """Fast attack, exponential decay."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def fade_tail(samples, seconds=0.01):
    """Short linear fade at the end so nothing stops on a step."""
    k = min(len(samples), int(seconds * RATE))
    n = len(samples)
    for i in range(k):
        samples[n - k + i] *= 1.0 - (i + 1) / k
    return samples


# --- voices ---------------------------------------------------------------

def pluck(freq, seconds, brightness=2.2, decay=0.32):
    """FM pluck: the modulation index dies away faster than the tone, so the
    attack is bright and the tail is a soft sine, like a marimba or kalimba."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        index = brightness * math.exp(-t / 0.06)
        phase = TAU * freq * t
        out[i] = env_ad(t, 0.003, decay) * math.sin(phase + index * math.sin(2.0 * phase))
    return fade_tail(out)


def pad_note(freq, seconds, attack=0.35, release=0.5):
    """Soft pad: two slightly detuned voices with a weak octave, slow swell."""
    total = seconds + release
    n = int(total * RATE)
    out = [0.0] * n
    f1, f2 = freq * 0.997, freq * 1.003
    for i in range(n):
        t = i / RATE
        if t < attack:
            a = t / attack
        elif t < seconds:
            a = 1.0
        else:
            a = max(0.0, 1.0 - (t - seconds) / release)
        a = a * a * (3.0 - 2.0 * a)  # smoothstep: no corners in the envelope
        s = math.sin(TAU * f1 * t) + math.sin(TAU * f2 * t) + 0.25 * math.sin(TAU * 2.0 * freq * t)
        out[i] = a * s / 2.25
    return out


def bass_note(freq, seconds):
    n = int(seconds * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        s = math.sin(TAU * freq * t) + 0.3 * math.sin(TAU * 2.0 * freq * t)
        out[i] = env_ad(t, 0.005, 0.22) * s / 1.3
    return fade_tail(out, 0.02)


def kick(seconds=0.22):
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 50.0 + 90.0 * math.exp(-t / 0.03)
        phase += TAU * f / RATE
        out[i] = env_ad(t, 0.002, 0.07) * math.sin(phase)
    return fade_tail(out)


def noise_hit(rng, seconds, decay, tone=0.0, tone_hz=0.0):
    """Noise burst, high-passed by differencing (hat/shaker); optional tone
    underneath (snare body)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    prev = 0.0
    for i in range(n):
        t = i / RATE
        w = rng.uniform(-1.0, 1.0)
        hp = w - prev
        prev = w
        body = tone * math.sin(TAU * tone_hz * t) if tone else 0.0
        out[i] = env_ad(t, 0.001, decay) * (0.5 * hp + body)
    return fade_tail(out, 0.005)


# --- music ------------------------------------------------------------------

BPM = 105
BEAT = RATE * 60 // BPM  # 12600 samples: 105 bpm divides 22050 Hz evenly
STEP = BEAT // 4         # a sixteenth note, 3150 samples
BAR = 4 * BEAT
BARS = 16
assert BEAT * BPM == RATE * 60 and STEP * 4 == BEAT

C4 = 60
# Chord per bar as MIDI notes (root first). C G Am F | C G F G | Am F C G | Am F C G7
CHORDS = {
    "C": (60, 64, 67), "G": (55, 59, 62), "Am": (57, 60, 64), "F": (53, 57, 60),
    "G7": (55, 59, 62, 65),
}
PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "Am", "F", "C", "G7"]

# Melody per bar: (start in sixteenths, length in sixteenths, MIDI note).
PHRASE = {
    "a1": [(0, 2, 76), (2, 2, 79), (4, 4, 84), (8, 2, 79), (10, 2, 76), (12, 4, 79)],
    "a2": [(0, 2, 74), (2, 2, 79), (4, 4, 83), (8, 2, 81), (10, 2, 79), (12, 4, 74)],
    "a3": [(0, 2, 72), (2, 2, 76), (4, 4, 81), (8, 2, 79), (10, 2, 76), (12, 2, 72), (14, 2, 76)],
    "a4": [(0, 4, 77), (4, 2, 81), (6, 2, 79), (8, 2, 77), (10, 2, 76), (12, 4, 74)],
    "a7": [(0, 2, 81), (2, 2, 84), (4, 2, 81), (6, 2, 77), (8, 4, 79), (12, 2, 81), (14, 2, 79)],
    "a8": [(0, 4, 74), (4, 2, 79), (6, 2, 77), (8, 8, 74)],
    "b1": [(0, 2, 76), (2, 2, 81), (4, 2, 84), (6, 2, 83), (8, 4, 81), (12, 4, 76)],
    "b2": [(0, 2, 77), (2, 2, 81), (4, 2, 84), (6, 2, 81), (8, 4, 77), (12, 4, 72)],
    "b3": [(0, 2, 76), (2, 2, 79), (4, 2, 84), (6, 2, 86), (8, 4, 88), (12, 4, 84)],
    "b4": [(0, 4, 86), (4, 2, 83), (6, 2, 79), (8, 2, 81), (10, 2, 83), (12, 4, 86)],
    "b7": [(0, 2, 76), (2, 2, 79), (4, 4, 84), (8, 2, 83), (10, 2, 81), (12, 4, 79)],
    # Ends on the G7 and leads back into the first bar's E.
    "b8": [(0, 2, 77), (2, 2, 74), (4, 4, 71), (8, 2, 74), (10, 2, 79), (12, 2, 77), (14, 2, 74)],
}
MELODY = ["a1", "a2", "a3", "a4", "a1", "a2", "a7", "a8",
          "b1", "b2", "b3", "b4", "b1", "b2", "b7", "b8"]


def circular_echo(x, delay, feedback, taps):
    """Echo that wraps around the loop, so it too continues across the seam."""
    n = len(x)
    y = list(x)
    g = 1.0
    for k in range(1, taps + 1):
        g *= feedback
        d = (k * delay) % n
        for i in range(n):
            y[i] += g * x[i - d]
    return y


def music():
    length = BARS * BAR
    rng = random.Random(105)
    pad = [0.0] * length
    bass = [0.0] * length
    mel = [0.0] * length
    drums = [0.0] * length

    cache = {}

    def cached(key, make):
        if key not in cache:
            cache[key] = make()
        return cache[key]

    for bar, name in enumerate(PROGRESSION):
        start = bar * BAR
        chord = CHORDS[name]
        for note in chord:
            add(pad, start, cached(("pad", note), lambda: pad_note(midi_hz(note), BAR / RATE)),
                0.16, wrap=True)
        root = chord[0] - 24
        # Root on beats 1 and 3, fifth on the "and" of 4 as a pickup.
        for step, note in ((0, root), (8, root), (14, root + 7)):
            add(bass, start + step * STEP,
                cached(("bass", note), lambda: bass_note(midi_hz(note), 0.6)), 0.5, wrap=True)
        for step, steps, note in PHRASE[MELODY[bar]]:
            hold = max(0.25, steps * STEP / RATE + 0.2)
            add(mel, start + step * STEP,
                cached(("pluck", note, round(hold, 2)), lambda: pluck(midi_hz(note), hold)),
                0.34, wrap=True)
        for beat in range(4):
            at = start + beat * BEAT
            if beat in (0, 2):
                add(drums, at, cached("kick", kick), 0.55, wrap=True)
            else:
                add(drums, at, noise_hit(rng, 0.16, 0.05, tone=0.5, tone_hz=190.0), 0.22, wrap=True)
            for half in (0, 2):
                accent = 1.0 if half == 2 else 0.6
                add(drums, at + half * STEP, noise_hit(rng, 0.05, 0.012), 0.16 * accent, wrap=True)

    mel = circular_echo(mel, 3 * STEP, 0.3, 3)
    mix = [pad[i] + bass[i] + mel[i] + drums[i] for i in range(length)]
    mean = sum(mix) / length
    mix = [s - mean for s in mix]
    return normalise(mix, 0.7)


# --- effects ----------------------------------------------------------------

def click():
    """A soft wooden tick."""
    n = int(0.1 * RATE)
    rng = random.Random(1)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 900.0 + 900.0 * math.exp(-t / 0.01)
        phase += TAU * f / RATE
        tick = env_ad(t, 0.001, 0.018) * math.sin(phase)
        grit = env_ad(t, 0.0005, 0.003) * rng.uniform(-1.0, 1.0) * 0.3
        out[i] = tick + grit
    return normalise(fade_tail(out), 0.75)


def popup():
    """A rising bubble."""
    n = int(0.28 * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 420.0 + 900.0 * (1.0 - math.exp(-t / 0.05))
        phase += TAU * f / RATE
        out[i] = env_ad(t, 0.004, 0.07) * (math.sin(phase) + 0.2 * math.sin(2.0 * phase))
    return normalise(fade_tail(out, 0.08), 0.75)


def win():
    """Bright arpeggio up to the octave, then a shimmer on the chord."""
    total = 1.4
    buf = silence(total)
    for k, note in enumerate((72, 76, 79, 84)):
        at = k * 0.09
        add(buf, int(at * RATE), pluck(midi_hz(note), total - at, 2.5, 0.25), 0.5)
    for note in (84, 88, 91):
        add(buf, int(0.36 * RATE), pluck(midi_hz(note), total - 0.36, 1.2, 0.3), 0.3)
    return normalise(fade_tail(buf, 0.3), 0.8)


def gameover():
    """Three falling notes with a little wobble on the last: a gentle 'oh no'."""
    buf = silence(1.3)
    notes = ((67, 0.0, 0.24), (66, 0.26, 0.24), (65, 0.52, 0.7))
    for note, at, length in notes:
        n = int((length + 0.08) * RATE)
        tone = [0.0] * n
        phase = 0.0
        base = midi_hz(note)
        for i in range(n):
            t = i / RATE
            wobble = 1.0 + (0.012 * math.sin(TAU * 5.5 * t) if length > 0.5 else 0.0)
            phase += TAU * base * wobble / RATE
            # Swell in, sag a little, then release from wherever the sag got to.
            sag = 1.0 - 0.35 * (min(t, length) - 0.02) / length
            if t < 0.02:
                a = t / 0.02
            elif t < length:
                a = sag
            else:
                a = sag * max(0.0, 1.0 - (t - length) / 0.08)
            # Odd harmonics, falling off: a soft, hollow, clarinet-like tone.
            s = math.sin(phase) + 0.33 * math.sin(3.0 * phase) + 0.12 * math.sin(5.0 * phase)
            tone[i] = a * s
        add(buf, int(at * RATE), tone, 0.5)
    return normalise(fade_tail(buf, 0.05), 0.7)


def ready():
    """Two short beeps and a higher, longer one: 'ready, steady, go'."""
    buf = silence(1.2)
    for at, note, length in ((0.0, 81, 0.12), (0.35, 81, 0.12), (0.7, 88, 0.4)):
        n = int((length + 0.05) * RATE)
        f = midi_hz(note)
        tone = [0.0] * n
        for i in range(n):
            t = i / RATE
            if t < 0.01:
                a = t / 0.01
            elif t < length:
                a = 1.0
            else:
                a = max(0.0, 1.0 - (t - length) / 0.05)
            tone[i] = a * (math.sin(TAU * f * t) + 0.15 * math.sin(TAU * 2.0 * f * t))
        add(buf, int(at * RATE), tone, 0.5)
    return normalise(fade_tail(buf), 0.7)


def tourend():
    """A fanfare: a rising call, then the full chord rung out with a high shimmer."""
    total = 2.4
    buf = silence(total)
    for k, note in enumerate((67, 72, 76, 79)):
        at = k * 0.12
        add(buf, int(at * RATE), pluck(midi_hz(note), 0.5, 2.2, 0.2), 0.45)
    for note in (72, 76, 79, 84, 88):
        add(buf, int(0.55 * RATE), pluck(midi_hz(note), total - 0.55, 1.4, 0.6), 0.28)
    for k, note in enumerate((91, 96, 100)):
        at = 0.75 + k * 0.1
        add(buf, int(at * RATE), pluck(midi_hz(note), total - at, 3.0, 0.35), 0.12)
    return normalise(fade_tail(buf, 0.4), 0.8)


def wrong():
    """Two low, buzzy notes falling a tritone: not this one."""
    buf = silence(0.6)
    for at, note in ((0.0, 58), (0.16, 52)):
        n = int(0.26 * RATE)
        f = midi_hz(note)
        tone = [0.0] * n
        for i in range(n):
            t = i / RATE
            a = env_ad(t, 0.006, 0.12)
            # A soft square: odd harmonics only, a little rough.
            x = TAU * f * t
            tone[i] = a * (math.sin(x) + 0.3 * math.sin(3 * x) + 0.15 * math.sin(5 * x))
        add(buf, int(at * RATE), tone, 0.5)
    return normalise(fade_tail(buf, 0.05), 0.7)


def timeup():
    """A clock's last ticks, then a bell struck twice: time is up."""
    buf = silence(1.5)
    rng = random.Random(7)
    for k in range(3):
        at = k * 0.16
        add(buf, int(at * RATE), noise_hit(rng, 0.05, 0.012, 0.6, 2400.0), 0.35)
    for at in (0.5, 0.8):
        n = int((1.5 - at) * RATE)
        tone = [0.0] * n
        for i in range(n):
            t = i / RATE
            a = env_ad(t, 0.002, 0.35)
            # Inharmonic partials, as a small bell has.
            tone[i] = a * (math.sin(TAU * 880.0 * t) + 0.5 * math.sin(TAU * 2160.0 * t)
                           + 0.25 * math.sin(TAU * 3450.0 * t))
        add(buf, int(at * RATE), tone, 0.4)
    return normalise(fade_tail(buf, 0.1), 0.7)


# --- output -----------------------------------------------------------------

def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in (("click", click), ("popup", popup), ("win", win),
                       ("gameover", gameover), ("ready", ready), ("tourend", tourend),
                       ("wrong", wrong), ("timeup", timeup), ("music", music)):
        samples = make()
        write_wav(os.path.join(out, f"{name}.wav"), samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
