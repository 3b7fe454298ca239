"""Sound effects, synthesised with sox (-R: repeatable noise, -D: no dither) at 22050 Hz, 16-bit mono."""
import os
import random
import subprocess
import tempfile

RATE = ["-r", "22050", "-c", "1", "-b", "16"]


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

    def level(self, path, peak_db):
        """Normalises to a peak level, so the effects have a consistent loudness."""
        return self.concat([path], "gain", "-n", str(peak_db))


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
    r = random.Random(41)
    parts = []
    for i in range(4):
        parts.append(s.synth("synth", 0.04, "whitenoise", "sinc", "600-2400", "fade", 0.002, 0.04, 0.03))
        parts.append(s.silence(r.uniform(0.05, 0.12)))
    return s.concat(parts)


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


def lift(s):
    # 1 s holds whole cycles of 55 Hz, 110 Hz and the 8 Hz tremolo, so the loop joins cleanly.
    return s.synth("synth", 1, "sawtooth", 55, "synth", 1, "sine", "mix", 110, "gain", -6, "tremolo", 8, 40, "lowpass", 700)


def siren(s):
    rise = s.synth("synth", 2, "sine", "350-750", "fade", 0.01, 2, 0.01)
    fall = s.synth("synth", 2, "sine", "750-350", "fade", 0.01, 2, 0.01)
    return s.concat([rise, fall], "overdrive", 6)


def typewriter(s):
    r = random.Random(77)
    parts = []
    elapsed = 0.0
    tick = s.synth("synth", 0.006, "whitenoise", "gain", -6, "highpass", 2500, "fade", 0, 0.006, 0.004)
    while elapsed < 2.4:
        parts.append(tick)
        gap = r.uniform(0.06, 0.2)
        parts.append(s.silence(gap))
        elapsed += gap + 0.006
    parts.append(s.synth("synth", 0.4, "sine", 2500, "fade", 0, 0.4, 0.38, "gain", -6))
    parts.append(s.silence(0.2))
    return s.concat(parts)


def gravel(s):
    r = random.Random(91)
    parts = []
    for _ in range(4):
        crunch = s.synth("synth", 0.12, "brownnoise", "gain", -6, "highpass", 250, "fade", 0.005, 0.12, 0.08)
        ticks = s.synth("synth", 0.12, "whitenoise", "gain", -6, "highpass", 3000, "tremolo", r.randint(30, 60), 90, "gain", -14)
        parts.append(s.mix([crunch, ticks]))
        parts.append(s.silence(0.38))
    return s.concat(parts)


def crtbuzz(s):
    hum = s.synth("synth", 2, "square", 50, "gain", -6, "lowpass", 2000)
    whine = s.synth("synth", 2, "sine", 7800, "gain", -24)
    return s.mix([hum, whine])


def hum(s):
    # 2 s of whole 50-Hz cycles: a generator room's drone for positional scene sounds.
    return s.synth("synth", 2, "sawtooth", 50, "synth", 2, "sine", "mix", 100, "gain", -6, "lowpass", 400, "tremolo", 0.5, 20)


def drip(s):
    drop = s.synth("synth", 0.05, "sine", "1800-700", "fade", 0.002, 0.05, 0.04)
    echo = s.synth("synth", 0.04, "sine", "1500-700", "fade", 0.002, 0.04, 0.035, "gain", -12)
    return s.concat([drop, s.silence(0.09), echo, s.silence(1.6)])


# file stem, name id, builder, peak dB, description keys, group
SOUNDS = [
    ("click", "click.sound", click, -4, {"loop": 0}, "ui"),
    ("key", "key.collecting.sound", key, -3, {"loop": 0}, "game"),
    ("door", "door.opening.sound", door, -2, {"loop": 0}, "game"),
    ("eat", "eating.sound", eat, -2, {"loop": 0}, "game"),
    ("drink", "drinking.sound", drink, -2, {"loop": 0}, "game"),
    ("rifle", "rifle.firing.sound", rifle, -2, {"loop": 0, "fade.out": 80}, "game"),
    ("death", "death.sound", death, -2, {"loop": 0}, "game"),
    ("finish", "finish.sound", finish, -2, {"loop": 0}, "game"),
    ("lift", "lift.sound", lift, -4, {"loop": -1, "fade.in": 50, "fade.out": 150}, "game"),
    ("siren", "civil.alarm", siren, -4, {"loop": -1, "fade.in": 200, "fade.out": 300}, "intro"),
    ("typewriter", "typewriting.sound", typewriter, -3, {"loop": -1, "fade.out": 100}, "intro"),
    ("gravel", "footsteps.on.gravel", gravel, -3, {"loop": -1, "fade.out": 300}, "intro"),
    ("crtbuzz", "crt.buzz.sound", crtbuzz, -12, {"loop": -1}, "finish"),
    ("hum", "ambient.hum", hum, -10, {"loop": -1}, "game"),
    ("drip", "ambient.drip", drip, -8, {"loop": -1}, "game"),
]


def build(tree):
    with tempfile.TemporaryDirectory(prefix="assetgen-sfx-") as folder:
        studio = Studio(folder)
        for stem, name, builder, peak, keys, group in SOUNDS:
            path = studio.level(builder(studio), peak)
            with open(path, "rb") as f:
                tree.put("sfx/%s.wav" % stem, f.read())
            tree.json("sfx/%s.json" % stem, {"group": group, "sfx": {"sounds": [dict({"name.id": name}, **keys)]}})
