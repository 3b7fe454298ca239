"""Checks an asset tree for everything that would stop the program at load time or break a screen.

Usage: python3 -m assetgen.validate <asset folder>. Prints one line per problem; exit status 1 if any.
"""
import os
import re
import subprocess
import sys
import wave

from PIL import Image

from . import audio, decor_checks, game_rules, glyph_checks, keycap_legends, lift_pads, scene_checks, text_fit
from .catalogue import Report, animation_frames, scan
from .font_cells import font_glyphs
from .screen_facts import DOSSIER_LINES, STORY_PICTURE_ROWS, anchor_point


# Every resource the program looks up by name, with its kind.
FIXED = {
    "terminal.font": "font", "big.outline.font": "font", "fraktur.font": "font",
    "v1.plans.tailset": "tileset",
    "game.logo": "image", "background.pistol": "image", "quillmark.logo": "image", "title.screen": "image",
    "introduction.london": "image", "introduction.plans": "image", "introduction.bunker.entry": "image",
    "controls.keyboard": "image", "controls.gamepad.joystick": "image", "end.screen": "image", "retro.screen": "image",
    "arrow.up": "image", "arrow.down": "image", "arrow.both": "image",
    "english.lang": "image", "polish.lang": "image", "czech.lang": "image", "slovak.lang": "image",
    "hungarian.lang": "image", "italian.lang": "image", "german.lang": "image", "french.lang": "image",
    "spanish.lang": "image",
    "tiber.idle.left": "graphics",
    "click.sound": "sound", "lift.sound": "sound", "door.opening.sound": "sound", "key.collecting.sound": "sound",
    "drinking.sound": "sound", "eating.sound": "sound", "rifle.firing.sound": "sound", "death.sound": "sound",
    "finish.sound": "sound", "civil.alarm": "sound", "typewriting.sound": "sound", "footsteps.on.gravel": "sound",
    "crt.buzz.sound": "sound",
    "main.menu.music": "music",
}
PLAYER_CONTROLLERS = ["idle.left", "idle.right", "go.left", "go.right", "jump.left", "jump.right", "fall.left",
                      "fall.right", "smoke", "die.left", "die.right", "vomit.left", "vomit.right"]
FIXED_ANIMATORS = {"player.animator": PLAYER_CONTROLLERS, "hit.animator": ["hit"]}
FIXED_LAYOUTS = ["main.hud"]

PEAK_LIMIT_DBFS = -1.0
DC_LIMIT = 0.01  # of full scale
ONE_SHOT_SPREAD_LU = 4.0  # every one-shot within about 2 LU of the others' middle
# The menu click answers every move through a menu, so it is a short soft tick under the game's
# one-shots rather than one of them: at most this long, this high and this far under the quietest.
MENU_CLICK = "click.sound"
MENU_CLICK_MAX_SECONDS = 0.04
MENU_CLICK_PEAK_DBFS = -9.0
MENU_CLICK_UNDER_LU = 6.0
COPY_LIKENESS = 0.95  # events whose waveforms correlate above this are copies of each other
COPIES_ALLOWED = 2  # a note may sound twice; the same step, shot or strike three times is a clone
STEREO_SIDE_MIN_DB = -15.0  # a stereo file's side signal at most this far under its mid
MUSIC_SEAM_DIP_DB = 20.0  # the join of a music loop no further under the music around it
SOLID_COLLIDERS = game_rules.SOLID  # the tile colliders the hero stands on

# Characters a text may use: every one must have a glyph in the terminal font.
TEXT_CHARACTERS = [chr(c) for c in range(32, 127)] + [chr(c) for c in range(0xC0, 0x180)]


def check_references(report, cat):
    for name, (rel, a) in sorted(cat.animators.items(), key=lambda kv: str(kv[0])):
        ctrls = a.get("controllers")
        if not isinstance(ctrls, list):
            report.error(rel, "animator %r needs a 'controllers' array" % name)
            continue
        for c in ctrls:
            ref = c.get("resource.ref.id")
            kind = cat.resources.get(ref, (None,))[0]
            if kind != "animation":
                report.error(rel, "controller %r refers to %r, which is not an animation" % (c.get("name.id"), ref))
    for name, (rel, u) in sorted(cat.layouts.items(), key=lambda kv: str(kv[0])):
        for cont in (u.get("layer") or {}).get("containers", []):
            for o in cont.get("objects", []):
                kind = cat.resources.get(o.get("resource.ref.id"), (None,))[0]
                if kind not in ("image", "animation", "matrix"):
                    report.error(rel, "layout %r object %r is not an image, animation or images matrix" % (name, o.get("resource.ref.id")))


def check_fixed(report, cat):
    for name, kind in sorted(FIXED.items()):
        got = cat.resources.get(name, (None,))[0]
        if got is None:
            report.error(name, "required resource is missing")
        elif kind == "graphics" and got not in ("image", "animation"):
            report.error(name, "must be an image or an animation, found %s" % got)
        elif kind != "graphics" and got != kind:
            report.error(name, "must be a %s, found %s" % (kind, got))
    for name, controllers in FIXED_ANIMATORS.items():
        if name not in cat.animators:
            report.error(name, "required animator is missing")
            continue
        rel, a = cat.animators[name]
        have = [c.get("name.id") for c in a.get("controllers", [])]
        for c in controllers:
            if c not in have:
                report.error(rel, "animator %r lacks the controller %r" % (name, c))
    for name in FIXED_LAYOUTS:
        if name not in cat.layouts:
            report.error(name, "required UI layout is missing")


def check_hero(report, cat):
    """Every pose of the hero must carry the same rectangle collider around the same anchor.

    Poses may differ in width (a wide frame gives a falling hat or drifting smoke room), but the
    anchor stays the top centre, so the body stands on the same point and the collider does not
    move when the pose changes.
    """
    if "player.animator" not in cat.animators:
        return
    rel, a = cat.animators["player.animator"]
    first = None
    for c in a.get("controllers", []):
        res = cat.resources.get(c.get("resource.ref.id"))
        if not res or res[0] != "animation":
            continue
        collider = res[2].get("collider")
        if not isinstance(collider, dict) or "rectangle" not in collider:
            report.error(res[1], "hero animation %r needs an explicit rectangle collider" % c.get("resource.ref.id"))
            continue
        rect_ = collider["rectangle"]
        if res[2].get("anchor") == "top" and rect_["offset"]["y"] + rect_["size"]["height"] != res[2].get("height"):
            report.error(res[1], "hero animation %r: the collider must end on the frame's bottom row, where the feet are" % c.get("resource.ref.id"))
        shape = (rect_, res[2].get("anchor"), res[2].get("height"))
        if first is None:
            first = (c.get("resource.ref.id"), shape)
        elif shape != first[1]:
            report.error(res[1], "hero animation %r has another collider, anchor or height than %r" % (c.get("resource.ref.id"), first[0]))


def check_fonts(report, cat):
    def glyphs(name):
        res = cat.resources.get(name)
        return (font_glyphs(res[2]), res[2]["char.size"]) if res and res[0] == "font" else (None, None)

    cells, size = glyphs("terminal.font")
    if cells is not None:
        missing = [c for c in TEXT_CHARACTERS if c not in cells]
        if missing:
            report.error("terminal.font", "no glyph for %s" % " ".join("U+%04X" % ord(c) for c in missing[:12]))
        if size["width"] > 6 or size["height"] > 10:
            report.error("terminal.font", "glyph cell %dx%d is larger than 6x10" % (size["width"], size["height"]))
    cells, size = glyphs("big.outline.font")
    if cells is not None:
        if any(str(d) not in cells for d in range(10)):
            report.error("big.outline.font", "needs the ten digits")
        if size["height"] > 12:
            report.error("big.outline.font", "glyphs taller than 12 pixels run off the screen")
    cells, size = glyphs("fraktur.font")
    if cells is not None:
        for line in DOSSIER_LINES:
            missing = sorted({c for c in line if c not in cells})
            if missing:
                report.error("fraktur.font", "no glyph for %r used in %r" % ("".join(missing), line))
        if size["width"] > 9 or size["height"] > 10:
            report.error("fraktur.font", "glyph cell %dx%d exceeds 9x10" % (size["width"], size["height"]))
        check_dossier_top_row(report, cat, cells, size)


def _tiles(img, entry):
    """Tile index -> the tile's picture."""
    o, ts = entry["offset"], entry["tile.size"]
    out = {}
    for i in range(entry["columns"] * entry["rows"]):
        x = o["x"] + (i % entry["columns"]) * ts["width"]
        y = o["y"] + (i // entry["columns"]) * ts["height"]
        out[i] = img.crop((x, y, x + ts["width"], y + ts["height"]))
    return out


def _tones(tile):
    """(mean, standard deviation) of the luminance of a tile's opaque pixels, or None."""
    lum = [0.299 * r + 0.587 * g + 0.114 * b for r, g, b, a in tile.getdata() if a]
    if not lum:
        return None
    mean = sum(lum) / len(lum)
    return mean, (sum((v - mean) ** 2 for v in lum) / len(lum)) ** 0.5


def tile_tones(img, entry, colliding=()):
    """(mean, standard deviation) of the luminance of each tile's opaque pixels, by tile index. A
    tile with see-through parts and no collider is a fitting: it is measured as drawn on each wall
    of the set (a tile without collider or see-through parts), and the highest tones count."""
    tiles = _tiles(img, entry)
    opaque = {i for i, t in tiles.items() if t.getextrema()[3][0] == 255}
    walls = [tiles[i] for i in sorted(opaque) if i not in colliding]
    tones = {}
    for i, tile in tiles.items():
        if i in opaque or i in colliding or not walls:
            found = _tones(tile)
        else:
            drawn = [_tones(Image.alpha_composite(wall, tile)) for wall in walls] if _tones(tile) else []
            found = (max(t[0] for t in drawn), max(t[1] for t in drawn)) if drawn else None
        if found:
            tones[i] = found
    return tones


def check_tile_readability(report, cat):
    """Solid tiles must stand out of the background: every tile without a collider darker and
    lower in contrast than every tile the hero can stand on, fittings as drawn on the walls."""
    for name, (kind, rel, entry, _size) in sorted(cat.resources.items()):
        if kind != "tileset" or not entry.get("colliders"):
            continue
        colliding = {i for c in entry["colliders"] for i in c.get("idxs", [])}
        solid = {i for c in entry["colliders"] if c.get("name") in SOLID_COLLIDERS for i in c.get("idxs", [])}
        with Image.open(os.path.join(cat.root, rel[: -len(".json")] + ".png")) as img:
            tones = tile_tones(img.convert("RGBA"), entry, colliding)
        walls = {i: t for i, t in tones.items() if i not in colliding}
        solids = {i: t for i, t in tones.items() if i in solid}
        if not walls or not solids:
            continue
        for k, what in ((0, "brightness"), (1, "contrast")):
            wall = max(walls, key=lambda i: walls[i][k])
            block = min(solids, key=lambda i: solids[i][k])
            if walls[wall][k] >= solids[block][k]:
                report.error(name, "background tile %d has a %s of %.0f, not below solid tile %d (%.0f)"
                             % (wall, what, walls[wall][k], block, solids[block][k]))


def _decoded(report, cat, rel):
    """The PCM of a sound file, or None (reported) when it cannot be read."""
    path = os.path.join(cat.root, rel)
    try:
        return audio.read_ogg(path) if rel.endswith(".ogg") else audio.read_wav(path)
    except (OSError, EOFError, ValueError, wave.Error, subprocess.CalledProcessError) as e:
        report.error(rel, "cannot be measured (%s)" % e)
        return None


def _measured(report, cat):
    """PCM of every WAV and OGG sound, decoded once per validation."""
    if cat.pcm is None:
        cat.pcm = {}
        for rel in sorted(cat.sounds):
            if rel.endswith((".wav", ".ogg")):
                pcm = _decoded(report, cat, rel)
                if pcm is not None:
                    cat.pcm[rel] = pcm
    return cat.pcm


def check_sound_levels(report, cat):
    """Headroom, no clipped samples and no DC offset in every sound and music file."""
    for rel, pcm in _measured(report, cat).items():
        peak = audio.peak_dbfs(pcm)
        if peak > PEAK_LIMIT_DBFS:
            report.error(rel, "peak %.2f dBFS is above %.0f dBFS" % (peak, PEAK_LIMIT_DBFS))
        clipped = audio.clipped_samples(pcm)
        if clipped:
            report.error(rel, "%d samples are clipped at full scale" % clipped)
        dc = audio.dc_offset(pcm)
        if dc > DC_LIMIT:
            report.error(rel, "DC offset %.3f of full scale exceeds %.2f" % (dc, DC_LIMIT))


def check_loop_seams(report, cat):
    """A looping sound must run on from its last sample into its first without a click."""
    for rel, pcm in _measured(report, cat).items():
        if not any(e.get("loop") == -1 for e in cat.sounds.get(rel, [])):
            continue
        join, inner = audio.loop_seam(pcm)
        if join > inner:
            report.error(rel, "loops with a step of %d at the seam, larger than any step inside (%d)" % (join, inner))


def _is_menu_click(cat, rel):
    return any(e.get("name.id") == MENU_CLICK for e in cat.sounds.get(rel, []))


def _one_shot_levels(report, cat):
    """(loudness, file) of every sound effect played once but the menu click, which has a rule
    of its own."""
    levels = []
    for rel, pcm in _measured(report, cat).items():
        if (rel.startswith("sfx/") and all(e.get("loop") == 0 for e in cat.sounds.get(rel, []))
                and not _is_menu_click(cat, rel)):
            lufs = audio.loudness_lufs(pcm)
            if lufs != float("-inf"):
                levels.append((lufs, rel))
    return levels


def check_one_shot_loudness(report, cat):
    """Sounds played once should be equally loud, so none drowns or hides another."""
    levels = _one_shot_levels(report, cat)
    if len(levels) < 2:
        return
    (low, quiet), (high, loud) = min(levels), max(levels)
    if high - low > ONE_SHOT_SPREAD_LU:
        report.error("sfx", "one-shot loudness spreads over %.1f LU, from %s (%.1f LUFS) to %s (%.1f LUFS); keep it within %.0f LU"
                     % (high - low, quiet, low, loud, high, ONE_SHOT_SPREAD_LU))


def check_menu_click(report, cat):
    """The menu click is a short soft tick that sits under every sound played once in the game."""
    levels = _one_shot_levels(report, cat)
    for rel, pcm in _measured(report, cat).items():
        if not _is_menu_click(cat, rel):
            continue
        seconds, peak = pcm.frames / pcm.rate, audio.peak_dbfs(pcm)
        if seconds > MENU_CLICK_MAX_SECONDS:
            report.error(rel, "the menu click lasts %.0f ms, longer than %.0f ms"
                         % (seconds * 1000, MENU_CLICK_MAX_SECONDS * 1000))
        if peak > MENU_CLICK_PEAK_DBFS:
            report.error(rel, "the menu click peaks at %.1f dBFS, above %.0f dBFS" % (peak, MENU_CLICK_PEAK_DBFS))
        if levels:
            low, quiet = min(levels)
            lufs = audio.loudness_lufs(pcm)
            if lufs > low - MENU_CLICK_UNDER_LU:
                report.error(rel, "the menu click measures %.1f LUFS; keep it at least %.0f LU under %s (%.1f LUFS), "
                             "the quietest one-shot" % (lufs, MENU_CLICK_UNDER_LU, quiet, low))


def check_event_variety(report, cat):
    """Repeated steps, shots or strikes must differ a little, or the ear hears one sample stamped out."""
    for rel, pcm in _measured(report, cat).items():
        if not rel.startswith("sfx/"):
            continue
        onsets = audio.copied_events(pcm, COPY_LIKENESS)
        if len(onsets) > COPIES_ALLOWED:
            times = ["%.2f" % (o / pcm.rate) for o in sorted(onsets)]
            report.error(rel, "repeats one event %d times (at %s s); vary their pitch, filter or level"
                         % (len(onsets), ", ".join(times[:6] + (["..."] if len(times) > 6 else []))))


def check_stereo_width(report, cat):
    """A stereo file whose sides carry almost the same signal is a mono sound played twice."""
    for rel, pcm in _measured(report, cat).items():
        if len(pcm.channels) == 2:
            ratio = audio.side_to_mid_db(pcm)
            if ratio < STEREO_SIDE_MIN_DB:
                report.error(rel, "is stereo in name only: its side signal lies %.1f dB under its mid (at most %.0f dB wanted)"
                             % (-ratio, -STEREO_SIDE_MIN_DB))


def check_music_seam(report, cat):
    """Looping music must carry on through its join: a hole there is heard as a stumble every round."""
    for rel, pcm in _measured(report, cat).items():
        if rel.startswith("msx/") and any(e.get("loop") == -1 for e in cat.sounds.get(rel, [])):
            dip = audio.seam_dip_db(pcm)
            if dip > MUSIC_SEAM_DIP_DB:
                report.error(rel, "drops %.1f dB under the music around its loop point (at most %.0f dB)"
                             % (dip, MUSIC_SEAM_DIP_DB))


# The plan preview centres dossier line k on y 124 + 10 k and uncovers it with white patches from
# y 120 down: a glyph row above y 120 on the first line stays black on black.
DOSSIER_FIRST_LINE_Y, PATCHES_TOP = 124, 120


def check_dossier_top_row(report, cat, cells, size):
    hidden = PATCHES_TOP - (DOSSIER_FIRST_LINE_Y - size["height"] // 2)
    if hidden <= 0 or cat.root is None:
        return
    _kind, rel, _entry, _size = cat.resources["fraktur.font"]
    with Image.open(os.path.join(cat.root, rel[: -len(".json")] + ".png")) as img:
        alpha = img.convert("RGBA").getchannel("A")
        for c in sorted(set(DOSSIER_LINES[0]) & set(cells)):
            x, y = cells[c]
            if alpha.crop((x, y, x + size["width"], y + hidden)).getbbox():
                report.error("fraktur.font", "%r draws in its top %d row(s), which the first dossier line hides" % (c, hidden))


def source_texts(repo):
    """Non-ASCII characters in the game's C++ string literals, with where they first occur.

    Only game/ is read: the game registers its texts in the nine languages it offers, while the
    engine's own tables also hold a tenth language that this game never shows.
    """
    found = {}
    for top in ("game",):
        for dirpath, _dirs, files in os.walk(os.path.join(repo, top)):
            for n in sorted(files):
                if not n.endswith((".cpp", ".hpp")):
                    continue
                path = os.path.join(dirpath, n)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        for lit in re.findall(r'"((?:[^"\\]|\\.)*)"', line):
                            for c in lit:
                                if ord(c) > 126:
                                    found.setdefault(c, "%s:%d" % (os.path.relpath(path, repo), lineno))
    return found


# The block run of U+00C0..U+00DF hands U+00E0..U+00FF the cells 0x20 below; for two of them that
# is not their capital, so no drawing can serve both: they would show as the other character.
DRAWN_AS_ANOTHER = {"\u00f7": "\u00d7", "\u00ff": "\u00df"}


def check_source_texts(report, cat, repo):
    res = cat.resources.get("terminal.font")
    if not res or res[0] != "font":
        return
    cells = font_glyphs(res[2])
    for c, where in sorted(source_texts(repo).items()):
        if c not in cells or not (0xC0 <= ord(c) <= 0x17F):
            report.error(where, "text character %r (U+%04X) has no glyph in terminal.font" % (c, ord(c)))
        elif c in DRAWN_AS_ANOTHER and "letters.utf8c3.offset" in res[2]:
            report.error(where, "text character %r (U+%04X) draws as %r: the font's lookup shares their cell"
                         % (c, ord(c), DRAWN_AS_ANOTHER[c]))


def check_sizes(report, cat):
    """Sizes and anchors the screens rely on."""
    def entry(name):
        res = cat.resources.get(name)
        return res[2] if res else None

    def size_of(name):
        res = cat.resources.get(name)
        if not res:
            return None
        e, (W, H) = res[2], res[3]
        if res[0] == "animation":
            return animation_frames(e, (W, H))[1]
        return (e.get("width", W - e.get("offset.x", 0)), e.get("height", H - e.get("offset.y", 0)))

    for name in ("title.screen", "end.screen", "controls.keyboard", "controls.gamepad.joystick"):
        if size_of(name) and size_of(name) != (320, 200):
            report.error(name, "must be 320x200")
    for name in ("game.logo", "background.pistol", "quillmark.logo", "title.screen", "end.screen", "retro.screen"):
        e = entry(name)
        if e is not None and e.get("anchor") != "center":
            report.error(name, "must be anchored at its centre")
    for name in ("introduction.london", "introduction.plans", "introduction.bunker.entry"):
        s = size_of(name)
        if s and s[1] > STORY_PICTURE_ROWS:
            report.error(name, "taller than %d pixels: it would touch the marks of the page text's first line"
                         % STORY_PICTURE_ROWS)
    flags = {size_of(n) for n, k in FIXED.items() if n.endswith(".lang") and size_of(n)}
    if len(flags) > 1:
        report.error("flags", "all flags must have one size, found %s" % sorted(flags))
    for name in ("arrow.up", "arrow.down", "arrow.both"):
        s = size_of(name)
        if s and s[1] > 18:
            report.error(name, "taller than 18 pixels")
    ts = entry("v1.plans.tailset")
    if ts and ts.get("columns", 0) * ts.get("rows", 0) < 9:
        report.error("v1.plans.tailset", "needs at least the nine tiles 0..8")
    if ts and (ts["tile.size"]["width"] > 106 or ts["tile.size"]["height"] > 40):
        report.error("v1.plans.tailset", "tiles larger than 106x40 overlap the text strip")


# The main menu: the items' column with its highlight, and the smoking hero's point.
MENU_COLUMN = (25, 94, 135, 154)  # x0, y0, x1, y1 (exclusive ends)
MENU_HERO_POINT = (70, 50)


def _ink_box(cat, name, point):
    """The screen box of an image's (or all of an animation's frames') opaque pixels drawn at point."""
    kind, rel, e, size = cat.resources[name]
    if kind == "animation":
        rects, (w, h) = animation_frames(e, size)
    else:
        w, h = e.get("width", size[0] - e.get("offset.x", 0)), e.get("height", size[1] - e.get("offset.y", 0))
        rects = [(e.get("offset.x", 0), e.get("offset.y", 0), w, h)]
    ax, ay = anchor_point(e.get("anchor"), w, h)
    box = None
    with Image.open(os.path.join(cat.root, rel[: -len(".json")] + ".png")) as img:
        alpha = img.convert("RGBA").getchannel("A")
        for x, y, fw, fh in rects:
            ink = alpha.crop((x, y, x + fw, y + fh)).getbbox()
            if ink:
                b = (point[0] - ax + ink[0], point[1] - ay + ink[1], point[0] - ax + ink[2], point[1] - ay + ink[3])
                box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
    return box


def _overlap(a, b):
    return a and b and a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_menu_layout(report, cat):
    """The menu's background picture must leave the item column and the smoking hero free."""
    if cat.root is None or "player.animator" not in cat.animators:
        return
    logo = cat.resources.get("game.logo")
    smoke = [c.get("resource.ref.id") for c in cat.animators["player.animator"][1].get("controllers", [])
             if c.get("name.id") == "smoke"]
    if not logo or "background.pistol" not in cat.resources or not smoke or smoke[0] not in cat.resources:
        return
    logo_w = logo[2].get("width", logo[3][0] - logo[2].get("offset.x", 0))
    picture = _ink_box(cat, "background.pistol", (320 - logo_w // 2, 115))
    for what, box in (("the menu items' column", MENU_COLUMN), ("the smoking hero", _ink_box(cat, smoke[0], MENU_HERO_POINT))):
        if _overlap(picture, box):
            report.error("background.pistol", "drawn at (%d, 115) it covers %s" % (320 - logo_w // 2, what))


def validate(root, require_fixed=True, repo=None, summary=None):
    """Returns the list of problems found in the asset tree at root; summary, when given, receives
    the scene's object counts and the outcome of its reachability proof."""
    report = Report()
    cat = scan(root, report)
    stages = [check_references, check_tile_readability, decor_checks.check_wall_backgrounds, decor_checks.check_level_decor,
              decor_checks.check_sign_spacing, decor_checks.check_light, lift_pads.check_lift_pads,
              keycap_legends.check_keycap_legends,
              check_sound_levels, check_loop_seams, check_one_shot_loudness, check_menu_click, check_event_variety, check_stereo_width,
              check_music_seam]
    if require_fixed:
        stages += [check_fixed, check_hero, check_fonts, check_sizes, check_menu_layout]
    for stage in stages:
        try:
            stage(report, cat)
        except (TypeError, AttributeError, KeyError, ValueError) as err:
            report.error(root, "%s stopped on a malformed description (%s)" % (stage.__name__, err))
    if repo:
        check_source_texts(report, cat, repo)
        text_fit.check_game_texts(report, cat, repo)
        glyph_checks.check(report, cat, repo)
    scene_checks.check(report, cat, root, require_fixed, summary)
    return report.errors


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if not argv:
        print("usage: python3 -m assetgen.validate <asset folder> [repository root]", file=sys.stderr)
        return 2
    summary = []
    errors = validate(argv[0], repo=argv[1] if len(argv) > 1 else None, summary=summary)
    for line in summary:
        print(line)
    for e in errors:
        print("asset error: " + e, file=sys.stderr)
    if errors:
        print("%d asset problem(s) in %s" % (len(errors), argv[0]), file=sys.stderr)
        return 1
    print("assets valid: %s" % argv[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
