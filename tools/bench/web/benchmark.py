# SPDX-License-Identifier: MIT
"""Times page loads of the toy, of a bare Qt window and of the toy as built at a
reference commit, interleaved; times the main thread's work for runs of
Pirrow's animation in the toy and in the reference; compares their pixels; and
sizes the files compressed. usage: benchmark.py SITE BARE REFERENCE LOADS"""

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


# A point of Pirrow's picture, at rest.
PIRROW = (254 + 36, 300 + 40)


def shots(processes, display, pulse, url):
    """The whole page once started, with Lundek, and with the about window."""
    page = harness.Page(processes, display, pulse, url)
    try:
        if not page.wait_running():
            raise RuntimeError(url + ' did not start')
        taken = []
        for keys in (None, 'l', 'a'):
            if keys:
                page.key(keys, ctrl=True)
            time.sleep(2)
            taken.append(page.shot())
        return taken
    finally:
        page.close()


def run_cost(processes, display, pulse, url, final, runs=15):
    """Milliseconds of the main thread's work for each of runs runs of Pirrow's
    animation, from the click to him at rest again."""
    page = harness.Page(processes, display, pulse, url)
    try:
        if not harness.poll(60, lambda: (page.shot(WINDOW) == final).all(), 0.1):
            raise RuntimeError(url + ' never showed its window')
        page.driver.execute_cdp_cmd('Performance.enable', {})

        def busy():
            metrics = page.driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
            return next(m['value'] for m in metrics if m['name'] == 'TaskDuration')
        costs = []
        for _ in range(runs):
            before = busy()
            page.mouse(*PIRROW)
            # The run shows its frames, then Pirrow at rest again.
            harness.poll(5, lambda: not (page.shot(WINDOW) == final).all(), 0.01)
            if not harness.poll(10, lambda: (page.shot(WINDOW) == final).all(), 0.05):
                raise RuntimeError(url + ': Pirrow did not come to rest')
            costs.append((busy() - before) * 1000)
        return costs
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
    site, bare_site, reference_site, loads = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    processes = harness.Processes()
    try:
        display = harness.start_x(processes)
        pulse = harness.start_pulse(processes)
        pages = {'toy': harness.serve(processes, site, 'toy'),
                 'reference': harness.serve(processes, reference_site, 'reference'),
                 'bare': harness.serve(processes, bare_site, 'bare')}
        finals = {name: settled(processes, display, pulse, url) for name, url in pages.items()}
        times = {name: [] for name in pages}
        for _ in range(loads):
            for name, url in pages.items():
                times[name].append(load(processes, display, pulse, url, finals[name]))
        costs = {name: run_cost(processes, display, pulse, pages[name], finals[name])
                 for name in ('toy', 'reference')}
        same = [(a == b).all() for a, b in zip(shots(processes, display, pulse, pages['toy']),
                                              shots(processes, display, pulse, pages['reference']))]
    finally:
        processes.stop_all()

    def row(what, values):
        print('| %s | %.0f ms | %.0f ms | %.0f ms |'
              % (what, statistics.median(values), min(values), max(values)))
    print('Page load to the main window on screen, %d loads each, interleaved, empty cache:' % loads)
    print('| Page | median | fastest | slowest |')
    print('|---|---|---|---|')
    row('Dornavey Animation (Pirrow at rest)', times['toy'])
    row('The same at the reference commit', times['reference'])
    row('Bare Qt window with menu bar and label', times['bare'])
    print()
    print("The main thread's work for a run of Pirrow's animation, %d runs each:" % len(costs['toy']))
    print('| Page | median | fastest | slowest |')
    print('|---|---|---|---|')
    row('Dornavey Animation', costs['toy'])
    row('The same at the reference commit', costs['reference'])
    print()
    print('Pixels against the reference (Pirrow, Lundek, the about window): %s'
          % ', '.join('identical' if s else 'DIFFERENT' for s in same))
    print()
    reference = sizes(reference_site)
    wasm = [os.path.join(folder, 'dornavey-animation.wasm') for folder in (site, reference_site)]
    raw = [os.path.getsize(f) for f in wasm]
    packed = [len(gzip.compress(open(f, 'rb').read(), 9)) for f in wasm]
    print('The .wasm: %d bytes, %d with gzip -9; at the reference %d, %d (%.3f, %.3f of it)'
          % (raw[0], packed[0], raw[1], packed[1], raw[0] / raw[1], packed[0] / packed[1]))
    toy, bare = sizes(site), sizes(bare_site)
    print('Download of the reference: %.2f MB, %.2f MB with gzip -9' % tuple(n / 1e6 for n in reference))
    print('Download of the toy: %.2f MB, %.2f MB with gzip -9 (%s)'
          % (*(n / 1e6 for n in toy), ', '.join(os.path.basename(f) for f in fetched(site))))
    print('Download of the bare window: %.2f MB, %.2f MB with gzip -9' % tuple(n / 1e6 for n in bare))
    print('Download, toy against the bare window: %.3f raw, %.3f with gzip -9 (target 1.05 each)'
          % (toy[0] / bare[0], toy[1] / bare[1]))


if __name__ == '__main__':
    main()
