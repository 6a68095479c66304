#!/usr/bin/python3
"""The vCard export read by an address book reader of its own (vobject):
each card's FN and N from line 1, ADR's street, locality, region, postal
code and country as a person reads the lines, the five lines as ADR's LABEL;
and the export imported again gives the same entry files byte for byte.

    vcard_export_check.py TORVENIX-ADDRESSES
"""
import os
import subprocess
import sys
import tempfile

import vobject

# Entry lines (CP437 text here only ASCII and Latin-1 letters CP437 holds),
# then N's family and given name, then ADR's street (lines joined by a line
# break), locality, region, postal code and country.
CASES = [
    (["Ann Lee", "1 Main St", "Apt 4", "Springfield, IL 62704", ""],
     ("Lee", "Ann"), ("1 Main St\nApt 4", "Springfield", "IL", "62704", "")),
    (["Falk München", "Beispiel AG", "Grindelberg 999", "20144 Hamburg", "GERMANY"],
     ("München", "Falk"), ("Grindelberg 999", "Hamburg", "", "20144", "GERMANY")),
    (["Dr. Carl Johnson Jr.", "5 Oak Ave", "Toronto ON M5V 2T6", "CANADA", ""],
     ("Johnson", "Carl"), ("5 Oak Ave", "Toronto", "ON", "M5V 2T6", "CANADA")),
    (["Margaret Hale", "Flat 2", "14 Crampton Terrace", "Milton M2 4BB", "UNITED KINGDOM"],
     ("Hale", "Margaret"), ("Flat 2\n14 Crampton Terrace", "Milton", "", "M2 4BB", "UNITED KINGDOM")),
    (["Nakamura Kenji", "1-1 Marunouchi 1-chome", "Chiyoda-ku, Tokyo 100-0005", "JAPAN", ""],
     ("Nakamura", "Kenji"), ("1-1 Marunouchi 1-chome", "Chiyoda-ku", "Tokyo", "100-0005", "JAPAN")),
    (["Gina Rossi", "Via Roma 5", "00186 Roma RM", "ITALY", ""],
     ("Rossi", "Gina"), ("Via Roma 5", "Roma", "RM", "00186", "ITALY")),
    (["Anne Visser", "Damrak 1", "1012 AB Amsterdam", "NETHERLANDS", ""],
     ("Visser", "Anne"), ("Damrak 1", "Amsterdam", "", "1012 AB", "NETHERLANDS")),
    (["Kim Ra", "PO Box 77", "Somewhere far", "", ""],
     ("Ra", "Kim"), ("PO Box 77", "Somewhere far", "", "", "")),
    (["Odd; \"one\", ^x\\", "2 Back\\slash Rd", "Boston, MA 02110", "", ""],
     ("Odd; \"one\"", "^x\\"), ("2 Back\\slash Rd", "Boston", "MA", "02110", "")),
]


def label_lines(raw):
    """A LABEL's text with the caret escapes of RFC 6868 undone, as lines."""
    out, i = "", 0
    while i < len(raw):
        if raw[i] == "^" and i + 1 < len(raw) and raw[i + 1] in "n'^":
            out += {"n": "\n", "'": '"', "^": "^"}[raw[i + 1]]
            i += 2
        else:
            out += raw[i]
            i += 1
    return out.split("\n")


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        entries, copy = os.path.join(work, "entries"), os.path.join(work, "copy")
        os.mkdir(entries)
        os.mkdir(copy)
        names = []
        for number, (lines, _, _) in enumerate(CASES):
            name = "E%d.ML6" % number
            names.append(name)
            with open(os.path.join(entries, name), "wb") as f:
                f.write("".join(line + "\r\n" for line in lines).encode("cp437"))
        export = subprocess.run([tool, "export", "--format", "vcard", "--home-country", "US", entries],
                                capture_output=True, check=True).stdout
        cards = {card.contents["x-torvenix-file"][0].value: card
                 for card in vobject.readComponents(export.decode("utf-8"))}
        for name, (lines, (family, given), (street, city, region, code, country)) in zip(names, CASES):
            card = cards[name]
            adr = card.adr
            got = (card.version.value, card.fn.value, card.n.value.family, card.n.value.given,
                   adr.value.street, adr.value.city, adr.value.region, adr.value.code, adr.value.country,
                   label_lines(adr.params["LABEL"][0]))
            wanted = ("4.0", lines[0], family, given, street, city, region, code, country, lines)
            if got != wanted:
                failures.append("%s:\n  got    %r\n  wanted %r" % (name, got, wanted))
        with open(os.path.join(work, "export.vcf"), "wb") as f:
            f.write(export)
        subprocess.run([tool, "import", os.path.join(work, "export.vcf"), "--dir", copy],
                       capture_output=True, check=True)
        for name in names:
            with open(os.path.join(entries, name), "rb") as a, open(os.path.join(copy, name), "rb") as b:
                if a.read() != b.read():
                    failures.append("%s: not the same bytes after the round trip" % name)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
