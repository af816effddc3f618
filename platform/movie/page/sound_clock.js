import { soundLead } from "./sound_lead.js";

// Ruffle mixes a movie's sound in buffers of 2048 frames (46 ms at 44.1 kHz;
// longer once they have come late), two at a time: when one has ended it
// mixes the next and queues it after the other, and it keeps the movie's
// timeline in step with the sound it has mixed. So the page's thread has one
// buffer's time to answer an "ended"; on a busy machine it is often later
// than that, and the sound gets a gap. The page therefore tells the player
// that a buffer has ended a lead before it has (sound_lead.js holds the lead
// the thread needs, from how late it answers), so that the player mixes that
// much further ahead and the thread may be late by that much more without a
// gap. The player writes its next sound into the same buffer it handed out,
// so each buffer plays from a copy taken when it is queued. The player keeps
// the movie's pictures in step with the sound it has mixed, so the pictures
// run the lead further ahead of the sound heard.
//
// An output that stops taking samples (the sound server stalls or goes away)
// stops the context's clock, and with it the movie. Once the clock has stood
// still for a while when it should run, the context goes silent for good: its
// clock goes on with the wall clock and buffers "end" on time, so the movie
// plays on. The context of the next movie opens the output anew.
//
// The output keeps the engine's usual buffer: a larger one bridges the
// engine's sound thread running late on a heavily loaded machine, but every
// second of it is a second more by which the sound trails the pictures.
//
// The output never rests while a movie plays, not even through long silence:
// waking it takes the sound server a moment that a busy machine can stretch,
// and a sound that starts meanwhile would come late or be cut.
(function keepMovieSoundAheadOfABusyPage() {
  const EngineAudioContext = window.AudioContext;
  const engineBuffer = Object.getOwnPropertyDescriptor(AudioBufferSourceNode.prototype, "buffer");
  const stallMs = 3000;  // far longer than any pause of a busy machine's sound thread

  function copyOf(buffer) {
    const copy = new AudioBuffer({
      length: buffer.length,
      numberOfChannels: buffer.numberOfChannels,
      sampleRate: buffer.sampleRate,
    });
    for (let channel = 0; channel < buffer.numberOfChannels; channel++) {
      copy.copyToChannel(buffer.getChannelData(channel), channel);
    }
    return copy;
  }

  window.AudioContext = class MovieAudioContext extends EngineAudioContext {
    constructor(options = {}) {
      super(options);
      this.silentFrom = null;  // [wall clock ms, context time] once the output is given up
      this.queued = new Set();  // buffer sources the engine still plays
      this.marks = new Map();  // silent frame -> [context time, task] (see whenDue)
      this.silence = null;
      this.lastHandedOver = 0;  // the time of the buffer the player handed over last
      this.answers = 0;  // "ended"s answered
      this.queuedUntil = 0;  // where the buffers handed to the engine reach (see play_position.js)
      let clock = super.currentTime;
      let since = performance.now();
      const watch = setInterval(() => {
        if (this.silentFrom || super.state === "closed") {
          clearInterval(watch);
          return;
        }
        const now = performance.now();
        if (super.state !== "running" || super.currentTime !== clock) {
          clock = super.currentTime;
          since = now;
        } else if (now - since >= stallMs) {
          console.warn("the sound output stalled; the movie plays on without sound");
          this.goSilent(since, clock);
        }
      }, stallMs / 3);
    }

    get currentTime() {
      if (!this.silentFrom) return super.currentTime;
      const [wall, time] = this.silentFrom;
      return time + (performance.now() - wall) / 1000;
    }

    get state() {
      return this.silentFrom && super.state !== "closed" ? "running" : super.state;
    }

    resume() {
      return this.silentFrom ? Promise.resolve() : super.resume();
    }

    // The engine's clock stopped at `time` (`wall`); the context's goes on from there.
    goSilent(wall, time) {
      this.silentFrom = [wall, time];
      super.suspend().catch(() => {});
      for (const source of this.queued) source.stop();
      this.queued.clear();
      for (const [mark, [due, task]] of this.marks) {
        mark.onended = null;
        mark.stop();
        this.whenDue(due, task);
      }
      this.marks.clear();
    }

    // The player's buffer source: the player sets its buffer and "ended"
    // handler; the engine plays a copy of the buffer, and the handler runs
    // the lead before the copy ends. How late it ran tells the lead.
    createBufferSource() {
      const node = super.createBufferSource();
      let buffer = null;
      let ended = null;
      Object.defineProperty(node, "buffer", { get: () => buffer, set: (value) => (buffer = value) });
      Object.defineProperty(node, "onended", { get: () => ended, set: (value) => (ended = value) });
      node.start = (when = 0, offset = 0, duration = undefined) => {
        const startsAt = Math.max(when, this.currentTime);
        const length = duration ?? Math.max(0, (buffer ? buffer.duration : 0) - offset);
        if (buffer && !this.silentFrom) {
          engineBuffer.set.call(node, copyOf(buffer));
          node.addEventListener("ended", () => this.queued.delete(node));
          this.queued.add(node);
          AudioBufferSourceNode.prototype.start.call(node, startsAt, offset, duration);
          this.queuedUntil = Math.max(this.queuedUntil, startsAt + (duration ?? buffer.duration - offset));
        }
        const due = startsAt + length - soundLead.seconds;
        const from = Math.max(due, this.currentTime);  // a buffer shorter than the lead is due at once
        this.lastHandedOver = length;
        this.whenDue(due, () => {
          const queuedAfter = this.lastHandedOver;  // plays while the player answers
          if (ended) ended.call(node, new Event("ended"));
          // The player hands over its first two buffers as it starts, and then
          // the thread runs the player's first frame, which comes once a player
          // instance: their answers tell nothing of the machine.
          if (!this.silentFrom && ++this.answers > 2) soundLead.answered(super.currentTime - from, queuedAfter);
        });
      };
      return node;
    }

    // Runs `task` once the engine has played up to `time`: on the "ended" of
    // a silent frame queued there, which a hidden page gets on time too (its
    // timers wait up to a second, or a minute after a while), and which waits
    // while the player has paused the context. Without the engine, the wall
    // clock tells. A closed context belongs to a movie that is gone; its
    // tasks are dropped.
    whenDue(time, task) {
      if (this.silentFrom) {
        setTimeout(() => super.state !== "closed" && task(), Math.max(0, (time - this.currentTime) * 1000));
        return;
      }
      const mark = super.createBufferSource();
      mark.buffer = this.silence ??= new AudioBuffer({ length: 1, sampleRate: this.sampleRate });
      mark.connect(this.destination);
      mark.onended = () => {
        this.marks.delete(mark);
        mark.disconnect();
        task();
      };
      this.marks.set(mark, [time, task]);
      mark.start(Math.max(0, time));
    }
  };
})();
