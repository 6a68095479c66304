#!/usr/bin/env python3
"""The print preview on inputs made to cost the most per byte.

Each job is written to a scratch directory, then drawn to PNG pages at 180
dpi and to one PDF under an address-space limit. A run must end by itself
with status 0 or 1 (a limit told as a message), never by a signal, within
the time and peak memory allowed; the figures of every run are printed.

    tests/bench/preview_pressure.py PREVIEW [--quick] [--limit-mb N]
        [--seconds S] [--vm-kb K] [--only NAME]

--quick makes every job a tenth of its size, for the test suite.
Exit status 0 when every run kept within its bounds, 1 otherwise.
"""
import argparse
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time

ESC = 27


def esc_star(mode, columns, fill=0xFF):
    per_column = 3 if mode >= 32 else 1
    return bytes([ESC, ord('*'), mode, columns & 255, columns >> 8]) + bytes([fill]) * (columns * per_column)


FULL_360 = 2880  # ESC * 40 columns across eight inches


def band_struck_again(scale):
    """One full 360-dpi band struck over and over on the same line."""
    return (esc_star(40, FULL_360) + b'\r') * int(3000 * scale)


def backspaced_letter(scale):
    """A letter, a backspace, 20 million times: one cell struck again."""
    return b'A\b' * int(20_000_000 * scale)


def dense_band_pages(scale):
    """2001 pages of one dense band each."""
    pages = 2001 if scale >= 1 else 210
    return (esc_star(40, FULL_360) + b'\r\x0c') * pages


def dense_pages(scale):
    """Pages dense with dots from top to bottom."""
    band = esc_star(40, FULL_360) + b'\r' + bytes([ESC, ord('J'), 24])
    return (band * 82 + b'\x0c') * max(1, int(30 * scale))


def big_characters_one_cell(scale):
    """Every code downloaded 255 columns wide, double wide and high, printed in one cell."""
    define = bytes([ESC, ord('&'), 0, 0, 255])
    for _ in range(256):
        define += bytes([0, 255, 0]) + bytes([0xFF]) * (255 * 3)
    select = bytes([ESC, ord('%'), 1, ESC, ord('W'), 1, ESC, ord('w'), 1])
    strikes = bytearray()
    for i in range(int(100_000 * scale)):
        strikes += bytes([32 + i % 224, 8])
    return define + select + bytes(strikes)


def random_bytes(scale):
    """Random bytes, as a wrong file would send them."""
    return random.Random(20).randbytes(int(50_000_000 * scale))


def text_pages(scale):
    """Plain condensed text, every line full, on every page."""
    line = bytes([15]) + b'The quick brown fox jumps over the lazy dog 0123456789. ' * 3 + b'\r\n'
    return line * int(50_000_000 * scale / len(line))


def distinct_characters_one_page(scale):
    """Characters that differ everywhere on one page: each cell moved by a fine feed."""
    out = bytearray()
    row = bytes(range(33, 127)) * 2 + b'\r' + bytes([ESC, ord('J'), 1])
    while len(out) < 50_000_000 * scale:
        out += row
    return bytes(out)


JOBS = [
    ('band-struck-3000-times', '24pin', band_struck_again),
    ('A-BS-20-million', '24pin', backspaced_letter),
    ('2001-pages-one-band', '24pin', dense_band_pages),
    ('30-dense-pages', '24pin', dense_pages),
    ('big-characters-one-cell', '24pin', big_characters_one_cell),
    ('random-50MB', '9pin', random_bytes),
    ('text-50MB', '9pin', text_pages),
    ('distinct-characters-one-page', '9pin', distinct_characters_one_page),
]


def run_one(preview, job, family, output, vm_kb, seconds):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (vm_kb * 1024, vm_kb * 1024))
    start = time.monotonic()
    with open(os.devnull, 'wb') as null, tempfile.TemporaryFile() as err:
        process = subprocess.Popen([preview, '--printer', family, '-o', output, job], stdout=null, stderr=err,
                                   preexec_fn=limit)
        deadline = start + seconds * 3
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                process.kill()
                pid, status, usage = os.wait4(process.pid, 0)
                break
            time.sleep(0.01)
        took = time.monotonic() - start
        err.seek(0)
        last = err.read().decode(errors='replace').strip().splitlines()[-1:] or ['']
    return os.waitstatus_to_exitcode(status), took, usage.ru_maxrss // 1024, last[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('preview')
    parser.add_argument('--quick', action='store_true')
    parser.add_argument('--limit-mb', type=int, default=300)
    parser.add_argument('--seconds', type=float, default=10)
    parser.add_argument('--vm-kb', type=int, default=2_000_000)
    parser.add_argument('--only')
    args = parser.parse_args()
    scale = 0.1 if args.quick else 1.0
    work = tempfile.mkdtemp(prefix='tvx-preview-pressure-')
    failures = 0
    try:
        print(f'{"job":30} {"MB in":>6} {"out":>4} {"status":>6} {"s":>6} {"peak MB":>8}  last message')
        for name, family, make in JOBS:
            if args.only and args.only != name:
                continue
            job = os.path.join(work, name + '.prn')
            with open(job, 'wb') as f:
                f.write(make(scale))
            size = os.path.getsize(job) / 1e6
            for kind in ('png', 'pdf'):
                out = os.path.join(work, 'out')
                shutil.rmtree(out, ignore_errors=True)
                os.mkdir(out)
                status, took, peak, last = run_one(args.preview, job, family, os.path.join(out, 'page.' + kind),
                                                   args.vm_kb, args.seconds)
                ok = status in (0, 1) and peak <= args.limit_mb and took <= args.seconds
                failures += not ok
                shown = f'sig {-status}' if status < 0 else str(status)
                print(f'{name:30} {size:6.1f} {kind:>4} {shown:>6} {took:6.2f} {peak:8d}  {last[:70]}'
                      f'{"" if ok else "   <-- out of bounds"}', flush=True)
            os.remove(job)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f'bounds: status 0 or 1, at most {args.limit_mb} MB and {args.seconds:g} s; '
          f'{"all kept" if failures == 0 else f"{failures} runs out of bounds"}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
