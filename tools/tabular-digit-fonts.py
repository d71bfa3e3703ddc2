#!/usr/bin/python3
"""Makes the page's tabular-digit fonts: the digits of Inter and Vazirmatn
(npm packages "@fontsource-variable/inter" and "@fontsource-variable/vazirmatn")
cut out as variable WOFF2 fonts whose character map leads each digit
straight to its tabular glyph, the one the source font's "tnum" feature
substitutes.

Why: WebKitGTK prints glyphs without their text, and the PDF's text is read
back from each font's character map. A glyph that a feature swapped in (the
tabular "1" of `font-variant-numeric: tabular-nums`) has no character there,
so the printed numbers could be neither found nor copied. Drawn from these
fonts the same glyphs are the digits' own.

    tools/tabular-digit-fonts.py           writes app/web/static/fonts/*-tabular-digits.woff2
    tools/tabular-digit-fonts.py --check   fails unless those fonts draw the sources' tabular digits

Runs with Debian's python3-fonttools (python3-brotli reads and writes WOFF2).
"""
import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
WEB = ROOT / "app" / "web"
PACKAGES = WEB / "node_modules" / "@fontsource-variable"
FONTS = WEB / "static" / "fonts"

LATIN_DIGITS = range(0x30, 0x3A)
ARABIC_INDIC_DIGITS = range(0x660, 0x66A)
PERSIAN_DIGITS = range(0x6F0, 0x6FA)

# Source file, target file, the digits taken from it.
CUTS = [
    (PACKAGES / "inter" / "files" / "inter-latin-wght-normal.woff2",
     FONTS / "inter-tabular-digits.woff2", [*LATIN_DIGITS]),
    (PACKAGES / "vazirmatn" / "files" / "vazirmatn-arabic-wght-normal.woff2",
     FONTS / "vazirmatn-tabular-digits.woff2", [*ARABIC_INDIC_DIGITS, *PERSIAN_DIGITS]),
]


def tabular_glyphs(font: TTFont) -> dict[str, str]:
    """Glyph name to its tabular glyph, from the single substitutions of the
    font's "tnum" feature."""
    gsub = font["GSUB"].table
    lookups = gsub.LookupList.Lookup
    swaps: dict[str, str] = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            for table in lookups[index].SubTable:
                table = getattr(table, "ExtSubTable", table)
                swaps.update(getattr(table, "mapping", {}))
    return swaps


def tabular_map(font: TTFont, digits: list[int]) -> dict[int, str]:
    """Each digit's tabular glyph; the digit's own glyph when the font has
    no other (it is tabular already)."""
    cmap = font.getBestCmap()
    swaps = tabular_glyphs(font)
    missing = [f"U+{code:04X}" for code in digits if code not in cmap]
    if missing:
        sys.exit(f"the source font has no glyph for {', '.join(missing)}")
    return {code: swaps.get(cmap[code], cmap[code]) for code in digits}


def cut(source: pathlib.Path, digits: list[int]) -> TTFont:
    # The source's own date, so that making the font again gives the same file.
    font = TTFont(source, recalcTimestamp=False)
    wanted = tabular_map(font, digits)
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(wanted)
    options = subset.Options()
    # The digits are drawn as they are: no feature is left to swap them.
    options.layout_features = []
    options.hinting = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    options.flavor = "woff2"
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=digits)
    subsetter.subset(font)
    font.flavor = "woff2"
    return font


def drawn(font: TTFont, glyph: str, weight: float) -> tuple:
    """The glyph's advance and outline (components drawn out) at a weight."""
    glyphs = font.getGlyphSet(location={"wght": weight})
    pen = DecomposingRecordingPen(glyphs)
    glyphs[glyph].draw(pen)
    return glyphs[glyph].width, pen.value


def differences(source: pathlib.Path, target: pathlib.Path, digits: list[int]) -> list[str]:
    """How the target's digits differ from the source's tabular digits, at
    the ends of the weight axis and its default."""
    if not target.exists():
        return [f"{target.relative_to(ROOT)} is missing"]
    original, made = TTFont(source), TTFont(target)
    wanted = tabular_map(original, digits)
    cmap = made.getBestCmap()
    if sorted(cmap) != sorted(digits):
        return [f"{target.relative_to(ROOT)} maps {len(cmap)} characters, not the {len(digits)} digits"]
    axis = next(axis for axis in original["fvar"].axes if axis.axisTag == "wght")
    found = []
    for code in digits:
        weights = [weight for weight in (axis.minValue, axis.defaultValue, axis.maxValue)
                   if drawn(original, wanted[code], weight) != drawn(made, cmap[code], weight)]
        if weights:
            found.append(f"{target.relative_to(ROOT)}: U+{code:04X} at weight {', '.join(f'{w:g}' for w in weights)}")
    return found


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="check the committed fonts instead of writing them")
    args = parser.parse_args()
    if args.check:
        found = [line for source, target, digits in CUTS for line in differences(source, target, digits)]
        if found:
            sys.exit("not the sources' tabular digits (run tools/tabular-digit-fonts.py):\n" + "\n".join(found))
        return
    FONTS.mkdir(parents=True, exist_ok=True)
    for source, target, digits in CUTS:
        cut(source, digits).save(target)
        print(f"{target.relative_to(ROOT)}: {len(digits)} digits, {target.stat().st_size} bytes")


if __name__ == "__main__":
    main()
