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

// Ruffle keeps a movie's timeline in step with its sound: it hands the sound
// out in short buffers and makes the next one when a buffer has ended. An
// output that stops taking samples (the sound server stalls or goes away)
// stops the audio context's clock, no buffer ever ends, and the movie would
// freeze. So every audio context of the page is watched: once its clock
// stands still while it should run, it goes silent for good, its clock
// follows the wall clock and its buffers end on time, and the movie plays on
// without sound. The context of the next movie opens the output anew.
(function keepMoviesPlayingWhenTheSoundOutputStalls() {
  const EngineAudioContext = window.AudioContext;
  const stallMs = 3000;  // far longer than any pause of a busy machine's sound thread
  window.AudioContext = class WatchedAudioContext extends EngineAudioContext {
    constructor(...args) {
      super(...args);
      this.silentSince = null;  // [wall clock ms, context time] once silent
      this.playing = new Map();  // buffer source -> context time it ends at
      let clock = super.currentTime;
      let since = performance.now();
      const watch = setInterval(() => {
        if (this.silentSince || super.state === "closed") {
          clearInterval(watch);
          return;
        }
        const now = performance.now();
        if (super.state !== "running" || super.currentTime !== clock) {
          clock = super.currentTime;
          since = now;
        } else if (now - since >= stallMs) {
          console.warn("the sound output stalled; the movie plays on without sound");
          this.silentSince = [since, clock];
          super.suspend().catch(() => {});
          for (const [node, endsAt] of this.playing) this.endOnTime(node, endsAt);
        }
      }, stallMs / 3);
    }

    get currentTime() {
      if (!this.silentSince) return super.currentTime;
      const [wall, time] = this.silentSince;
      return time + (performance.now() - wall) / 1000;
    }

    get state() {
      return this.silentSince && super.state !== "closed" ? "running" : super.state;
    }

    resume() {
      return this.silentSince ? Promise.resolve() : super.resume();
    }

    // A buffer source's "ended", on the wall clock, for a silent context.
    endOnTime(node, endsAt) {
      this.playing.delete(node);
      setTimeout(() => {
        // A closed context belongs to a movie that is gone; its sound ends here.
        if (super.state !== "closed" && node.onended) node.onended(new Event("ended"));
      }, (endsAt - this.currentTime) * 1000);
    }

    createBufferSource() {
      const node = super.createBufferSource();
      const start = node.start.bind(node);
      node.start = (when = 0, offset = 0, duration = undefined) => {
        start(when, offset, duration);
        const length = duration ?? Math.max(0, (node.buffer ? node.buffer.duration : 0) - offset);
        const endsAt = Math.max(when, this.currentTime) + length;
        if (this.silentSince) {
          this.endOnTime(node, endsAt);
        } else {
          this.playing.set(node, endsAt);
          node.addEventListener("ended", () => this.playing.delete(node));
        }
      };
      return node;
    }
  };
})();

// Entries of the player's menu that would lead out of the page go: copying
// debug information (it needs the clipboard, which the page does without),
// the save manager (it offers saves as downloads) and "About Ruffle" (it
// opens the player's web site).
Object.defineProperty(Navigator.prototype, "clipboard", { get: () => undefined });

function pruneMenu(element) {
  const shadow = element.shadowRoot;
  const saves = shadow.getElementById("local-saves");
  if (saves) saves.remove();  // without it the player offers no save manager
  const menu = shadow.getElementById("context-menu");
  if (!menu) return;
  for (const item of menu.querySelectorAll("li.menu-item")) {
    if (item.textContent.includes("Ruffle")) item.remove();
  }
  // No separator at the end, nor two in a row.
  for (const item of [...menu.children]) {
    const next = item.nextElementSibling;
    if (item.classList.contains("menu-separator") && (!next || next.classList.contains("menu-separator"))) item.remove();
  }
}

window.RufflePlayer = { config: { polyfills: false } };

const hangulFont = new URL("fonts/NanumGothic.ttf", document.baseURI).href;
const movieConfig = {
  autoplay: "on",
  unmuteOverlay: "hidden",
  splashScreen: false,
  letterbox: "on",
  scale: "showAll",
  quality: "high",
  // The player's own menu: play, rewind, forward and back, quality, volume.
  // The web engine's menu stays off (the view's context menu policy).
  contextMenu: "on",
  menu: true,
  openUrlMode: "deny",
  allowNetworking: "internal",
  allowScriptAccess: false,
  warnOnUnsupportedContent: false,
  // While the view is hidden (its window minimized) the movie runs on, with
  // its sound, from a timer; nothing is drawn until it shows again.
  backgroundExecutionMode: "mainThread",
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
let warming = null;  // the warm-up load, while it runs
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
      pruneMenu(element);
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
  if (warming) await warming;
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

// A fresh page gets the player's code going with an empty movie of one frame
// (no sound, nothing drawn), so that its first real movie starts as fast as
// on a page that has played one. It reports nothing.
const emptyMovie = [70, 87, 83, 10, 25, 0, 0, 0, 120, 0, 3, 232, 0, 0, 11, 184, 0, 0, 12, 1, 0, 64, 0, 0, 0];

window.orvantaWarmUp = function () {
  if (player || waiting || busy) return;
  const data = new Uint8Array(emptyMovie).buffer;
  warming = playerElement()
    .load({ ...movieConfig, data })
    .catch((error) => console.warn("warm-up failed: " + error))
    .finally(() => (warming = null));
};

// The program's pause and play-on; a new movie always starts playing.
window.orvantaPause = function (paused) {
  if (!player || !playing) return;
  if (paused) player.pause();
  else player.play();
};
