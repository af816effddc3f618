/*
 * Walks folders with opendir and readdir and sorts the entries into readable files and names that
 * are not UTF-8. Each name is decoded strictly, one character at a time, and a bad byte is kept as
 * a lone surrogate. Results are appended to the caller's listing in the order the system gives
 * them, so several calls can share one listing.
 */
#include "tools/check/tree_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <memory>

namespace orvanta {
namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are
// none (cut short, overlong, a surrogate, or past U+10FFFF).
int Utf8CharLength(const QByteArray& bytes, qsizetype at) {
  // A position past the end reads as 0, which is no continuation byte, so a character cut short
  // fails in follows() without a separate length check.
  const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
  const unsigned first = byte(at);
  const auto follows = [&](int n) {
    for (int i = 1; i < n; ++i)
      if ((byte(at + i) & 0xC0) != 0x80) return false;
    return true;
  };
  if (first < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms; C3 A9 gives 2.
  if (first >= 0xC2 && first <= 0xDF) return follows(2) ? 2 : 0;
  if (first >= 0xE0 && first <= 0xEF) {
    const unsigned second = byte(at + 1);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second >= 0xA0)) return 0;
    return follows(3) ? 3 : 0;
  }
  if (first >= 0xF0 && first <= 0xF4) {
    const unsigned second = byte(at + 1);
    if ((first == 0xF0 && second < 0x90) || (first == 0xF4 && second >= 0x90)) return 0;
    return follows(4) ? 4 : 0;
  }
  return 0;
}

bool IsFolder(const QByteArray& path, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat status;
  // lstat does not follow links, which matches the d_type test above: a link to a folder counts as
  // a file either way.
  return lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

void List(const QByteArray& tree, const QString& relative, bool recursive, TreeListing& listing) {
  const QByteArray folder = relative.isEmpty() ? tree : tree + '/' + QFile::encodeName(relative);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.constData()), closedir);
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    bool valid = true;
    const QString text = TextFromNameBytes(name, &valid);
    const QString path = relative.isEmpty() ? text : relative + '/' + text;
    const bool isFolder = IsFolder(folder + '/' + name, *entry);
    // Tested before the folder case, because a folder with such a name could not be reached again
    // through encodeName.
    if (!valid)
      listing.undecodable << path;
    else if (!isFolder)
      listing.files << path;
    else if (recursive)
      List(tree, path, true, listing);
  }
}

}  // namespace

QString TextFromNameBytes(const QByteArray& bytes, bool* valid) {
  QString text;
  bool allValid = true;
  for (qsizetype at = 0; at < bytes.size();) {
    const int length = Utf8CharLength(bytes, at);
    if (length == 0) {
      text += QChar(0xDC00 + static_cast<unsigned char>(bytes[at]));
      allValid = false;
      // Moves on by one byte only, so valid characters after a bad byte survive: 61 E9 62 becomes
      // "a", U+DCE9, "b".
      ++at;
    } else {
      text += QString::fromUtf8(bytes.constData() + at, length);
      at += length;
    }
  }
  if (valid) *valid = allValid;
  return text;
}

void ListFolder(const QString& tree, const QString& relative, bool recursive, TreeListing& listing) {
  List(QFile::encodeName(tree), relative, recursive, listing);
}

}  // namespace orvanta
