"""Measurements of 16-bit PCM sound: peak, clipping, DC offset, loop seam, loudness, the separate
events of a sound and how alike they are, stereo width and the level at a loop's join.

Loudness follows ITU-R BS.1770: K-weighting (a high shelf and a high pass, here designed for the
file's own sample rate), 400-ms blocks overlapping by 75 %, an absolute gate at -70 LUFS and a
relative gate 10 LU below the ungated level. A sound shorter than one block is measured as one
block whose rest is silence: the ear sums a short sound's energy over a few hundred milliseconds,
so a 30-ms click heard beside longer sounds of its own level sounds about 10 dB quieter.
"""
import array
import math
import operator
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


def write_wav(path, samples, rate, channels=1):
    """Writes 16-bit PCM; samples are in 16-bit units, interleaved, and are rounded and clamped."""
    data = array.array("h", (max(-32767, min(32767, int(round(v)))) for v in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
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
    energies = []
    for start in starts:
        energies.append(sum(sum(v * v for v in w[start:start + block]) / block for w in weighted))

    def lufs(e):
        return -0.691 + 10 * math.log10(e) if e > 0 else float("-inf")

    kept = [e for e in energies if lufs(e) > -70.0]
    if not kept:
        return float("-inf")
    relative = lufs(sum(kept) / len(kept)) - 10.0
    kept = [e for e in kept if lufs(e) > relative]
    return lufs(sum(kept) / len(kept))


# Loudness of a stretch as a level in dB under full scale; silence sits on this floor.
SILENCE_DB = -120.0


def _mixed(pcm):
    """One channel: the mean of all, so a stereo sound is judged by what both sides carry."""
    if len(pcm.channels) == 1:
        return pcm.channels[0]
    return [sum(frame) / len(frame) for frame in zip(*pcm.channels)]


def _level_db(x):
    power = sum(v * v for v in x) / len(x) if x else 0.0
    return 10 * math.log10(power) - 20 * math.log10(FULL_SCALE) if power > 0 else SILENCE_DB


def window_levels(x, size):
    """Levels in dB of consecutive windows of size samples (a shorter last one is dropped)."""
    return [_level_db(x[i:i + size]) for i in range(0, len(x) - size + 1, size)]


def events(pcm, floor_db=30.0, gap_s=0.02, rise_db=12.0, window_s=0.005):
    """The separate bursts of a sound, as (onset, end) sample indices.

    A burst is a run of windows within floor_db of the loudest window. It ends where the sound
    stays under that for gap_s, or where the next one strikes: a window rise_db above the mean
    level of the gap_s before it, as in a rapid burst whose shots never fall silent (a burst lasts
    gap_s at least, so its own attack does not split it). Its onset is its first sample at half
    its own peak or more, so a copy at another level starts at the same place.
    """
    x = _mixed(pcm)
    size = max(1, int(window_s * pcm.rate))
    levels = window_levels(x, size)
    if not levels:
        return []
    threshold = max(levels) - floor_db
    span = max(1, int(round(gap_s / window_s)))
    runs = []
    for i, level in enumerate(levels):
        if level <= threshold:
            continue
        struck = (runs and i - runs[-1][0] >= span
                  and level - _level_db(x[(i - span) * size:i * size]) >= rise_db)
        if runs and i - runs[-1][1] <= span and not struck:
            runs[-1][1] = i
        else:
            runs.append([i, i])
    found = []
    for first, last in runs:
        start, end = first * size, (last + 1) * size
        half = max(abs(v) for v in x[start:end]) / 2
        onset = next(k for k in range(start, end) if abs(x[k]) >= half)
        found.append((onset, end))
    return found


def _correlation(x, y, lag):
    """Normalised correlation of x against y shifted by lag samples, over their overlap."""
    if lag >= 0:
        a, b = x[: len(y) - lag], y[lag:]
    else:
        a, b = x[-lag:], y[: len(x) + lag]
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    energy = sum(map(operator.mul, a, a)) * sum(map(operator.mul, b, b))
    return sum(map(operator.mul, a, b)) / math.sqrt(energy) if energy > 0 else 0.0


def event_likeness(pcm, length_s=0.05, max_lag=8):
    """(events, likeness): the events of a sound and, for each pair i < j, how alike their
    waveforms are from their onsets: the normalised correlation over the first length_s (or the
    shorter event), allowing max_lag samples of misalignment. Near 1, one is a copy of the other."""
    x = _mixed(pcm)
    found = events(pcm)
    cut = int(length_s * pcm.rate)
    pieces = [x[onset:min(end, onset + cut)] for onset, end in found]
    likeness = {}
    for i, a in enumerate(pieces):
        for j in range(i + 1, len(pieces)):
            n = min(len(a), len(pieces[j]))
            likeness[i, j] = max(_correlation(a[:n], pieces[j][:n], lag) for lag in range(-max_lag, max_lag + 1))
    return found, likeness


def copied_events(pcm, bound):
    """The onsets (in samples) of the largest group of events that copy one of them: the event
    itself first, then every event alike to it above bound. One onset alone when none is copied."""
    found, likeness = event_likeness(pcm)
    best = []
    for i in range(len(found)):
        group = [i] + [j for j in range(len(found)) if j != i and likeness[min(i, j), max(i, j)] > bound]
        if len(group) > len(best):
            best = group
    return [found[k][0] for k in best]


def side_to_mid_db(pcm):
    """How far a stereo sound's side (L - R) lies under its mid (L + R), in dB."""
    left, right = pcm.channels
    side = _level_db([a - b for a, b in zip(left, right)])
    mid = _level_db([a + b for a, b in zip(left, right)])
    return side - mid


def seam_dip_db(pcm, window_s=0.02, around_s=1.0):
    """How far the quieter of the windows just before and just after a loop's join falls under
    the usual level of the music around the join (the median window of the second either side)."""
    x = _mixed(pcm)
    size = max(1, int(window_s * pcm.rate))
    span = min(len(x) // 2, int(around_s * pcm.rate))
    if span < size:
        return 0.0
    around = sorted(window_levels(x[-span:], size) + window_levels(x[:span], size))
    usual = around[len(around) // 2]
    return usual - min(_level_db(x[-size:]), _level_db(x[:size]))
