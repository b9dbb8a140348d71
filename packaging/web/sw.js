// SPDX-License-Identifier: MIT
'use strict';
// Keeps the page's files so that the page starts again without the network.
// The page names every file it fetches by its build's version, so what is kept
// of them never goes stale and is served at once. The page itself comes from
// the network whenever the network answers, so that a new version replaces the
// old one on the first visit that reaches it; what is kept is for the times it
// does not.
importScripts('build.js');
const build = self.dornaveyBuild;
const prefix = 'dornavey-animation-';
const kept = prefix + build.version;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(kept).then(function (cache) {
        return cache.addAll(build.page.map(function (name) {
            return new Request(name, { cache: 'no-cache' });
        }));
    }).then(function () { return self.skipWaiting(); }));
});

// Only this version's files are kept; a page of an older one that still runs
// has all it needs in memory.
self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.startsWith(prefix) && name !== kept;
        }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

// The page keeps the program's files under its own version, which is this one's
// unless this worker is about to be replaced.
async function versioned(request) {
    const found = await caches.match(request);
    if (found)
        return found;
    const response = await fetch(request);
    if (response.ok)
        await (await caches.open(kept)).put(request, response.clone());
    return response;
}

async function networkFirst(request) {
    const cache = await caches.open(kept);
    try {
        const response = await fetch(request, { cache: 'no-cache' });
        if (response.ok)
            await cache.put(request, response.clone());
        return response;
    } catch (offline) {
        const found = await cache.match(request, { ignoreSearch: true })
            || (request.mode === 'navigate' && await cache.match('./'));
        if (found)
            return found;
        throw offline;
    }
}

self.addEventListener('fetch', function (event) {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin)
        return;
    event.respondWith(url.searchParams.has('v') ? versioned(request) : networkFirst(request));
});
