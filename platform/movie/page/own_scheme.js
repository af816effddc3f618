"use strict";
// This web engine lets fetch() reach standard schemes only, so requests for
// our own scheme (Ruffle's code, the font, the movies) go through
// XMLHttpRequest. Other schemes are blocked by the program anyway. The
// player fetches its font again for every movie; the font (4.7 MB) is kept
// after the first time. It exports nothing, so that a page may also load it
// as a plain script (the bare player of the sound tests does).
(function routeOwnSchemeThroughXhr() {
  const engineFetch = window.fetch.bind(window);
  const kept = new Map();  // font address -> [bytes, type]
  const keeps = (url) => url.pathname.startsWith("/fonts/");

  function respond(url, bytes, type) {
    const response = new Response(bytes, { status: 200, headers: { "Content-Type": type } });
    Object.defineProperty(response, "url", { value: url.href });
    // The engine streams a body it made from bytes through its own pipes,
    // which takes about 60 ms for the font; a reader of the whole body gets
    // a copy of the bytes at once instead.
    Object.defineProperty(response, "arrayBuffer", { value: () => Promise.resolve(bytes.slice(0)) });
    return response;
  }

  window.fetch = function (resource, options) {
    const url = new URL(resource instanceof Request ? resource.url : String(resource), document.baseURI);
    if (url.protocol !== location.protocol) return engineFetch(resource, options);
    if (kept.has(url.href)) return Promise.resolve(respond(url, ...kept.get(url.href)));
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      xhr.open("GET", url.href);
      xhr.responseType = "arraybuffer";
      xhr.onload = () => {
        const type = xhr.getResponseHeader("Content-Type") || "application/octet-stream";
        if (keeps(url)) kept.set(url.href, [xhr.response, type]);
        resolve(respond(url, xhr.response, type));
      };
      xhr.onerror = () => reject(new TypeError("Failed to fetch " + url.href));
      xhr.send();
    });
  };
})();
