import { animationFrames } from "./frame_pacing.js";
import { instanceReuse } from "./instance_reuse.js";
import { pruneMenu } from "./movie_menu.js";
import { movieConfig } from "./movie_settings.js";
import { playPosition } from "./play_position.js";
import { createPlayerKeepingItsCore } from "./player_core.js";
import { rufflePage } from "./ruffle_names.js";

// A movie of one frame, with no sound and nothing drawn (see warmUp).
const emptyMovie = [70, 87, 83, 10, 25, 0, 0, 0, 120, 0, 3, 232, 0, 0, 11, 184, 0, 0, 12, 1, 0, 64, 0, 0, 0];

// The page's one player element and what it shows: a request's movie, or its
// notice. The page answers through its title: "started <seq>" once the
// movie's first frame is on the screen ("started <seq> kept" when the movie
// went into the player instance that was running), "notice <seq>" once the
// notice is. A movie that did not fit the instance it went into is handed
// back to `loadAgain`, to go into a new one.
export function moviePlayer(loadAgain) {
  let player = null;  // {element, core} of the player element, once made
  let playing = null;  // the request whose movie the player holds

  function report(kind, seq) {
    document.title = kind + " " + seq;
  }

  function playerElement() {
    if (!player) {
      player = createPlayerKeepingItsCore();
      const { element, core } = player;
      // Ruffle's own event once the movie is loaded; its first frame is drawn
      // on one of the next animation frames.
      element.addEventListener("loadedmetadata", () => {
        if (instanceReuse.headerRead(element.metadata, playing?.kept)) {
          animationFrames.pace(element.metadata?.frameRate ?? 0);
          return;
        }
        const request = playing;
        request.kept = false;
        playing = null;
        element.style.visibility = "hidden";
        setTimeout(() => loadAgain(request));  // not from inside the player's own call
      });
      element.addEventListener("loadeddata", () => {
        const request = playing;
        playPosition.loaded(
          core?.[rufflePage.coreHandleField]?.audio_context(), element.metadata, request?.stopsAtLastFrame === true);
        animationFrames.engineFrame(() => animationFrames.engineFrame(() => {
          if (request && request === playing) report("started", request.kept ? request.seq + " kept" : request.seq);
        }));
      });
      // A movie Ruffle cannot play makes it put its error panel into its
      // shadow tree; our notice takes the panel's place.
      new MutationObserver(() => {
        if (element === player?.element && playing && element.shadowRoot.getElementById(rufflePage.errorPanelId)) {
          fail(playing);
        }
        pruneMenu(element);
      }).observe(element.shadowRoot, { childList: true, subtree: true });
      document.body.appendChild(element);
    }
    return player;
  }

  function showNotice(request) {
    playing = null;
    if (player) {
      player.element.pause();
      player.element.style.visibility = "hidden";
    }
    const notice = document.getElementById("notice");
    notice.textContent = request.notice;
    notice.style.display = "flex";
    report("notice", request.seq);
  }

  // A player that failed once is not trusted again: the next movie gets a new one.
  function fail(request) {
    instanceReuse.forget();
    if (player) {
      player.element.remove();
      player = null;
    }
    showNotice(request);
  }

  async function play(request) {
    const { element, core } = playerElement();
    document.getElementById("notice").style.display = "none";
    element.style.visibility = "visible";
    playing = request;
    const folder = new URL(".", request.url).href;
    const handedOver = instanceReuse.keep(request, folder, element, core?.[rufflePage.coreHandleField]);
    if (handedOver) await handedOver;
    else await element.load({ ...movieConfig, url: request.url, base: folder });
  }

  return Object.freeze({
    // Plays the request's movie, or shows its notice where it has no `url`.
    async show(request) {
      try {
        if (request.url) await play(request);
        else showNotice(request);
      } catch (error) {
        console.warn("movie failed: " + error);
        fail(request);
      }
    },

    // A fresh page gets the player's code going with an empty movie of one
    // frame (no sound, nothing drawn), so that its first real movie starts as
    // fast as on a page that has played one. The page answers "warm" once it
    // is done; the program sends it no movie before that, and plays them on
    // the page before.
    warmUp() {
      const data = new Uint8Array(emptyMovie).buffer;
      instanceReuse.forget();  // the empty movie's instance plays no lesson movie
      playerElement()
        .element.load({ ...movieConfig, data })
        .catch((error) => console.warn("warm-up failed: " + error))
        .finally(() => (document.title = "warm"));
    },

    // The program's pause and play-on; a new movie always starts playing.
    // The player puts its large play button over a paused movie; it would
    // cover the lines the learner reads while the movie waits, so it stays
    // hidden.
    pause(paused) {
      if (!player || !playing) return;
      playPosition.paused(paused);
      if (!paused) {
        player.element.play();
        return;
      }
      player.element.pause();
      const button = player.element.shadowRoot.getElementById(rufflePage.playButtonId);
      if (button) button.style.display = "none";
    },
  });
}
