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

// Ruffle mixes a movie's sound in buffers of 4096 frames (93 ms at 44.1 kHz),
// two at a time: when one has ended it mixes the next and queues it after the
// other, and it keeps the movie's timeline in step with the sound it has mixed.
// So the page's thread has one buffer's time to answer an "ended"; on a busy
// machine it is often later than that, and the sound gets a gap. The page
// therefore tells the player that a buffer has ended `leadSeconds` before it
// has, so that the player mixes that much further ahead and the thread may be
// late by that much without a gap. The player writes its next sound into the
// same buffer it handed out, so each buffer plays from a copy taken when it
// is queued. The player keeps the movie's pictures in step with the sound it
// has mixed, so the pictures run that much further ahead of the sound heard.
//
// An output that stops taking samples (the sound server stalls or goes away)
// stops the context's clock, and with it the movie. Once the clock has stood
// still for a while when it should run, the context goes silent for good: its
// clock goes on with the wall clock and buffers "end" on time, so the movie
// plays on. The context of the next movie opens the output anew.
//
// The output keeps the engine's usual buffer: a larger one bridges the
// engine's sound thread running late on a heavily loaded machine, but every
// second of it is a second more by which the sound trails the pictures.
//
// The output never rests while a movie plays, not even through long silence:
// waking it takes the sound server a moment that a busy machine can stretch,
// and a sound that starts meanwhile would come late or be cut.
(function keepMovieSoundAheadOfABusyPage() {
  const EngineAudioContext = window.AudioContext;
  const engineBuffer = Object.getOwnPropertyDescriptor(AudioBufferSourceNode.prototype, "buffer");
  const leadSeconds = 0.3;  // longer than the page's thread stalls on a loaded machine
  const stallMs = 3000;  // far longer than any pause of a busy machine's sound thread

  function copyOf(buffer) {
    const copy = new AudioBuffer({
      length: buffer.length,
      numberOfChannels: buffer.numberOfChannels,
      sampleRate: buffer.sampleRate,
    });
    for (let channel = 0; channel < buffer.numberOfChannels; channel++) {
      copy.copyToChannel(buffer.getChannelData(channel), channel);
    }
    return copy;
  }

  window.AudioContext = class MovieAudioContext extends EngineAudioContext {
    constructor(options = {}) {
      super(options);
      this.silentFrom = null;  // [wall clock ms, context time] once the output is given up
      this.queued = new Set();  // buffer sources the engine still plays
      this.marks = new Map();  // silent frame -> [context time, task] (see whenDue)
      this.silence = null;
      let clock = super.currentTime;
      let since = performance.now();
      const watch = setInterval(() => {
        if (this.silentFrom || super.state === "closed") {
          clearInterval(watch);
          return;
        }
        const now = performance.now();
        if (super.state !== "running" || super.currentTime !== clock) {
          clock = super.currentTime;
          since = now;
        } else if (now - since >= stallMs) {
          console.warn("the sound output stalled; the movie plays on without sound");
          this.goSilent(since, clock);
        }
      }, stallMs / 3);
    }

    get currentTime() {
      if (!this.silentFrom) return super.currentTime;
      const [wall, time] = this.silentFrom;
      return time + (performance.now() - wall) / 1000;
    }

    get state() {
      return this.silentFrom && super.state !== "closed" ? "running" : super.state;
    }

    resume() {
      return this.silentFrom ? Promise.resolve() : super.resume();
    }

    // The engine's clock stopped at `time` (`wall`); the context's goes on from there.
    goSilent(wall, time) {
      this.silentFrom = [wall, time];
      super.suspend().catch(() => {});
      for (const source of this.queued) source.stop();
      this.queued.clear();
      for (const [mark, [due, task]] of this.marks) {
        mark.onended = null;
        mark.stop();
        this.whenDue(due, task);
      }
      this.marks.clear();
    }

    // The player's buffer source: the player sets its buffer and "ended"
    // handler; the engine plays a copy of the buffer, and the handler runs
    // `leadSeconds` before the copy ends.
    createBufferSource() {
      const node = super.createBufferSource();
      let buffer = null;
      let ended = null;
      Object.defineProperty(node, "buffer", { get: () => buffer, set: (value) => (buffer = value) });
      Object.defineProperty(node, "onended", { get: () => ended, set: (value) => (ended = value) });
      node.start = (when = 0, offset = 0, duration = undefined) => {
        const startsAt = Math.max(when, this.currentTime);
        const length = duration ?? Math.max(0, (buffer ? buffer.duration : 0) - offset);
        if (buffer && !this.silentFrom) {
          engineBuffer.set.call(node, copyOf(buffer));
          node.addEventListener("ended", () => this.queued.delete(node));
          this.queued.add(node);
          AudioBufferSourceNode.prototype.start.call(node, startsAt, offset, duration);
        }
        this.whenDue(startsAt + length - leadSeconds, () => ended && ended.call(node, new Event("ended")));
      };
      return node;
    }

    // Runs `task` once the engine has played up to `time`: on the "ended" of
    // a silent frame queued there, which a hidden page gets on time too (its
    // timers wait up to a second, or a minute after a while), and which waits
    // while the player has paused the context. Without the engine, the wall
    // clock tells. A closed context belongs to a movie that is gone; its
    // tasks are dropped.
    whenDue(time, task) {
      if (this.silentFrom) {
        setTimeout(() => super.state !== "closed" && task(), Math.max(0, (time - this.currentTime) * 1000));
        return;
      }
      const mark = super.createBufferSource();
      mark.buffer = this.silence ??= new AudioBuffer({ length: 1, sampleRate: this.sampleRate });
      mark.connect(this.destination);
      mark.onended = () => {
        this.marks.delete(mark);
        mark.disconnect();
        task();
      };
      this.marks.set(mark, [time, task]);
      mark.start(Math.max(0, time));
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
