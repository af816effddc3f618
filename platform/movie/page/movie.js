"use strict";
// The movie view's page. The program calls orvantaShow({seq, url, notice})
// to play the movie at `url`, or, without `url`, to show `notice` instead.
// The page answers through its title: "started <seq>" once the movie's first
// frame is on the screen, "notice <seq>" once the notice is.

// This web engine lets fetch() reach standard schemes only, so requests for
// our own scheme (Ruffle's code, the font, the movies) go through
// XMLHttpRequest. Other schemes are blocked by the program anyway. The
// player fetches its font again for every movie; the font (4.7 MB) is kept
// after the first time.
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

// Ruffle keeps a movie's timeline in step with its sound: it hands the sound
// out in short buffers and makes the next one when a buffer has ended. Two
// things make the page's audio context stop its clock, and each is handled
// by keeping the clock on the wall clock meanwhile, with buffers ending on
// time, so that the movie plays on:
// - An output that stops taking samples (the sound server stalls or goes
//   away): once the clock has stood still for a while when it should run, the
//   context goes silent for good. The context of the next movie opens the
//   output anew.
// - A movie that is silent: the player mixes silence all the time it plays,
//   which keeps the sound output and its threads busy for nothing. After a
//   stretch of nothing but silence the context rests; the first buffer with
//   sound in it wakes it, and that sound plays from there.
(function keepMoviesPlayingWhileTheSoundOutputRests() {
  const EngineAudioContext = window.AudioContext;
  const stallMs = 3000;  // far longer than any pause of a busy machine's sound thread
  const restAfterSeconds = 2;  // longer than the pauses of speech
  const quietest = 1 / 32768;  // below the last bit of 16-bit sound

  function isSilent(buffer) {
    if (!buffer) return true;
    for (let channel = 0; channel < buffer.numberOfChannels; channel++) {
      for (const sample of buffer.getChannelData(channel)) {
        if (Math.abs(sample) >= quietest) return false;
      }
    }
    return true;
  }

  window.AudioContext = class WatchedAudioContext extends EngineAudioContext {
    constructor(...args) {
      super(...args);
      this.mode = "live";  // "live", "rest" (silent movie) or "silent" (for good)
      this.offset = 0;  // context time less the engine's, while live
      this.stoppedAt = null;  // [wall clock ms, context time] while not live
      this.quietSince = null;  // context time since which only silence came
      this.playing = new Map();  // buffer source -> context time it ends at
      let clock = super.currentTime;
      let since = performance.now();
      const watch = setInterval(() => {
        if (this.mode === "silent" || super.state === "closed") {
          clearInterval(watch);
          return;
        }
        const now = performance.now();
        if (this.mode === "rest" || super.state !== "running" || super.currentTime !== clock) {
          clock = super.currentTime;
          since = now;
        } else if (now - since >= stallMs) {
          console.warn("the sound output stalled; the movie plays on without sound");
          this.stop("silent", since, clock + this.offset);
        }
      }, stallMs / 3);
    }

    get currentTime() {
      if (this.mode === "live") return super.currentTime + this.offset;
      const [wall, time] = this.stoppedAt;
      return time + (performance.now() - wall) / 1000;
    }

    get state() {
      return this.mode !== "live" && super.state !== "closed" ? "running" : super.state;
    }

    resume() {
      return this.mode !== "live" ? Promise.resolve() : super.resume();
    }

    // The engine's clock stops; the context's goes on from `time` at `wall`.
    stop(mode, wall, time) {
      this.mode = mode;
      this.stoppedAt = [wall, time];
      super.suspend().catch(() => {});
      for (const [node, endsAt] of this.playing) {
        // The engine's own "ended" would come late, or twice on waking.
        const ended = node.onended;
        node.onended = null;
        node.stop();
        this.endOnTime(node, endsAt, ended);
      }
    }

    wake() {
      const time = this.currentTime;
      this.mode = "live";
      this.stoppedAt = null;
      this.offset = time - super.currentTime;
      super.resume().catch(() => {});
    }

    // A buffer source's "ended", on the wall clock, while the engine's clock stands.
    endOnTime(node, endsAt, ended = node.onended) {
      this.playing.delete(node);
      setTimeout(() => {
        // A closed context belongs to a movie that is gone; its sound ends here.
        if (super.state !== "closed" && ended) ended.call(node, new Event("ended"));
      }, (endsAt - this.currentTime) * 1000);
    }

    createBufferSource() {
      const node = super.createBufferSource();
      const start = node.start.bind(node);
      node.start = (when = 0, offset = 0, duration = undefined) => {
        const length = duration ?? Math.max(0, (node.buffer ? node.buffer.duration : 0) - offset);
        const endsAt = Math.max(when, this.currentTime) + length;
        if (this.mode !== "silent") this.followQuiet(node.buffer, when);
        if (this.mode !== "live") {
          this.endOnTime(node, endsAt);
          return;
        }
        start(Math.max(0, when - this.offset), offset, duration);
        this.playing.set(node, endsAt);
        node.addEventListener("ended", () => this.playing.delete(node));
      };
      return node;
    }

    // Rests after a stretch of silence, wakes for sound.
    followQuiet(buffer, when) {
      if (!isSilent(buffer)) {
        this.quietSince = null;
        if (this.mode === "rest") this.wake();
        return;
      }
      if (this.quietSince === null) this.quietSince = when;
      if (this.mode === "live" && when - this.quietSince >= restAfterSeconds) {
        this.stop("rest", performance.now(), this.currentTime);
      }
    }
  };
})();

// Ruffle asks for an animation frame at every refresh of the screen, 60 times
// a second, though a movie moves only at its own frame rate; each of those
// frames keeps the page's drawing busy. So the page's animation frames come
// at the movie's rate: on a fixed grid of its frame time, each stamped with
// its time on the grid, so that every frame of the player runs exactly one
// frame of the movie and the movie keeps to the clock. Input brings the next
// frame forward, so that a button under the pointer answers at once.
//
// The player runs a movie's first frame only once a whole frame time has
// passed on the stamps after the movie is loaded, which left the area empty
// for that long (10 s for a movie of one frame in ten seconds). So every
// movie moves the stamps a frame time ahead of the clock: its first frame
// runs on the next animation frame, and the frames after it keep their pace.
const animationFrames = (function paceAnimationFramesToTheMovie() {
  const engineFrame = window.requestAnimationFrame.bind(window);
  const engineCancel = window.cancelAnimationFrame.bind(window);
  const lead = 1;  // ms; keeps a frame that is due from falling a hair short
  let frameMs = 0;  // the movie's frame time; 0 while not paced
  let due = 0;  // the grid's next time
  let latest = 0;  // the latest stamp handed out
  let ahead = 0;  // how far the stamps run ahead of the clock
  let nextId = 1;
  const waiting = new Map();  // id -> { callback, timer, frame }

  // A frame brought forward by input gets the time it runs at; the grid's
  // next frame keeps its time.
  function stamp(engineTime) {
    let time = engineTime;
    if (frameMs) {
      const now = performance.now();
      time = now;
      if (now >= due) {
        if (now - due > frameMs) due = now;  // fell behind: the grid starts again here
        time = due + lead;
        due += frameMs;
      }
    }
    latest = Math.max(latest, time + ahead);
    return latest;
  }

  function askEngine(id, entry) {
    entry.timer = null;
    entry.frame = engineFrame((engineTime) => {
      waiting.delete(id);
      entry.callback(stamp(engineTime));
    });
  }

  function schedule(id, entry) {
    const wait = frameMs ? due - performance.now() : 0;
    if (wait > 1) entry.timer = setTimeout(() => askEngine(id, entry), wait);
    else askEngine(id, entry);
  }

  window.requestAnimationFrame = (callback) => {
    const id = nextId++;
    const entry = { callback, timer: null, frame: null };
    waiting.set(id, entry);
    schedule(id, entry);
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    const entry = waiting.get(id);
    if (!entry) return;
    waiting.delete(id);
    if (entry.timer !== null) clearTimeout(entry.timer);
    else engineCancel(entry.frame);
  };

  function bringForward() {
    for (const [id, entry] of waiting) {
      if (entry.timer === null) continue;
      clearTimeout(entry.timer);
      askEngine(id, entry);
    }
  }
  for (const type of ["pointerdown", "pointermove", "pointerup", "keydown", "keyup", "wheel"]) {
    window.addEventListener(type, bringForward, { capture: true, passive: true });
  }

  return {
    engineFrame,
    // A movie is loaded: its frame rate, or 0 for the screen's. The next
    // frame comes at once and runs the movie's first frame.
    pace(framesPerSecond) {
      frameMs = framesPerSecond > 0 && framesPerSecond < 60 ? 1000 / framesPerSecond : 0;
      due = performance.now();
      ahead += frameMs || 1000 / 60;
      bringForward();
    },
  };
})();

// Entries of the player's menu that would lead out of the page go: copying
// debug information (it needs the clipboard, which the page does without),
// the save manager (it offers saves as downloads) and "About Ruffle" (it
// opens the player's web site).
Object.defineProperty(Navigator.prototype, "clipboard", { get: () => undefined });

// The player asks for gamepads on every frame, which has the web engine poll
// for them all the time. Movies of this kind take no gamepad.
Object.defineProperty(Navigator.prototype, "getGamepads", { value: () => [] });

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
    element.addEventListener("loadedmetadata", () => animationFrames.pace(element.metadata?.frameRate ?? 0));
    element.addEventListener("loadeddata", () => {
      const request = playing;
      animationFrames.engineFrame(() => animationFrames.engineFrame(() => {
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
// on a page that has played one. The page answers "warm" once it is done; the
// program sends it no movie before that, and plays them on the page before.
const emptyMovie = [70, 87, 83, 10, 25, 0, 0, 0, 120, 0, 3, 232, 0, 0, 11, 184, 0, 0, 12, 1, 0, 64, 0, 0, 0];

window.orvantaWarmUp = function () {
  const data = new Uint8Array(emptyMovie).buffer;
  playerElement()
    .load({ ...movieConfig, data })
    .catch((error) => console.warn("warm-up failed: " + error))
    .finally(() => (document.title = "warm"));
};

// The program's pause and play-on; a new movie always starts playing.
window.orvantaPause = function (paused) {
  if (!player || !playing) return;
  if (paused) player.pause();
  else player.play();
};
