// A lesson page's names: the modes' names, the card id the study database
// and the review-log files already hold ("3/kewen/2"), read back exactly,
// and what cannot be a course page refused.
#include "services/lesson_tree/lesson_page.h"

#include <gtest/gtest.h>

namespace orvanta {

void PrintTo(const LessonPage& page, std::ostream* out) {
  *out << page.CardId().toStdString();
}

namespace {

TEST(LessonPageTest, EveryModeHasTheNameItsFoldersAndRecordsUse) {
  const std::pair<LessonMode, const char*> names[] = {
      {LessonMode::FullText, "quanwen"}, {LessonMode::LessonText, "kewen"}, {LessonMode::Words, "danci"}};
  for (const auto& [mode, name] : names) {
    EXPECT_EQ(ModeName(mode), name);
    EXPECT_EQ(ModeNamed(name), mode) << name;
  }
  for (const char* none : {"", "Kewen", "kewen ", "dan", "quanwen/"}) EXPECT_EQ(ModeNamed(none), std::nullopt) << none;
}

// The ids are those stored in users' databases: they must not change.
TEST(LessonPageTest, ACardIdIsTheStoredTextAndReadsBackExactly) {
  const std::pair<LessonPage, const char*> cards[] = {
      {{"3", LessonMode::LessonText, 2}, "3/kewen/2"},
      {{" 1", LessonMode::Words, 1}, " 1/danci/1"},
      {{"1 ", LessonMode::Words, 1}, "1 /danci/1"},
      {{"a,\"b\"", LessonMode::Words, 11}, "a,\"b\"/danci/11"},
      {{"第二课", LessonMode::LessonText, 3}, "第二课/kewen/3"},
      {{"한국어 1", LessonMode::Words, kMaxPage}, "한국어 1/danci/32767"},
      {{"...", LessonMode::LessonText, 1}, ".../kewen/1"},
      {{".hidden", LessonMode::Words, 7}, ".hidden/danci/7"},
      {{"\u00a0x\ufffd", LessonMode::Words, 2}, "\u00a0x\ufffd/danci/2"},
  };
  for (const auto& [page, cardId] : cards) {
    EXPECT_EQ(page.CardId(), QString::fromUtf8(cardId));
    EXPECT_EQ(LessonPage::FromCardId(page.CardId()), page) << cardId;
  }
}

TEST(LessonPageTest, PagesAreEqualOnlyWhenFolderModeAndPageAre) {
  const LessonPage page{"1", LessonMode::LessonText, 2};
  EXPECT_EQ(page, (LessonPage{"1", LessonMode::LessonText, 2}));
  for (const LessonPage& other :
       {LessonPage{"2", LessonMode::LessonText, 2}, LessonPage{"1", LessonMode::Words, 2},
        LessonPage{"1", LessonMode::LessonText, 3}, LessonPage{"1 ", LessonMode::LessonText, 2}})
    EXPECT_NE(page, other) << other.CardId().toStdString();
}

// The study records hold a page's mode by name; a name of no mode is the
// full text, which has no card.
TEST(LessonPageTest, APageNamedAsTheRecordsHoldItHasItsMode) {
  EXPECT_EQ(LessonPage("1", "danci", 1), (LessonPage{"1", LessonMode::Words, 1}));
  EXPECT_EQ(LessonPage("1", "kewen", 3), (LessonPage{"1", LessonMode::LessonText, 3}));
  EXPECT_EQ(LessonPage("1", "Kewen", 3).mode, LessonMode::FullText);
  EXPECT_EQ(LessonPage::FromCardId(LessonPage("1", "kewenx", 3).CardId()), std::nullopt);
}

TEST(LessonPageTest, WhatCannotBeACoursePageIsRefused) {
  const QString refused[] = {
      "/kewen/1",                                 // no folder
      "./kewen/1",                                // the folder's own name
      "../kewen/1",                               // the folder above
      "a/b/kewen/1",                              // a separator
      "a\\b/kewen/1",                             // a Windows separator
      QString("a") + QChar(0) + "b/kewen/1",      // NUL
      "a\tb/kewen/1",                             // a control character
      "a\x7f/kewen/1",                            // DEL
      QString("a") + QChar(0x85) + "/kewen/1",    // a C1 control character
      QString("a") + QChar(0xd800) + "/kewen/1",  // half a surrogate pair: no Unicode text
      "1/Kewen/1",                                // modes are named exactly
      "1/quanwen/0",                              // the full text has no pages to grade
      "1/quanwen/1",
      "1/kewen/0",
      "1/kewen/-1",
      "1/kewen/+1",
      "1/kewen/01",
      "1/kewen/ 1",
      "1/kewen/32768",  // beyond the player's last page
      "1/kewen/65538",  // 2 in 16 bits
      "1/kewen/4294967298",
  };
  for (const QString& cardId : refused) EXPECT_EQ(LessonPage::FromCardId(cardId), std::nullopt) << cardId.toStdString();
}

}  // namespace
}  // namespace orvanta
