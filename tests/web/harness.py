# SPDX-License-Identifier: MIT
"""What the page tests share: an X server, a sound server with a null sink, a
web server for a folder of static files, and a Chromium that shows the page,
driven from outside through the DevTools protocol and judged by screenshots
and by what reaches the sink. Every server is started here and stopped by its
process id."""

import base64
import io
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import wave

import numpy
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

RATE = 44100
# The demo cues peak at half of full scale, the beep at a quarter.
CUE_LOUDNESS = 8000
BEEP_LOUDNESS = 4000


def poll(seconds, check, interval=0.03):
    """Calls check until it returns something true, for at most seconds; returns
    that, or None."""
    deadline = time.monotonic() + seconds
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


class Processes:
    """Servers started for a test run, stopped by their ids in reverse order."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix='dornavey-web-')
        self.started = []

    def start(self, name, args, **kwargs):
        log = open(os.path.join(self.work, name + '.log'), 'wb')
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.started.append(process)
        return process

    def log(self, name):
        with open(os.path.join(self.work, name + '.log'), errors='replace') as f:
            return f.read()

    def wait_log(self, name, pattern, seconds=20):
        found = poll(seconds, lambda: re.search(pattern, self.log(name)), 0.05)
        if not found:
            raise RuntimeError(name + ' did not start:\n' + self.log(name)[-2000:])
        return found

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(5)

    def stop_all(self, keep_work=False):
        for process in reversed(self.started):
            self.stop(process)
        self.started.clear()
        if not keep_work:
            shutil.rmtree(self.work, ignore_errors=True)


def start_x(processes):
    read, write = os.pipe()
    processes.start('xvfb', ['Xvfb', '-displayfd', str(write), '-noreset', '-nolisten', 'tcp',
                             '-screen', '0', '1024x768x24'], pass_fds=(write,))
    os.close(write)
    with os.fdopen(read) as display:
        number = display.readline().strip()
    if not number:
        raise RuntimeError('Xvfb did not start:\n' + processes.log('xvfb'))
    return ':' + number


def start_pulse(processes):
    """A PulseAudio server of the run's own with one null sink, "cue"; returns its
    address. It reads nothing of the user's sound set-up, and, as root, must be
    told it is a per-user daemon."""
    home = os.path.join(processes.work, 'pulse')
    os.makedirs(os.path.join(home, 'runtime'), mode=0o700)
    socket = os.path.join(home, 'native')
    env = {'PATH': os.environ['PATH'], 'HOME': home, 'XDG_CONFIG_HOME': home + '/config',
           'XDG_RUNTIME_DIR': home, 'PULSE_RUNTIME_PATH': home + '/runtime',
           'DBUS_SESSION_BUS_ADDRESS': 'unix:path=' + home + '/no-bus'}
    processes.start('pulse', [
        'pulseaudio', '-n', '--daemonize=no', '--system=false', '--disallow-exit',
        '--exit-idle-time=-1', '--use-pid-file=false', '--log-target=stderr',
        '--log-level=info', '--load=module-null-sink sink_name=cue rate=%d' % RATE,
        '--load=module-native-protocol-unix auth-anonymous=1 socket=' + socket], env=env)
    processes.wait_log('pulse', r'Daemon startup complete\.')
    return 'unix:' + socket


def server(processes, folder, name='server', compressed=False, port=0):
    """A web server for folder on port (a free one when 0) of 127.0.0.1, which
    sends the files compressed with gzip when compressed is true; returns its
    process and its address."""
    if compressed:
        args = [os.path.join(os.path.dirname(os.path.abspath(__file__)), 'gzipserver.py'), folder]
    else:
        args = ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, str(port)]
    # The log is written afresh, so that the port found is this server's.
    process = processes.start(name, ['/usr/bin/python3', '-u'] + args)
    port = processes.wait_log(name, r'port (\d+)').group(1)
    return process, 'http://127.0.0.1:%s/' % port


def serve(processes, folder, name='server', compressed=False):
    """The address of a web server for folder (see server)."""
    return server(processes, folder, name, compressed)[1]


class Recording:
    """What the null sink plays, from the moment of the call on."""

    def __init__(self, processes, pulse):
        self.file = os.path.join(processes.work, 'heard-%d.raw' % len(processes.started))
        processes.start('parecord', [
            'parecord', '--server=' + pulse, '--device=cue.monitor', '--raw',
            '--format=s16le', '--rate=%d' % RATE, '--channels=1', '--latency-msec=10',
            self.file])
        # The sink sends its first samples only when it next wakes.
        if not poll(10, lambda: os.path.exists(self.file) and os.path.getsize(self.file) > 0):
            raise RuntimeError('nothing is recorded from the sink')

    def samples(self):
        with open(self.file, 'rb') as f:
            return numpy.frombuffer(f.read(), dtype='<i2')

    def loudest(self, since=0):
        samples = self.samples()[since:]
        return int(numpy.abs(samples.astype(numpy.int32)).max()) if samples.size else 0

    def mark(self):
        return self.samples().size

    def first_loud(self, since, loudness):
        """The index of the first sample after since louder than loudness, or None."""
        samples = numpy.abs(self.samples()[since:].astype(numpy.int32))
        loud = numpy.flatnonzero(samples > loudness)
        return since + int(loud[0]) if loud.size else None


def wav_peak(path):
    """The loudest sample of a 16-bit WAV file."""
    with wave.open(path) as wav:
        samples = numpy.frombuffer(wav.readframes(wav.getnframes()), dtype='<i2')
    return int(numpy.abs(samples.astype(numpy.int32)).max())


def picture(path):
    """A picture file's pixels as rows of RGB."""
    return numpy.asarray(Image.open(path).convert('RGB'))


def find(shot, image):
    """Where image shows, pixel for pixel, in shot: (x, y), or None."""
    height, width = image.shape[:2]
    # Start from the image's rarest colour, so that few places need a full look.
    colours, counts = numpy.unique(image.reshape(-1, 3), axis=0, return_counts=True)
    rare = colours[counts.argmin()]
    ay, ax = numpy.argwhere((image == rare).all(axis=2))[0]
    for y, x in numpy.argwhere((shot == rare).all(axis=2)):
        top, left = y - ay, x - ax
        if top < 0 or left < 0 or top + height > shot.shape[0] or left + width > shot.shape[1]:
            continue
        if (shot[top:top + height, left:left + width] == image).all():
            return int(left), int(top)
    return None


class Page:
    """Chromium in the X server, its sound going to the sink, showing url: at a
    device pixel ratio of scale, in a viewport of viewport (width, height) when
    given, with the script before_load run in the page before its own."""

    def __init__(self, processes, display, pulse, url, bytes_per_second=None, scale=1,
                 viewport=None, before_load=None):
        self.processes = processes
        profile = tempfile.mkdtemp(dir=processes.work, prefix='profile-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in [
                '--no-sandbox', '--user-data-dir=' + profile, '--window-size=1024,768',
                '--window-position=0,0', '--force-device-scale-factor=%g' % scale, '--no-first-run',
                '--no-default-browser-check', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-extensions',
                '--disable-features=Translate,MediaRouter,OptimizationHints',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--password-store=basic']:
            options.add_argument(argument)
        options.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
        env = dict(os.environ, DISPLAY=display, PULSE_SERVER=pulse, HOME=profile)
        env.pop('WAYLAND_DISPLAY', None)
        self.service = Service('/usr/bin/chromedriver', env=env,
                               log_path=os.path.join(processes.work, 'chromedriver.log'))
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.driver.set_page_load_timeout(60)
        if viewport:
            width, height = viewport
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': False})
        if before_load:
            self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': before_load})
        if bytes_per_second:
            self.driver.execute_cdp_cmd('Network.enable', {})
            self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 0, 'downloadThroughput': bytes_per_second,
                'uploadThroughput': bytes_per_second})
        self.driver.get(url)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.processes.stop(self.service.process)

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def shot(self, clip=None):
        """The page's pixels, or those of clip (x, y, width, height), which is quicker."""
        command = {'format': 'png'}
        if clip:
            x, y, width, height = clip
            command['clip'] = {'x': x, 'y': y, 'width': width, 'height': height, 'scale': 1}
        data = self.driver.execute_cdp_cmd('Page.captureScreenshot', command)['data']
        return numpy.asarray(Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB'))

    def save(self, name, shot=None):
        Image.fromarray(self.shot() if shot is None else shot).save(
            os.path.join(self.processes.work, name + '.png'))

    def wait_running(self, seconds=60):
        # The browser's own page, for one, has no such element.
        return poll(seconds, lambda: self.script(
            "const loading = document.getElementById('loading');"
            " return loading !== null && loading.hidden"), 0.1)

    def wait_picture(self, image, seconds=15):
        """Waits until image shows; returns where, or None."""
        return poll(seconds, lambda: find(self.shot(), image))

    def mouse(self, x, y):
        for kind in ('mousePressed', 'mouseReleased'):
            self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})

    def touch(self, x, y):
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': 'touchEnd', 'touchPoints': []})

    def key(self, key, ctrl=False):
        """One key, by its name in the DOM (a letter, 'Enter', 'Escape')."""
        code = {'Enter': 13, 'Escape': 27}.get(key, ord(key.upper()[0]))
        event = {'key': key, 'windowsVirtualKeyCode': code, 'nativeVirtualKeyCode': code,
                 'modifiers': 2 if ctrl else 0,
                 'code': 'Key' + key.upper() if len(key) == 1 else key}
        if len(key) == 1 and not ctrl:
            event['text'] = key
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyDown'))
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))

    def offline(self):
        """From now on, every request to the network fails."""
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})

    def console_errors(self, levels=('SEVERE',)):
        """The errors (or the messages of levels) that reached the browser's
        console since the last call."""
        return [entry['message'] for entry in self.driver.get_log('browser')
                if entry['level'] in levels]

    def resize(self, width, height, scale=1, landscape=None):
        """Gives the page a viewport of width by height page pixels, scale device
        pixels each, as a browser window made smaller, a zoom or a phone turned
        (landscape True or False) does after the page has started."""
        metrics = {'width': width, 'height': height, 'deviceScaleFactor': scale,
                   'mobile': landscape is not None}
        if landscape is not None:
            metrics['screenOrientation'] = {'type': 'landscapePrimary' if landscape else 'portraitPrimary',
                                            'angle': 90 if landscape else 0}
            metrics['screenWidth'], metrics['screenHeight'] = width, height
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', metrics)

    def requested(self):
        """The address of every request to the network that the browser has made
        so far (not those for its own pages)."""
        urls = []
        for entry in self.driver.get_log('performance'):
            message = entry['message']
            if '"Network.requestWillBeSent"' in message:
                found = re.search(r'"url":"([^"]*)"', message)
                if found and re.match(r'(https?|wss?|ftp):', found.group(1)):
                    urls.append(found.group(1))
        return urls


def damaged_copy(site, folder, media, names):
    """A copy of site whose media pack holds the files names of media with their
    first bytes spoiled, so that they are no pictures or sounds any more."""
    shutil.copytree(site, folder)
    pack = os.path.join(folder, 'dornavey-animation.data')
    with open(pack, 'rb') as f:
        data = bytearray(f.read())
    for name in names:
        with open(os.path.join(media, name), 'rb') as f:
            at = data.find(f.read())
        if at < 0:
            raise RuntimeError(name + ' is not in the media pack')
        data[at:at + 4] = b'XXXX'
    with open(pack, 'wb') as f:
        f.write(data)
    return folder
