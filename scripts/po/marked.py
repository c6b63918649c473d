#!/usr/bin/env python3
"""Writes the test language "qaa" from po/hoverboard.pot: each text translated to itself
between ⟦ and ⟧, placeholders kept, so that a drawn text shows whether it came from the
catalogue.

    scripts/po/marked.py po/hoverboard.pot build/po/qaa.po
"""
import re
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    text = open(source, encoding="utf-8").read()
    out = []
    for block in text.strip().split("\n\n"):
        lines = [line for line in block.splitlines() if not line.startswith("#")]
        msgid = re.search(r'^msgid "(.*)"$', "\n".join(lines), re.M)
        if msgid is None:
            continue
        if msgid.group(1) == "":
            out.append('msgid ""\nmsgstr ""\n'
                       '"Project-Id-Version: hoverboard\\n"\n'
                       '"PO-Revision-Date: 2027-01-05 00:00+0000\\n"\n'
                       '"Last-Translator: scripts/po/marked.py\\n"\n'
                       '"Language-Team: none\\n"\n'
                       '"Language: qaa\\n"\n'
                       '"MIME-Version: 1.0\\n"\n'
                       '"Content-Type: text/plain; charset=UTF-8\\n"\n'
                       '"Content-Transfer-Encoding: 8bit\\n"\n'
                       '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n')
            continue
        plural = re.search(r'^msgid_plural "(.*)"$', "\n".join(lines), re.M)
        entry = f'msgid "{msgid.group(1)}"\n'
        if plural:
            entry += f'msgid_plural "{plural.group(1)}"\n'
            entry += f'msgstr[0] "⟦{msgid.group(1)}⟧"\nmsgstr[1] "⟦{plural.group(1)}⟧"\n'
        else:
            entry += f'msgstr "⟦{msgid.group(1)}⟧"\n'
        out.append(entry)
    with open(target, "w", encoding="utf-8") as file:
        file.write("\n".join(out))


if __name__ == "__main__":
    main()
