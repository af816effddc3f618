"use strict";
// The movie view's page. The program calls orvantaShow({seq, url, notice})
// to play the movie at `url`, or, without `url`, to show `notice` instead.
// The page answers through its title: "started <seq>" once the movie's first
// frame is on the screen ("started <seq> kept" when the movie went into the
// player instance that was running), "notice <seq>" once the notice is.
// Loads run one after another; of the requests that come meanwhile only the
// newest is handled.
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
    player = createPlayerKeepingItsCore();
    const element = player;
    // Ruffle's own event once the movie is loaded; its first frame is drawn
    // on one of the next animation frames.
    element.addEventListener("loadedmetadata", () => {
      if (keepsTheInstance(element.metadata)) animationFrames.pace(element.metadata?.frameRate ?? 0);
    });
    element.addEventListener("loadeddata", () => {
      const request = playing;
      playPosition.loaded(core?.[rufflePage.coreHandleField]?.audio_context(), element.metadata);
      animationFrames.engineFrame(() => animationFrames.engineFrame(() => {
        if (request && request === playing) report("started", request.kept ? request.seq + " kept" : request.seq);
      }));
    });
    // A movie Ruffle cannot play makes it put its error panel into its
    // shadow tree; our notice takes the panel's place.
    new MutationObserver(() => {
      if (element === player && playing && element.shadowRoot.getElementById(rufflePage.errorPanelId)) fail(playing);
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
  headerCame();
  if (player) {
    player.remove();
    player = null;
    instance = null;
  }
  showNotice(request);
}

// The player's core, caught while the player element is made: its
// constructor sets the field that later holds the core's handle.
let core = null;

function createPlayerKeepingItsCore() {
  const field = rufflePage.coreHandleField;
  let caught = null;
  Object.defineProperty(Object.prototype, field, {
    configurable: true,
    set(value) {
      Object.defineProperty(this, field, { value, writable: true, configurable: true, enumerable: true });
      if (this.element instanceof HTMLElement) caught = this;
    },
  });
  try {
    const element = window.RufflePlayer.newest().createPlayer();
    core = caught && caught.element === element ? caught : null;
    return element;
  } finally {
    delete Object.prototype[field];
  }
}

// A player instance takes the next movie into itself (no new canvas,
// WebAssembly instance or sound output: a page turn costs one load) only
// where neither movie can tell: the program has found that every movie the
// instance played and the new one keep to themselves (AVM1, no script
// beyond its own timeline, no video: request.keepsToItself), the new one is
// in the folder the instance resolves relative addresses against, and it
// has the stage of the instance's first movie: its background (the stage
// takes the first background it is given and keeps it), size and frame
// rate. A movie that turns out otherwise is loaded again into a new
// instance. An instance whose sound output has gone silent is not kept: a
// new one opens the output anew.
let instance = null;  // {folder, stage, reusable} of the running instance
let headerCame = () => {};  // ends play()'s wait for the header of the movie handed over
const headerWaitMs = 5000;  // the wait's limit, should the player never answer

function stageOf(metadata) {
  return [metadata.backgroundColor ?? null, metadata.width, metadata.height, metadata.frameRate].join(" ");
}

function keepsTheInstance(metadata) {
  headerCame();
  if (!instance || !metadata) return true;
  const stage = stageOf(metadata);
  const fits = !metadata.isActionScript3 && (instance.stage === null || instance.stage === stage);
  if (!fits && playing?.kept) {
    const request = playing;
    request.kept = false;
    instance = null;
    playing = null;
    player.style.visibility = "hidden";
    // Not from inside the player's own call.
    setTimeout(() => {
      waiting ??= request;
      if (!busy) handleWaiting();
    });
    return false;
  }
  if (metadata.isActionScript3) instance.reusable = false;
  instance.stage ??= stage;
  return true;
}

async function play(request) {
  const element = playerElement();
  document.getElementById("notice").style.display = "none";
  element.style.visibility = "visible";
  playing = request;
  const folder = new URL(".", request.url).href;
  const handle = core?.[rufflePage.coreHandleField];
  const keeps = request.keepsToItself === true;
  if (keeps && handle && instance?.reusable && instance.folder === folder && !handle.audio_context()?.silentFrom) {
    // The movie before stops, sound and all; the new one starts playing.
    // The core fetches each movie it is handed on its own, and one that
    // arrived after a later one would replace it: the next request waits for
    // this movie's header.
    request.kept = true;
    const header = new Promise((resolve) => (headerCame = resolve));
    handle.stream_from(request.url, {});
    element.play();
    await Promise.race([header, new Promise((resolve) => setTimeout(resolve, headerWaitMs))]);
    headerCame = () => {};
    return;
  }
  instance = { folder, stage: null, reusable: keeps };
  await element.load({ ...movieConfig, url: request.url, base: folder });
}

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
  instance = null;  // the empty movie's instance plays no lesson movie
  playerElement()
    .load({ ...movieConfig, data })
    .catch((error) => console.warn("warm-up failed: " + error))
    .finally(() => (document.title = "warm"));
};

// The program's pause and play-on; a new movie always starts playing.
// The player puts its large play button over a paused movie; it would
// cover the lines the learner reads while the movie waits, so it stays
// hidden.
window.orvantaPause = function (paused) {
  if (!player || !playing) return;
  playPosition.paused(paused);
  if (!paused) {
    player.play();
    return;
  }
  player.pause();
  const button = player.shadowRoot.getElementById(rufflePage.playButtonId);
  if (button) button.style.display = "none";
};
