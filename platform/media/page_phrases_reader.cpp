/*
 * Reads a page's sound and phrases on a one-thread pool and hands the result back by signal. A
 * read is retired in two ways: its shared flag asks the worker to stop early, and the moved
 * counter makes the finished handler drop a result that arrives anyway.
 */
#include "platform/media/page_phrases_reader.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanta {

PagePhrases ReadPagePhrases(const QString& movie, const QByteArray& held, const std::atomic<bool>* cancelled) {
  PageSound sound;
  // Null means no bytes were given; an empty array that is not null is still read as the movie.
  if (held.isNull()) {
    sound = ReadPageSound(movie, cancelled);
  } else {
    QBuffer bytes;
    bytes.setData(held);
    bytes.open(QIODevice::ReadOnly);
    sound = ReadPageSound(bytes, cancelled);
  }
  PagePhrases read{.movie = movie, .sound = std::move(sound), .phrases = {}};
  if (read.sound.status == PageSound::Status::Read && !(cancelled && cancelled->load()))
    read.phrases = FindPhrases(read.sound.samples, kPageSoundRate);
  return read;
}

PagePhrasesReader::PagePhrasesReader(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(1);
}

PagePhrasesReader::~PagePhrasesReader() {
  Cancel();
  pool_.waitForDone();
}

void PagePhrasesReader::Read(const QString& movie, const QByteArray& held) {
  Cancel();
  const quint64 read = ++reads_;
  // A fresh flag for each read, co-owned by the worker, so it outlives the reset in Cancel.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  cancelled_ = cancelled;
  auto* watcher = new QFutureWatcher<std::shared_ptr<const PagePhrases>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, read] {
    watcher->deleteLater();
    if (read == reads_) emit Ready(watcher->result());
  });
  watcher->setFuture(QtConcurrent::run(&pool_, [movie, held, cancelled] {
    return std::make_shared<const PagePhrases>(ReadPagePhrases(movie, held, cancelled.get()));
  }));
}

void PagePhrasesReader::Cancel() {
  ++reads_;
  if (cancelled_) cancelled_->store(true);
  cancelled_.reset();
}

}  // namespace orvanta
