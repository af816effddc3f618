/*
 * Checks that a pitch record survives the way through JSON and through a file on disk. Record()
 * joins one fixed speaker contour with the learner contour a test chooses, PitchRecordJson turns
 * the result into bytes, and ReadPitchRecord parses them or gives a cause. The refusal cases edit
 * the bytes of a good record, so they depend on the writer's exact spelling: compact JSON with no
 * space after a colon or comma.
 */
#include "services/pitch/pitch_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace orvanta::pitch {
namespace {

// An F0 of 0 marks an unvoiced frame. 182.4567 has more decimals than the record keeps, so the
// round trip shows the rounding, to 182.46.
const PitchContour kSpeaker = {{0.02, 0}, {0.03, 182.4567}, {0.04, 190.5}, {0.05, 0}};
const PitchContour kLearner = {{0.02, 120}, {0.03, 0}, {0.04, 125.25}};

PitchRecord Record(const PitchContour& learner) {
  return MakePitchRecord({"3", LessonMode::LessonText, 2}, 4, kSpeaker, learner, CompareContours(kSpeaker, learner));
}

TEST(PitchRecordTest, ReadsBackWhatItWrote) {
  // The second take has no voiced frame, so the round trip also covers a learner median and a
  // figure that are null in the JSON.
  for (const PitchContour& learner : {kLearner, PitchContour{{0.02, 0}, {0.03, 0}}}) {
    const PitchRecord record = Record(learner);
    QString error;
    const auto read = ReadPitchRecord(PitchRecordJson(record), error);
    ASSERT_TRUE(read) << qPrintable(error);
    EXPECT_EQ(read->page.courseFolder, "3");
    EXPECT_EQ(read->page.mode, LessonMode::LessonText);
    EXPECT_EQ(read->page.page, 2);
    EXPECT_EQ(read->phrase, 4);
    EXPECT_EQ(read->figure, record.figure);
    EXPECT_EQ(read->speakerMedianHz, record.speakerMedianHz);
    EXPECT_EQ(read->learnerMedianHz, record.learnerMedianHz);
    ASSERT_EQ(read->speaker.size(), kSpeaker.size());
    ASSERT_EQ(read->learner.size(), learner.size());
    for (std::size_t i = 0; i < learner.size(); ++i) {
      EXPECT_DOUBLE_EQ(read->learner[i].time, learner[i].time);
      // Rounding to two decimals moves a value by at most half a hundredth.
      EXPECT_NEAR(read->learner[i].f0, learner[i].f0, 0.005);
    }
    EXPECT_NEAR(read->speaker[1].f0, 182.46, 1e-9) << "to the hundredth of a hertz";
  }
}

TEST(PitchRecordTest, ATakeWithoutVoiceHasNullsForItsMedianAndTheFigure) {
  const QJsonObject json = QJsonDocument::fromJson(PitchRecordJson(Record({{0.02, 0}, {0.03, 0}}))).object();
  EXPECT_TRUE(json["figure_semitones"].isNull());
  EXPECT_TRUE(json["learner"].toObject()["median_hz"].isNull());
  EXPECT_TRUE(json["speaker"].toObject()["median_hz"].isDouble());
  EXPECT_EQ(json["learner"].toObject()["f0_hz"].toArray().size(), 2);
}

TEST(PitchRecordTest, WhatIsNoRecordIsRefusedWithItsCause) {
  // In this record only the learner's F0 list starts with 120, so the edits of "f0_hz":[120, leave
  // the speaker's list alone.
  const QByteArray good = PitchRecordJson(Record(kLearner));
  struct Case {
    const char* what;
    QByteArray json;
  } cases[] = {
      {"not JSON", "{\"format\": 1,"},
      {"another format", QByteArray(good).replace("\"format\":1", "\"format\":2")},
      {"an array", "[1, 2]"},
      {"no phrase number", QByteArray(good).replace("\"number\":4", "\"numero\":4")},
      {"a page as text", QByteArray(good).replace("\"page\":2", "\"page\":\"2\"")},
      {"fewer F0 values than times", QByteArray(good).replace("\"f0_hz\":[120,", "\"f0_hz\":[")},
      {"a negative F0", QByteArray(good).replace("\"f0_hz\":[120,", "\"f0_hz\":[-120,")},
      {"a time as text", QByteArray(good).replace("\"times\":[0.02,", "\"times\":[\"0.02\",")},
      {"a figure as text", QByteArray(good).replace("\"figure_semitones\":", "\"figure_semitones\":\"1\",\"x\":")},
      {"no learner", QByteArray(good).replace("\"learner\"", "\"learnr\"")},
  };
  for (const Case& c : cases) {
    // replace() returns the bytes unchanged when it finds nothing, so a change in the writer's
    // spelling is reported here and not as a record wrongly accepted.
    ASSERT_NE(c.json, good) << c.what << ": the case must change the record";
    QString error;
    EXPECT_FALSE(ReadPitchRecord(c.json, error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
  }
}

TEST(PitchRecordTest, IsWrittenBesideTheTake) {
  QTemporaryDir dir;
  const QString take = dir.filePath("20261216-100000-000.wav");
  const QString written = WritePitchRecordBeside(take, Record(kLearner));
  EXPECT_EQ(written, dir.filePath("20261216-100000-000.pitch.json"));
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString error;
  EXPECT_TRUE(ReadPitchRecord(file.readAll(), error)) << qPrintable(error);
  // The folder "gone" was not made, so the file cannot be written and the returned path is empty.
  EXPECT_EQ(WritePitchRecordBeside(dir.filePath("gone/take.wav"), Record(kLearner)), QString());
}

}  // namespace
}  // namespace orvanta::pitch
