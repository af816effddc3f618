#pragma once
// Stand-ins for everything the course dialog talks to. Every call lands in
// one ordered log, so tests check both the outcome and the order of steps.
#include <QStringList>
#include <ostream>

#include "tests/support/fake_settings.h"
#include "windows/course_dialog/course_dialog.h"

namespace orvanta {

class FakeDialogWorld final : public CourseDialogView, public MainWindowLink, public MessageBoxService {
 public:
  // A dialog wired to this fake, starting at `designChoice`.
  CourseDialog MakeDialog(CourseRecord designChoice = kDesign);

  inline static const CourseRecord kDesign{QStringLiteral("第一课 基本会话"), QStringLiteral("1"), QStringLiteral("3"),
                                           QStringLiteral("0")};

  CatalogueReadResult catalogue;  // what a read of the catalogue gives
  int catalogueReads = 0;
  // A read ends at once, unless held: then it ends at DeliverCatalogue().
  bool holdCatalogue = false;
  void DeliverCatalogue();

  QStringList log;
  FakeSettings settings{&log};  // its writes in the same log
  QList<CourseRecord> rows;     // the list's rows
  CourseRecord shownChoice;     // Label1 and the hidden labels
  bool visible = false;
  bool busy = false;  // the window shows that the catalogue is being read

  void AddCourses(const QList<CourseRecord>& courses) override;
  void ShowPendingChoice(const CourseRecord& choice) override;
  void ShowReading(bool reading) override;
  void ShowWindow() override;
  void HideWindow() override;
  void ChangeCourse(const CourseChoice& course) override;
  void SetEnabled(bool enabled) override;
  void ShowMessage(const QString& text) override;

 private:
  CatalogueReadDone heldRead_;
};

CourseRecord Course(const char* title, const char* folder, const char* textPages, const char* wordPages);

}  // namespace orvanta

// Readable records in failure messages.
namespace orvanta {
inline void PrintTo(const CourseRecord& c, std::ostream* out) {
  *out << '{' << c.biaoti.toStdString() << ", " << c.wenjianjia.toStdString() << ", " << c.kewen.toStdString() << ", "
       << c.danci.toStdString() << '}';
}
}  // namespace orvanta
