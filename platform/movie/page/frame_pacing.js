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
export const animationFrames = (function paceAnimationFramesToTheMovie() {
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

// The player asks for gamepads on every frame, which has the web engine poll
// for them all the time. Movies of this kind take no gamepad.
Object.defineProperty(Navigator.prototype, "getGamepads", { value: () => [] });
