// Continue where you stopped: what is kept, what is offered, and the place
// opened as if the learner had paged there.
#include "windows/main/continue_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/lesson_tree/lesson_settings.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/fake_settings.h"

namespace orvanta {
namespace {

// The offer's window, the settings file and the places kept, in one log.
struct FakeOfferWorld : OfferView {
  // The settings and the log stand before the offer because members are initialised in the order
  // they are declared, and the offer's initialiser takes a reference to the settings and a
  // callback that writes to the log.
  FakeSettings settings;
  QStringList log;
  // The fake passes itself as the view, so offers, hidings and kept places land in one list and
  // their order can be checked. A kept place reads as folder, equals sign and place text, such as
  // "keep 2=kewen 3".
  ContinueOffer offer{{.view = *this, .settings = settings, .KeepPlace = [this](const LessonPage& page) {
                         log << "keep " + page.courseFolder + '=' + PlaceText(page);
                       }}};
  void ShowOffer(const QString& text) override { log << "offer " + text; }
  void HideOffer() override { log << "offer hidden"; }
};

// One stored place together with the numbers of text and word pages the course has now, which may
// be fewer than when the place was stored.
struct OfferCase {
  const char* name;
  const char* stored;  // nullptr: nothing stored for the course
  int16_t textPages;
  int16_t wordPages;
  const char* offer;  // "" for none
};

class Offer : public ::testing::TestWithParam<OfferCase> {};

// The whole log is compared, so a case without an offer must leave it empty: not even a call to
// hide may reach the view. Where there is an offer, it must be shown exactly once.
TEST_P(Offer, IsMadeOnlyForALaterPageTheCourseStillHas) {
  FakeOfferWorld world;
  // With nullptr the key stays absent, which is a different case from a key whose text can't be
  // read as a place.
  if (GetParam().stored) world.settings.values["lastplace/2"] = QString::fromUtf8(GetParam().stored);
  world.offer.OfferFor("2", GetParam().textPages, GetParam().wordPages);
  EXPECT_EQ(world.log.join('|').toStdString(),
            *GetParam().offer ? std::string("offer ") + GetParam().offer : std::string());
}

// The course has 4 text pages and 3 word pages, except in NoWordsNow, which has 0 word pages. The
// last page still counts, so "danci 3" is offered, while "kewen 5" lies past 4 and is not. Page 1
// and the full text give no offer either, and a page number that isn't a number is treated like
// nothing stored.
INSTANTIATE_TEST_SUITE_P(
    Stored, Offer,
    ::testing::Values(OfferCase{"LessonTextPage", "kewen 3", 4, 3, "按 Enter 继续：课文 第 3 页"},
                      OfferCase{"WordPage", "danci 2", 4, 3, "按 Enter 继续：单词 第 2 页"},
                      OfferCase{"LastPage", "danci 3", 4, 3, "按 Enter 继续：单词 第 3 页"},
                      OfferCase{"FirstPage", "kewen 1", 4, 3, ""}, OfferCase{"FullText", "quanwen", 4, 3, ""},
                      OfferCase{"Nothing", nullptr, 4, 3, ""}, OfferCase{"PageGone", "kewen 5", 4, 3, ""},
                      OfferCase{"NoWordsNow", "danci 2", 4, 0, ""}, OfferCase{"Garbage", "kewen zwei", 4, 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The place is handed out a single time: a second Take returns nothing and hides nothing again.
TEST(ContinueOfferTest, TakingOpensTheOfferOnceAndHidesIt) {
  FakeOfferWorld world;
  world.settings.values["lastplace/2"] = "kewen 3";
  world.offer.OfferFor("2", 4, 3);
  // Dropping the entry for showing the offer lets the last check prove that two calls of Take hide
  // it once.
  world.log.clear();
  EXPECT_EQ(world.offer.Take(), (LessonPage{"2", LessonMode::LessonText, 3}));
  EXPECT_EQ(world.offer.Take(), std::nullopt);
  EXPECT_EQ(world.log, QStringList{"offer hidden"});
}

// The pages due show under the offer, or alone; Enter still takes the place,
// and both go together.
TEST(ContinueOfferTest, ANoteShowsWithTheOfferOrAloneAndGoesWithIt) {
  FakeOfferWorld world;
  world.settings.values["lastplace/2"] = "kewen 3";
  world.offer.OfferFor("2", 4, 3);
  // The view gets the whole text anew, with the offer first and the note after a line break, so
  // the note doesn't replace the offer.
  world.offer.AddNote("今天有 12 页需要复习 · 按 R 开始");
  EXPECT_EQ(world.log.last(), "offer 按 Enter 继续：课文 第 3 页\n今天有 12 页需要复习 · 按 R 开始");
  EXPECT_EQ(world.offer.Take(), (LessonPage{"2", LessonMode::LessonText, 3}));
  EXPECT_EQ(world.log.last(), "offer hidden");

  // Nothing is stored here, so OfferFor shows nothing and the note has to stand by itself.
  FakeOfferWorld alone;
  alone.offer.OfferFor("2", 4, 3);
  alone.offer.AddNote("");
  EXPECT_TRUE(alone.log.isEmpty()) << "an empty note showed an offer";
  alone.offer.AddNote("今天有 1 页需要复习 · 按 R 开始");
  EXPECT_EQ(alone.log, QStringList{"offer 今天有 1 页需要复习 · 按 R 开始"});
  alone.offer.Withdraw();
  // A note alone carries no place to open. This Take also adds nothing to the log, which the size
  // of 2 below confirms: one showing and one hiding.
  EXPECT_EQ(alone.offer.Take(), std::nullopt);
  EXPECT_EQ(alone.log.last(), "offer hidden");
  EXPECT_EQ(alone.log.size(), 2);
}

// Withdrawing drops the place along with the text; otherwise a later Enter would still open an
// offer no longer on show.
TEST(ContinueOfferTest, AnyCommandWithdrawsTheOffer) {
  FakeOfferWorld world;
  world.settings.values["lastplace/2"] = "danci 2";
  world.offer.OfferFor("2", 4, 3);
  world.offer.Withdraw();
  EXPECT_EQ(world.offer.Take(), std::nullopt);
  EXPECT_EQ(world.log.last(), "offer hidden");
}

// The folder becomes part of a settings key, so an empty one, or one with an equals sign, bracket,
// semicolon, leading space or line break, is skipped without a word to KeepPlace.
TEST(ContinueOfferTest, EachPlaceShownIsKeptAtOnceWhereTheFolderCanBeAKey) {
  FakeOfferWorld world;
  world.offer.Remember({"2", LessonMode::LessonText, 3});
  // Only the folder is given; the default mode and page are kept as "quanwen".
  world.offer.Remember({"10"});
  for (const char* folder : {"", "a=b", "[x]", ";x", " 3", "a\nb"})
    world.offer.Remember({folder, LessonMode::Words, 2});
  // A good folder after the refused ones shows that a refusal doesn't stop later places from being
  // kept, and that a course's newer place is passed on again.
  world.offer.Remember({"2", LessonMode::Words, 2});
  EXPECT_EQ(world.log, QStringList({"keep 2=kewen 3", "keep 10=quanwen", "keep 2=danci 2"}));
}

// The lesson player's side: the places its commands show, and a place
// opened as if paged there.
class PlayerPlaces : public ::testing::Test {
 protected:
  // The listener is set before Load, yet the tests start with empty lists: loading itself reports
  // neither a command nor a page.
  void SetUp() override {
    fake.settings.values = {
        {"study/wenjianjia", "2"}, {"study/kewen", "4"}, {"study/danci", "3"}, {"setup/anzhuang", "shi"}};
    player.SetListener({.CommandRuns = [this] { places << "command"; },
                        .PageShown =
                            [this](const std::optional<LessonPage>& page, bool learnersPlace) {
                              // The page is read without a check, so this relies on the player
                              // setting a page whenever it says the place is the learner's.
                              if (learnersPlace) places << PlaceText(*page);
                              shown.push_back(page);
                            }});
    player.Load();
  }
  // The fake window must come before the player, which is made from it during initialisation.
  FakeMainWindow fake;
  LessonPlayer player = fake.MakePlayer();
  QStringList places;
  std::vector<std::optional<LessonPage>> shown;  // after every command
};

// "command" comes before each place because the listener hears of a command before its page shows.
// Changing between text and words starts at page 1 again, and the last click, Course, reports a
// command but no place.
TEST_F(PlayerPlaces, LearnersCommandsTellThePlacesTheyShow) {
  for (MainButton button : {MainButton::LessonText, MainButton::Next, MainButton::Next, MainButton::Previous,
                            MainButton::Words, MainButton::Next, MainButton::FullText, MainButton::Course})
    player.Click(button);
  EXPECT_EQ(places, QStringList({"command", "kewen 1", "command", "kewen 2", "command", "kewen 3", "command", "kewen 2",
                                 "command", "danci 1", "command", "danci 2", "command", "quanwen", "command"}));
}

// The page still arrives at the listener, with page number 0 for the full text, but isn't marked
// as the learner's place, so it would not overwrite a kept one.
TEST_F(PlayerPlaces, ACourseChangeShowsFullTextWithoutTellingAPlace) {
  player.RunFullTextCommand();
  EXPECT_EQ(places, QStringList{"command"});
  EXPECT_EQ(shown, (std::vector<std::optional<LessonPage>>{LessonPage{"2", LessonMode::FullText, 0}}));
}

// Every command tells the page it leaves on show, a place of the learner's
// or not: the takes follow it.
TEST_F(PlayerPlaces, EveryCommandTellsThePageItLeavesOnShow) {
  // Introduction leaves no lesson page, hence the empty first entry. Previous on page 1 changes
  // nothing but still reports page 1, so the list has one entry for each command.
  for (MainButton button : {MainButton::Introduction, MainButton::LessonText, MainButton::Previous, MainButton::Next,
                            MainButton::Words, MainButton::FullText})
    player.Click(button);
  // Opening page 3 directly adds a single entry, not one for each page on the way.
  player.OpenPlace({"2", LessonMode::Words, 3});
  const std::vector<std::optional<LessonPage>> expected = {
      std::nullopt,
      LessonPage{"2", LessonMode::LessonText, 1},
      LessonPage{"2", LessonMode::LessonText, 1},
      LessonPage{"2", LessonMode::LessonText, 2},
      LessonPage{"2", LessonMode::Words, 1},
      LessonPage{"2", LessonMode::FullText, 0},
      LessonPage{"2", LessonMode::Words, 3},
  };
  EXPECT_EQ(shown, expected);
}

// Previous on page 1 still runs as a command, but the learner has not moved, so no place follows
// it.
TEST_F(PlayerPlaces, PagingAtAnEndTellsNoNewPlace) {
  player.Click(MainButton::LessonText);
  places.clear();
  player.Click(MainButton::Previous);
  EXPECT_EQ(places, QStringList{"command"});
}

// A place and the clicks that lead to it, so that both routes can be compared.
struct OpenCase {
  const char* name;
  LessonPage place;
  std::vector<MainButton> clicks;  // the same place reached by clicks
};

class OpenPlace : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenPlace, LeavesTheWindowAsPagingThereWould) {
  FakeMainWindow opened, paged;
  // Both windows get the same settings, so a difference at the end can only come from the route
  // taken.
  for (FakeMainWindow* fake : {&opened, &paged})
    fake->settings.values = {
        {"study/wenjianjia", "2"}, {"study/kewen", "4"}, {"study/danci", "3"}, {"setup/anzhuang", "shi"}};
  LessonPlayer openedPlayer = opened.MakePlayer(), pagedPlayer = paged.MakePlayer();
  openedPlayer.Load();
  pagedPlayer.Load();
  // Load writes to the log too; without clearing it, the first entry would not be the cue of
  // OpenPlace.
  opened.log.clear();

  openedPlayer.OpenPlace(GetParam().place);
  for (MainButton button : GetParam().clicks) pagedPlayer.Click(button);

  EXPECT_EQ(opened.buttonVisible, paged.buttonVisible);
  EXPECT_EQ(opened.pictureVisible, paged.pictureVisible);
  EXPECT_EQ(opened.movie, paged.movie);
  EXPECT_EQ(openedPlayer.State().CurrentPage, pagedPlayer.State().CurrentPage);
  EXPECT_EQ(openedPlayer.State().PageCount, pagedPlayer.State().PageCount);
  EXPECT_EQ(openedPlayer.State().PagingMode, pagedPlayer.State().PagingMode);
  // One command: the click cue first, then the intro movie and the page.
  EXPECT_EQ(opened.log.front(), "cue 63");
  // Only the intro and the wanted page are in the list: for page 3, pages 1 and 2 are not loaded
  // on the way.
  EXPECT_EQ(opened.Movies(), QStringList({"\\movie\\head.swf", paged.movie}));
}

// Page 3 takes three clicks, since the mode button already shows page 1 and each Next adds one.
INSTANTIATE_TEST_SUITE_P(Places, OpenPlace,
                         ::testing::Values(OpenCase{"LessonTextPage3",
                                                    {"2", LessonMode::LessonText, 3},
                                                    {MainButton::LessonText, MainButton::Next, MainButton::Next}},
                                           OpenCase{"LastWordPage",
                                                    {"2", LessonMode::Words, 3},
                                                    {MainButton::Words, MainButton::Next, MainButton::Next}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
