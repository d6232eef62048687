// Keeps the game's package for offline play. Online, every file comes from the server (so a new build
// is what the next visit plays) and is kept; offline, the kept copy is used. The cache is named after
// the build, and a new build's worker clears out the older ones.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = "flockstead-" + BUILD;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("flockstead-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(fetch(request, { cache: "no-cache" })
        .then((response) => {
            if (response.ok) {
                const copy = response.clone();
                caches.open(CACHE).then((cache) => cache.put(request, copy));
            }
            return response;
        })
        .catch(() => caches.match(request, { ignoreSearch: true })
            .then((kept) => kept || (request.mode === "navigate" ? caches.match("./") : undefined))
            .then((kept) => kept || Response.error())));
});
