# SPDX-License-Identifier: MIT
"""Times page loads of the toy and of a bare Qt window, interleaved, and sizes
the toy's files compressed. usage: benchmark.py SITE BARE LOADS"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', '..', 'tests', 'web'))
import harness  # noqa: E402

# Where both main windows show on a 1024 by 768 screen: the toy's place, which
# the bare window takes too.
WINDOW = (234, 202, 110, 190)


def settled(processes, display, pulse, url):
    """What the window's place shows once the page has long since started."""
    page = harness.Page(processes, display, pulse, url)
    try:
        if not page.wait_running():
            raise RuntimeError(url + ' did not start')
        time.sleep(3)
        return page.shot(WINDOW)
    finally:
        page.close()


def load(processes, display, pulse, url, final):
    """Milliseconds from the start of the page's navigation to its window on screen."""
    page = harness.Page(processes, display, pulse, url)
    try:
        start = page.script('return performance.timeOrigin')
        shown = harness.poll(60, lambda: (page.shot(WINDOW) == final).all() and time.time(), 0)
        if not shown:
            raise RuntimeError(url + ' never showed its window')
        return shown * 1000 - start
    finally:
        page.close()


def fetched(folder):
    """The files that the page fetches: all but the licences' folder."""
    return [os.path.join(folder, name) for name in sorted(os.listdir(folder))
            if os.path.isfile(os.path.join(folder, name))]


def sizes(folder):
    """Bytes of the files that the page fetches, as they are and with gzip -9."""
    files = fetched(folder)
    return (sum(os.path.getsize(f) for f in files),
            sum(len(gzip.compress(open(f, 'rb').read(), 9)) for f in files))


def main():
    site, bare_site, loads = sys.argv[1], sys.argv[2], int(sys.argv[3])
    processes = harness.Processes()
    try:
        display = harness.start_x(processes)
        pulse = harness.start_pulse(processes)
        pages = {'toy': harness.serve(processes, site, 'toy'),
                 'bare': harness.serve(processes, bare_site, 'bare')}
        finals = {name: settled(processes, display, pulse, url) for name, url in pages.items()}
        times = {name: [] for name in pages}
        for _ in range(loads):
            for name, url in pages.items():
                times[name].append(load(processes, display, pulse, url, finals[name]))
    finally:
        processes.stop_all()

    def row(what, values):
        print('| %s | %.0f ms | %.0f ms | %.0f ms |'
              % (what, statistics.median(values), min(values), max(values)))
    print('Page load to the main window on screen, %d loads each, interleaved, empty cache:' % loads)
    print('| Page | median | fastest | slowest |')
    print('|---|---|---|---|')
    row('Dornavey Animation (Pirrow at rest)', times['toy'])
    row('Bare Qt window with menu bar and label', times['bare'])
    print()
    toy, bare = sizes(site), sizes(bare_site)
    print('Download of the toy: %.2f MB, %.2f MB with gzip -9 (%s)'
          % (*(n / 1e6 for n in toy), ', '.join(os.path.basename(f) for f in fetched(site))))
    print('Download of the bare window: %.2f MB, %.2f MB with gzip -9' % tuple(n / 1e6 for n in bare))
    print('Download, toy against the bare window: %.3f raw, %.3f with gzip -9 (target 1.05 each)'
          % (toy[0] / bare[0], toy[1] / bare[1]))


if __name__ == '__main__':
    main()
