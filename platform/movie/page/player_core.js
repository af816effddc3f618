import { rufflePage } from "./ruffle_names.js";

// A new player element with its core, caught while the element is made: the
// constructor of the element's inner player sets the field that later holds
// the core's handle. The core is null where the catch missed.
export function createPlayerKeepingItsCore() {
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
    return { element, core: caught && caught.element === element ? caught : null };
  } finally {
    delete Object.prototype[field];
  }
}
