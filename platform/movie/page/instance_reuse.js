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
let headerCame = () => {};  // ends keep()'s wait for the header of the movie handed over
const headerWaitMs = 5000;  // the wait's limit, should the player never answer

function stageOf(metadata) {
  return [metadata.backgroundColor ?? null, metadata.width, metadata.height, metadata.frameRate].join(" ");
}

// The movie before stops, sound and all; the new one starts playing. The
// core fetches each movie it is handed on its own, and one that arrived after
// a later one would replace it: the next request waits for this movie's
// header.
async function handOver(request, element, handle) {
  request.kept = true;
  const header = new Promise((resolve) => (headerCame = resolve));
  handle.stream_from(request.url, {});
  element.play();
  await Promise.race([header, new Promise((resolve) => setTimeout(resolve, headerWaitMs))]);
  headerCame = () => {};
}

export const instanceReuse = Object.freeze({
  // Hands the request's movie to the running instance through its core
  // `handle` and plays it on `element`: the wait for its header. Null where
  // the movie needs a new instance, to be loaded from `folder`; that
  // instance is the running one from then on.
  keep(request, folder, element, handle) {
    const keeps = request.keepsToItself === true;
    if (!(keeps && handle && instance?.reusable && instance.folder === folder && !handle.audio_context()?.silentFrom)) {
      instance = { folder, stage: null, reusable: keeps };
      return null;
    }
    return handOver(request, element, handle);
  },

  // The header of the movie the player holds has come (`metadata`, or none).
  // False where that movie went into the running instance (`kept`) but does
  // not fit it: the instance is then given up, and the movie must be loaded
  // again.
  headerRead(metadata, kept) {
    headerCame();
    if (!instance || !metadata) return true;
    const stage = stageOf(metadata);
    const fits = !metadata.isActionScript3 && (instance.stage === null || instance.stage === stage);
    if (!fits && kept) {
      instance = null;
      return false;
    }
    if (metadata.isActionScript3) instance.reusable = false;
    instance.stage ??= stage;
    return true;
  },

  // The running instance is gone, or plays no lesson movie: nothing goes
  // into it, and no movie's header is waited for.
  forget() {
    headerCame();
    instance = null;
  },
});
