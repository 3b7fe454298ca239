"""Sound effects at 22050 Hz, 16-bit mono: one-shots synthesised with sox (-R: repeatable noise,
-D: no dither), loops computed here from whole periods so that their end runs on into their start,
and series of steps, shots, strikes or drops laid out here from events that each differ a little.
Every sound is then levelled to a loudness target by its role, never above -1 dBFS."""
import collections
import math
import os
import random
import subprocess
import tempfile

from . import audio

SAMPLE_RATE = 22050
RATE = ["-r", str(SAMPLE_RATE), "-c", "1", "-b", "16"]
PEAK_CEILING = -1.1  # dBFS, a little under the -1 dBFS limit so rounding never crosses it
LIMIT_DB = 3.0  # the most a sound's highest peaks may be held down to reach its loudness
FULL_SCALE = 32767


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
        audio.write_wav(out, (v * FULL_SCALE for v in values), SAMPLE_RATE)
        return out

    def mono(self, path):
        """The samples of a mono file written here, as floats at full scale 1.0."""
        return [v / FULL_SCALE for v in audio.read_wav(path).channels[0]]

    def level(self, path, target_lufs, ceiling=PEAK_CEILING):
        """Brings a sound to a loudness, holding its highest peaks (by LIMIT_DB at most) under the
        ceiling (dBFS) with a limiter where they would cross it.

        The gain is rounded to a hundredth of a decibel, so that the tiny differences of floating
        point between machines cannot change the written samples.
        """
        pcm = audio.read_wav(path)
        peak = audio.peak_dbfs(pcm)
        gain = min(target_lufs - audio.loudness_lufs(pcm), ceiling - peak + LIMIT_DB)
        if peak + gain <= ceiling:
            return self.concat([path], "gain", "%.2f" % gain)
        scale = 10 ** (round(gain, 2) / 20)
        out = self._name()
        audio.write_wav(out, _limited([v * scale for v in pcm.channels[0]], FULL_SCALE * 10 ** (ceiling / 20)),
                        SAMPLE_RATE)
        return out


def _limited(x, ceiling, hold=int(0.001 * SAMPLE_RATE)):
    """x with its peaks held at the ceiling by a gain that never changes faster than over 2 hold + 1
    samples: the gain each sample needs, then its smallest value around every sample, then the
    mean of that around every sample, which stays at or under what each sample needs."""
    if not x:
        return []
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    width = 2 * hold + 1
    padded = [1.0] * hold + need + [1.0] * hold
    lowest, window = [], collections.deque()
    for i, g in enumerate(padded):
        while window and padded[window[-1]] >= g:
            window.pop()
        window.append(i)
        if window[0] <= i - width:
            window.popleft()
        if i >= width - 1:
            lowest.append(padded[window[0]])
    padded = [lowest[0]] * hold + lowest + [lowest[-1]] * hold  # the ends' own gain: a peak there stays held
    return [v * (sum(padded[i:i + width]) / width) for i, v in enumerate(x)]


# The menu click: one soft tick, short and well under the game's own sounds, since it answers
# every move through a menu. (length s, pitch of the tick Hz, its decay s, how long it holds s)
CLICK_SECONDS = 0.035
CLICK_TICK = (1700, 0.010, 0.004)


def click(s):
    # A damped tone with a faint inharmonic partial at its attack, like a small wooden key: a
    # plain 30-ms square at the others' loudness is a bright, hard snap that stands out.
    pitch, decay, hold = CLICK_TICK
    n = int(CLICK_SECONDS * SAMPLE_RATE)
    out = []
    for i in range(n):
        t = i / SAMPLE_RATE
        envelope = min(1.0, t / 0.0008, (n - i) / (0.005 * SAMPLE_RATE)) * math.exp(-max(0.0, t - hold) / decay)
        partial = 0.25 * math.sin(2 * math.pi * 2.7 * pitch * t) * math.exp(-t / 0.003)
        out.append(0.3 * envelope * (math.sin(2 * math.pi * pitch * t) + partial))
    return s.concat([s.samples(out)], "lowpass", 6000)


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
    # Five close bites, each its own noise in its own band, squeezed by a compander: sparse crunches
    # with long gaps measure too quiet.
    r = random.Random(41)
    parts = []
    for _ in range(5):
        d = r.uniform(0.05, 0.07)
        low, high = r.randint(450, 650), r.randint(2600, 3400)
        bite = s.samples(_noise(r, d))
        parts.append(s.concat([bite], "sinc", "%d-%d" % (low, high), "fade", 0.002, "-0", "%.3f" % (d * 0.7), "norm", -8))
        parts.append(s.silence(r.uniform(0.02, 0.05)))
    return s.concat(parts, "compand", "0.001,0.05", "6:-50,-30,-20,-9,0,-3", "0", "-20", "0.002")


def drink(s):
    # Three gulps, each a falling tone a little apart from the others in pitch and length.
    parts = []
    for seconds, sweep, gap in ((0.12, "320-160", 0.06), (0.11, "290-150", 0.07), (0.13, "340-170", 0.06)):
        parts.append(s.synth("synth", seconds, "sine", sweep, "fade", 0.005, seconds, 0.04))
        parts.append(s.silence(gap))
    return s.concat(parts)


# The turret's burst, shot by shot: (seconds to the next shot, low pass Hz, level dB). The barrel
# rises and the bolt slows a little, so each crack is a touch duller and quieter than the last.
RIFLE_SHOTS = [
    (0.088, 2800, 0.0), (0.091, 2500, -0.6), (0.087, 2650, -1.1), (0.093, 2350, -1.9),
    (0.090, 2450, -2.4), (0.094, 2200, -3.2), (0.092, 2300, -3.8), (0.120, 2100, -4.6),
]


def rifle(s):
    # Every shot is its own noise through an overdriven low pass, decaying fast; the concrete room
    # answers with a short reverberation that rings on after the last.
    r = random.Random(23)
    parts = []
    for seconds, cutoff, gain in RIFLE_SHOTS:
        crack = s.samples(v * math.exp(-i / (0.03 * SAMPLE_RATE)) for i, v in enumerate(_noise(r, seconds)))
        parts.append(s.concat([crack], "gain", -6, "lowpass", cutoff, "overdrive", 20, "fade", 0, "-0", 0.02, "gain", gain))
    # After a reverb, fade cannot find the end by itself: its stop time is given.
    length = sum(seconds for seconds, _cutoff, _gain in RIFLE_SHOTS) + 0.29
    return s.concat(parts, "highpass", 40, "gain", -3, "pad", 0, 0.3, "reverb", 30, 60, 40, 100, 0, -8,
                    "fade", 0, "%.3f" % length, 0.25)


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


def _noise(r, seconds):
    """White noise of its own for every call, drawn from a seeded generator (sox's is one fixed run),
    at the level of sox's white noise (-11.4 dB RMS), so the recipes' gains hold for both."""
    return [r.uniform(-0.47, 0.47) for _ in range(int(seconds * SAMPLE_RATE))]


def _timeline(seconds, pieces):
    """Mixes (onset s, samples) pieces into one stretch of the given length."""
    out = [0.0] * int(round(seconds * SAMPLE_RATE))
    for onset, samples in pieces:
        start = int(round(onset * SAMPLE_RATE))
        for i, v in enumerate(samples[: len(out) - start]):
            out[start + i] += v
    return out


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


def _strike(r):
    """One key: the type bar's clack on the platen (a burst of noise, kept under 5.5 kHz later), the
    ring of the bar (a damped tone of its own pitch) and the knock of the frame (a low tone falling
    as it dies). Returns (clack, body), each STRIKE_SECONDS long."""
    n = int(STRIKE_SECONDS * SAMPLE_RATE)
    clack = [v * math.exp(-i / (0.004 * SAMPLE_RATE)) * min(1.0, i / 8.0) for i, v in enumerate(_noise(r, STRIKE_SECONDS))]
    ring, knock = r.uniform(700, 1100), r.uniform(150, 230)
    body = []
    for i in range(n):
        t = i / SAMPLE_RATE
        bar = 0.35 * math.sin(2 * math.pi * ring * t) * math.exp(-t / 0.012)
        frame = math.sin(2 * math.pi * knock * (t - t * t / (4 * STRIKE_SECONDS))) * math.exp(-t / 0.025)
        body.append((bar + frame) * min(1.0, i / 16.0, (n - i) / (0.01 * SAMPLE_RATE)))
    return clack, body


STRIKE_SECONDS = 0.06


def typewriter(s):
    # Key strikes at uneven intervals, a word's worth and then a space, then the bell. Every strike
    # has its own noise, ring and knock, as no two keys sound alike; the clacks are band-limited so
    # the keys sound like a machine, not hiss. A compander keeps the strikes' body up, so the page
    # sound is as present as the others.
    r = random.Random(77)
    clacks, bodies = [], []
    elapsed, letters = 0.0, 0
    while elapsed < 2.4:
        clack, body = _strike(r)
        clacks.append((elapsed, clack))
        bodies.append((elapsed, body))
        letters += 1
        if letters >= r.randint(3, 7):  # the end of a word: a pause, then the space bar's duller thump
            letters = 0
            elapsed += r.uniform(0.16, 0.24)
            _clack, thump = _strike(r)
            bodies.append((elapsed, [0.7 * v for v in thump]))
        elapsed += r.uniform(0.07, 0.14)
    length = elapsed + STRIKE_SECONDS
    clack = s.concat([s.samples(_timeline(length, clacks))], "sinc", "900-5500", "gain", 3)
    keys = s.mix([clack, s.samples(_timeline(length, bodies))])
    bell = s.synth("synth", 0.4, "sine", 2500, "fade", 0, 0.4, 0.38, "gain", -6)
    return s.concat([keys, bell, s.silence(0.2)], "gain", -6, "compand", "0.001,0.08", "6:-50,-30,-20,-9,0,-3", "0", "-90", "0.002")


# Four different steps on loose gravel, about two a second: (onset s, speed, high pass Hz, low
# pass Hz, level dB). Speed shifts a step's pitch and length together, as a heavier or lighter tread.
# No walker keeps time like a clock: one foot lands a little sooner than the other and every step
# strays a little more, so the steps fall 470, 550, 445 and 535 ms apart around the loop.
# Each step is levelled on its own first, as the compander leaves them unequal.
STEP_LOUDNESS = -20.0
GRAVEL_STEPS = [
    (0.000, 1.00, 200, 5200, 0.0),
    (0.470, 0.93, 240, 4300, -1.5),
    (1.020, 1.06, 170, 5800, -0.6),
    (1.465, 0.96, 220, 4700, -2.2),
]


def _gravel_step(r):
    """One tread: the heel's dull crunch, then the sole rolling over the stones, a low grind under a
    spray of tiny ticks that thins out. Every call draws its own stones."""
    out = [0.0] * int(0.3 * SAMPLE_RATE)

    def grind(start, seconds, decay, amp):
        low = 0.0
        for i in range(int(seconds * SAMPLE_RATE)):
            low = 0.9 * low + 0.1 * r.uniform(-1.0, 1.0)
            out[start + i] += amp * low * math.exp(-i / (decay * SAMPLE_RATE))

    grind(0, 0.1, 0.03, 4.0)
    roll = int(r.uniform(0.045, 0.07) * SAMPLE_RATE)
    grind(roll, 0.3 - roll / SAMPLE_RATE, 0.05, 2.5)
    for _ in range(r.randint(100, 140)):
        at = roll + int(r.random() ** 1.5 * 0.2 * SAMPLE_RATE)
        amp = r.uniform(0.15, 0.6) * math.exp(-(at - roll) / (0.07 * SAMPLE_RATE))
        for k in range(int(r.uniform(0.001, 0.004) * SAMPLE_RATE)):
            if at + k < len(out):
                out[at + k] += amp * r.uniform(-1.0, 1.0) * math.exp(-k / (0.0008 * SAMPLE_RATE))
    peak = max(abs(v) for v in out)
    return [v * 0.5 / peak for v in out]


def gravel(s):
    r = random.Random(91)
    steps = []
    for onset, speed, high_pass, low_pass, gain in GRAVEL_STEPS:
        step = s.concat([s.samples(_gravel_step(r))], "speed", speed, "overdrive", 20, "gain", -8,
                        "highpass", high_pass, "lowpass", low_pass,
                        "compand", "0.002,0.08", "6:-50,-30,-20,-9,0,-3", "-4", "0", "0.002",
                        "fade", 0, "-0", 0.1)
        steps.append((onset, s.mono(s.level(step, STEP_LOUDNESS + gain))))
    return s.samples(_timeline(2.0, steps))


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


# Water falling from a crack at uneven intervals: (onset s, pitch sweep from and to Hz, level dB,
# with a second small splash). The loop is long enough that its pattern is not heard as a beat.
DRIPS = [
    (0.00, 1800, 700, 0.0, True), (1.37, 1350, 600, -3.0, False), (2.05, 2100, 800, -1.0, True),
    (3.90, 1650, 900, -4.5, False), (4.32, 1950, 640, -2.0, True), (6.10, 1400, 560, -1.5, False),
]
DRIP_LOOP = 7.4


def drip(s):
    drops = []
    for onset, start, end, gain, splash in DRIPS:
        drop = s.synth("synth", 0.05, "sine", "%d-%d" % (start, end), "fade", 0.002, 0.05, 0.04, "gain", gain - 3)
        drops.append((onset, s.mono(drop)))
        if splash:
            echo = s.synth("synth", 0.04, "sine", "%d-%d" % (start * 5 // 6, end), "fade", 0.002, 0.04, 0.035,
                           "gain", gain - 15)
            drops.append((onset + 0.14, s.mono(echo)))
    return s.samples(_timeline(DRIP_LOOP, drops))


# Loudness targets in LUFS by role: the one-shots all alike, the menu click far under them (a
# short sound's energy is summed over a 400-ms block), the introduction's page sounds a little
# under the one-shots, the ride motor and the closing buzz in the background, ambience faint.
ONE_SHOT = -14.5
MENU_CLICK = -28.5
PAGE = -16.0
BACKGROUND = -20.0
AMBIENT = -25.0

# file stem, name id, builder, loudness target, description keys, group
SOUNDS = [
    ("click", "click.sound", click, MENU_CLICK, {"loop": 0}, "ui"),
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


# Sounds whose peaks stay further under full scale than the others': the click is soft, its
# ceiling a little under the -9 dBFS it may reach.
PEAK_CEILINGS = {"click": -9.1}


def build(tree):
    with tempfile.TemporaryDirectory(prefix="assetgen-sfx-") as folder:
        studio = Studio(folder)
        for stem, name, builder, target, keys, group in SOUNDS:
            path = studio.level(builder(studio), target, PEAK_CEILINGS.get(stem, PEAK_CEILING))
            with open(path, "rb") as f:
                tree.put("sfx/%s.wav" % stem, f.read())
            tree.json("sfx/%s.json" % stem, {"group": group, "sfx": {"sounds": [dict({"name.id": name}, **keys)]}})
