#pragma once
// The movie's own commands and the state they depend on, for what drives them
// (the keys of the main window). The movie view implements it; tests fake it.
namespace orvanta {

class MoviePlayback {
 public:
  virtual ~MoviePlayback() = default;
  // A movie was asked for and neither its first frame nor its notice shows yet.
  virtual bool IsLoading() const = 0;
  // Held by SetPaused(true); every new movie plays.
  virtual bool IsPaused() const = 0;
  // Holds the movie where it stands, or plays it on from there.
  virtual void SetPaused(bool paused) = 0;
  // Plays the latest movie again from its start.
  virtual void Restart() = 0;
};

}  // namespace orvanta
