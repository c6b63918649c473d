#!/usr/bin/env python3
"""Writes po/hoverboard.pot: every text the player reads, for the translators.

The scenes' texts are found in content/scenes (each scene file with its includes filled
in, texts that are drawn: not those of alpha 0, nor those with no letter in them); the
code's texts come from po/code-texts.pot, kept by hand. A scene text that one of the
code's patterns fits ("Survival record : {n}") is left to the pattern.

    scripts/po/extract.py            writes po/hoverboard.pot
    scripts/po/extract.py --check    fails when po/hoverboard.pot is not what it would write
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "content" / "scenes"
CODE_TEXTS = ROOT / "po" / "code-texts.pot"
POT = ROOT / "po" / "hoverboard.pot"

HEADER = '''# The texts of Hover Rider, for translators. Written by scripts/po/extract.py: edit the
# scenes or po/code-texts.pot, then run it again.
msgid ""
msgstr ""
"Project-Id-Version: hoverboard\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\\n"
'''


def fill(value, parameters):
    """The include's parameters put in, as the game's scene reader does."""
    if isinstance(value, str):
        whole = re.fullmatch(r"\$\{(\w+)\}", value)
        if whole and whole.group(1) in parameters:
            return parameters[whole.group(1)]
        return re.sub(r"\$\{(\w+)\}", lambda m: str(parameters.get(m.group(1), m.group(0))), value)
    if isinstance(value, list):
        return [fill(item, parameters) for item in value]
    if isinstance(value, dict):
        return {fill(key, parameters): fill(item, parameters) for key, item in value.items()}
    return value


def objects_of(path, parameters):
    document = fill(json.loads(path.read_text(encoding="utf-8")), parameters)
    return expand(document.get("objects", []), parameters)


def expand(objects, parameters):
    out = []
    for item in objects:
        if "include" in item:
            out.extend(objects_of(SCENES / item["include"], item.get("with", {})))
            continue
        children = expand(item.get("children", []), parameters)
        out.append(item)
        out.extend(children)
    return out


def drawn_texts():
    texts = []
    for scene in sorted(SCENES.glob("[0-9]-*.json")):
        for item in objects_of(scene, {}):
            text = item.get("text")
            if text is None:
                continue
            value = text if isinstance(text, str) else text.get("value", "")
            alpha = 1 if isinstance(text, str) else text.get("color", [1, 1, 1, 1])[3]
            if isinstance(value, str) and alpha != 0 and re.search(r"[^\W\d_]|[^\x00-\x7f]", value):
                texts.append((value, scene.name))
    return texts


def code_entries():
    """The hand-kept file's entries, as (first msgid, block of text)."""
    blocks = CODE_TEXTS.read_text(encoding="utf-8").strip().split("\n\n")
    entries = []
    for block in blocks:
        found = re.search(r'^msgid "(.*)"$', block, re.M)
        if found:
            lines = [line for line in block.splitlines() if not line.startswith("# ")]
            entries.append((found.group(1), "\n".join(lines)))
    plurals = re.findall(r'^msgid_plural "(.*)"$', CODE_TEXTS.read_text(encoding="utf-8"), re.M)
    return entries, plurals


def pattern_of(text):
    parts = re.split(r"\{(\w+)\}", text)
    if len(parts) == 1:
        return None
    expression = ""
    for index, part in enumerate(parts):
        if index % 2 == 0:
            expression += re.escape(part)
        else:
            expression += r"-?\d+" if part == "n" else ".+?"
    return re.compile(expression + "$")


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def pot_text():
    entries, plurals = code_entries()
    known = {msgid for msgid, _ in entries}
    # Only a pattern with a number in it stands for scene texts: "{control}: {key}" must
    # not swallow "Shield: 6 seconds safe".
    patterns = [p for p in (pattern_of(t) for t in list(known) + plurals if "{n}" in t) if p]
    out = [HEADER]
    for _, block in entries:
        out.append(block + "\n")
    seen = set(known)
    for text, scene in drawn_texts():
        if text in seen or any(p.match(text) for p in patterns):
            continue
        seen.add(text)
        out.append(f"#: content/scenes/{scene}\nmsgid {quoted(text)}\nmsgstr \"\"\n")
    return "\n".join(out)


def main():
    text = pot_text()
    if "--check" in sys.argv[1:]:
        if POT.read_text(encoding="utf-8") != text:
            sys.exit("po/hoverboard.pot is not what scripts/po/extract.py writes: run it")
        return
    POT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
