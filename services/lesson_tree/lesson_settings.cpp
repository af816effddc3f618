/*
 * Gives the keys of the settings file their meaning: each reader fetches text through Settings,
 * checks what it needs to and falls back to a default, so that a missing or damaged value does not
 * stop the program. Nothing is cached here; each call asks Settings again. A course's place is
 * stored as short text under its folder's name, and PlaceText and PlaceFromText are the two
 * directions of that format.
 */
#include "services/lesson_tree/lesson_settings.h"

#include <QStringList>
#include <cmath>

namespace orvanta {
namespace {

// Section "study": the course's title and folder, and its page counts under
// the names of their modes.
const QString kStudy = QStringLiteral("study");
const QString kTitle = QStringLiteral("kecheng");
const QString kFolder = QStringLiteral("wenjianjia");

// Section "setup": the installation prompt's answer.
const QString kSetup = QStringLiteral("setup");
const QString kInstallAnswer = QStringLiteral("anzhuang");
const QString kNotAnswered = QStringLiteral("fou");
const QString kAnswered = QStringLiteral("shi");

// Section "orvanta": the program's own keys.
const QString kOrvanta = QStringLiteral("orvanta");
const QString kSlowSpeed = QStringLiteral("slowspeed");
const QString kWeights = QStringLiteral("weights");
const QString kDayStart = QStringLiteral("daystart");

// A key of section "orvanta", or of section "study" while "orvanta" lacks it.
QString ReadOwnKey(const Settings& settings, const QString& key) {
  // The value from "study" is passed as the default of the read from "orvanta", so it counts only
  // where the newer section has no such key.
  return settings.ReadSetting(kOrvanta, key, settings.ReadSetting(kStudy, key, QString()));
}

}  // namespace

// The page counts are text like the stored ones, one page for each paging mode.
CourseChoice DefaultCourse() {
  return {QStringLiteral("第一课"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
}

CourseChoice ReadCourseChoice(const Settings& settings) {
  const CourseChoice fallback = DefaultCourse();
  return {settings.ReadSetting(kStudy, kTitle, fallback.title), settings.ReadSetting(kStudy, kFolder, fallback.folder),
          settings.ReadSetting(kStudy, kLessonTextName, fallback.textPages),
          settings.ReadSetting(kStudy, kWordsName, fallback.wordPages)};
}

bool WriteCourseChoice(Settings& settings, const CourseChoice& choice) {
  return settings.WriteSettings(kStudy, {{kTitle, choice.title},
                                         {kFolder, choice.folder},
                                         {kLessonTextName, choice.textPages},
                                         {kWordsName, choice.wordPages}});
}

QString ReadInstallAnswer(const Settings& settings) {
  return settings.ReadSetting(kSetup, kInstallAnswer, kNotAnswered);
}

bool InstallPromptDue(const QString& answer) {
  // The match is exact: a missing key reads as "fou" and asks, while any other text, even an empty
  // one, counts as answered.
  return answer == kNotAnswered;
}

void WriteInstallAnswered(Settings& settings) {
  settings.WriteSetting(kSetup, kInstallAnswer, kAnswered);
}

QString ReadHomePage(const Settings& settings, const QString& builtIn) {
  return settings.ReadSetting(kOrvanta, QStringLiteral("homepage"), builtIn);
}

double ReadSlowSpeed(const Settings& settings) {
  bool number = false;
  const double speed = settings.ReadSetting(kOrvanta, kSlowSpeed, {}).toDouble(&number);
  if (number)
    for (const double step : kSlowSpeeds)
      if (std::abs(step - speed) < 1e-9) return step;
  return kDefaultSlowSpeed;
}

void WriteSlowSpeed(Settings& settings, double speed) {
  // Written with up to six significant digits, enough for each step: 0.75 as "0.75", 1.0 as "1". A
  // speed outside kSlowSpeeds is stored too, but reads back as the default.
  settings.WriteSetting(kOrvanta, kSlowSpeed, QString::number(speed));
}

StudySettings ReadStudySettings(const Settings& settings) {
  StudySettings study;
  const QString weights = ReadOwnKey(settings, kWeights).trimmed();
  // A key left blank counts as missing and brings no message; only text that fails to parse does,
  // and the default weights then stay.
  if (!weights.isEmpty()) {
    if (const std::optional<study::Weights> parsed = study::SchedulerParameters::ParseWeights(weights.toStdString()))
      study.parameters.weights = *parsed;
    else
      study.problem = QStringLiteral("设置文件中的复习参数 weights 不是 21 个有效的数字，已改用默认参数。");
  }
  bool number = false;
  const int hour = ReadOwnKey(settings, kDayStart).trimmed().toInt(&number);
  // Text that is no whole number leaves the default day, without a message.
  if (number) study.day = StudyDay(hour);
  return study;
}

QString PlaceText(const LessonPage& page) {
  // The full text has no page number to keep; it reads back as page 0.
  if (page.mode == LessonMode::FullText) return ModeName(page.mode);
  return ModeName(page.mode) + ' ' + QString::number(page.page);
}

std::optional<LessonPage> PlaceFromText(const QString& courseFolder, const QString& text) {
  const QStringList words = text.split(' ', Qt::SkipEmptyParts);
  // Empty or missing text gives no words, so the first may be looked at only after this check.
  const std::optional<LessonMode> mode = words.isEmpty() ? std::nullopt : ModeNamed(words[0]);
  if (!mode) return std::nullopt;
  // A number after the full text's name makes the place invalid: "quanwen" is a place, "quanwen 1"
  // is none.
  if (*mode == LessonMode::FullText) return words.size() == 1 ? std::optional(LessonPage{courseFolder}) : std::nullopt;
  if (words.size() != 2) return std::nullopt;
  bool number = false;
  const int page = words[1].toInt(&number);
  // Looser than a card id, since "kewen 03" gives page 3. The bound is the player's, not the
  // course's own page count, which is not known here.
  if (!number || page < 1 || page > kMaxPage) return std::nullopt;
  return LessonPage{courseFolder, *mode, page};
}

// A key of the settings file ends at "=", a line that starts with "[" or ";"
// is no key, and blanks around it are dropped: such folders are not kept.
bool CanKeepPlaceOf(const QString& courseFolder) {
  // A line break would split the entry in two. "[" and ";" matter only at the start, so "a[1]" can
  // be kept, but "=" matters anywhere: "a=b" would be read as the key "a".
  return !courseFolder.isEmpty() && courseFolder == courseFolder.trimmed() && !courseFolder.contains('=') &&
         !courseFolder.contains('\n') && !courseFolder.contains('\r') && !courseFolder.startsWith('[') &&
         !courseFolder.startsWith(';');
}

std::optional<LessonPage> ReadPlace(const Settings& settings, const QString& courseFolder) {
  if (!CanKeepPlaceOf(courseFolder)) return std::nullopt;
  // A missing key reads as empty text, which names no place.
  return PlaceFromText(courseFolder, settings.ReadSetting(QLatin1String(kLastPlaceSection), courseFolder, QString()));
}

}  // namespace orvanta
