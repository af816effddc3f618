// Where the movie is as heard, for hearing a phrase again: the seconds its
// sound has played since its first frame, on the sound output's own clock
// (which stands still while the player has paused it), less the pauses the
// program asked for (in case the clock ran through them), less what the
// output still holds, wrapped at the movie's length as its timeline loops,
// or held at its end for a movie that stops at its last frame.
//
// The player mixes ahead of the clock; a movie's first frame sounds once what
// was queued before it has played, which the sound clock notes as its
// context's queuedUntil (sound_clock.js).
export const playPosition = (function trackWhereTheMovieIsHeard() {
  let movie = null;  // {context, clock, start, length, stops, pausedAt, paused}

  // The output's clock in seconds, or the page's where no output is known.
  const clockOf = (context) => (context ? () => context.currentTime : () => performance.now() / 1000);

  return {
    // The latest movie is loaded; its first frame runs next. `stops` when it
    // stays on its last frame.
    loaded(context, metadata, stops) {
      const frames = metadata?.numFrames ?? 0;
      const rate = metadata?.frameRate ?? 0;
      const clock = clockOf(context);
      movie = {
        context,
        clock,
        start: Math.max(clock(), context?.queuedUntil ?? 0),
        length: frames > 0 && rate > 0 ? frames / rate : 0,
        stops,
        pausedAt: null,
        paused: 0,
      };
    },
    paused(on) {
      if (!movie) return;
      const now = movie.clock();
      if (on && movie.pausedAt === null) movie.pausedAt = now;
      if (!on && movie.pausedAt !== null) {
        movie.paused += now - movie.pausedAt;
        movie.pausedAt = null;
      }
    },
    // Seconds on the movie's timeline, or null when no movie plays.
    seconds() {
      if (!movie) return null;
      const { context } = movie;
      const now = movie.pausedAt ?? movie.clock();
      const held = (context?.outputLatency || 0) + (context?.baseLatency || 0);
      const played = Math.max(0, now - movie.start - movie.paused - held);
      if (movie.length <= 0) return played;
      return movie.stops ? Math.min(played, movie.length) : played % movie.length;
    },
  };
})();
