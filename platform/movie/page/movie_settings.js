// How the player plays every movie of the page. The configuration below is
// read by Ruffle's script (ruffle/ruffle.js), which movie.html runs after
// the page's modules: the page polyfills no Flash elements.
window.RufflePlayer = { config: { polyfills: false } };

const hangulFont = new URL("fonts/NanumGothic.ttf", document.baseURI).href;

export const movieConfig = Object.freeze({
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
});
