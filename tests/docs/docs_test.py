#!/usr/bin/env python3
"""The commands the READMEs and man pages show, tried as a reader would.

Every command line in an indented block of a README, and every example of a
man page, is read. A line made only of commands that are safe to run here
(the two tools, `torvenix print`, mkdir, cd, an install into a scratch
prefix) is run in a scratch home with small input files named as the text
names them, and must succeed. Every other line is checked: each option it
gives one of the programs is one that program's --help offers, and each
script it names is there and knows the options it is given.

    docs_test.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

PROGRAMS = {
    "torvenix": "app/torvenix",
    "torvenix-preview": "tools/preview/torvenix-preview",
    "torvenix-addresses": "tools/addresses/torvenix-addresses",
}
# Words the texts use for what the reader fills in: a line holding one
# cannot run as it stands.
PLACEHOLDERS = {"QUEUE", "TARGET", "FILE", "ADDRESS", "NAME", "KIND", "PATH", "STOCK", "DIR",
                "WORDS", "OPTIONS", "PROGRAM", "VERSION", "ARCH", "BRAND", "PART", "PERCENT"}
# Commands that may run here besides the tools.
HARMLESS = {"mkdir", "cd", "ls", "cat", "xargs", "rm"}
OPERATORS = {"|", "||", "&&", ";", ">", ">>", "<", "2>", "&"}

# A small label job, as TORVENIX writes it to the printer: reset, draft,
# five lines.
JOB = (b"\x1b@\x1bx0\x1b2" + b"".join(line + b"\r\n" for line in
       [b"Mary Smith", b"Acme Ltd", b"12 High Street", b"Springfield, IL 62704", b""]))
CONTACTS_CSV = ("Name,Street,City,State,Zip,Country\n"
                "Mary Smith,12 High Street,Springfield,IL,62704,US\n"
                "Hans Meier,Hauptstrasse 5,Berlin,,10115,DE\n")
CONTACTS_VCF = ("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jane Doe\r\nN:Doe;Jane;;;\r\n"
                "ADR;TYPE=home:;;1 Main St;Albany;NY;12207;USA\r\nEND:VCARD\r\n")
LIST_CSV = "Joe Bloggs,5 Elm Road,Leeds,LS1 4AP\n"
FIXTURES = {"LPT1.PRN": JOB, "job.prn": JOB, "tmp/job.prn": JOB, "contacts.csv": CONTACTS_CSV,
            "contacts.vcf": CONTACTS_VCF, "book.vcf": CONTACTS_VCF, "list.csv": LIST_CSV}


def readme_commands(path):
    """The lines of a markdown file's indented code blocks, with their line numbers."""
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if line.startswith("    ") and line.strip():
            yield number, line.strip()


def man_commands(path):
    """The example lines of an scdoc page: its fenced blocks and the
    tab-indented lines of its EXAMPLES section."""
    fenced = False
    section = ""
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if line.startswith("# "):
            section = line[2:].strip()
        if line.startswith("```"):
            fenced = not fenced
            continue
        if fenced or (section == "EXAMPLES" and line.startswith("\t") and line.strip()):
            yield number, line.strip()


def strip_comment(line):
    """The line without a trailing '# ...' comment (outside quotes)."""
    lexer = shlex.shlex(line, posix=True, punctuation_chars=True)
    lexer.whitespace_split = True
    lexer.commenters = "#"
    try:
        return list(lexer)
    except ValueError:
        return None


def simple_commands(tokens):
    """The words of each simple command of a tokenised line, and whether
    a redirection or pipe follows."""
    commands, words, skip_next = [], [], False
    for token in tokens:
        if skip_next:
            skip_next = False
            continue
        if token in OPERATORS:
            if token in {">", ">>", "<", "2>"}:
                skip_next = True
                continue
            if words:
                commands.append(words)
            words = []
            continue
        words.append(token)
    if words:
        commands.append(words)
    return commands


class Checker:
    def __init__(self, source, build):
        self.source, self.build = source, build
        self.failures, self.ran, self.checked = [], 0, 0
        self.helps = {}
        self.scratch = tempfile.mkdtemp(prefix="tvx-docs.")
        self.new_home("first")

    def new_home(self, name):
        """A home of its own for each document, with the input files its
        commands name: one document's commands build on each other, as a
        reader runs them one after another."""
        self.home = os.path.join(self.scratch, name)
        os.makedirs(self.home)
        for name, content in FIXTURES.items():
            target = os.path.join(self.home, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as out:
                out.write(content if isinstance(content, bytes) else content.encode())
        self.bin = os.path.join(self.home, ".bin")
        os.makedirs(self.bin)
        for program, relative in PROGRAMS.items():
            os.symlink(os.path.join(self.build, relative), os.path.join(self.bin, program))

    def help_text(self, words):
        """The --help of a program, or of its subcommand where it has one."""
        program = words[0]
        subcommand = [w for w in words[1:2] if re.fullmatch(r"[a-z][a-z-]*", w)]
        key = tuple([program] + subcommand)
        if key not in self.helps:
            text = ""
            for attempt in ([*key, "--help"], [program, "--help"]):
                done = subprocess.run(attempt, cwd=self.home, env=self.env(), capture_output=True,
                                      text=True, errors="replace")
                if done.returncode == 0:
                    text = done.stdout
                    break
            self.helps[key] = text
        return self.helps[key]

    def env(self):
        env = dict(os.environ, HOME=self.home, PATH=self.bin + ":" + os.environ["PATH"])
        env.pop("TERM", None)
        return env

    def fail(self, where, line, why):
        self.failures.append(f"{where}: {line}\n    {why}")

    def check_options(self, where, line, words):
        program = os.path.basename(words[0])
        if program in PROGRAMS:
            help_text = self.help_text([program] + words[1:])
            for word in words[1:]:
                if word == "--" or not word.startswith("-") or word == "-":
                    continue
                option = word.split("=", 1)[0]
                if not re.search(r"(^|[\s\[,|(])" + re.escape(option) + r"($|[\s\]=,|)])", help_text):
                    self.fail(where, line, f"{program} --help offers no {option}")
        elif words[0].startswith("./scripts/"):
            script = os.path.join(self.source, words[0])
            if not os.access(script, os.X_OK):
                self.fail(where, line, f"{words[0]} is not an executable script here")
                return
            text = open(script, encoding="utf-8").read()
            for word in words[1:]:
                if word.startswith("--") and word not in text:
                    self.fail(where, line, f"{words[0]} knows no {word}")
        elif words[0].startswith("./build/"):
            if not os.path.exists(os.path.join(self.build, words[0][len("./build/"):])):
                self.fail(where, line, f"the build makes no {words[0]}")

    def runnable(self, tokens, commands):
        if any(re.search(r"\b(%s)\b" % "|".join(PLACEHOLDERS), t) for t in tokens):
            return False
        if any(t.startswith("[") or t == "..." for t in tokens):
            return False
        for words in commands:
            program = os.path.basename(words[0])
            if words[0] == "sudo":
                return False
            if program == "torvenix":
                if not words[1:] or words[1] not in {"print", "--help", "-h", "--version", "-V"}:
                    return False
                if any(w.startswith(("cups:", "/dev/", "|")) for w in words):
                    return False
            elif program not in PROGRAMS and program not in HARMLESS:
                return False
        return True

    def rewritten(self, line):
        """The line with its absolute scratch paths and the build tree moved
        into the scratch home."""
        line = re.sub(r"(?<![\w.~])/tmp/", self.home + "/tmp/", line)
        line = re.sub(r"(?<![\w/])\./build/", self.build + "/", line)
        return line

    def try_line(self, where, line):
        synopsis = re.match(r"(\S+) \[", line)
        if synopsis:
            # A usage line: every option it offers is one --help offers.
            self.check_options(where, line, [synopsis.group(1)] + re.findall(r"(?<=[\s\[|])--?[A-Za-z][\w-]*", line))
            self.checked += 1
            return
        tokens = strip_comment(line)
        if not tokens:
            return
        commands = simple_commands(tokens)
        if not commands:
            return
        for words in commands:
            self.check_options(where, line, words)
            # A print command given to --lpt1 is a command line too.
            for word in words:
                if word.startswith("|") and len(word) > 1:
                    inner = strip_comment(word[1:])
                    for inner_words in simple_commands(inner or []):
                        self.check_options(where, line, inner_words)
        if not self.runnable(tokens, commands):
            self.checked += 1
            return
        done = subprocess.run(["bash", "-c", "set -o pipefail; " + self.rewritten(line)],
                              cwd=self.home, env=self.env(), capture_output=True, text=True,
                              errors="replace", stdin=subprocess.DEVNULL, timeout=120)
        self.ran += 1
        if done.returncode != 0:
            self.fail(where, line, f"status {done.returncode}: {done.stderr.strip()[:300]}")

    def document(self, path, lines):
        self.new_home(os.path.relpath(path, self.source).replace("/", "_"))
        for number, line in lines:
            self.try_line(f"{os.path.relpath(path, self.source)}:{number}", line)


def main():
    source, build = sys.argv[1], sys.argv[2]
    checker = Checker(os.path.abspath(source), os.path.abspath(build))
    readmes = ["README.md", "packaging/README.md", "tools/preview/README.md"]
    for name in readmes:
        path = os.path.join(source, name)
        if os.path.exists(path):
            checker.document(path, readme_commands(path))
    man = os.path.join(source, "man")
    for name in sorted(os.listdir(man)):
        if name.endswith(".scd"):
            checker.document(os.path.join(man, name), man_commands(os.path.join(man, name)))
    shutil.rmtree(checker.scratch, ignore_errors=True)
    for failure in checker.failures:
        print("FAIL:", failure)
    print(f"{checker.ran} commands run, {checker.checked} checked for their options only, "
          f"{len(checker.failures)} wrong")
    return 1 if checker.failures or checker.ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
