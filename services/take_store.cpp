/*
 * Stores recorded takes as files, with the folder itself as the only index: nothing is cached, and
 * each call lists the page's folder again. File names carry the time of the take, so sorting names
 * gives their age. Keep writes the new take first and only then prunes old takes and pitch files,
 * while Newest picks the last name of the same sorted list.
 */
#include "services/take_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace orvanta {
namespace {

// Counted in UTF-8 bytes, not characters, and kept below the usual 255-byte limit so that
// PageFolder can still append the page number.
constexpr qsizetype kLongestName = 200;
// yyyyMMdd-HHmmss-zzz, so that names sort as the takes were made; a second
// take within the same millisecond gets a number after it.
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

bool KeepsAsIs(QChar c) {
  return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

}  // namespace

QString SafeFileName(const QString& name) {
  QString safe;
  for (const QChar c : name) {
    if (KeepsAsIs(c) && !c.isSurrogate()) {
      safe += c;
      continue;
    }
    // "a b" becomes "a%20b" and ".." becomes "%2e%2e". A '%' in the name is escaped as well, so it
    // cannot be mistaken for an escape.
    for (const char byte : QString(c).toUtf8()) safe += QStringLiteral("%%1").arg(quint8(byte), 2, 16, QChar(u'0'));
  }
  // A lone '%' cannot come from any other name, because an escape has two hex digits after it.
  if (safe.isEmpty()) safe = QStringLiteral("%");
  if (safe.toUtf8().size() <= kLongestName) return safe;
  const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  QString cut;
  for (const QChar c : safe) {
    // Leaves room for '~' and the 16 hash digits: 200 - 16 - 1 = 183 bytes of name at most. Adding
    // whole characters avoids splitting a UTF-8 sequence.
    if ((cut + c).toUtf8().size() > kLongestName - hash.size() - 1) break;
    cut += c;
  }
  return cut + u'~' + QString::fromLatin1(hash);
}

QString PitchFileOfTake(const QString& takePath) {
  const QString stem = takePath.endsWith(QStringLiteral(".wav")) ? takePath.chopped(4) : takePath;
  return stem + QStringLiteral(".pitch.json");
}

TakeStore::TakeStore(QString dataFolder) : takesFolder_(std::move(dataFolder) + QStringLiteral("/orvanta/takes")) {}

QString TakeStore::PageFolder(const LessonPage& page) const {
  return takesFolder_ + u'/' + SafeFileName(page.courseFolder) + u'/' + SafeFileName(ModeName(page.mode)) + u'-' +
         QString::number(page.page);
}

// Returns bare file names, not paths. Files that do not match the stamp pattern are ignored, so
// pruning does not touch them.
QStringList TakeStore::TakesOldestFirst(const QString& folder) const {
  static const QRegularExpression kTakeName(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}(-\\d+)?\\.wav$"));
  QStringList takes;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (kTakeName.match(name).hasMatch()) takes << name;
  // "-2" after a stamp sorts after the stamp alone: '-' comes before '.'.
  std::sort(takes.begin(), takes.end(), [](const QString& a, const QString& b) {
    // Without ".wav" a stamp is a prefix of the same stamp with "-2", and a prefix sorts first.
    return a.chopped(4).split(u'-').join(u'.') < b.chopped(4).split(u'-').join(u'.');
  });
  return takes;
}

QString TakeStore::Keep(const LessonPage& page, const QByteArray& wav, const QDateTime& when) const {
  const QString folder = PageFolder(page);
  if (!QDir().mkpath(folder)) return {};
  const QString stamp = when.toString(kStampFormat);
  QString path = folder + u'/' + stamp + QStringLiteral(".wav");
  for (int n = 2; QFile::exists(path); ++n) path = folder + u'/' + stamp + u'-' + QString::number(n) + ".wav";
  // QSaveFile puts the file in place only on commit, so a failed write leaves no half take, and
  // the return comes before anything is pruned.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit()) return {};
  const QStringList takes = TakesOldestFirst(folder);
  // With five takes the loop removes indexes 0 and 1, the two oldest, and leaves three.
  for (qsizetype i = 0; i + kKeptPerPage < takes.size(); ++i) {
    QFile::remove(folder + u'/' + takes[i]);
    QFile::remove(PitchFileOfTake(folder + u'/' + takes[i]));
  }
  // A comparison that ended after its take went wrote its record all the
  // same: records without their take go too.
  const QString recordEnd = PitchFileOfTake(QStringLiteral(".wav"));
  for (const QString& record : QDir(folder).entryList({u'*' + recordEnd}, QDir::Files))
    if (!QFile::exists(folder + u'/' + record.chopped(recordEnd.size()) + QStringLiteral(".wav")))
      QFile::remove(folder + u'/' + record);
  return path;
}

QString TakeStore::Newest(const LessonPage& page) const {
  const QString folder = PageFolder(page);
  const QStringList takes = TakesOldestFirst(folder);
  return takes.isEmpty() ? QString() : folder + u'/' + takes.last();
}

}  // namespace orvanta
