import { rufflePage } from "./ruffle_names.js";

// The player's right-click menu. Entries that would lead out of the page go:
// copying debug information (it needs the clipboard, which the page does
// without), the save manager (it offers saves as downloads) and "About
// Ruffle" (it opens the player's web site).
Object.defineProperty(Navigator.prototype, "clipboard", { get: () => undefined });

export function pruneMenu(element) {
  const shadow = element.shadowRoot;
  const saves = shadow.getElementById(rufflePage.saveManagerId);
  if (saves) saves.remove();  // without it the player offers no save manager
  const menu = shadow.getElementById(rufflePage.menuId);
  if (!menu) return;
  for (const item of menu.querySelectorAll(rufflePage.menuItemSelector)) {
    if (item.textContent.includes(rufflePage.playerName)) item.remove();
  }
  // No separator at the end, nor two in a row.
  for (const item of [...menu.children]) {
    const next = item.nextElementSibling;
    const separator = (entry) => entry.classList.contains(rufflePage.menuSeparatorClass);
    if (separator(item) && (!next || separator(next))) item.remove();
  }
}
