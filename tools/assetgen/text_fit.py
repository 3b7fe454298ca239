"""Checks that every game text fits its place on the 320x200 screen, in every language.

The texts are read from their one source file, where each key is a block of lines of the form
{Language, "text"}. They are wrapped exactly as the engine wraps them (a byte of 0x80 or above
starts a two-byte character, words are kept whole where they fit, a word longer than a line is
cut), with the glyph size of the terminal font's description.
"""
import os
import re

TEXTS_SOURCE = os.path.join("game", "screens", "game_texts.cpp")
FONT = "terminal.font"
LANGUAGES = ["English", "Polish", "Czech", "Hungarian", "Italian", "German", "Slovak", "French", "Spanish"]

# The "<press>" prompt of the introduction's pages is centred on y 194 at the right edge; the
# page text must end above the prompt's top row.
PROMPT_CENTRE_Y = 194
# Boxes of wrapped texts: x, y, width, line spacing, and the lowest row the last line may reach
# (None: above the prompt).
BOXES = {
    "DISCLAIMER": (4, 25, 312, 1, 180),
    "INTRODUCTION_LONDON": (16, 100, 288, 2, None),
    "INTRODUCTION_PLANS": (16, 100, 288, 2, None),
    "INTRODUCTION_OBJECTIVES": (16, 100, 288, 2, None),
    "ABOUT_INFO": (6, 30, 308, 2, 188),
    "ABOUT_ORIGINAL_GAME_INFO": (6, 30, 308, 2, 188),
    "FINAL_COPYRIGHTS_INFO": (6, 30, 308, 2, 125),
}
SCREEN_WIDTH = 320
ONE_LINE = [
    "GAME_SUB_TITLE", "DISCLAIMER_TITLE", "DISCLAIMER_CONFIRM", "ABOUT_ORIGINAL_GAME_HEADER", "ABOUT_COPYRIGHTS_HEADER",
    "CONTROLS_HEADER", "CONTROLS_MOVE", "CONTROLS_INTERACT", "CONTROLS_PLAN", "CONTROLS_PAUSE", "CONTROLS_FULLSCREEN",
    "CONTROLS_PADJOY_HEADER", "CONTROLS_PADJOY_MOVE", "CONTROLS_PADJOY_INTERACT", "CONTROLS_PADJOY_PLAN",
    "GAME_OVER_VARNEK", "NO_COLLECTED_PARTS", "presents",
]
# The main menu's highlight box is 110 pixels wide.
MENU_ITEMS = ["NewGame", "About", "Controls", "Quit"]
MENU_WIDTH = 110
# Credit roles shown joined on one credit line of 50 characters beside a name.
JOINED_ROLES = [("design", "code"), ("gfx", "testing")]
ROLE_CHARS = 19

_KEY_LINE = re.compile(r'^\s*\{"([A-Za-z_]+)",\s*\{\s*$')
_TEXT_LINE = re.compile(r'^\s*\{(%s),\s*"((?:[^"\\]|\\.)*)"\},?\s*$' % "|".join(LANGUAGES))
_ESCAPES = {"n": "\n", '"': '"', "\\": "\\", "'": "'"}


def unescape(literal):
    """The text of a C++ string literal's body; only the escapes the texts use are known."""
    out = []
    i = 0
    while i < len(literal):
        c = literal[i]
        if c == "\\":
            nxt = literal[i + 1]
            if nxt not in _ESCAPES:
                raise ValueError("unknown escape \\%s" % nxt)
            out.append(_ESCAPES[nxt])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_texts(path):
    """{key: {language: text}} in the file's order."""
    texts = {}
    key = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _KEY_LINE.match(line)
            if m:
                key = m.group(1)
                texts[key] = {}
                continue
            m = _TEXT_LINE.match(line)
            if m and key is not None:
                texts[key][m.group(1)] = unescape(m.group(2))
    return texts


ENGINE_TEXTS_SOURCE = os.path.join("engine", "core", "text", "locales_manager.cpp")
# The engine's tables hold ten texts per key, in the order of its language enumeration.
ENGINE_ORDER = ["English", "Polish", "Ukrainian", "German", "French", "Spanish", "Italian", "Czech", "Hungarian",
                "Slovak"]
_ENGINE_TABLE = re.compile(r'\{\s*"([A-Za-z]+)",\s*\{((?:\s*"(?:[^"\\]|\\.)*",?)+)\s*\}\s*\}')
_ENGINE_NAMES = re.compile(r'kNativeNames\s*=\s*\{((?:\s*"(?:[^"\\]|\\.)*",?)+)\s*\}')
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def read_engine_texts(path):
    """The engine's own texts as {key: {language: text}} for the game's languages, and under the key
    "native names" every language's name in its own language, which the language row shows in
    whatever language is current."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    texts = {}
    for m in _ENGINE_TABLE.finditer(source):
        literals = [unescape(t) for t in _LITERAL.findall(m.group(2))]
        if len(literals) == len(ENGINE_ORDER):
            texts[m.group(1)] = {lang: t for lang, t in zip(ENGINE_ORDER, literals) if lang in LANGUAGES}
    names = _ENGINE_NAMES.search(source)
    if names:
        shown = " ".join(unescape(t) for t, lang in zip(_LITERAL.findall(names.group(1)), ENGINE_ORDER)
                         if lang in LANGUAGES)
        texts["native names"] = {lang: shown for lang in LANGUAGES}
    return texts


# The engine's wrap, step for step, over UTF-8 bytes. Pieces are (start, end, characters).

def _next(text, pos):
    step = 1 if text[pos] < 0x80 else 2
    return min(pos + step, len(text))


def utf8_length(text):
    count, pos = 0, 0
    while pos < len(text):
        pos = _next(text, pos)
        count += 1
    return count


def split_words(text, begin, end):
    words = []
    pos = begin
    while pos < end:
        if text[pos] in b" \n":
            pos += 1
            continue
        start, length = pos, 0
        while pos < end and text[pos] not in b" \n":
            pos = min(_next(text, pos), end)
            length += 1
        words.append((start, pos, length))
    return words


def split_chunks(text, start, end, length):
    if length == 0:
        raise ValueError("Length must be greater than 0")
    if start == end:
        return [(start, end, 0)]
    pieces = []
    pos = start
    while pos < end:
        begin, count = pos, 0
        while count < length and pos < end:
            pos = min(_next(text, pos), end)
            count += 1
        pieces.append((begin, pos, count))
    return pieces


def split_lines(text):
    if not text:
        return [(0, 0)]
    lines = []
    begin = pos = 0
    while pos < len(text):
        if text[pos] == 0x0A:
            lines.append((begin, pos))
            pos += 1
            begin = pos
        else:
            pos = _next(text, pos)
    if begin < len(text):
        lines.append((begin, len(text)))
    return lines


def wrap_text(text, max_chars):
    """The lines of text (bytes) as the engine wraps it: (line, [words], ends its paragraph)."""
    lines = []

    for begin, end in split_lines(text):
        words = split_words(text, begin, end)
        if not words:
            lines.append((text[begin:end], [], True))
            continue
        first_line = len(lines)
        current, width = [], 0

        def push():
            lines.append((text[current[0][0]:current[-1][1]], [text[s:e] for s, e, _ in current], False))

        for start, stop, length in words:
            if length <= max_chars:
                if current and width + 1 + length > max_chars:
                    push()
                    current, width = [], 0
                width += (1 if current else 0) + length
                current.append((start, stop, length))
                continue
            if current:
                push()
                current, width = [], 0
            for piece in split_chunks(text, start, stop, max_chars):
                if piece[2] == max_chars:
                    lines.append((text[piece[0]:piece[1]], [text[piece[0]:piece[1]]], False))
                else:
                    current.append(piece)
                    width = piece[2]
        if current:
            push()
        if len(lines) > first_line:
            line, words_, _ = lines[-1]
            lines[-1] = (line, words_, True)
    return lines


def check_texts(texts, glyph_width, glyph_height):
    """Every place where a text overflows, as 'key [language]: ...' lines."""
    problems = []

    def each(key):
        for language in LANGUAGES:
            text = texts.get(key, {}).get(language)
            if text is not None:
                yield language, text

    def single_line(key, language, text, limit):
        if "\n" in text:
            problems.append("%s [%s] must be one line" % (key, language))
            return
        width = utf8_length(text.encode("utf-8")) * glyph_width
        if width > limit:
            problems.append("%s [%s] is %d px wide, %d px over %d" % (key, language, width, width - limit, limit))

    above_prompt = PROMPT_CENTRE_Y - glyph_height // 2 - 1
    for key, (x, y, width, spacing, bottom) in BOXES.items():
        bottom = above_prompt if bottom is None else bottom
        for language, text in each(key):
            lines = wrap_text(text.encode("utf-8"), width // glyph_width)
            last = y + (len(lines) - 1) * (glyph_height + spacing) + glyph_height - 1
            if last > bottom:
                problems.append("%s [%s] ends at y %d, %d px below %d" % (key, language, last, last - bottom, bottom))
    for key in ONE_LINE:
        for language, text in each(key):
            single_line(key, language, text, SCREEN_WIDTH)
    for key in MENU_ITEMS:
        for language, text in each(key):
            single_line(key, language, text, MENU_WIDTH)
    for left, right in JOINED_ROLES:
        for language in LANGUAGES:
            a, b = texts.get(left, {}).get(language), texts.get(right, {}).get(language)
            if a is None or b is None:
                continue
            joined = utf8_length((a + ", " + b).encode("utf-8"))
            if joined > ROLE_CHARS:
                problems.append("%s, %s [%s] is %d characters, %d over %d"
                                % (left, right, language, joined, joined - ROLE_CHARS, ROLE_CHARS))
    return problems


def check_game_texts(report, cat, repo):
    """Reports every game text that does not fit, wrapped with the terminal font's glyph size."""
    res = cat.resources.get(FONT)
    if not res or res[0] != "font":
        return
    size = res[2]["char.size"]
    path = os.path.join(repo, TEXTS_SOURCE)
    if not os.path.isfile(path):
        # A tree checked against some other source; the unit tests read the real file by name.
        return
    texts = read_texts(path)
    for problem in check_texts(texts, size["width"], size["height"]):
        report.error(TEXTS_SOURCE, problem)
