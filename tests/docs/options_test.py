#!/usr/bin/env python3
"""Every option a program's --help offers is named in its man page (and
every option of `torvenix print` and its kinds in torvenix(1)): the help,
printed by the program from its own tables, is the list the man pages are
checked against.

    options_test.py SOURCE_DIR BUILD_DIR
"""
import re
import subprocess
import sys

PAGES = {
    ("app/torvenix",): "man/torvenix.1.scd",
    ("app/torvenix", "print"): "man/torvenix.1.scd",
    ("tools/preview/torvenix-preview",): "man/torvenix-preview.1.scd",
    ("tools/addresses/torvenix-addresses",): "man/torvenix-addresses.1.scd",
}
PRINT_KINDS = ("label", "return-labels", "envelope", "mailing-list", "directory")
OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def options_of(build, command):
    argv = [f"{build}/{command[0]}", *command[1:], "--help"]
    help_text = subprocess.run(argv, capture_output=True, text=True, check=True).stdout
    return set(OPTION.findall(help_text))


def main():
    source, build = sys.argv[1], sys.argv[2]
    commands = dict(PAGES)
    for kind in PRINT_KINDS:
        commands[("app/torvenix", "print", kind)] = "man/torvenix.1.scd"
    missing = []
    for command, page in commands.items():
        with open(f"{source}/{page}") as man:
            # scdoc marks an option up as *--name*; "\-" is a plain minus.
            text = man.read().replace("\\-", "-")
        named = set(OPTION.findall(text))
        for option in sorted(options_of(build, command) - named):
            missing.append(f"{page} does not name {option} of {' '.join(command)}")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
