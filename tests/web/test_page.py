# SPDX-License-Identifier: MIT
"""The toy's web page in Chromium, driven from outside: start with and without
a loadable rest picture, both characters' runs with their cues heard at the
sink, a broken cue that is silent, Web Audio missing or failing, a frame failure
leading to the beep and the folder dialog, OK on a bad and on the right folder,
the about window and the keyboard after it, windows on small viewports and on
viewports that change, title bars on dense screens, progress from plain and
compressing servers, a clean console, a start without the server and a new
version after it, and the end of the program with a new start offline.

usage: test_page.py SITE MEDIA ARTWORK [TEST...]  (the folder of static files,
the demo media it packs, the program's drawn artwork; the tests to run, all
unless named, as Class or Class.test_name)"""

import json
import os
import sys
import unittest

import harness

SITE, MEDIA, ARTWORK = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
GREY = (192, 192, 192)


def media(name):
    return harness.picture(os.path.join(MEDIA, name))


def grey_box(shot):
    """Where the folder dialog's read-only text box (light grey, 361 by 19, inside
    its frame) shows, or None."""
    rows = (shot == GREY).all(axis=2)
    wide = harness.numpy.flatnonzero(rows.sum(axis=1) >= 340)
    for y in wide:
        if y + 12 <= shot.shape[0] and rows[y:y + 12].sum(axis=1).min() >= 340:
            return int(harness.numpy.flatnonzero(rows[y])[0]), int(y)
    return None


def changed_outside(before, after, *boxes):
    """Where two shots differ, outside boxes (x, y, width, height): the number of
    pixels, and the smallest box around them."""
    differ = (before != after).any(axis=2)
    for x, y, width, height in boxes:
        differ[max(0, y):y + height, max(0, x):x + width] = False
    ys, xs = harness.numpy.nonzero(differ)
    if not ys.size:
        return 0, None
    return int(ys.size), (int(xs.min()), int(ys.min()), int(xs.max() - xs.min() + 1),
                          int(ys.max() - ys.min() + 1))


class Run:
    """What every case shares: the servers, the recording of the sink, and the
    page's folder served as built and with damaged media."""
    processes = display = pulse = recording = None
    sites = {}
    failed = False


# A copy of the page whose media pack holds these files spoiled.
DAMAGED = {
    'broken-frame': ['pirrow1.bmp', 'pirrow.wav'],
    'broken-cue': ['pirrow.wav'],
    'broken-rest': ['pirrow3.bmp'],
}


def setUpModule():
    Run.processes = harness.Processes()
    try:
        Run.display = harness.start_x(Run.processes)
        Run.pulse = harness.start_pulse(Run.processes)
        Run.recording = harness.Recording(Run.processes, Run.pulse)
        Run.sites['good'] = harness.serve(Run.processes, SITE)
        Run.sites['compressing'] = harness.serve(Run.processes, SITE, 'compressing', compressed=True)
        for name, files in DAMAGED.items():
            folder = os.path.join(Run.processes.work, name)
            harness.damaged_copy(SITE, folder, MEDIA, files)
            Run.sites[name] = harness.serve(Run.processes, folder, name)
    except BaseException:
        Run.processes.stop_all(keep_work=True)
        raise


def tearDownModule():
    Run.processes.stop_all(keep_work=Run.failed)
    if Run.failed:
        print('kept', Run.processes.work, file=sys.stderr)


class PageTest(unittest.TestCase):
    site = 'good'
    starts_with_pirrow = True

    def setUp(self):
        self.recording = Run.recording
        self.loaded = self.recording.mark()
        self.page = harness.Page(Run.processes, Run.display, Run.pulse, Run.sites[self.site])
        self.assertTrue(self.page.wait_running(), 'the page did not start the program')
        if self.starts_with_pirrow:
            self.pirrow = self.page.wait_picture(media('pirrow3.bmp'))
            self.assertIsNotNone(self.pirrow, 'Pirrow did not show at rest')

    def tearDown(self):
        result = self._outcome.result
        if any(test is self for test, _ in result.failures + result.errors):
            Run.failed = True
            self.page.save(self.id().rsplit('.', 1)[-1])
            for entry in self.page.driver.get_log('browser'):
                print(entry['message'], file=sys.stderr)
        self.page.close()

    def click_pirrow(self):
        x, y = self.pirrow
        self.page.mouse(x + 36, y + 40)

    def assert_heard(self, since, loudness=harness.CUE_LOUDNESS, what='no cue'):
        heard = harness.poll(10, lambda: self.recording.loudest(since) > loudness)
        self.assertTrue(heard, '%s reached the sink: loudest sample %d'
                        % (what, self.recording.loudest(since)))


class Start(PageTest):
    def test_shows_pirrow_on_a_page_without_scroll_bars(self):
        self.assertIsNotNone(self.pirrow, 'Pirrow did not show at rest')
        self.assertTrue(self.page.script(
            'const e = document.documentElement;'
            'return e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight'),
            'the page scrolls')
        self.assertEqual(self.recording.loudest(self.loaded), 0, 'the page made a sound by itself')

    def test_nothing_is_fetched_from_elsewhere(self):
        urls = self.page.requested()
        self.assertTrue(urls)
        for url in urls:
            self.assertTrue(url.startswith(Run.sites['good']), url + ' was fetched')


class Loading(unittest.TestCase):
    """The bar says how far the download has come from a server that sends the
    files as they are and from one that compresses them."""

    def test_shows_how_far_it_has_come(self):
        for site in ('good', 'compressing'):
            with self.subTest(site):
                page = harness.Page(Run.processes, Run.display, Run.pulse, Run.sites[site],
                                    bytes_per_second=2000000)
                try:
                    seen = harness.poll(10, lambda: page.script(
                        "const p = document.getElementById('progress');"
                        "return p.value > 0 && p.value < 1"
                        " && /Loading… [0-9]+%/.test(document.getElementById('status').textContent)"
                        " && !document.getElementById('loading').hidden"), 0.05)
                    self.assertTrue(seen, 'no progress showed while the program loaded')
                    self.assertTrue(page.wait_running(), 'the page did not start the program')
                    self.assertTrue(page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not show at rest')
                finally:
                    page.close()


# A run's frames each show for a tenth of a second, too short for screenshots to
# be sure of on a busy machine; the frame failure below shows that the frames
# are read one by one, and the rest picture that a run ends on.
class Runs(PageTest):
    def test_pirrow_click_plays_his_cue_and_ends_at_rest(self):
        since = self.recording.mark()
        self.click_pirrow()
        self.assertTrue(self.page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not come to rest')
        self.assert_heard(since)

    def show_lundek(self):
        """Ctrl+L; returns where Lundek's rest picture shows."""
        self.page.key('l', ctrl=True)
        lundek = self.page.wait_picture(media('lundek12.bmp'))
        self.assertIsNotNone(lundek, 'Ctrl+L did not show Lundek')
        return lundek

    def test_lundek_by_keyboard_and_touch_plays_his_cue(self):
        lundek = self.show_lundek()
        since = self.recording.mark()
        self.page.touch(lundek[0] + 16, lundek[1] + 16)
        self.assert_heard(since)
        self.assertTrue(self.page.wait_picture(media('lundek12.bmp')), 'Lundek did not come to rest')

    def test_a_new_cue_cuts_the_one_before(self):
        lundek = self.show_lundek()
        since = self.recording.mark()
        self.page.mouse(lundek[0] + 16, lundek[1] + 16)
        began = harness.poll(10, lambda: self.recording.first_loud(since, harness.CUE_LOUDNESS))
        self.assertIsNotNone(began, 'no cue reached the sink')
        # His run takes a seventh of a second and his cue more than half a second:
        # a click a fifth of a second into the cue starts the next one over it.
        rate = harness.RATE
        self.assertTrue(harness.poll(5, lambda: self.recording.mark() >= began + rate // 5))
        self.page.mouse(lundek[0] + 16, lundek[1] + 16)
        self.assertTrue(harness.poll(10, lambda: self.recording.mark() >= began + 2 * rate))
        # Two cues played together add up louder than the cue's own loudest
        # sample; the browser's resampling may add a little to that, no more.
        alone = harness.wav_peak(os.path.join(MEDIA, 'lundek.wav'))
        self.assertLess(self.recording.loudest(since), alone * 1.04,
                        'the second cue played over the first')


class BrokenCue(PageTest):
    site = 'broken-cue'

    def test_is_silent_and_the_run_goes_on(self):
        since = self.recording.mark()
        self.click_pirrow()
        self.assertTrue(self.page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not come to rest')
        # A cue that plays starts within a tenth of a second of the click.
        self.assertIsNone(harness.poll(2, lambda: self.recording.loudest(since) > 0),
                          'the broken cue made a sound')
        self.assertIsNone(grey_box(self.page.shot()), 'the folder dialog showed')


class BrokenRestPicture(PageTest):
    site = 'broken-rest'
    starts_with_pirrow = False

    def test_start_shows_the_folder_dialog(self):
        self.assertIsNotNone(harness.poll(10, lambda: grey_box(self.page.shot())),
                             'the folder dialog did not show')
        self.assertIsNone(find_on(self.page, 'pirrow3.bmp'), 'the main window showed')


class FrameFailure(PageTest):
    # Its cue is broken too, so that what the sink hears after the click is the beep.
    site = 'broken-frame'

    def test_dialog_rejects_a_bad_folder_and_takes_the_media(self):
        since = self.recording.mark()
        self.click_pirrow()
        box = harness.poll(10, lambda: grey_box(self.page.shot()))
        self.assertIsNotNone(box, 'the folder dialog did not show after the broken frame')
        self.assert_heard(since, harness.BEEP_LOUDNESS, 'no beep')
        self.assertIsNone(find_on(self.page, 'pirrow3.bmp'), 'the main window stayed up')
        x, y = box
        ok = (x + 174, y + 150, 77, 37)
        # Whether the dialog shows itself active, and which control has the focus
        # once the message has gone, is up to the window system.
        title = (x - 10, y - 40, 380, 64)
        dialog = self.page.shot()
        # The list starts in the root, which holds no pictures: a message comes up
        # over the dialog, and Enter closes it.
        self.page.mouse(x + 212, y + 168)
        self.assertTrue(harness.poll(5, lambda: changed_outside(dialog, self.page.shot(), ok)[0] > 3000),
                        'OK on the root showed no message')
        self.page.key('Enter')
        closed = harness.poll(5, lambda: changed_outside(dialog, self.page.shot(), ok, title)[0] == 0)
        self.assertTrue(closed, 'the message did not close: %d pixels changed in %s'
                        % changed_outside(dialog, self.page.shot(), ok, title))
        # Into the list, then to the folder named media by its first letter.
        self.page.mouse(x + 80, y + 120)
        self.page.key('m')
        self.page.mouse(x + 212, y + 168)
        self.assertTrue(self.page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not come back')
        self.assertIsNone(grey_box(self.page.shot()), 'the folder dialog stayed up')


def find_on(page, name):
    return harness.find(page.shot(), media(name))


class BrokenWebAudio(unittest.TestCase):
    """Web Audio as a browser may have it: missing, or failing where the cue asks for
    it. Pirrow's cue is broken and his second frame too: the run goes on past the cue
    to the frame failure, and the folder dialog shows."""
    FAULTS = {
        'missing': 'delete window.AudioContext; delete window.webkitAudioContext;',
        'a throwing constructor':
            'window.AudioContext = function () { throw new Error("no audio device"); };',
        'a throwing decoder': 'AudioContext.prototype.decodeAudioData ='
                              ' function () { throw new TypeError("cannot decode"); };',
    }

    def test_a_run_goes_on(self):
        for fault, script in self.FAULTS.items():
            with self.subTest(fault):
                page = harness.Page(Run.processes, Run.display, Run.pulse,
                                    Run.sites['broken-frame'], before_load=script)
                try:
                    self.assertTrue(page.wait_running(), 'the page did not start the program')
                    pirrow = page.wait_picture(media('pirrow3.bmp'))
                    self.assertIsNotNone(pirrow, 'Pirrow did not show at rest')
                    page.mouse(pirrow[0] + 36, pirrow[1] + 40)
                    self.assertIsNotNone(harness.poll(10, lambda: grey_box(page.shot())),
                                         'the run stopped at the cue')
                except BaseException:
                    Run.failed = True
                    page.save('web-audio-' + fault.replace(' ', '-'))
                    raise
                finally:
                    page.close()


# Whether the page's version is kept for the next visit: the service worker of its
# version (the one that keeps the page itself in that version's cache) is the
# active one, with no other on the way, and the program's files of that version
# are kept. Whether it controls this very page is another matter: a page whose
# document was still loading when the worker took over stays out of its control
# until the next visit.
KEPT = """
const done = arguments[arguments.length - 1];
(async function () {
    const version = self.dornaveyBuild.version;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || registration.active.state !== 'activated'
            || registration.installing || registration.waiting)
        return false;
    const cache = await caches.open('dornavey-animation-' + version);
    const urls = (await cache.keys()).map(function (request) { return request.url; });
    const program = ['wasm', 'data', 'js'].map(function (kind) {
        return '/dornavey-animation.' + kind + '?v=' + version;
    });
    return ['/index.html'].concat(program).every(function (end) {
        return urls.some(function (url) { return url.endsWith(end); });
    });
})().then(done, function () { done(false); });
"""


class Offline(unittest.TestCase):
    """After one visit the page starts again with its server gone; a new version
    on the server replaces the old one on the next visit that reaches it, and is
    the one that starts without the server from then on."""

    def setUp(self):
        self.folder = os.path.join(Run.processes.work, 'offline')
        harness.shutil.copytree(SITE, self.folder)
        self.server, self.url = harness.server(Run.processes, self.folder, 'offline')
        self.port = int(self.url.rsplit(':', 1)[1].strip('/'))
        self.page = harness.Page(Run.processes, Run.display, Run.pulse, self.url)
        self.addCleanup(self.page.close)
        self.addCleanup(lambda: Run.processes.stop(self.server))

    def tearDown(self):
        harness.shutil.rmtree(self.folder, ignore_errors=True)

    def visit(self, what):
        """Loads the page anew; waits until what shows: Pirrow, or the folder dialog."""
        self.page.driver.get(self.url)
        try:
            self.assertTrue(self.page.wait_running(), 'the page did not start the program')
            if what == 'Pirrow':
                self.assertTrue(self.page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not show')
            else:
                self.assertTrue(harness.poll(15, lambda: grey_box(self.page.shot())),
                                'the folder dialog did not show')
            self.assertTrue(harness.poll(60, lambda: self.page.driver.execute_async_script(KEPT), 0.2),
                            'the service worker did not keep the program')
        except BaseException:
            Run.failed = True
            self.page.save('offline-' + what)
            raise

    def test_starts_without_the_server_and_takes_a_new_version(self):
        self.page.driver.set_script_timeout(30)
        self.visit('Pirrow')
        Run.processes.stop(self.server)
        self.visit('Pirrow')
        # The new version: media whose rest picture is broken, so that the folder
        # dialog shows, under a new version's name.
        broken = os.path.join(Run.processes.work, 'broken-rest', 'dornavey-animation.data')
        harness.shutil.copyfile(broken, os.path.join(self.folder, 'dornavey-animation.data'))
        with open(os.path.join(self.folder, 'build.js')) as f:
            version = harness.re.search(r"version: '(\w+)'", f.read()).group(1)
        for name in ('build.js', 'index.html'):
            with open(os.path.join(self.folder, name)) as f:
                text = f.read()
            with open(os.path.join(self.folder, name), 'w') as f:
                f.write(text.replace(version, 'new' + version))
        self.server = harness.server(Run.processes, self.folder, 'offline', port=self.port)[0]
        self.visit('the folder dialog')
        Run.processes.stop(self.server)
        self.visit('the folder dialog')

    def test_browsers_may_install_it(self):
        errors = lambda: self.page.driver.execute_cdp_cmd(
            'Page.getInstallabilityErrors', {})['installabilityErrors']
        self.assertTrue(self.page.wait_running(), 'the page did not start the program')
        self.assertIsNotNone(harness.poll(60, lambda: not errors() or None, 0.2),
                             'the page cannot be installed: %s' % errors())


class Windows(PageTest):
    def test_about_window_shows_and_done_hides_it(self):
        about = harness.picture(os.path.join(ARTWORK, 'about.png'))
        self.page.key('a', ctrl=True)
        self.assertTrue(self.page.wait_picture(about), 'Ctrl+A did not show the about window')
        self.page.key('Enter')
        self.assertTrue(harness.poll(5, lambda: not harness.find(self.page.shot(), about)),
                        'Enter left the about window up')
        self.assertIsNotNone(find_on(self.page, 'pirrow3.bmp'), 'the main window went away')

    def test_closing_the_about_window_gives_the_keys_back(self):
        about = harness.picture(os.path.join(ARTWORK, 'about.png'))
        # Each close is followed by a switch of character, by the keyboard alone. Escape is
        # no way out of the about window, as on the desktop: Enter presses Done.
        for close, switch, shows in (('Enter', 'l', 'lundek12.bmp'), ('Enter', 'p', 'pirrow3.bmp')):
            with self.subTest(close):
                self.page.key('a', ctrl=True)
                self.assertTrue(self.page.wait_picture(about), 'Ctrl+A did not show the about window')
                self.page.key(close)
                self.assertTrue(harness.poll(5, lambda: not harness.find(self.page.shot(), about)),
                                close + ' left the about window up')
                self.page.key(switch, ctrl=True)
                self.assertTrue(self.page.wait_picture(media(shows)),
                                'the main window took no keys after ' + close)

    def test_exit_ends_the_program_and_the_page_starts_it_again_offline(self):
        self.page.console_errors()
        # Everything the page needs is in already.
        self.page.offline()
        self.page.key('e', ctrl=True)
        ended = harness.poll(5, lambda: self.page.script(
            "return !document.getElementById('ended').hidden"
            " && !document.getElementById('screen')"))
        self.assertTrue(ended, 'the page did not show that the program has ended')
        self.assertEqual(self.page.console_errors(), [], 'the end left errors in the console')
        self.page.driver.find_element('id', 'restart').click()
        self.assertTrue(self.page.wait_running(), 'the program did not start again')
        self.assertTrue(self.page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not show again')
        # And it ends again as the first time.
        self.page.key('e', ctrl=True)
        self.assertTrue(harness.poll(5, lambda: self.page.script(
            "return !document.getElementById('ended').hidden")), 'the second start did not end')
        self.assertEqual(self.page.console_errors(), [], 'the second end left errors in the console')


class Console(PageTest):
    def test_stays_clean_on_load_resize_and_end(self):
        # The mouse over the bare screen before it has been over any window.
        self.page.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': 'mouseMoved', 'x': 900, 'y': 700})
        for width, height in ((800, 600), (1024, 768)):
            self.page.resize(width, height)
            self.assertTrue(self.page.wait_picture(media('pirrow3.bmp')), 'Pirrow went away')
        self.page.key('e', ctrl=True)
        self.assertTrue(harness.poll(5, lambda: self.page.script(
            "return !document.getElementById('ended').hidden")), 'the program did not end')
        self.assertEqual(self.page.console_errors(('WARNING', 'SEVERE')), [],
                         'the console has warnings or errors')


def accessible_nodes(page):
    """The nodes of Chromium's accessibility tree that a screen reader meets: their
    roles and names."""
    nodes = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
    return [(node.get('role', {}).get('value'), node.get('name', {}).get('value'))
            for node in nodes if not node.get('ignored')]


def press_accessible(page, role, name):
    """Presses the page's element for the control of role and name, as a screen
    reader does, in a gesture of the visitor's; whether there was one."""
    found = page.driver.execute_cdp_cmd('Runtime.evaluate', {
        'userGesture': True, 'returnByValue': True,
        'expression': '(function (role, name) {'
                      '    const element = Array.from(document.querySelectorAll("[role]")).find(function (e) {'
                      '        return e.getAttribute("role") === role && e.getAttribute("aria-label") === name;'
                      '    });'
                      '    if (element) element.click();'
                      '    return !!element;'
                      '})(%s, %s)' % (json.dumps(role), json.dumps(name))})
    return found['result'].get('value')


class ScreenReaders(PageTest):
    """What Chromium gives a screen reader: the windows, the menu bar and its menus,
    the picture as a button that a press runs, the folder dialog's controls; with
    the roles and names the desktop builds give."""

    def nodes_with(self, page, *wanted):
        found = harness.poll(10, lambda: all(node in accessible_nodes(page) for node in wanted) or None)
        self.assertTrue(found, 'the accessibility tree lacks %s: it has %s'
                        % ([n for n in wanted if n not in accessible_nodes(page)], accessible_nodes(page)))
        return accessible_nodes(page)

    def test_the_main_window_and_its_menus(self):
        nodes = self.nodes_with(self.page, ('dialog', 'Pirrow'), ('menubar', ''), ('menuitem', 'File'),
                                ('menuitem', 'Info'), ('button', 'Pirrow'))
        print('%d accessibility nodes not ignored' % len(nodes), file=sys.stderr)
        since = self.recording.mark()
        self.assertTrue(press_accessible(self.page, 'button', 'Pirrow'))
        self.assert_heard(since)
        # The menus as a screen reader opens them: File, then Show..., then Lundek.
        for item in ('File', 'Show...', 'Lundek'):
            self.nodes_with(self.page, ('menuitem', item))
            self.assertTrue(press_accessible(self.page, 'menuitem', item), 'no menu item ' + item)
        self.assertTrue(self.page.wait_picture(media('lundek12.bmp')), 'the menu did not show Lundek')
        self.nodes_with(self.page, ('dialog', 'Lundek'), ('button', 'Lundek'))


class ScreenReadersOnTheFolderDialog(PageTest):
    site = 'broken-rest'
    starts_with_pirrow = False

    def test_the_folder_dialog(self):
        self.nodes_with(self.page, ('dialog', "Can't Find Media Files!"), ('tree', 'Folders'),
                        ('textbox', 'Chosen folder'), ('button', 'OK'))

    nodes_with = ScreenReaders.nodes_with


# The colour of the program's screen where no window is.
SCREEN = (51, 51, 51)


def windows_box(page):
    """The smallest box (left, top, width, height) around everything the windows
    show, outside the page's notice, or None."""
    shot = page.shot().copy()
    notice = page.script(
        "const n = document.getElementById('small');"
        " if (n.hidden) return null;"
        " const r = n.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]")
    if notice:
        left, top, right, bottom = (int(v) for v in notice)
        shot[max(0, top - 1):bottom + 1, max(0, left - 1):right + 1] = SCREEN
    ys, xs = harness.numpy.nonzero((shot != SCREEN).any(axis=2))
    if not ys.size:
        return None
    return int(xs.min()), int(ys.min()), int(xs.max() - xs.min() + 1), int(ys.max() - ys.min() + 1)


def says_too_small(page):
    return page.script("return !document.getElementById('small').hidden")


class SmallViewports(unittest.TestCase):
    """Phones held upright, and a tiny viewport: the main window is wholly in view,
    as large as on a large page; the about window too, or the page says that it is
    too small for it. A large page gives the windows' sizes."""
    VIEWPORTS = [(320, 568), (360, 640), (200, 200)]

    def open(self, viewport=None):
        page = harness.Page(Run.processes, Run.display, Run.pulse, Run.sites['good'],
                            viewport=viewport)
        self.addCleanup(page.close)
        self.assertTrue(page.wait_running(), 'the page did not start the program')
        return page

    def about_shown(self, page, about):
        page.key('a', ctrl=True)
        return harness.poll(10, lambda: harness.find(page.shot(), about))

    def test_every_window_in_view_or_the_page_says_so(self):
        about = harness.picture(os.path.join(ARTWORK, 'about.png'))
        large = self.open()
        self.assertTrue(large.wait_picture(media('pirrow3.bmp')), 'Pirrow did not show at rest')
        main = windows_box(large)[2:]
        picture = self.about_shown(large, about)
        self.assertTrue(picture, 'Ctrl+A did not show the about window')
        # The about window covers the main one: together they are its frame.
        left, top, width, height = windows_box(large)
        offset, frame = (picture[0] - left, picture[1] - top), (width, height)
        for width, height in self.VIEWPORTS:
            with self.subTest('%dx%d' % (width, height)):
                page = self.open((width, height))
                try:
                    self.assertIsNotNone(harness.poll(15, lambda: find_on(page, 'pirrow3.bmp')),
                                         'Pirrow is not in view')
                    self.assertEqual(windows_box(page)[2:], main, 'the main window is cut off')
                    self.assertFalse(says_too_small(page), 'the page says it is too small for the main window')
                    picture = self.about_shown(page, about)
                    if frame[0] <= width and frame[1] <= height:
                        self.assertTrue(picture, 'the about window is cut off')
                        left, top = picture[0] - offset[0], picture[1] - offset[1]
                        self.assertTrue(left >= 0 and top >= 0 and left + frame[0] <= width
                                        and top + frame[1] <= height,
                                        'the about window is cut off at %d,%d' % (left, top))
                        self.assertFalse(says_too_small(page), 'the page says it is too small')
                    else:
                        self.assertTrue(harness.poll(5, lambda: says_too_small(page)),
                                        'the page does not say it is too small for the about window')
                    page.key('Enter')
                    self.assertTrue(harness.poll(5, lambda: not says_too_small(page)),
                                    'the page still says it is too small with the about window gone')
                except BaseException:
                    Run.failed = True
                    page.save('viewport-%dx%d' % (width, height))
                    raise


class ChangingViewports(unittest.TestCase):
    """The viewport changes after the start: a browser window made smaller, a zoom
    to 200 %, a phone turned from upright to landscape. Every window that still
    fits is moved back wholly into view, and the page says it is too small only
    for one that does not."""

    def open(self):
        page = harness.Page(Run.processes, Run.display, Run.pulse, Run.sites['good'])
        self.addCleanup(page.close)
        self.assertTrue(page.wait_running(), 'the page did not start the program')
        self.assertTrue(page.wait_picture(media('pirrow3.bmp')), 'Pirrow did not show at rest')
        return page

    def assert_in_view(self, page, size, scale=1):
        """The main window, size page pixels, shows whole in the viewport."""
        expected = tuple(scale * n for n in size)
        whole = harness.poll(10, lambda: (windows_box(page) or (0, 0))[2:] == expected)
        self.assertTrue(whole, 'the main window is not wholly in view: it shows as %s of %s'
                        % (windows_box(page), expected))
        if scale == 1:
            self.assertIsNotNone(page.wait_picture(media('pirrow3.bmp'), 10), 'Pirrow is not in view')
        self.assertFalse(says_too_small(page), 'the page says it is too small for the main window')

    def test_windows_come_back_into_view(self):
        page = self.open()
        main = windows_box(page)[2:]
        changes = [('700x277', lambda: page.resize(700, 277), 1),
                   ('zoom 200 %', lambda: page.resize(512, 384, scale=2), 2),
                   ('upright', lambda: page.resize(360, 640, landscape=False), 1),
                   ('turned', lambda: page.resize(640, 360, landscape=True), 1)]
        for name, change, scale in changes:
            with self.subTest(name):
                try:
                    change()
                    self.assert_in_view(page, main, scale)
                    # Pirrow still takes a click where he now shows.
                    if scale == 1:
                        x, y = find_on(page, 'pirrow3.bmp')
                        since = Run.recording.mark()
                        page.mouse(x + 36, y + 40)
                        self.assertTrue(harness.poll(10, lambda: Run.recording.loudest(since)
                                                     > harness.CUE_LOUDNESS), 'no cue after the click')
                except BaseException:
                    Run.failed = True
                    page.save('changed-viewport-' + name.replace(' ', '-'))
                    raise

    def test_a_window_too_large_for_the_new_viewport_is_said_so(self):
        page = self.open()
        about = harness.picture(os.path.join(ARTWORK, 'about.png'))
        page.key('a', ctrl=True)
        self.assertTrue(page.wait_picture(about), 'Ctrl+A did not show the about window')
        page.resize(700, 150)
        self.assertTrue(harness.poll(5, lambda: says_too_small(page)),
                        'the page does not say it is too small for the about window')
        page.resize(700, 600)
        self.assertTrue(harness.poll(10, lambda: harness.find(page.shot(), about)),
                        'the about window is not in view again')
        self.assertTrue(harness.poll(5, lambda: not says_too_small(page)),
                        'the page still says it is too small')


# The active window's title bar.
TITLE_BAR = (48, 140, 198)


def title_icon_difference(shot, icon, scale):
    """How far what the left end of the active title bar shows is from icon (a
    picture with alpha) drawn there at a size near 16 pixels of the page, scale
    device pixels each: the least mean difference per channel, of 255; None when
    there is no active title bar."""
    ys, xs = harness.numpy.nonzero((shot == TITLE_BAR).all(axis=2))
    if not ys.size:
        return None
    top, bottom, left = ys.min(), ys.max(), xs.min()
    region = shot[top:bottom + 1, left:left + 2 * (bottom - top + 1)].astype(float)
    best = None
    for size in range(12 * scale, 20 * scale + 1):
        drawn = harness.numpy.asarray(icon.resize((size, size), harness.Image.BILINEAR)).astype(float)
        alpha = drawn[:, :, 3:] / 255
        over = drawn[:, :, :3] * alpha + harness.numpy.array(TITLE_BAR) * (1 - alpha)
        for y in range(region.shape[0] - size + 1):
            for x in range(region.shape[1] - size + 1):
                difference = harness.numpy.abs(region[y:y + size, x:x + size] - over).mean()
                best = difference if best is None else min(best, difference)
    return best


class HighDensity(unittest.TestCase):
    """Screens of two and three device pixels to a page pixel: the main window's
    title bar shows the program's icon, the about window's its own."""

    def test_title_bars_show_the_program_s_icons(self):
        icons = os.path.join(ARTWORK, 'hicolor', '64x64', 'apps')
        main = harness.Image.open(os.path.join(icons, 'dornavey-animation.png')).convert('RGBA')
        about = harness.Image.open(os.path.join(icons, 'dornavey-animation-about.png')).convert('RGBA')
        for scale in (2, 3):
            with self.subTest(scale=scale):
                page = harness.Page(Run.processes, Run.display, Run.pulse, Run.sites['good'], scale=scale)
                try:
                    self.assertTrue(page.wait_running(), 'the page did not start the program')
                    # A picture that differs everywhere by a little is the icon; another,
                    # by tens.
                    for icon, what in ((main, 'main'), (about, 'about')):
                        if icon is about:
                            page.key('a', ctrl=True)
                        shows = harness.poll(15, lambda: (title_icon_difference(page.shot(), icon, scale)
                                                          or 255) < 8, 0.2)
                        self.assertTrue(shows, 'the %s window\'s title bar shows another icon: it differs'
                                        ' by %s' % (what, title_icon_difference(page.shot(), icon, scale)))
                except BaseException:
                    Run.failed = True
                    page.save('scale-%d' % scale)
                    raise
                finally:
                    page.close()


class Result(unittest.TextTestResult):
    def stopTestRun(self):
        super().stopTestRun()
        failed = len(self.failures) + len(self.errors)
        self.stream.writeln('%d passed, %d failed' % (self.testsRun - failed, failed))


if __name__ == '__main__':
    if SITE is None:
        sys.exit(__doc__)
    runner = unittest.TextTestRunner(verbosity=2, resultclass=Result)
    result = unittest.main(argv=sys.argv[:1] + sys.argv[4:], testRunner=runner, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
