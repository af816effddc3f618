"use strict";
// The movie view's page. The program calls orvantaShow({seq, url, notice})
// to play the movie at `url`, or, without `url`, to show `notice` instead.
// The page answers through its title: "started <seq>" once the movie's first
// frame is on the screen, "notice <seq>" once the notice is.

// This web engine lets fetch() reach standard schemes only, so requests for
// our own scheme (Ruffle's code, the font, the movies) go through
// XMLHttpRequest. Other schemes are blocked by the program anyway.
(function routeOwnSchemeThroughXhr() {
  const engineFetch = window.fetch.bind(window);
  window.fetch = function (resource, options) {
    const url = new URL(resource instanceof Request ? resource.url : String(resource), document.baseURI);
    if (url.protocol !== location.protocol) return engineFetch(resource, options);
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      xhr.open("GET", url.href);
      xhr.responseType = "arraybuffer";
      xhr.onload = () => {
        const type = xhr.getResponseHeader("Content-Type") || "application/octet-stream";
        const response = new Response(xhr.response, { status: 200, headers: { "Content-Type": type } });
        Object.defineProperty(response, "url", { value: url.href });
        resolve(response);
      };
      xhr.onerror = () => reject(new TypeError("Failed to fetch " + url.href));
      xhr.send();
    });
  };
})();

window.RufflePlayer = { config: { polyfills: false } };

const hangulFont = new URL("fonts/NanumGothic.ttf", document.baseURI).href;
const movieConfig = {
  autoplay: "on",
  unmuteOverlay: "hidden",
  splashScreen: false,
  letterbox: "on",
  scale: "showAll",
  quality: "high",
  contextMenu: "off",
  menu: false,
  openUrlMode: "deny",
  allowNetworking: "internal",
  allowScriptAccess: false,
  warnOnUnsupportedContent: false,
  showSwfDownload: false,
  fontSources: [hangulFont],
  // A font from fontSources may go by its family name or by its address,
  // depending on the file; both are listed.
  defaultFonts: {
    sans: ["NanumGothic", hangulFont],
    serif: ["NanumGothic", hangulFont],
    typewriter: ["NanumGothic", hangulFont],
  },
};

let player = null;
let playing = null;  // the request whose movie the player holds
let waiting = null;  // the newest request not yet handled
let busy = false;

function report(kind, seq) {
  document.title = kind + " " + seq;
}

function playerElement() {
  if (!player) {
    player = window.RufflePlayer.newest().createPlayer();
    const element = player;
    // Ruffle's own event once the movie is loaded; its first frame is drawn
    // on one of the next animation frames.
    element.addEventListener("loadeddata", () => {
      const request = playing;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        if (request && request === playing) report("started", request.seq);
      }));
    });
    // A movie Ruffle cannot play makes it put its error panel (id "panic")
    // into its shadow tree; our notice takes the panel's place.
    new MutationObserver(() => {
      if (element === player && playing && element.shadowRoot.getElementById("panic")) fail(playing);
    }).observe(element.shadowRoot, { childList: true, subtree: true });
    document.body.appendChild(element);
  }
  return player;
}

function showNotice(request) {
  playing = null;
  if (player) {
    player.pause();
    player.style.visibility = "hidden";
  }
  const notice = document.getElementById("notice");
  notice.textContent = request.notice;
  notice.style.display = "flex";
  report("notice", request.seq);
}

// A player that failed once is not trusted again: the next movie gets a new one.
function fail(request) {
  if (player) {
    player.remove();
    player = null;
  }
  showNotice(request);
}

async function play(request) {
  const element = playerElement();
  document.getElementById("notice").style.display = "none";
  element.style.visibility = "visible";
  playing = request;
  await element.load({ ...movieConfig, url: request.url, base: new URL(".", request.url).href });
}

// Loads run one after another; of the requests that come meanwhile only the
// newest is handled.
async function handleWaiting() {
  busy = true;
  while (waiting) {
    const request = waiting;
    waiting = null;
    try {
      if (request.url) await play(request);
      else showNotice(request);
    } catch (error) {
      console.warn("movie failed: " + error);
      fail(request);
    }
  }
  busy = false;
}

window.orvantaShow = function (request) {
  waiting = request;
  if (!busy) handleWaiting();
};

// The program's pause and play-on; a new movie always starts playing.
window.orvantaPause = function (paused) {
  if (!player || !playing) return;
  if (paused) player.pause();
  else player.play();
};
