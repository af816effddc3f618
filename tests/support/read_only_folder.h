#pragma once
#include <QString>

namespace orvanta {

// Makes a folder read-only for this process, root included: root ignores
// permission bits, but not the immutable attribute. Undone when it ends.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // False where neither worked (a file system without the attribute).
  bool IsReadOnly() const;

 private:
  QString path_;
  bool immutable_ = false;
};

}  // namespace orvanta
