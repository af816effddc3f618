// The notice line on a real X display: where it sits over the movie, that it
// is drawn there in its kind's look, that the movie still gets the clicks
// beneath it, and that a timed message goes by itself.
#include "windows/notice/notice_line_widget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace orvanta {
namespace {

constexpr int kPatience = 10000;

class NoticeLineWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setFixedSize(800, 600);
    movie->setGeometry(40, 60, 640, 400);
    movie->setStyleSheet(QStringLiteral("background: white;"));
    movie->setAttribute(Qt::WA_StyledBackground);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatience));
  }

  QRgb PixelInside() {
    const QImage picture = window.grab().toImage();
    return picture.pixel(notice.geometry().left() + 3, notice.geometry().center().y());
  }

  QWidget window;
  QWidget* movie = new QWidget(&window);
  NoticeLineWidget notice{&window, [this] { return movie->geometry(); }};
  NoticeLine::Source source = notice.Line().AddSource();
};

TEST_F(NoticeLineWidgetTest, SitsOnTheMoviesTopEdgeAndLetsClicksThrough) {
  EXPECT_TRUE(notice.isHidden());
  notice.Line().Post(source, NoticeKind::Information,
                     QStringLiteral("1 忘记 1分钟 · 2 困难 6分钟 · 3 良好 10分钟 · 4 简单 8天"));
  ASSERT_TRUE(notice.isVisible());
  const QRect at = notice.geometry();
  EXPECT_EQ(at.top(), movie->geometry().top());
  EXPECT_LE(std::abs(at.center().x() - movie->geometry().center().x()), 1);
  EXPECT_GT(at.width(), 200);
  EXPECT_LT(at.width(), movie->width());
  EXPECT_EQ(window.childAt(at.center()), movie);

  // Drawn dark over the white movie, which shows around it.
  const QImage picture = window.grab().toImage();
  EXPECT_LT(qGray(picture.pixel(at.left() + 3, at.center().y())), 160);
  EXPECT_GT(qGray(picture.pixel(at.left() + 3, at.bottom() + 3)), 240);

  // A line wider than the movie keeps within it.
  notice.Line().Post(source, NoticeKind::Information, QString(200, QChar(0x826F)));
  EXPECT_EQ(notice.geometry().left(), movie->geometry().left());
  EXPECT_EQ(notice.width(), movie->width());

  notice.Line().Withdraw(source);
  EXPECT_TRUE(notice.isHidden());
}

TEST_F(NoticeLineWidgetTest, AWarningLooksRedAndInformationGrey) {
  notice.Line().Post(source, NoticeKind::Warning, QStringLiteral("声音服务中断，录音已停止。课程照常播放。"));
  const QColor warning = PixelInside();
  EXPECT_GT(warning.red(), warning.blue() + 60);

  notice.Line().Post(source, NoticeKind::Information, QStringLiteral("今天的复习已完成"));
  const QColor information = PixelInside();
  EXPECT_LE(std::abs(information.red() - information.blue()), 8);
}

TEST_F(NoticeLineWidgetTest, ATimedMessageGoesByItself) {
  notice.Line().Post(source, NoticeKind::Warning, QStringLiteral("没有录到声音"), std::chrono::milliseconds(200));
  ASSERT_TRUE(notice.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return notice.isHidden(); }, kPatience));
}

}  // namespace
}  // namespace orvanta
