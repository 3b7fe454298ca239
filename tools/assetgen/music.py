"""The menu and play soundtrack: a four-voice chip tune (two pulses, triangle bass, noise drums)
written as text patterns, rendered to 22050-Hz PCM as one loop, spread across the stereo field and
encoded with a fixed Vorbis serial."""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

from . import audio

RATE = 22050
LOUDNESS = -17.0  # LUFS: under the sound effects, which sit at -14.5
PEAK = -3.0  # dBFS before encoding; the Vorbis encoder overshoots a little
DC_BLOCK_HZ = 20.0
BPM = 116
STEP = 60.0 / BPM / 4  # one sixteenth
STEPS_PER_BAR = 16
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Melodies, one bar per line, 16 sixteenth steps: a note starts a tone, "-" holds it, "." rests.
THEME_A = [
    "D5 - - - A4 - - - D5 - E5 - F5 - - -",
    "E5 - D5 - C5 - D5 - A4 - - - . . . .",
    "D5 - - - Bb4 - - - D5 - F5 - Bb5 - - -",
    "A5 - G5 - F5 - E5 - C#5 - - - A4 - - -",
    "D5 - - - A4 - - - D5 - E5 - F5 - G5 -",
    "A5 - - - G5 - F5 - G5 - - - D5 - - -",
    "E5 - F5 - E5 - D5 - C#5 - D5 - E5 - - -",
    "D5 - - - - - - - . . . . A4 - - -",
]
THEME_B = [
    "C5 - F5 - A5 - - - G5 - F5 - E5 - - -",
    "E5 - - - G5 - - - C6 - - - Bb5 - A5 -",
    "A5 - - - F5 - - - D5 - F5 - A5 - - -",
    "G5 - - - E5 - C#5 - E5 - - - A4 - - -",
    "F5 - - - D5 - F5 - Bb5 - - - A5 - G5 -",
    "A5 - - - F5 - - - C5 - - - F5 - - -",
    "G5 - A5 - Bb5 - A5 - G5 - F5 - E5 - D5 -",
    "C#5 - - - E5 - - - A5 - - - - - - -",
]
THEME_C = [  # a quieter, lower middle part over the same chords as A
    "F4 - - - - - - - A4 - - - G4 - F4 -",
    "E4 - - - - - - - D4 - - - - - - -",
    "F4 - - - - - - - Bb4 - - - A4 - G4 -",
    "A4 - - - - - - - E4 - - - - - - -",
    "F4 - - - - - - - A4 - - - D5 - - -",
    "D5 - - - Bb4 - - - G4 - - - - - - -",
    "A4 - - - C#5 - - - E5 - - - G5 - - -",
    "F5 - - - E5 - - - C#5 - - - A4 - - -",
]
CHORDS_A = ["Dm", "Dm", "Bb", "A", "Dm", "Gm", "A", "Dm"]
CHORDS_B = ["F", "C", "Dm", "A", "Bb", "F", "Gm", "A"]
CHORD_TONES = {
    "Dm": ("D", [0, 3, 7]), "Gm": ("G", [0, 3, 7]), "Bb": ("Bb", [0, 4, 7]),
    "A": ("A", [0, 4, 7]), "F": ("F", [0, 4, 7]), "C": ("C", [0, 4, 7]),
}

# Sections: (melody bars or None, chords, harmony style, drum style)
FORM = [
    (None, CHORDS_A[:4], "none", "intro"),
    (THEME_A, CHORDS_A, "none", "march"),
    (THEME_A, CHORDS_A, "arp", "march"),
    (THEME_B, CHORDS_B, "pad", "march"),
    (THEME_C, CHORDS_A, "arp", "soft"),
    (THEME_B, CHORDS_B, "arp", "march"),
    (None, CHORDS_A, "arp", "soft"),
    (THEME_C, CHORDS_A, "pad", "march"),
    (THEME_A, CHORDS_A, "arp", "fill"),
]


def midi(name):
    letter = name[0]
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def parse_bar(line):
    """Returns [(start step, length in steps, midi note)] of one bar."""
    tokens = line.split()
    if len(tokens) != STEPS_PER_BAR:
        raise ValueError("bar needs %d steps: %r" % (STEPS_PER_BAR, line))
    notes = []
    for i, t in enumerate(tokens):
        if t == "-":
            if notes and notes[-1][0] + notes[-1][1] == i:
                notes[-1] = (notes[-1][0], notes[-1][1] + 1, notes[-1][2])
        elif t != ".":
            notes.append((i, 1, midi(t)))
    return notes


def chord_notes(chord, octave):
    root, intervals = CHORD_TONES[chord]
    base = midi(root + str(octave))
    return [base + k for k in intervals]


class Voice:
    """A monophonic line rendered sample by sample into one list. The list is a loop: what runs past
    its end sounds at its start, as it does when the music plays round."""

    def __init__(self, total):
        self.buf = [0.0] * total

    def put(self, start, samples):
        total = len(self.buf)
        end = min(total, start + len(samples))
        self.buf[start:end] = samples[: end - start]
        spill = samples[end - start:]
        self.buf[: len(spill)] = spill

    def delayed(self, samples):
        """The line as heard samples later, wrapping round the loop."""
        return self.buf[-samples:] + self.buf[:-samples]


def _blep(t, dt):
    """The polynomial correction that rounds off a unit step at phase 0 over one sample."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def pulse(n, f, amp, duty, decay=0.35):
    """A pulse wave with its edges band-limited (no aliasing above Nyquist) and centred on zero:
    an uncentred narrow pulse carries a DC offset of amp * (2 duty - 1)."""
    inc = f / RATE
    k = amp * decay / max(1, n)
    out = []
    for i in range(n):
        phase = (i * inc) % 1.0
        v = (1.0 if phase < duty else -1.0) + _blep(phase, inc) - _blep((phase - duty) % 1.0, inc)
        out.append((amp - k * i) * (v - (2.0 * duty - 1.0)))
    return _edges(out)


def triangle(n, f, amp):
    inc = f / RATE
    out = [amp * (4.0 * abs((i * inc) % 1.0 - 0.5) - 1.0) for i in range(n)]
    return _edges(out)


def noise(n, amp, tau, seed, lowpass=False):
    r = random.Random(seed)
    out = []
    prev = 0.0
    for i in range(n):
        v = r.uniform(-1.0, 1.0)
        if lowpass:
            prev = prev * 0.6 + v * 0.4
            v = prev
        out.append(amp * v * math.exp(-i / tau))
    return _edges(out)


def kick(n, amp):
    out = []
    phase = 0.0
    for i in range(n):
        f = 50 + 110 * math.exp(-i / 300.0)
        phase += f / RATE
        out.append(amp * math.exp(-i / 2500.0) * (4.0 * abs(phase % 1.0 - 0.5) - 1.0))
    return _edges(out)


def _edges(out, fade=40):
    n = len(out)
    for i in range(min(fade, n)):
        g = i / fade
        out[i] *= g
        out[n - 1 - i] *= g
    return out


def render():
    """Renders the whole form; returns interleaved 16-bit stereo samples."""
    bars = sum(len(ch) for _m, ch, _h, _d in FORM)
    step = int(round(STEP * RATE))
    bar_len = step * STEPS_PER_BAR
    total = bars * bar_len
    lead, harm, bass, drum, hat_left, hat_right = (Voice(total) for _ in range(6))
    bar = 0
    seed = 0
    for melody, chords, harmony, drums in FORM:
        for b, chord in enumerate(chords):
            origin = (bar + b) * bar_len
            if melody:
                for s, length, m in parse_bar(melody[b]):
                    n = length * step - step // 4
                    lead.put(origin + s * step, pulse(n, freq(m), 0.20, 0.25))
            tones = chord_notes(chord, 4)
            if harmony == "arp":
                for i in range(8):
                    m = tones[[0, 1, 2, 1][i % 4]] + (12 if i >= 4 else 0)
                    harm.put(origin + i * 2 * step, pulse(step * 2 - step // 2, freq(m), 0.09, 0.125, 0.6))
            elif harmony == "pad":
                for half in range(2):
                    harm.put(origin + half * 8 * step, pulse(step * 8 - step // 2, freq(tones[1]), 0.08, 0.5, 0.5))
            root = chord_notes(chord, 2)[0]
            fifth = root + 7
            pattern = [root, None, root + 12, None, fifth, None, root, root, root, None, root + 12, None, fifth, None, fifth + 5, None]
            for i, m in enumerate(pattern):
                if m is not None:
                    bass.put(origin + i * step, triangle(step - step // 6, freq(m), 0.30))
            for i in range(16):
                seed += 1
                if drums == "soft":
                    if i % 8 == 0:
                        drum.put(origin + i * step, kick(step, 0.30))
                    if i % 4 == 2:
                        hat_right.put(origin + i * step, noise(step // 3, 0.05, 200.0, seed))
                    continue
                if i % 8 == 0:
                    drum.put(origin + i * step, kick(step, 0.38))
                elif i % 8 == 4:
                    drum.put(origin + i * step, noise(step, 0.22, 900.0, seed, lowpass=True))
                elif drums == "fill" and b == len(chords) - 1 and i >= 12:
                    drum.put(origin + i * step, noise(step, 0.16, 500.0, seed, lowpass=True))
                elif drums == "intro" and i in (14, 15) and b % 2 == 1:
                    drum.put(origin + i * step, noise(step, 0.14, 400.0, seed, lowpass=True))
                if drums != "intro" and i % 2 == 0:
                    (hat_left if i % 4 == 0 else hat_right).put(origin + i * step, noise(step // 3, 0.06, 150.0, seed + 100000))
        bar += len(chords)
    return _levelled([_dc_blocked(ch) for ch in _stereo(lead, harm, bass, drum, hat_left, hat_right, step)])


# Where each line sits, as (left, right) gains, in the order _stereo takes them: the lead left of
# centre with its echo answering from the right and once more from the left, the harmony right of
# centre, the hats alternating, bass and drums in the middle.
PAN = [
    ("lead", 0.9, 0.45), ("echo", 0.0, 0.4), ("second echo", 0.22, 0.0), ("harmony", 0.4, 0.95),
    ("bass", 1.0, 1.0), ("drums", 1.0, 1.0), ("left hats", 0.9, 0.35), ("right hats", 0.35, 0.9),
]
ECHO_STEPS = 3


def _stereo(lead, harm, bass, drum, hat_left, hat_right, step):
    lines = [lead.buf, lead.delayed(ECHO_STEPS * step), lead.delayed(2 * ECHO_STEPS * step), harm.buf, bass.buf,
             drum.buf, hat_left.buf, hat_right.buf]
    sides = []
    for side in (1, 2):
        g = [entry[side] for entry in PAN]
        sides.append([g[0] * a + g[1] * e + g[2] * f + g[3] * h + g[4] * b + g[5] * d + g[6] * x + g[7] * y
                      for a, e, f, h, b, d, x, y in zip(*lines)])
    return sides


def _dc_blocked(x):
    """A first-order high pass at about 20 Hz: whatever offset the voices leave drains away."""
    r = 1.0 - 2.0 * math.pi * DC_BLOCK_HZ / RATE
    y, prev_x, prev_y = [], 0.0, 0.0
    for v in x:
        prev_y = v - prev_x + r * prev_y
        prev_x = v
        y.append(prev_y)
    return y


def _levelled(channels):
    """Interleaved 16-bit samples at the loudness target, or lower where the peak limit says so."""
    probe = audio.Pcm([[int(v * 32767) for v in ch] for ch in channels], RATE)
    gain_db = min(LOUDNESS - audio.loudness_lufs(probe), PEAK - audio.peak_dbfs(probe))
    scale = 10 ** (round(gain_db, 2) / 20) * 32767
    samples = array.array("h")
    for lv, rv in zip(*channels):
        samples.append(max(-32767, min(32767, int(round(lv * scale)))))
        samples.append(max(-32767, min(32767, int(round(rv * scale)))))
    return samples


def encode(samples):
    with tempfile.TemporaryDirectory(prefix="assetgen-msx-") as folder:
        pcm = os.path.join(folder, "menu.wav")
        with wave.open(pcm, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            data = samples
            if sys.byteorder == "big":
                data = array.array("h", samples)
                data.byteswap()
            w.writeframes(data.tobytes())
        ogg = os.path.join(folder, "menu.ogg")
        subprocess.run(["oggenc", "-Q", "-q", "3", "-s", "1", "-o", ogg, pcm], check=True)
        with open(ogg, "rb") as f:
            return f.read()


def build(tree):
    tree.put("msx/menu.ogg", encode(render()))
    tree.json("msx/menu.json", {"group": "menu", "msx": {"musics": [{"name.id": "main.menu.music", "loop": -1, "fade.in": 800}]}})
