#pragma once
// Reads a page's sound and its phrases off the GUI thread, for the window
// to start when a page shows: one read at a time, a new page's read
// cancelling the one before, whose result is never told.
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/media/page_sound.h"
#include "platform/media/phrases.h"

namespace orvanta {

struct PagePhrases {
  QString movie;  // the file read
  PageSound sound;
  std::vector<Phrase> phrases;  // empty unless sound.status is Read
};

// The read itself, on the calling thread: of `held`, the movie's bytes,
// when they are in memory already, else of the file.
PagePhrases ReadPagePhrases(const QString& movie, const QByteArray& held = {},
                            const std::atomic<bool>* cancelled = nullptr);

class PagePhrasesReader : public QObject {
  Q_OBJECT
 public:
  explicit PagePhrasesReader(QObject* parent = nullptr);
  // Cancels the read under way and waits for it to end (at its next tag).
  ~PagePhrasesReader() override;

  // Starts reading `movie` (of `held`, its bytes, when they are in memory
  // already) on a thread of the reader's own; Ready tells the result on the
  // thread that called.
  void Read(const QString& movie, const QByteArray& held = {});
  // Cancels the read under way, if any; nothing more is told of it.
  void Cancel();

 signals:
  void Ready(std::shared_ptr<const PagePhrases> phrases);

 private:
  QThreadPool pool_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
  quint64 reads_ = 0;  // the reads started, so that a late result can be told from the last
};

}  // namespace orvanta
