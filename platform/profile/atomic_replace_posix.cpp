#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#include "platform/profile/atomic_replace.h"

namespace orvanta::profile {
namespace {

constexpr int kRandomLength = 8;

QString TemporaryPrefix(const QString& fileName) {
  return u'.' + fileName + QStringLiteral(".orvanta-tmp-");
}

QString RandomPart() {
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  QString part;
  for (int i = 0; i < kRandomLength; ++i)
    part += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))]);
  return part;
}

QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

// Closes the file, and so releases its lock, at the end of its scope.
struct Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  const int fd;
};

// With kReplaceTarget, the file a link at `path` leads to, followed link by
// link, so replacing it keeps the link; `path` itself when it is no link,
// the links go round, or the link is to be replaced.
QString FileToReplace(const QString& path, LinkAtPath link) {
  constexpr int kMaxLinks = 40;
  QFileInfo file(path);
  if (link == LinkAtPath::kReplaceLink) return file.filePath();
  for (int i = 0; i < kMaxLinks && file.isSymLink(); ++i) file.setFile(file.symLinkTarget());
  return file.isSymLink() ? path : file.filePath();
}

// A new temporary file for `target`, locked by this process; -1 when none
// could be made. Only the owner may read it until it gets the old file's
// permissions; a new file gets the usual ones (0666 less the umask).
int CreateTemporaryFile(const QFileInfo& target, bool replacesAFile, QString& name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = target.absoluteDir().filePath(TemporaryPrefix(target.fileName()) + QString::number(::getpid()) + u'-' +
                                         RandomPart());
    const int fd = ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacesAFile ? 0600 : 0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);  // a new file, so no one else holds it
      return fd;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

// All of `bytes`, or false: a short write (a full disk) must not be committed.
bool WriteAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

// Whether the writer of a temporary file has ended: no process with its pid
// runs here (one of another user answers EPERM), and no one, here or on
// another machine sharing the folder, holds the file's lock.
bool WriterHasEnded(pid_t pid, const QString& path) {
  if (::kill(pid, 0) == 0 || errno != ESRCH) return false;
  const Descriptor file{::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  return file.fd >= 0 && ::flock(file.fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, LinkAtPath link,
                 const std::function<bool(const QString& folder)>& syncFolder) {
  const QFileInfo target(FileToReplace(path, link));
  // lstat: a link that is itself replaced lends the new file neither its
  // permissions nor those of the file it leads to.
  struct stat old {};
  const bool replacesAFile = ::lstat(Native(target.filePath()).constData(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacesAFile && !target.isWritable()) return false;
  QString temporary;
  const Descriptor file{CreateTemporaryFile(target, replacesAFile, temporary)};
  if (file.fd < 0) return false;
  const bool replaced = WriteAll(file.fd, bytes) && (!replacesAFile || ::fchmod(file.fd, old.st_mode & 07777) == 0) &&
                        ::fsync(file.fd) == 0 &&
                        ::rename(Native(temporary).constData(), Native(target.filePath()).constData()) == 0;
  if (!replaced) {
    ::unlink(Native(temporary).constData());
    return false;
  }
  return syncFolder(target.absolutePath());
}

void RemoveStaleTemporaryFiles(const QString& path, LinkAtPath link) {
  const QFileInfo target(FileToReplace(path, link));
  const QRegularExpression naming(
      QStringLiteral("^%1([1-9][0-9]{0,9})-[0-9a-z]{%2}$")
          .arg(QRegularExpression::escape(TemporaryPrefix(target.fileName())), QString::number(kRandomLength)));
  const auto candidates = target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& candidate : candidates) {
    const QRegularExpressionMatch match = naming.match(candidate.fileName());
    bool isPid = false;
    const int pid = match.hasMatch() ? match.captured(1).toInt(&isPid) : 0;
    if (isPid && WriterHasEnded(pid, candidate.filePath())) ::unlink(Native(candidate.filePath()).constData());
  }
}

}  // namespace orvanta::profile
