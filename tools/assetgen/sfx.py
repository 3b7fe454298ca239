"""Sound effects at 22050 Hz, 16-bit mono: one-shots synthesised with sox (-R: repeatable noise,
-D: no dither), loops computed here from whole periods so that their end runs on into their start.
Every sound is then levelled to a loudness target by its role, never above -1 dBFS."""
import math
import os
import random
import subprocess
import tempfile

from . import audio

SAMPLE_RATE = 22050
RATE = ["-r", str(SAMPLE_RATE), "-c", "1", "-b", "16"]
PEAK_CEILING = -1.1  # dBFS, a little under the -1 dBFS limit so rounding never crosses it


class Studio:
    """Runs sox in a scratch folder; every call yields a file name in that folder."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def _name(self):
        self.count += 1
        return os.path.join(self.folder, "t%03d.wav" % self.count)

    def synth(self, *effects):
        out = self._name()
        subprocess.run(["sox", "-R", "-D", "-n"] + RATE + [out] + [str(e) for e in effects], check=True)
        return out

    def silence(self, seconds):
        return self.synth("trim", "0", "%.4f" % seconds)

    def concat(self, files, *effects):
        out = self._name()
        subprocess.run(["sox", "-R", "-D"] + list(files) + RATE + [out] + [str(e) for e in effects], check=True)
        return out

    def mix(self, files, *effects):
        out = self._name()
        subprocess.run(["sox", "-R", "-D", "-m"] + list(files) + RATE + [out] + [str(e) for e in effects], check=True)
        return out

    def samples(self, values):
        """Writes float samples (full scale 1.0) as 16-bit PCM and returns the file name."""
        out = self._name()
        audio.write_wav(out, (v * 32767 for v in values), SAMPLE_RATE)
        return out

    def level(self, path, target_lufs):
        """Brings a sound to a loudness, or as close as its peak allows under the ceiling.

        The gain is rounded to a hundredth of a decibel, so that the tiny differences of floating
        point between machines cannot change the written samples.
        """
        pcm = audio.read_wav(path)
        gain = min(target_lufs - audio.loudness_lufs(pcm), PEAK_CEILING - audio.peak_dbfs(pcm))
        return self.concat([path], "gain", "%.2f" % gain)


def click(s):
    return s.synth("synth", 0.03, "square", 1800, "fade", 0, 0.03, 0.025)


def key(s):
    notes = [(0.06, 1047), (0.06, 1319), (0.06, 1568), (0.12, 2093)]
    parts = [s.synth("synth", d, "square", f, "fade", 0.002, d, 0.01) for d, f in notes]
    return s.concat(parts, "lowpass", 6000)


def door(s):
    thud = s.synth("synth", 0.09, "sine", 60, "fade", 0, 0.09, 0.08)
    servo = s.synth("synth", 0.5, "square", "180-520", "lowpass", 1500, "fade", 0.01, 0.5, 0.1)
    hiss = s.synth("synth", 0.25, "whitenoise", "lowpass", 4000, "fade", 0.01, 0.25, 0.22, "gain", -8)
    return s.concat([thud, servo, hiss])


def eat(s):
    # Five close bites, squeezed by a compander: sparse crunches with long gaps measure too quiet.
    r = random.Random(41)
    parts = []
    for _ in range(5):
        d = r.uniform(0.05, 0.07)
        parts.append(s.synth("synth", "%.3f" % d, "whitenoise", "sinc", "500-3000", "fade", 0.002, "%.3f" % d, "%.3f" % (d * 0.7)))
        parts.append(s.silence(r.uniform(0.02, 0.05)))
    return s.concat(parts, "gain", -6, "compand", "0.001,0.05", "6:-50,-30,-20,-9,0,-3", "0", "-90", "0.002")


def drink(s):
    parts = []
    for _ in range(3):
        parts.append(s.synth("synth", 0.12, "sine", "320-160", "fade", 0.005, 0.12, 0.04))
        parts.append(s.silence(0.06))
    return s.concat(parts)


def rifle(s):
    return s.synth("synth", 0.09, "whitenoise", "gain", -6, "lowpass", 2500, "overdrive", 20, "fade", 0, 0.09, 0.08, "repeat", 7)


def death(s):
    fall = s.synth("synth", 1.2, "square", "600-80", "tremolo", 7, 40, "lowpass", 3000, "fade", 0.005, 1.2, 0.2)
    tail = s.synth("synth", 0.5, "brownnoise", "fade", 0.01, 0.5, 0.45, "gain", -6)
    return s.concat([fall, tail])


def finish(s):
    notes = [(0.12, 523), (0.12, 659), (0.12, 784), (0.24, 1047), (0.12, 784), (0.6, 1047)]
    parts = []
    for d, f in notes:
        a = s.synth("synth", d, "square", f, "fade", 0.003, d, 0.03, "gain", -6)
        b = s.synth("synth", d, "triangle", f / 2, "fade", 0.003, d, 0.03)
        parts.append(s.mix([a, b]))
    return s.concat(parts, "lowpass", 5000)


def _loop(seconds, voice):
    """Samples of a loop of whole seconds; voice(t) must repeat with a period dividing the length."""
    n = int(seconds * SAMPLE_RATE)
    return [voice(i / SAMPLE_RATE) for i in range(n)]


def _harmonics(fundamental, limit, amplitude):
    """(frequency, amplitude) of the partials of a waveform up to a cut-off, so nothing aliases."""
    out = []
    k = 1
    while k * fundamental <= limit:
        a = amplitude(k)
        if a:
            out.append((k * fundamental, a))
        k += 1
    return out


def _additive(partials, t):
    return sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)


def lift(s):
    # A geared motor: a dull 55-Hz saw (partials rolled off from 700 Hz) and its octave, beating at
    # 8 Hz. Every component repeats within one second, so the second joins itself seamlessly.
    saw = _harmonics(55, 1400, lambda k: (1.0 / k) / (1 + (k * 55 / 700.0) ** 2))
    return s.samples(_loop(1, lambda t: (_additive(saw, t) + 0.5 * math.sin(2 * math.pi * 110 * t))
                           * (0.8 + 0.2 * math.cos(2 * math.pi * 8 * t)) * 0.4))


def siren(s):
    # An air-raid siren rising and falling once in four seconds. The pitch curve is a cosine, so
    # the phase gains a whole number of cycles per turn and the last sample leads into the first.
    period, low, high = 4.0, 350.0, 750.0
    mid, swing = (low + high) / 2, (high - low) / 2

    def phase(t):  # integral of the frequency mid - swing * cos(2 pi t / period)
        return 2 * math.pi * (mid * t - swing * period / (2 * math.pi) * math.sin(2 * math.pi * t / period))

    def voice(t):
        p = phase(t)
        tone = math.sin(p) + 0.3 * math.sin(2 * p) + 0.15 * math.sin(3 * p)
        return math.tanh(1.6 * tone) * 0.6

    return s.samples(_loop(period, voice))


def typewriter(s):
    # Key strikes (a noisy clack over a short low knock) at uneven intervals, then the bell. A
    # compander keeps the strikes' body up, so the page sound is as present as the others.
    r = random.Random(77)
    parts = []
    elapsed = 0.0
    clack = s.synth("synth", 0.025, "whitenoise", "gain", -8, "highpass", 1800, "overdrive", 20, "fade", 0.001, 0.025, 0.01)
    knock = s.synth("synth", 0.025, "sine", "240-120", "fade", 0.001, 0.025, 0.012)
    strike = s.mix([clack, knock])
    while elapsed < 2.4:
        parts.append(strike)
        gap = r.uniform(0.04, 0.12)
        parts.append(s.silence(gap))
        elapsed += gap + 0.025
    parts.append(s.synth("synth", 0.4, "sine", 2500, "fade", 0, 0.4, 0.38, "gain", -6))
    parts.append(s.silence(0.2))
    return s.concat(parts, "gain", -6, "compand", "0.001,0.08", "6:-50,-30,-20,-9,0,-3", "0", "-90", "0.002")


def gravel(s):
    # Two steps a second on loose gravel: a crunch of low noise with grit on top, each long enough
    # to carry, squeezed by a compander.
    r = random.Random(91)
    parts = []
    for _ in range(4):
        crunch = s.synth("synth", 0.2, "brownnoise", "gain", -8, "highpass", 200, "overdrive", 20, "fade", 0.01, 0.2, 0.14)
        grit = s.synth("synth", 0.2, "whitenoise", "gain", -8, "highpass", 2500, "tremolo", r.randint(30, 60), 90, "fade", 0.01, 0.2, 0.12, "gain", -10)
        parts.append(s.mix([crunch, grit]))
        parts.append(s.silence(0.3))
    return s.concat(parts, "gain", -6, "compand", "0.002,0.08", "6:-50,-30,-20,-9,0,-3", "0", "-90", "0.002")


def crtbuzz(s):
    # Mains buzz: a 50-Hz square (odd partials up to 2 kHz) with a faint 7.8-kHz line whine; both
    # complete whole cycles in the two seconds.
    square = _harmonics(50, 2000, lambda k: 1.0 / k if k % 2 else 0.0)
    return s.samples(_loop(2, lambda t: 0.5 * _additive(square, t) + 0.03 * math.sin(2 * math.pi * 7800 * t)))


def hum(s):
    # A generator room's drone for positional scene sounds: 50 Hz and 100 Hz under a slow swell
    # that completes one cycle in the two seconds.
    saw = _harmonics(50, 800, lambda k: (1.0 / k) / (1 + (k * 50 / 400.0) ** 2))
    return s.samples(_loop(2, lambda t: (_additive(saw, t) + 0.6 * math.sin(2 * math.pi * 100 * t))
                           * (0.85 + 0.15 * math.cos(2 * math.pi * 0.5 * t)) * 0.4))


def drip(s):
    drop = s.synth("synth", 0.05, "sine", "1800-700", "fade", 0.002, 0.05, 0.04)
    echo = s.synth("synth", 0.04, "sine", "1500-700", "fade", 0.002, 0.04, 0.035, "gain", -12)
    return s.concat([drop, s.silence(0.09), echo, s.silence(1.6)])


# Loudness targets in LUFS by role: the one-shots all alike, the introduction's page sounds a
# little under them, the ride motor and the closing buzz in the background, ambience faint.
ONE_SHOT = -14.5
PAGE = -16.0
BACKGROUND = -20.0
AMBIENT = -25.0

# file stem, name id, builder, loudness target, description keys, group
SOUNDS = [
    ("click", "click.sound", click, ONE_SHOT, {"loop": 0}, "ui"),
    ("key", "key.collecting.sound", key, ONE_SHOT, {"loop": 0}, "game"),
    ("door", "door.opening.sound", door, ONE_SHOT, {"loop": 0}, "game"),
    ("eat", "eating.sound", eat, ONE_SHOT, {"loop": 0}, "game"),
    ("drink", "drinking.sound", drink, ONE_SHOT, {"loop": 0}, "game"),
    ("rifle", "rifle.firing.sound", rifle, ONE_SHOT, {"loop": 0, "fade.out": 80}, "game"),
    ("death", "death.sound", death, ONE_SHOT, {"loop": 0}, "game"),
    ("finish", "finish.sound", finish, ONE_SHOT, {"loop": 0}, "game"),
    ("lift", "lift.sound", lift, -18.0, {"loop": -1, "fade.in": 50, "fade.out": 150}, "game"),
    ("siren", "civil.alarm", siren, PAGE, {"loop": -1, "fade.in": 200, "fade.out": 300}, "intro"),
    ("typewriter", "typewriting.sound", typewriter, PAGE, {"loop": -1, "fade.out": 100}, "intro"),
    ("gravel", "footsteps.on.gravel", gravel, PAGE, {"loop": -1, "fade.out": 300}, "intro"),
    ("crtbuzz", "crt.buzz.sound", crtbuzz, BACKGROUND, {"loop": -1}, "finish"),
    ("hum", "ambient.hum", hum, AMBIENT, {"loop": -1}, "game"),
    ("drip", "ambient.drip", drip, AMBIENT, {"loop": -1}, "game"),
]


def build(tree):
    with tempfile.TemporaryDirectory(prefix="assetgen-sfx-") as folder:
        studio = Studio(folder)
        for stem, name, builder, target, keys, group in SOUNDS:
            path = studio.level(builder(studio), target)
            with open(path, "rb") as f:
                tree.put("sfx/%s.wav" % stem, f.read())
            tree.json("sfx/%s.json" % stem, {"group": group, "sfx": {"sounds": [dict({"name.id": name}, **keys)]}})
