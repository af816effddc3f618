// How far ahead of its output the player mixes a movie's sound (see
// sound_clock.js), held as a jitter buffer holds a call's sound: just above
// what the page's thread needs, since the player keeps the pictures in step
// with the sound it has mixed and the sound heard trails them by the lead.
//
// When the thread answers an "ended", the player's other buffer is still
// queued: the output runs dry only if the answer comes later than that
// buffer's time plus the lead. So every answer tells how much lead it would
// have needed: its lateness, less that buffer's time (the player makes its
// buffers longer on a busy machine), plus a margin for the player's mixing
// and the steps in which the engine renders. An answer that needs more than
// the lead makes it grow to that at once, and holds it up for a stretch of
// time; above what the answers of that stretch needed, the lead shrinks
// slowly. A smaller lead holds the pictures still for as long as it shrinks
// by, a larger one moves them on: shrinking at a fraction of the clock's pace
// only slows them a little. The lead applies to the buffers handed over after
// it changes, so the sound itself goes on unbroken.
//
// The lead is the session's: the next movie, and a fresh page of the same
// profile, start with the one learned. The first movie of a session starts
// with a lead that bridges a busy machine and gives it up if not needed.
export const soundLead = (function holdTheLeadThePageNeeds() {
  const cap = 0.5;  // s; beyond this the sound trails the pictures too far to hold
  const first = 0.3;  // s; bridges the page's thread with a busy loop on every core
  const margin = 0.03;  // s; the player's mixing and the engine's render steps
  // How long an answer's need holds the lead up: a busy machine's late
  // answers come seconds apart, and a lead given up between two of them let
  // the next slip the sound.
  const stretchMs = 8000;
  const shrinkRate = 0.15;  // s a second: the pictures run 15 % slower meanwhile
  const storageKey = "orvanta.soundLead";

  // The answers of the stretch that no later one needed more than, as
  // [performance.now(), lead needed]: their needs fall from the first, the
  // most the stretch needs.
  const needs = [];
  let lead = learned() ?? first;
  let kept = { lead, at: -Infinity };  // what the storage holds, and when it was written

  function learned() {
    try {
      const stored = localStorage.getItem(storageKey);
      const value = Number(stored);
      return stored !== null && value >= 0 && value <= cap ? value : null;
    } catch {
      return null;  // no storage for this page: each page learns for itself
    }
  }

  // A lead that grew is kept at once; one that shrinks, which it does at
  // every answer, once a second, so the storage is not written at each.
  function keep(now) {
    if (lead === kept.lead || (lead < kept.lead && now - kept.at < 1000)) return;
    kept = { lead, at: now };
    try {
      localStorage.setItem(storageKey, String(lead));
    } catch {}
  }

  return Object.freeze({
    get seconds() {
      return lead;
    },

    // The page's thread answered an "ended" `lateSeconds` after it was due,
    // with a buffer of `queuedSeconds` queued after the one ended.
    answered(lateSeconds, queuedSeconds) {
      const now = performance.now();
      const need = Math.min(cap, Math.max(0, lateSeconds + margin - queuedSeconds));
      while (needs.length && needs.at(-1)[1] <= need) needs.pop();
      needs.push([now, need]);
      while (now - needs[0][0] > stretchMs) needs.shift();
      const most = needs[0][1];
      lead = Math.max(most, lead - shrinkRate * queuedSeconds);  // a buffer's time after the last answer
      keep(now);
    },
  });
})();
