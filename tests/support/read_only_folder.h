#pragma once
#include <QString>

namespace orvanta {

// Makes a folder (or a file) one this process and the programs it starts
// cannot write in, root included (root ignores permission bits, but not the immutable
// attribute), for as long as the object lives.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // False where neither way worked (a file system without the attribute).
  bool IsReadOnly() const;

 private:
  QString path_;
  bool immutable_ = false;
};

}  // namespace orvanta
