"""Collects every generated file in memory, then writes the tree and its manifest in one go."""
import hashlib
import io
import json
import os


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def json_bytes(obj):
    return (json.dumps(obj, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


class Tree:
    """Relative path -> bytes of every file of the asset tree, plus the images for the contact sheet."""

    def __init__(self):
        self.files = {}
        self.sprites = []  # (label, image) pairs for the contact sheet

    def put(self, rel, data):
        if rel in self.files:
            raise ValueError("generated twice: " + rel)
        self.files[rel] = data

    def png(self, rel, img):
        self.put(rel, png_bytes(img))

    def json(self, rel, obj):
        self.put(rel, json_bytes(obj))

    def review(self, label, img):
        self.sprites.append((label, img))

    def manifest(self):
        lines = []
        for rel in sorted(self.files):
            lines.append("%s  %s\n" % (hashlib.sha256(self.files[rel]).hexdigest(), rel))
        return "".join(lines).encode("ascii")

    def write(self, root):
        for rel in sorted(self.files):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(self.files[rel])
        with open(os.path.join(root, "MANIFEST.sha256"), "wb") as f:
            f.write(self.manifest())
