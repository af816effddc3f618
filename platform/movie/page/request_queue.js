// The program's requests run one after another through `handle` (async);
// of the requests that come meanwhile only the newest is handled.
export function requestQueue(handle) {
  let waiting = null;  // the newest request not yet handled
  let busy = false;

  async function handleWaiting() {
    busy = true;
    while (waiting) {
      const request = waiting;
      waiting = null;
      await handle(request);
    }
    busy = false;
  }

  return Object.freeze({
    // A new request: any request still waiting is dropped.
    take(request) {
      waiting = request;
      if (!busy) handleWaiting();
    },
    // A request to be handled once more, unless a newer one waits.
    again(request) {
      waiting ??= request;
      if (!busy) handleWaiting();
    },
  });
}
