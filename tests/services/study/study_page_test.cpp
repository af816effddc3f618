// Card ids back into pages: what can be a course folder is kept exactly,
// what cannot is refused.
#include "services/study/study_page.h"

#include <gtest/gtest.h>

namespace orvanta::study {
namespace {

TEST(StudyPageTest, CardIdOfAPageThatCanBeGradedReadsBackExactly) {
  const StudyPage pages[] = {
      {"3", kLessonTextKind, 2},   {" 1", kWordsKind, 1},          {"1 ", kWordsKind, 1},
      {"a,\"b\"", kWordsKind, 11}, {"第二课", kLessonTextKind, 3}, {"한국어 1", kWordsKind, kMaxPage},
      {"...", kLessonTextKind, 1}, {".hidden", kWordsKind, 7},     {"\u00a0x\ufffd", kWordsKind, 2},
  };
  for (const StudyPage& page : pages)
    EXPECT_EQ(StudyPage::FromCardId(page.CardId()), page) << page.CardId().toStdString();
}

TEST(StudyPageTest, WhatCannotBeACoursePageIsRefused) {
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
      "1/Kewen/1",                                // kinds are named exactly
      "1/quanwen/0",                              // the full text has no pages to grade
      "1/kewen/0",
      "1/kewen/-1",
      "1/kewen/+1",
      "1/kewen/01",
      "1/kewen/ 1",
      "1/kewen/32768",  // beyond the player's last page
      "1/kewen/65538",  // 2 in 16 bits
      "1/kewen/4294967298",
  };
  for (const QString& cardId : refused) EXPECT_EQ(StudyPage::FromCardId(cardId), std::nullopt) << cardId.toStdString();
}

}  // namespace
}  // namespace orvanta::study
