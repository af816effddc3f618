// The demo lesson tree the build puts into the program folder: complete for
// every course of the catalogue, every movie a playable SWF with sound and
// its own colour, and sound cues the sound tests can compare bit for bit.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "platform/media/swf_summary.h"
#include "platform/media/wav_summary.h"
#include "services/lesson_tree/tree_names.h"
#include "tests/content/movie_table.h"
#include "tests/content/tool_run.h"

namespace orvanta {

namespace {

QString programDir() {
  return ORVANTA_BUILT_PROGRAM_DIR;
}
QString contentSource() {
  return ORVANTA_CONTENT_SOURCE;
}
std::vector<MovieRow> table() {
  return readMovieTable(contentSource() + "/movies.tsv");
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The movie paths the player calls for: the intro, then per course of the
// catalogue its lesson-text pages, word pages and full-text movie, and the
// course of a first run.
QSet<QString> moviesThePlayerNeeds() {
  const ToolResult r = runTool("mdb-export", {programDir() + "/data/data.mdb", "xzkc"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QSet<QString> paths{"head.swf"};
  QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.value(0), "biaoti,wenjianjia,kewen,danci");
  for (const QString& line : lines.mid(1)) {
    QStringList f = line.split(',');
    for (QString& cell : f) cell.remove('"');
    EXPECT_EQ(f.size(), 4) << line.toStdString();
    if (f.size() != 4) continue;
    for (int n = 1; n <= f[2].toInt(); ++n) paths << f[1] + "/kewen/" + QString::number(n) + ".swf";
    for (int n = 1; n <= f[3].toInt(); ++n) paths << f[1] + "/danci/" + QString::number(n) + ".swf";
    paths << f[1] + "/quanwen.swf";
  }
  // A first run without a settings file plays folder 1 with one page of each
  // kind: the catalogue gives course 1 no word page, so the tree adds it.
  paths << "1/kewen/1.swf"
        << "1/danci/1.swf"
        << "1/quanwen.swf";
  return paths;
}

QSet<QString> moviesOnDisk() {
  QSet<QString> paths;
  const QDir root(programDir() + "/movie");
  QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << root.relativeFilePath(it.next());
  return paths;
}

bool hasHangul(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}
bool hasHanzi(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

}  // namespace

TEST(DemoContent, TreeHoldsExactlyTheMoviesOfEveryCourse) {
  const QSet<QString> needed = moviesThePlayerNeeds();
  QSet<QString> listed;
  for (const MovieRow& row : table()) listed << row.path;
  // 3 courses: (3 + 0) + (4 + 3) + (2 + 2) pages, 3 full texts, the intro and
  // the first run's word page.
  EXPECT_EQ(needed.size(), 19);
  EXPECT_EQ(listed, needed);
  EXPECT_EQ(moviesOnDisk(), needed);
}

TEST(DemoContent, EveryPageHasAKoreanLineAndItsChineseMeaning) {
  for (const MovieRow& row : table()) {
    SCOPED_TRACE(row.path.toStdString());
    EXPECT_TRUE(hasHangul(row.korean));
    EXPECT_FALSE(hasHanzi(row.korean));
    EXPECT_TRUE(hasHanzi(row.chinese));
    EXPECT_FALSE(hasHangul(row.chinese));
  }
}

TEST(DemoContent, MoviesAreShortSwfWithFlvVideoAndMp3Sound) {
  for (const MovieRow& row : table()) {
    SCOPED_TRACE(row.path.toStdString());
    const QByteArray file = readAll(programDir() + "/movie/" + row.path);
    std::string error;
    const std::optional<SwfSummary> swf = SummariseSwf(file, error);
    ASSERT_TRUE(swf) << error;
    EXPECT_TRUE(swf->signature == "FWS" || swf->signature == "CWS");
    EXPECT_TRUE(swf->lengthMatches);
    EXPECT_EQ(swf->videoCodec, 2);
    EXPECT_GT(swf->videoFrames, 0);
    EXPECT_EQ(swf->soundCompression, 2);
    EXPECT_EQ(swf->soundRateCode, 3);  // 44 kHz
    EXPECT_GT(swf->soundBlocks, 0);
    ASSERT_GT(swf->frameRate, 0);
    const double seconds = swf->frameCount / swf->frameRate;
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 4.0);
    EXPECT_LT(file.size(), 200 * 1024);
  }
}

TEST(DemoContent, ColoursAreFarEnoughApartToTellByOnePixel) {
  const std::vector<MovieRow> rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      EXPECT_GE(colourDistance(rows[i].colour, rows[j].colour), 30.0)
          << rows[i].path.toStdString() << " and " << rows[j].path.toStdString();
}

// The first frame, decoded by ffmpeg, shows the movie's colour at the centre
// and near the corners, close enough that no other movie's colour is nearer.
TEST(DemoContent, EachMovieShowsItsOwnColourAtCentreAndCorners) {
  const std::vector<MovieRow> rows = table();
  for (const MovieRow& row : rows) {
    SCOPED_TRACE(row.path.toStdString());
    const ToolResult r = runTool("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", programDir() + "/movie/" + row.path,
                                            "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int w = 640, h = 470;
    ASSERT_EQ(r.out.size(), w * h * 3);
    for (auto [x, y] : {std::pair{w / 2, h / 2}, {4, 4}, {w - 5, 4}, {4, h - 5}, {w - 5, h - 5}}) {
      const auto* p = reinterpret_cast<const unsigned char*>(r.out.constData()) + 3 * (y * w + x);
      const Rgb seen{p[0], p[1], p[2]};
      EXPECT_LE(colourDistance(seen, row.colour), 12.0) << "at " << x << "," << y;
      for (const MovieRow& other : rows)
        if (other.path != row.path) {
          EXPECT_LT(colourDistance(seen, row.colour), colourDistance(seen, other.colour))
              << "at " << x << "," << y << " nearer to " << other.path.toStdString();
        }
    }
  }
}

TEST(DemoContent, SoundCuesAreShortCleanDistinctClicksIn44kStereo16Bit) {
  std::vector<std::vector<std::int16_t>> seen;
  for (const char* name : {"Clique.wav", "wrong.wav", "click.wav"}) {
    SCOPED_TRACE(name);
    std::string error;
    const std::optional<WavSummary> wav = SummariseWav(readAll(programDir() + "/music/" + name), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->formatTag, 1);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_GT(wav->seconds(), 0.02);
    EXPECT_LE(wav->seconds(), 0.1);
    ASSERT_FALSE(wav->samples.empty());
    const auto [lo, hi] = std::minmax_element(wav->samples.begin(), wav->samples.end());
    EXPECT_GT(std::max(-int(*lo), int(*hi)), 3000) << "audible";
    EXPECT_LT(std::max(-int(*lo), int(*hi)), 32000) << "not clipped";
    // Starts and ends near silence, so it does not pop.
    EXPECT_LT(std::abs(wav->samples.front()), 330);
    EXPECT_LT(std::abs(wav->samples.back()), 330);
    for (const auto& earlier : seen) EXPECT_NE(wav->samples, earlier);
    seen.push_back(wav->samples);
  }
}

// The build's list of the files it makes beside the movies names exactly
// the cues, the catalogue and the programs the player and the checker open.
TEST(DemoContent, FilesBesideTheMoviesAreTheOnesTheLessonTreeNames) {
  using namespace lesson_tree;
  const QDir program(programDir());
  QStringList made = program.entryList({QStringLiteral("*.exe")}, QDir::Files);
  for (const QString& folder : {kCueFolder, kCatalogueFolder, kIntroProgramFolder}) {
    QDirIterator it(program.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) made << program.relativeFilePath(it.next());
  }
  QStringList named = kInstallers;
  const QStringList files = CueFiles() << kCatalogue << kIntroProgram;
  for (const QString& file : files) named << TreePath(file);
  made.sort();
  named.sort();
  EXPECT_EQ(made.join(' ').toStdString(), named.join(' ').toStdString());
}

TEST(DemoContent, CatalogueIsTheProjectsCopyAndSettingFolderExists) {
  const QByteArray copy = readAll(programDir() + "/data/data.mdb");
  EXPECT_FALSE(copy.isEmpty());
  EXPECT_EQ(copy, readAll(contentSource() + "/data.mdb"));
  EXPECT_TRUE(QDir(programDir() + "/setting").exists());
}

}  // namespace orvanta
