"""Front-end pictures on their screens, for the contact sheet: each picture where the screen
draws it, with the screen's English texts set in the terminal font through the engine's glyph
lookup, in the colours and at the points the screens use. Nothing here goes into the tree."""
import io
import json

from PIL import Image

from . import fonts
from .screen_facts import DOSSIER_LINES, anchor_point

W, H = 320, 200
RED, GOLDENROD, BROWN = (255, 0, 0), (184, 134, 11), (165, 42, 42)
YELLOW, LIGHT_GREY, CYAN, MAGENTA = (255, 255, 0), (211, 211, 211), (0, 255, 255), (255, 0, 255)
MENU_ITEMS = ["NEW GAME", "Settings", "About", "Controls", "Quit"]
INTRODUCTION = [
    ("introduction.london", (25, 5),
     "In the summer of 1944, London becomes the target of relentless attacks by a new, deadly weapon developed by "
     "fascist Germany - the V1 flying bombs. These unmanned missiles bring destruction and terror to the civilian "
     "population. To stop further air raids and find a way to counter them, Allied intelligence must obtain the plans "
     "for this secret weapon."),
    ("introduction.plans", (55, 5),
     "Intelligence reports that the V1 plans are hidden in the heavily guarded \"Wolf's Lair\" (Wolfsschanze) bunker. "
     "Securing them will allow the Allies to develop an effective defense against further attacks."),
    ("introduction.bunker.entry", (85, 5),
     "As a secret Polish agent deep behind enemy lines, your mission is to infiltrate the bunker, locate the V1 plans, "
     "and escape undetected. The enemy will try to stop you.\n\nGood luck, Agent Q-81!"),
]
CONTROLS = [
    ("controls.keyboard", "Keyboard Controls",
     ["cursor keys - move, jump", "ctrl - collect items, interact", "shift - dossier preview with plan",
      "esc / p - pause game", "f11 - toggle fullscreen/window"]),
    ("controls.gamepad.joystick", "Gamepad / Joystick Controls",
     ["stick / d-pad - move, jump", "A/B, 1/2 - collect items, interact", "X/Y, 3/4 - dossier preview with plan"]),
]
SCROLL = ("Mission accomplished. Tiber Varnek successfully infiltrated a heavily guarded bunker of fascist "
          "Germany. After many dangers, he recovered all fragments of the deadly V1 weapon plans. ")


class Screen:
    """A 320x200 frame drawn like the engine draws: pictures by their anchors, text by the font."""

    def __init__(self, tree):
        self.tree = tree
        self.img = Image.new("RGBA", (W, H), (0, 0, 0, 255))
        self.term = self.font("gfx/font/terminal")
        self.pictures = {}
        for rel in sorted(tree.files):
            if rel.startswith("gfx/") and rel.endswith(".json") and "/compounds/" not in rel:
                for e in json.loads(tree.files[rel].decode("utf-8")).get("gfx", {}).get("images", []):
                    self.pictures[e["name.id"]] = (rel[: -len(".json")] + ".png", e)

    def png(self, rel):
        return Image.open(io.BytesIO(self.tree.files[rel])).convert("RGBA")

    def font(self, stem):
        entry = json.loads(self.tree.files[stem + ".json"].decode("utf-8"))["gfx"]["fonts"][0]
        return self.png(stem + ".png"), entry

    def picture(self, name):
        rel, e = self.pictures[name]
        sheet = self.png(rel)
        x, y = e.get("offset.x", 0), e.get("offset.y", 0)
        w, h = e.get("width", sheet.width - x), e.get("height", sheet.height - y)
        return sheet.crop((x, y, x + w, y + h)), anchor_point(e.get("anchor"), w, h)

    def draw_picture(self, name, point):
        pic, (ax, ay) = self.picture(name)
        self.paste_clipped(pic, point[0] - ax, point[1] - ay)

    def paste_clipped(self, pic, x, y):
        self.img.alpha_composite(pic.crop((max(0, -x), max(0, -y), pic.width, pic.height)), (max(0, x), max(0, y)))

    def text(self, s, point, colour, align="default", font=None):
        sheet, entry = font or self.term
        line = fonts.sample(sheet, entry, s, colour)
        gh = entry["char.size"]["height"]
        x, y = point
        if align == "center":
            x, y = x - line.width // 2, y - gh // 2
        elif align == "right":
            x, y = x - line.width, y - gh // 2
        elif align == "left":
            y = y - gh // 2
        self.paste_clipped(line, x, y)

    def fill(self, box, colour):
        x, y, w, h = box
        self.img.paste(Image.new("RGBA", (w, h), colour + (255,)), (x, y))

    def press_prompt(self):
        self.text("<press>", (W - 2, H - 6), CYAN, "right")


def wrap(text, max_chars):
    """Greedy word wrap at line feeds and spaces; a word longer than a line is cut."""
    lines = []
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split(" "):
            while len(word) > max_chars:
                if line:
                    lines.append(line)
                    line = ""
                lines.append(word[:max_chars])
                word = word[max_chars:]
            if not line:
                line = word
            elif len(line) + 1 + len(word) <= max_chars:
                line += " " + word
            else:
                lines.append(line)
                line = word
        lines.append(line)
    return lines


def title_intro(tree):
    shots = []
    for step in ("quillmark.logo", "presents", "title.screen"):
        s = Screen(tree)
        if step == "presents":
            s.text("presents", (W // 2, H // 2), RED, "center")
        else:
            s.draw_picture(step, (W // 2, H // 2))
        shots.append(s.img)
    return shots


def _hero_smoking(tree):
    sheet = Image.open(io.BytesIO(tree.files["gfx/game/tiber.png"])).convert("RGBA")
    e = next(a for a in json.loads(tree.files["gfx/game/tiber.json"].decode("utf-8"))["gfx"]["animations"]
             if a["name.id"] == "tiber.smoke")
    f = e["frames"][9]
    return sheet.crop((f["x"], f["y"], f["x"] + e["width"], f["y"] + e["height"])), e["width"] // 2


def main_menu(tree, selected=0):
    s = Screen(tree)
    hero, hero_ax = _hero_smoking(tree)
    s.img.alpha_composite(hero, (70 - hero_ax, 50))
    logo, _ = s.picture("game.logo")
    half = logo.width // 2
    s.draw_picture("background.pistol", (W - half, H // 2 + 15))
    s.draw_picture("game.logo", (W // 2, 20))
    s.text("Agent Q-81", (W // 2 + half, 36), RED, "right")
    s.text("0.25.1 (26.03.2026)", (W // 4, H - 20), GOLDENROD, "center")
    s.text("(c) 2026 Quillmark", (W // 4, H - 10), GOLDENROD, "center")
    gh = s.term[1]["char.size"]["height"]
    s.fill((25, 98 - gh // 2 + 12 * selected, W // 2 - 50, gh + 4), (105, 105, 105))
    for i, item in enumerate(MENU_ITEMS):
        s.text(item, (W // 4, 100 + 12 * i), (255, 255, 255), "center")
    return s.img


def introduction(tree):
    shots = []
    for name, point, text in INTRODUCTION:
        s = Screen(tree)
        s.draw_picture(name, point)
        gh = s.term[1]["char.size"]["height"]
        for i, line in enumerate(wrap(text, (W - 32) // s.term[1]["char.size"]["width"])):
            s.text(line, (16, H // 2 + i * (gh + 2)), BROWN)
        s.press_prompt()
        shots.append(s.img)
    return shots


def controls(tree):
    shots = []
    for name, header, lines in CONTROLS:
        s = Screen(tree)
        s.draw_picture(name, (0, 0))
        s.text(header, (W // 2, 10), YELLOW, "center")
        for i, line in enumerate(lines):
            s.text(line, (W // 2, 30 + 10 * i), LIGHT_GREY, "center")
        s.press_prompt()
        shots.append(s.img)
    return shots


def game_finished(tree, scroll_x=24):
    s = Screen(tree)
    s.draw_picture("retro.screen", (160, 92))
    s.text(SCROLL, (scroll_x, 146), CYAN, "left")
    s.draw_picture("end.screen", (160, 100))
    return s.img


def plan_preview(tree, plan_parts, text_parts):
    """The dossier with some plan parts and text parts collected."""
    s = Screen(tree)
    desc = json.loads(tree.files["gfx/game/v1.plans.json"].decode("utf-8"))["gfx"]["tilesets"][0]
    tiles = s.png("gfx/game/v1.plans.png")
    tw, th = desc["tile.size"]["width"], desc["tile.size"]["height"]
    for i in plan_parts:
        x, y = (i % 3) * tw, (i // 3) * th
        s.img.alpha_composite(tiles.crop((x, y, x + tw, y + th)), (1 + x, y))
    for i in text_parts:
        s.fill(((i % 4) * 80, 120 + (i // 4) * 27, 80, 27), (255, 255, 255))
    frak = s.font("gfx/font/fraktur")
    for k, line in enumerate(DOSSIER_LINES):
        text = fonts.sample(frak[0], frak[1], line, (0, 0, 0))
        # black letters show only over the white patches, as on the screen
        top = 124 + 10 * k - frak[1]["char.size"]["height"] // 2
        left = 160 - text.width // 2
        for y in range(text.height):
            for x in range(text.width):
                if text.getpixel((x, y))[3] and s.img.getpixel((left + x, top + y))[:3] == (255, 255, 255):
                    s.img.putpixel((left + x, top + y), (0, 0, 0, 255))
    return s.img


def shots(tree):
    """(label, picture) pairs of every front-end screen that shows a picture of the tree."""
    out = []
    for label, img in zip(("title intro: logo", "title intro: presents", "title intro: title"), title_intro(tree)):
        out.append((label, img))
    out.append(("main menu", main_menu(tree)))
    for i, img in enumerate(introduction(tree)):
        out.append(("introduction page %d" % (i + 1), img))
    for label, img in zip(("controls: keyboard", "controls: gamepad and joystick"), controls(tree)):
        out.append((label, img))
    out.append(("game finished", game_finished(tree)))
    out.append(("plan preview: all parts", plan_preview(tree, range(9), range(12))))
    out.append(("plan preview: some parts", plan_preview(tree, (0, 2, 4, 5, 7), (1, 2, 5, 6, 9, 11))))
    return out
