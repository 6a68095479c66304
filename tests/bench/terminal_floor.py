#!/usr/bin/env python3
"""The program's figures on a real (pseudo-)terminal beside their floors,
measured in the same run on the same 80 x 25 terminal (xterm-256color,
UTF-8):

  start     start to the title screen / floor_screen drawing the same title
  version   `torvenix --version` / an empty C program
  memory    resident memory at the main menu / floor_screen showing the same
            title and main menu
  bytes     bytes to the terminal for each main-menu feature's first screen
            / floor_screen changing the same main menu to the same cells

usage: terminal_floor.py TORVENIX FLOOR_SCREEN EMPTY_PROGRAM CELLS_DIR [RUNS]
Each line: "figure<TAB>ours<TAB>floor<TAB>unit"; the exit status is 1 when a
figure cannot be measured.
"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import tempfile
import termios
import time


class Session:
    """A program on a new pseudo-terminal of 80 x 25."""

    def __init__(self, argv):
        self.output = b""
        self.start = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ["TERM"] = "xterm-256color"
            os.environ["LANG"] = "C.UTF-8"
            os.execv(argv[0], argv)

    def read_some(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return False
        self.output += data
        return bool(data)

    def wait_for(self, text):
        """Seconds from the start until `text` has been written."""
        needle = text.encode()
        deadline = time.perf_counter() + 5
        while needle not in self.output:
            if time.perf_counter() > deadline or not self.read_some(deadline - time.perf_counter()):
                raise SystemExit("%r did not appear within 5 s" % text)
        return time.perf_counter() - self.start

    def take_quiet(self, quiet=0.3):
        """Every byte written until the terminal has been quiet for `quiet` s."""
        while self.read_some(quiet):
            pass
        taken, self.output = self.output, b""
        return taken

    def type(self, data):
        os.write(self.fd, data)

    def resident_kb(self):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise SystemExit("no resident memory figure for %d" % self.pid)

    def end(self):
        try:
            os.kill(self.pid, 15)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def median_start(argv, runs):
    times = []
    for _ in range(runs):
        session = Session(argv)
        try:
            times.append(session.wait_for("continue") * 1000)
        finally:
            session.end()
    return statistics.median(times)


def median_run(argv, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
        _, status = os.waitpid(pid, 0)
        times.append((time.perf_counter() - start) * 1000)
        if status != 0:
            raise SystemExit("%s ended with status %d" % (" ".join(argv), status))
    return statistics.median(times)


def at_main_menu(ours):
    session = Session(ours)
    session.wait_for("continue")
    session.take_quiet()
    session.type(b"\r")
    session.wait_for("MAIN MENU")
    session.take_quiet()
    return session


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    torvenix, floor, empty, cells = (os.path.abspath(a) for a in sys.argv[1:5])
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 20
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        ours = [torvenix, "--lpt1", os.path.join(work, "lpt1.prn")]
        title = os.path.join(cells, "title.cells")
        menu = os.path.join(cells, "menu.cells")

        print("start\t%.1f\t%.1f\tms" % (median_start(ours, runs), median_start([floor, title], runs)))
        print("version\t%.1f\t%.1f\tms" % (median_run([torvenix, "--version"], runs), median_run([empty], runs)))

        session = at_main_menu(ours)
        ours_kb = session.resident_kb()
        session.end()
        session = Session([floor, title, menu])
        session.wait_for("continue")
        session.take_quiet()
        session.type(b" ")
        session.take_quiet()
        floor_kb = session.resident_kb()
        session.end()
        print("memory\t%.1f\t%.1f\tMB" % (ours_kb / 1024, floor_kb / 1024))

        with open(os.path.join(cells, "features")) as features:
            for line in features:
                key, item = line.rstrip("\n").split("\t")
                session = at_main_menu(ours)
                session.type(key.encode())
                ours_bytes = len(session.take_quiet())
                session.end()
                session = Session([floor, menu, os.path.join(cells, key + ".cells")])
                session.take_quiet()
                session.type(b" ")
                floor_bytes = len(session.take_quiet())
                session.end()
                print("bytes %s\t%d\t%d\tbytes" % (item, ours_bytes, floor_bytes))


if __name__ == "__main__":
    main()
