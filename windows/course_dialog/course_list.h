#pragma once
// The course list `list1`: rows under four column headers, the title column
// as wide as the list, the folder and page counts beyond its right edge.
#include <QTreeWidget>
#include <optional>

#include "catalogue/course_record.h"

namespace orvanta {

class CourseList final : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CourseList(QWidget* parent);

  // Adds the four columns; the title column takes the list's current width.
  void AddColumns();
  void AddCourses(const QList<CourseRecord>& courses);

  // The texts of the selected row, or none.
  std::optional<CourseRecord> SelectedCourse() const;

 signals:
  // A click of the left button inside the list, after the list has updated
  // its selection. Moving the selection with the keyboard gives none.
  void listClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace orvanta
