// Names from inside the player's own page, which the player does not offer as
// its interface and may change in any release: these hold for Ruffle 0.6.0,
// the version package.json pins. The menu and damaged-movie tests of the
// movie view fail when they no longer hold.
export const rufflePage = Object.freeze({
  // Ids in the player element's shadow tree.
  saveManagerId: "local-saves",  // the save manager's dialog
  menuId: "context-menu",  // the right-click menu
  errorPanelId: "panic",  // the panel put up for a movie the player cannot play
  playButtonId: "play-button",  // the large button put over a paused movie
  // The menu's entries and separators.
  menuItemSelector: "li.menu-item",
  menuSeparatorClass: "menu-separator",
  // Text of the entries about the player itself ("About Ruffle"), which lead
  // to its web site.
  playerName: "Ruffle",
  // The field of the element's inner player that holds the core's handle,
  // whose stream_from(url, parameters) replaces the root movie in place.
  coreHandleField: "instance",
});
