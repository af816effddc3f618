/*
 * Decides whether a movie path may be played and what the movie is called on screen and in its
 * scheme path. Check tests that the path stays under the movie folder as text, then that the
 * canonical file does, then that it starts with a SWF signature; the first failure sets the kind.
 * What the tags say is extra: a movie whose tags cannot be walked is still Playable.
 */
#include "platform/movie/movie_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/media/swf_summary.h"
#include "platform/movie/confined_path.h"

namespace orvanta {

namespace {

bool StartsLikeSwf(const QString& file) {
  QFile swf(file);
  if (!swf.open(QIODevice::ReadOnly)) return false;
  const QByteArray magic = swf.read(3);
  return magic == "FWS" || magic == "CWS" || magic == "ZWS";
}

// Without a summary both flags become false, so an unreadable movie is not taken to keep to
// itself.
void NoteSummary(const std::optional<SwfSummary>& summary, MovieChoice& choice) {
  choice.keepsToItself = summary && KeepsToItself(*summary);
  choice.stopsAtLastFrame = summary && summary->stopsAtLastFrame;
}

void NoteFileTags(const QString& file, MovieChoice& choice) {
  QFile swf(file);
  if (!swf.open(QIODevice::ReadOnly)) return;
  // A few kilobytes of a compressed movie may inflate to 2 GiB of tags.
  const QByteArray header = swf.read(8);
  // Past the bound the choice is left as it was. The seek is needed because SummariseSwf reads the
  // header again from the start.
  if (header.size() < 8 || qFromLittleEndian<quint32>(header.constData() + 4) > MovieCheck::kMaxBytesWalked ||
      !swf.seek(0))
    return;
  std::string error;
  NoteSummary(SummariseSwf(swf, error), choice);
}

QString ShownName(const QString& programFolder, const QString& path) {
  const QString prefix = programFolder + '/';
  if (!path.startsWith(prefix)) return QDir::toNativeSeparators(path);
  // Keeps the slash before the relative part: with the folder `/p`, `/p/movie/a.swf` is shown as
  // `\movie\a.swf`.
  QString relative = path.mid(prefix.size() - 1);
  return relative.replace('/', '\\');
}

}  // namespace

MovieCheck::MovieCheck(const QString& programFolder) : programFolder_(QDir::cleanPath(programFolder)) {}

MovieChoice MovieCheck::Check(const QString& nativePath, bool walkTags) const {
  const QString path = QDir(programFolder_).absoluteFilePath(nativePath);
  MovieChoice choice;
  choice.shownName = ShownName(programFolder_, path);

  const QString movieRoot = programFolder_ + "/movie";
  // Cleaning resolves ".." before the file is looked up, so `movie/../x.swf` is Refused whether or
  // not it exists.
  if (path.contains(QChar(0)) || !QDir::cleanPath(path).startsWith(movieRoot + '/')) {
    choice.kind = MovieChoice::Kind::Refused;
    return choice;
  }
  const QString file = CanonicalFileInside(movieRoot, path);
  if (file.isEmpty()) {
    // A file that exists yet is not inside is reached through a link that
    // leads out of the tree.
    choice.kind = QFileInfo(path).isFile() ? MovieChoice::Kind::Refused : MovieChoice::Kind::Missing;
    return choice;
  }
  if (!StartsLikeSwf(file)) {
    choice.kind = MovieChoice::Kind::Unplayable;
    return choice;
  }
  choice.kind = MovieChoice::Kind::Playable;
  if (walkTags) NoteFileTags(file, choice);
  // `file` is canonical, so the root must be too: were the program folder reached through a link,
  // the relative path would otherwise climb out with "..".
  const QString canonicalRoot = QFileInfo(movieRoot).canonicalFilePath();
  choice.schemePath = "/movie/" + QDir(canonicalRoot).relativeFilePath(file);
  return choice;
}

void NoteTags(const QByteArray& movie, MovieChoice& choice) {
  std::string error;
  NoteSummary(SummariseSwf(movie, error), choice);
}

QString MovieNotice(const MovieChoice& choice) {
  switch (choice.kind) {
    case MovieChoice::Kind::Missing:
      return QStringLiteral("找不到影片：%1").arg(choice.shownName);
    case MovieChoice::Kind::Refused:
    case MovieChoice::Kind::Unplayable:
      return QStringLiteral("无法播放影片：%1").arg(choice.shownName);
    case MovieChoice::Kind::Playable:
      break;
  }
  return {};
}

}  // namespace orvanta
