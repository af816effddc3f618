// The message box as the user sees it: a real modal QMessageBox.
#include "platform/shell/qt_message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace orvanta {

namespace {

struct SeenBox {
  // Stays false if no box was found, so the tests assert it before they look at the other fields.
  bool seen = false;
  QString title;
  QString text;
  int buttonCount = 0;
  bool hasOk = false;
  QWidget* parent = nullptr;
  bool modal = false;
  Qt::TextFormat format = Qt::AutoText;
};

// Inspects the modal box once it is up, then presses its OK button.
SeenBox ShowAndInspect(QtMessageBox& service, const QString& text) {
  SeenBox seen;
  // ShowMessage does not return until the box is closed, so the inspection has to be set up first.
  // The timer fires inside the box's own event loop.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box is not up yet; the next tick, 20 ms later, looks again.
    if (!box || !box->isVisible()) return;
    // Stopped before the click so that no later tick handles the box twice.
    poll.stop();
    // Copied before the click closes the box. The values follow the order of the fields in
    // SeenBox, so both must change together.
    seen = {true,
            box->windowTitle(),
            box->text(),
            static_cast<int>(box->buttons().size()),
            box->button(QMessageBox::Ok) != nullptr,
            box->parentWidget(),
            box->isModal(),
            box->textFormat()};
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  poll.start();
  service.ShowMessage(text);
  return seen;
}

TEST(QtMessageBox, ShowsTheTextUnderTheProgramsTitleWithOnlyOk) {
  QtMessageBox service;
  const SeenBox seen = ShowAndInspect(service, "第一课没有单词，其他课程有相应词组");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.title, "Orvanta");
  EXPECT_EQ(seen.text, "第一课没有单词，其他课程有相应词组");
  // One button in all, together with hasOk, means that OK is the only one.
  EXPECT_EQ(seen.buttonCount, 1);
  EXPECT_TRUE(seen.hasOk);
}

TEST(QtMessageBox, IsModalOverItsOwnerAndGoneOnceClosed) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QtMessageBox service(&owner);
  const SeenBox seen = ShowAndInspect(service, "无法启动入门基础程序");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.parent, &owner);
  EXPECT_TRUE(seen.modal);
  // ShowMessage has returned by now, so no modal widget may be left to block the owner.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// File names in a message may hold markup characters; they show as typed.
TEST(QtMessageBox, ShowsTextLiterally) {
  QtMessageBox service;
  const SeenBox seen = ShowAndInspect(service, "找不到文件“<b>a&amp;b</b>.exe”");
  ASSERT_TRUE(seen.seen);
  // text() returns the markup unchanged in every format, so only the format shows that the tags
  // are not rendered.
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.text, "找不到文件“<b>a&amp;b</b>.exe”");
}

}  // namespace

}  // namespace orvanta
