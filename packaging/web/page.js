// SPDX-License-Identifier: MIT
'use strict';
// Loads the program with a progress bar, starts it on the page's canvas, and
// says when it has ended. Only files of this folder are fetched.
(function () {
    const program = 'dornavey-animation';
    // The program's screen, made afresh for each start.
    const blankScreen = document.getElementById('screen').cloneNode(false);
    let screen = document.getElementById('screen');
    const loading = document.getElementById('loading');
    const ended = document.getElementById('ended');
    const progress = document.getElementById('progress');
    const status = document.getElementById('status');
    const small = document.getElementById('small');

    function say(text, fraction) {
        status.textContent = text;
        if (fraction === undefined)
            progress.removeAttribute('value');
        else
            progress.value = fraction;
    }

    function fail(what) {
        loading.hidden = false;
        progress.hidden = true;
        say('The program could not start: ' + what);
    }

    // Both downloads feed one bar, against the sizes that the build wrote down:
    // a server that compresses them tells only how long they are compressed, and
    // the bar counts them as they come uncompressed. Without those sizes, an
    // answer that is not compressed still says how long it is; a compressed
    // one leaves the bar moving without saying how far.
    const build = self.dornaveyBuild || { version: '', sizes: {} };
    const downloads = [];
    function showProgress() {
        const total = downloads.reduce(function (sum, d) { return sum + d.total; }, 0);
        const received = downloads.reduce(function (sum, d) { return sum + d.received; }, 0);
        if (downloads.some(function (d) { return !d.total; }) || !total)
            say('Loading…');
        else {
            const part = Math.min(received / total, 1);
            say('Loading… ' + Math.floor(100 * part) + '%', part);
        }
    }

    // The program's files by the name of their build's version, which no cache
    // along the way mistakes for another build's.
    function versioned(name) {
        return name + '?v=' + build.version;
    }

    async function download(name) {
        const progress = { total: 0, received: 0 };
        downloads.push(progress);
        const url = versioned(name);
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        progress.total = build.sizes[name] || 0;
        if (!progress.total && !response.headers.get('Content-Encoding'))
            progress.total = Number(response.headers.get('Content-Length')) || 0;
        if (!response.body || !progress.total)
            return new Uint8Array(await response.arrayBuffer());
        const reader = response.body.getReader();
        const chunks = [];
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            chunks.push(value);
            progress.received += value.length;
            showProgress();
        }
        const bytes = new Uint8Array(progress.received);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes;
    }

    // The service worker keeps the page's own files, and these too once the page
    // has them, for a start without the network; fetching them again for it
    // would double the download.
    function keep(wasm, media) {
        if (!self.caches || !navigator.serviceWorker)
            return;
        caches.open('dornavey-animation-' + build.version).then(function (cache) {
            return Promise.all([
                cache.put(versioned(program + '.wasm'),
                          new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } })),
                cache.put(versioned(program + '.data'), new Response(media)),
                cache.add(versioned(program + '.js')),
            ]);
        }).catch(function () {});
    }

    // Without it, or where it is refused, the page works as before, with the network.
    if (navigator.serviceWorker)
        navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function () {});

    function loadScript(url) {
        return new Promise(function (resolve, reject) {
            const script = document.createElement('script');
            script.src = url;
            script.onload = resolve;
            script.onerror = function () { reject(new Error(url + ' did not load')); };
            document.body.appendChild(script);
        });
    }

    // The program tells the size its windows need when the viewport is smaller;
    // 0 by 0 when they all fit.
    function viewportNeeds(width, height) {
        small.hidden = !(width && height);
        small.textContent = 'The page is too small to show the whole window: it needs '
            + width + ' by ' + height + ' pixels.';
    }

    // The program has ended: its screen goes, so that nothing reaches it any more.
    function showEnded() {
        small.hidden = true;
        screen.remove();
        loading.hidden = true;
        ended.hidden = false;
        document.getElementById('restart').focus();
    }

    // The runtime ends the program by throwing out of whatever handler called for
    // the end; the page has shown the end, and that throw is no error.
    function isEnd(thrown) {
        return thrown && thrown.name === 'ExitStatus';
    }
    window.addEventListener('error', function (event) {
        if (isEnd(event.error))
            event.preventDefault();
    });
    window.addEventListener('unhandledrejection', function (event) {
        if (isEnd(event.reason))
            event.preventDefault();
    });

    // The program and its media, fetched and compiled once: a new start needs
    // no network.
    let loaded = null;
    function load() {
        if (!loaded) {
            loaded = (async function () {
                if (typeof WebAssembly !== 'object')
                    throw new Error('this browser has no WebAssembly');
                const wasm = download(program + '.wasm');
                const media = download(program + '.data');
                await loadScript(versioned(program + '.js'));
                const files = { compiled: await WebAssembly.compile(await wasm), pack: (await media).buffer };
                keep(await wasm, await media);
                return files;
            })();
        }
        return loaded;
    }

    async function start() {
        const { compiled, pack } = await load();
        say('Starting…');
        if (!screen.isConnected) {
            screen = blankScreen.cloneNode(false);
            document.body.insertBefore(screen, document.body.firstChild);
        }
        await createQtAppInstance({
            qtContainerElements: [screen],
            instantiateWasm: function (imports, done) {
                WebAssembly.instantiate(compiled, imports).then(function (made) {
                    done(made, compiled);
                }, function (error) { fail(error.message); });
                return {};
            },
            // The media pack is fetched above, beside the program, so that one bar
            // shows both. Each start unpacks a copy of its own.
            getPreloadedPackage: function () { return pack.slice(0); },
            locateFile: function (name) { return name; },
            onExit: showEnded,
            viewportNeeds: viewportNeeds,
            onAbort: function (what) { fail(String(what)); },
            print: function (text) { console.log(text); },
            printErr: function (text) { console.warn(text); },
        });
        loading.hidden = true;
        screen.focus();
    }

    document.getElementById('restart').addEventListener('click', function () {
        ended.hidden = true;
        loading.hidden = false;
        start().catch(function (error) { fail(error.message); });
    });

    start().catch(function (error) { fail(error.message); });
})();
