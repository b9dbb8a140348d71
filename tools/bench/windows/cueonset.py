#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Windows program's cue onset under Wine, against winmm alone, in one run.

    cueonset.py MONITOR WINCUE BARECUE WAV SESSIONS CUES [--memory]

Records the PulseAudio source MONITOR (the null sink's monitor that Wine plays into,
PULSE_SERVER naming the server) and runs, SESSIONS times in turn, the program's side
(WINCUE: frm_main clicked CUES times, dornavey-bench-wincue) and the bare one (BARECUE:
sndPlaySoundW on WAV CUES times, as the platform backend calls it,
dornavey-bench-barecue; with --memory from memory), each a fresh Wine process whose
first cue is the first of its session. Prints one tab-separated row a figure.

The Windows programs print their performance counter in lines read here as they come
and stamped on CLOCK_MONOTONIC, the clock the sink renders on, as are the recording's
blocks; a program's counter is set against that clock by the lines that came soonest.
The recording is one unbroken stream of frames, so frame f was rendered at offset +
f / rate, the offset being where blocks arrive soonest (least arrival minus end frame /
rate) around the cue; the onset is the first frame louder than -66 dBFS after the call.
"""

import array
import os
import statistics
import subprocess
import sys
import threading
import time

RATE = 44100
# -66 dBFS of a 16-bit sample.
LOUD = 32768 * 10 ** (-66 / 20)
# A first cue can come some hundreds of milliseconds late and still be playing a
# second after its call.
PAUSE_MS = 1500
# Pirrow's runs last 400 ms; his frames come 100 ms apart.
INTERVAL_MS = 100


def now_ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000


class Recorder:
    def __init__(self, monitor):
        self.samples = array.array('h')
        self.blocks = []  # (arrival, end frame)
        self.lock = threading.Lock()
        self.parec = subprocess.Popen(
            ['parec', '--device=' + monitor, '--raw', '--format=s16le', '--rate=%d' % RATE,
             '--channels=1', '--latency-msec=2'],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        for _ in range(500):
            with self.lock:
                if self.blocks:
                    return
            time.sleep(0.01)
        raise SystemExit('parec records nothing from ' + monitor)

    def read(self):
        pending = b''
        while True:
            data = os.read(self.parec.stdout.fileno(), 65536)
            arrived = now_ms()
            if not data:
                return
            data = pending + data
            whole = len(data) - len(data) % 2
            pending = data[whole:]
            with self.lock:
                self.samples.frombytes(data[:whole])
                self.blocks.append((arrived, len(self.samples)))

    def stop(self):
        self.parec.terminate()
        self.parec.wait(10)

    def onset(self, called):
        with self.lock:
            near = [(arrived, end) for arrived, end in self.blocks if called - 2000 <= arrived <= called + 2000]
            samples = self.samples
            offset = min(arrived - end * 1000 / RATE for arrived, end in near)
            first = max(0, int((called - offset) * RATE / 1000) + 1)
            before = samples[max(0, first - RATE // 5):first]
            loud = [i for i, sample in enumerate(before) if abs(sample) > LOUD]
            if loud:
                raise SystemExit('a sound was playing %.1f ms before the call at %.1f ms'
                                 % ((len(before) - loud[-1]) * 1000 / RATE, called))
            for frame in range(first, min(len(samples), first + RATE)):
                if abs(samples[frame]) > LOUD:
                    return offset + frame * 1000 / RATE - called
        raise SystemExit('no sound at the sink within 1 s of the call at %.1f ms' % called)


def calls_of(command, cwd, kind):
    """Runs a Windows program; returns the fields of each line of kind it printed, the
    first made the moment of its call on this side's clock."""
    program = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               stdin=subprocess.DEVNULL, text=True, bufsize=1)
    picked = []
    soonest = None
    timer = threading.Timer(120, program.kill)
    timer.start()
    try:
        for line in program.stdout:
            arrived = now_ms()
            fields = line.split()
            if fields[:1] == ['sync']:
                # A line arrives some time after it was printed, never before.
                lead = arrived - float(fields[1])
                soonest = lead if soonest is None else min(soonest, lead)
            elif fields[:1] == [kind]:
                if soonest is None:
                    raise SystemExit('%s printed %s before sync' % (command[1], kind))
                picked.append([float(fields[1]) + soonest] + [float(field) for field in fields[2:]])
                soonest = None
    finally:
        timer.cancel()
    if program.wait() != 0:
        raise SystemExit('%s ended with %d' % (' '.join(command), program.returncode))
    if not picked:
        raise SystemExit('%s printed no %s lines' % (' '.join(command), kind))
    return picked


def row(figure, value, reference, ratio, target='context', meets='-'):
    print('\t'.join([figure, value, reference, ratio, target, meets]))


def main():
    monitor, wincue, barecue, wav, sessions, cues, *rest = sys.argv[1:]
    sessions, cues = int(sessions), int(cues)
    bare_command = ['wine', barecue] + rest + [wav, str(cues), str(PAUSE_MS)]
    program_command = ['wine', wincue, str(cues), str(PAUSE_MS)]
    recorder = Recorder(monitor)
    program_calls, bare_calls = [], []
    # The tick that starts a cue, and the periods from the click to each tick, of
    # the sessions' first runs and of the later ones.
    handlers, periods = ([], []), ([], [])
    try:
        # Wine brings up its own services at a first start, not counted.
        calls_of(['wine', barecue, wav, '1', '0'], os.path.dirname(barecue), 'cue')
        for _ in range(sessions):
            bare_calls.append([fields[0] for fields in
                               calls_of(bare_command, os.path.dirname(barecue), 'cue')])
            runs = calls_of(program_command, os.path.dirname(wincue), 'run')
            program_calls.append([fields[0] for fields in runs])
            for index, fields in enumerate(runs):
                handlers[index > 0].append(fields[1])
                periods[index > 0].extend(fields[2:])
        time.sleep(0.5)
    finally:
        recorder.stop()

    def onsets(calls, which):
        return [recorder.onset(session[i]) for session in calls for i in which(len(session))]
    first = lambda n: range(0, 1)
    later = lambda n: range(1, n)
    program_first, bare_first = onsets(program_calls, first), onsets(bare_calls, first)
    program_later, bare_later = onsets(program_calls, later), onsets(bare_calls, later)
    how = 'from memory' if '--memory' in rest else 'from the file'
    for name, program, bare in (('first cue of a session', program_first, bare_first),
                                ('later cues', program_later, bare_later)):
        p, b = statistics.median(program), statistics.median(bare)
        row('Windows cue onset, %s, median of %d' % (name, len(program)), '%.2f ms' % p,
            'bare sndPlaySoundW %s %.2f ms' % (how, b), '%.3f' % (p / b))
        print('# Windows cue onset, %s: program %.2f to %.2f ms, bare %.2f to %.2f ms'
              % (name, min(program), max(program), min(bare), max(bare)))
    def worst(values):
        return max(values, key=lambda period: abs(period - INTERVAL_MS))
    first_worst, later_worst = worst(periods[0]), worst(periods[1])
    row('Windows, first cue of a session, period, worst of %d' % len(periods[0]), '%.2f ms' % first_worst,
        'later runs %.2f ms (worst of %d)' % (later_worst, len(periods[1])), '%.3f' % (first_worst / INTERVAL_MS),
        '+/-3 ms', 'yes' if abs(first_worst - INTERVAL_MS) <= 3 else 'NO')
    row('Windows, first cue of a session, the tick that starts it, worst', '%.2f ms' % max(handlers[0]),
        'later runs %.2f ms' % max(handlers[1]), '%.3f' % (max(handlers[0]) / max(handlers[1])))

if __name__ == '__main__':
    main()
