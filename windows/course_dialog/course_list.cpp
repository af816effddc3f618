/*
 * Shows courses as flat, read-only rows and gives the selected one back as a record. The cell
 * texts are the only copy kept, so the column order is shared by AddColumns, AddCourses and
 * SelectedCourse and must change in all three together. AddColumns has to run once the list has
 * its final width.
 */
#include "windows/course_dialog/course_list.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace orvanta {

CourseList::CourseList(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // keeps a list of thousands of rows quick
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
}

void CourseList::AddColumns() {
  setHeaderLabels({QStringLiteral("标题"), QStringLiteral("文件夹"), QStringLiteral("课文"), QStringLiteral("单词")});
  setColumnWidth(0, width());
}

void CourseList::AddCourses(const QList<CourseRecord>& courses) {
  QList<QTreeWidgetItem*> rows;
  rows.reserve(courses.size());
  for (const CourseRecord& course : courses)
    rows.append(new QTreeWidgetItem(QStringList{course.biaoti, course.wenjianjia, course.kewen, course.danci}));
  // Inserts all rows in one call and hands their ownership to the tree.
  addTopLevelItems(rows);
}

std::optional<CourseRecord> CourseList::SelectedCourse() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  const QTreeWidgetItem* row = selected.first();
  return CourseRecord{row->text(0), row->text(1), row->text(2), row->text(3)};
}

void CourseList::mouseReleaseEvent(QMouseEvent* event) {
  // The base class runs first, so listeners read the updated selection. A release over empty space
  // emits too.
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit listClicked();
}

}  // namespace orvanta
