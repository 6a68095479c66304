#!/usr/bin/env python3
"""Time from starting torvenix to the title screen on a terminal.

Runs the binary on a fresh 80x25 pseudo-terminal, times until the title
screen's "Press any key to continue" has been written, and prints the median
of 20 starts.   usage: startup_time.py PATH-TO-TORVENIX [RUNS]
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


def one_start(binary, target):
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        # The size is set on the terminal before the program looks at it.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.environ["TERM"] = "xterm-256color"
        os.environ["LANG"] = "C.UTF-8"
        os.execv(binary, [binary, "--lpt1", target])
    seen = b""
    try:
        while b"continue" not in seen:
            ready, _, _ = select.select([fd], [], [], 5)
            if not ready:
                raise SystemExit("the title screen did not appear within 5 s")
            seen += os.read(fd, 65536)
        return (time.perf_counter() - start) * 1000
    finally:
        os.kill(pid, 15)
        os.waitpid(pid, 0)
        os.close(fd)


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory() as work:
        times = [one_start(binary, os.path.join(work, "lpt1.prn")) for _ in range(runs)]
    print("start to title screen: median %.1f ms (min %.1f, max %.1f, %d runs)"
          % (statistics.median(times), min(times), max(times), runs))


if __name__ == "__main__":
    main()
