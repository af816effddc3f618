#pragma once
// The entries of a lesson tree's folders, listed by their bytes: Qt turns a
// name that is not UTF-8 into text that no longer leads to the file, and
// would pass over such files (and whatever lies in such folders) in silence.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvanta {

struct TreeListing {
  QStringList files;  // every entry that is not a folder, relative to the tree
  // Entries whose names are not UTF-8 (folders not entered), each byte that
  // is not part of a UTF-8 character kept as U+DC80 + the byte.
  QStringList undecodable;
};

// Lists the folder `relative` (inside `tree`; empty for the tree itself), with its subfolders when
// `recursive`; links to folders are not entered. A folder that is missing
// lists nothing.
void ListFolder(const QString& tree, const QString& relative, bool recursive, TreeListing& listing);

// `bytes` as text, each byte that is not part of a valid UTF-8 character
// kept as U+DC80 + the byte; `valid` says whether there was none.
QString TextFromNameBytes(const QByteArray& bytes, bool* valid = nullptr);

}  // namespace orvanta
