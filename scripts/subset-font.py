#!/usr/bin/python3
# Cuts a font down to the glyphs the game can draw: every character that appears in the given
# folders' text files (the content with its translations, the game's own strings) and that the font
# has, with the sequences built from them (joined emoji, keycaps) and the shaping its layout tables
# do. Of a collection (.ttc) the first four fonts are kept, each cut to the same characters, as a
# collection again: Noto Sans CJK's JP, KR, SC and TC faces, which the game opens by index for
# Japanese, Korean, Simplified and Traditional Chinese. Run with Debian's python3 (fontTools).
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT = {".json", ".tsv", ".txt", ".cpp", ".h"}


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: subset-font.py FONT OUT FOLDER...")
    font_file, out_file, folders = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    used = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in TEXT and path.is_file():
                text = path.read_text(encoding="utf-8", errors="replace")
                used.update(ord(c) for c in text)
                if path.suffix == ".json":  # characters written as \u escapes
                    try:
                        used.update(ord(c) for c in json.dumps(json.loads(text), ensure_ascii=False))
                    except ValueError:
                        pass
    if font_file.endswith(".ttc"):
        faces = [TTFont(font_file, fontNumber=n) for n in range(min(4, len(TTCollection(font_file).fonts)))]
    else:
        faces = [TTFont(font_file)]
    kept = 0
    for font in faces:
        cmap = font.getBestCmap()
        # The joiners and selectors that make sequences, and the skin tones, whether written or not.
        keep = {c for c in used if c in cmap} | {c for c in (0x200D, 0xFE0F, 0x20E3) if c in cmap}
        options = subset.Options()
        options.layout_features = ["*"]
        options.notdef_outline = True
        options.name_IDs = ["*"]
        sub = subset.Subsetter(options)
        sub.populate(unicodes=sorted(keep))
        sub.subset(font)
        kept = max(kept, len(keep))
    out_file.parent.mkdir(parents=True, exist_ok=True)
    if len(faces) > 1:
        collection = TTCollection()
        collection.fonts = faces
        collection.save(str(out_file))
    else:
        faces[0].save(str(out_file))
    print(f"subset-font: {out_file.name}: {kept} characters kept in {len(faces)} faces, {out_file.stat().st_size} bytes")


if __name__ == "__main__":
    main()
