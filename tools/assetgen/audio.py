"""Measurements of 16-bit PCM sound: peak, clipping, DC offset, loop seam and loudness.

Loudness follows ITU-R BS.1770: K-weighting (a high shelf and a high pass, here designed for the
file's own sample rate), 400-ms blocks overlapping by 75 %, an absolute gate at -70 LUFS and a
relative gate 10 LU below the ungated level. A sound shorter than one block is one block.
"""
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

FULL_SCALE = 32768.0


class Pcm:
    """The channels of a sound as lists of integer samples, and its sample rate."""

    def __init__(self, channels, rate):
        self.channels = channels
        self.rate = rate

    @property
    def frames(self):
        return len(self.channels[0]) if self.channels else 0


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: only 16-bit PCM is measured" % path)
        n, count = w.getnchannels(), w.getnframes()
        data = array.array("h")
        data.frombytes(w.readframes(count))
        if sys.byteorder == "big":
            data.byteswap()
        return Pcm([list(data[c::n]) for c in range(n)], w.getframerate())


def write_wav(path, samples, rate):
    """Writes mono 16-bit PCM; samples are in 16-bit units and are rounded and clamped."""
    data = array.array("h", (max(-32767, min(32767, int(round(v)))) for v in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read_ogg(path):
    """Decodes a Vorbis file with oggdec into 16-bit PCM."""
    with tempfile.TemporaryDirectory(prefix="assetgen-ogg-") as folder:
        out = os.path.join(folder, "decoded.wav")
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", out, path], check=True)
        return read_wav(out)


def peak_dbfs(pcm):
    peak = max((max(abs(s) for s in ch) for ch in pcm.channels if ch), default=0)
    return 20 * math.log10(peak / FULL_SCALE) if peak else float("-inf")


def clipped_samples(pcm):
    """Samples at the very ends of the 16-bit range, where a waveform has been cut off."""
    return sum(1 for ch in pcm.channels for s in ch if s >= 32767 or s <= -32767)


def dc_offset(pcm):
    """The largest channel mean, as a fraction of full scale."""
    return max((abs(sum(ch) / len(ch)) / FULL_SCALE for ch in pcm.channels if ch), default=0.0)


def loop_seam(pcm):
    """(step at the join from the last sample back to the first, largest step inside), over channels."""
    join = inner = 0
    for ch in pcm.channels:
        if len(ch) < 2:
            continue
        join = max(join, abs(ch[0] - ch[-1]))
        inner = max(inner, max(abs(b - a) for a, b in zip(ch, ch[1:])))
    return join, inner


def _biquad(x, b, a):
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def _k_weighting(rate):
    """The two biquads of the K filter for a sample rate: a +4 dB shelf above 1.5 kHz, a 38-Hz high pass."""
    gain, q, fc = 4.0, 1 / math.sqrt(2), 1500.0
    big_a = 10 ** (gain / 40)
    w0 = 2 * math.pi * fc / rate
    alpha = math.sin(w0) / (2 * q)
    cw, root = math.cos(w0), 2 * math.sqrt(big_a) * alpha
    shelf = ([big_a * ((big_a + 1) + (big_a - 1) * cw + root), -2 * big_a * ((big_a - 1) + (big_a + 1) * cw),
              big_a * ((big_a + 1) + (big_a - 1) * cw - root)],
             [(big_a + 1) - (big_a - 1) * cw + root, 2 * ((big_a - 1) - (big_a + 1) * cw),
              (big_a + 1) - (big_a - 1) * cw - root])
    q, fc = 0.5, 38.0
    w0 = 2 * math.pi * fc / rate
    alpha = math.sin(w0) / (2 * q)
    cw = math.cos(w0)
    high_pass = ([(1 + cw) / 2, -(1 + cw), (1 + cw) / 2], [1 + alpha, -2 * cw, 1 - alpha])
    return shelf, high_pass


def loudness_lufs(pcm):
    """Integrated loudness in LUFS (minus infinity for silence)."""
    shelf, high_pass = _k_weighting(pcm.rate)
    weighted = []
    for ch in pcm.channels:
        x = [s / FULL_SCALE for s in ch]
        weighted.append(_biquad(_biquad(x, *shelf), *high_pass))
    n = pcm.frames
    block, hop = int(0.4 * pcm.rate), int(0.1 * pcm.rate)
    starts = list(range(0, n - block + 1, hop)) if n >= block else [0]
    size = min(block, n)
    energies = []
    for start in starts:
        energies.append(sum(sum(v * v for v in w[start:start + size]) / size for w in weighted))

    def lufs(e):
        return -0.691 + 10 * math.log10(e) if e > 0 else float("-inf")

    kept = [e for e in energies if lufs(e) > -70.0]
    if not kept:
        return float("-inf")
    relative = lufs(sum(kept) / len(kept)) - 10.0
    kept = [e for e in kept if lufs(e) > relative]
    return lufs(sum(kept) / len(kept))
