/*
 * Checks a lesson tree by working out which movies the player would load and then inspecting each
 * one. Run reads the catalogue, and its rows, the intro movie and the first-run course are
 * gathered into one map of needed movies. That map must be complete before the tree's listing is
 * compared with it to find unreached movies, and before the progress total is known. Movies and
 * cue sounds are then opened and parsed, and what is wrong with them is added to the shared
 * report. Run stops early when the tree is no folder or the catalogue reader cannot be started.
 */
#include "tools/check/lesson_tree_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

#include "catalogue/read_catalogue.h"
#include "platform/media/sound_formats.h"
#include "platform/media/swf_summary.h"
#include "platform/media/wav_summary.h"
#include "platform/movie/confined_path.h"
#include "platform/paths/text_path.h"
#include "platform/profile/profile_file.h"
#include "services/lesson_tree/lesson_settings.h"
#include "services/lesson_tree/page_count.h"
#include "services/lesson_tree/tree_names.h"
#include "tools/check/tree_listing.h"

namespace orvanta {
namespace {

using Level = CheckFinding::Level;
using lesson_tree::TreePath;

// The tree's own settings file, read as the player reads it; the check
// writes nothing.
class TreeSettings final : public Settings {
 public:
  explicit TreeSettings(QString path) : path_(std::move(path)) {}
  QString ReadSetting(const QString& section, const QString& key, const QString& fallback) const override {
    return profile::ReadProfileString(path_, section, key, fallback);
  }
  void WriteSetting(const QString&, const QString&, const QString&) override {}
  // False tells the caller that nothing was stored.
  bool WriteSettings(const QString&, const SettingEntries&) override { return false; }

 private:
  QString path_;
};

// A course as the player will page it: its folder and the page counts as
// numbers, with who asks for it (for the messages).
struct PlayedCourse {
  QString folder;
  int textPages = 0;
  int wordPages = 0;
  QString source;
};

bool IsPlainWholeNumber(const QString& text) {
  // Five digits at most keep toInt far from overflow, and the comparison then refuses 32768 to
  // 99999. Blanks around the number are allowed, so " 12 " passes, while an empty text, "-1" and
  // "3.5" do not.
  static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,5}\\s*$"));
  return digits.match(text).hasMatch() && text.trimmed().toInt() <= 32767;
}

// The name is joined to the movie folder's path, so "..", or a separator inside it, would lead to
// some other folder.
bool IsPlainFolderName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString Quoted(const QString& text) {
  return QStringLiteral("“%1”").arg(text);
}

class LessonTreeCheck {
 public:
  explicit LessonTreeCheck(const LessonTreeCheckOptions& options) : options_(options) { report_.tree = options.tree; }

  CheckReport Run() {
    const QFileInfo tree(options_.tree);
    // QFileInfo follows links, so a link to nothing is also reported as no such folder.
    if (!tree.exists()) return CannotCheck(QStringLiteral("no such folder"));
    if (!tree.isDir()) return CannotCheck(QStringLiteral("not a folder"));
    if (!CanonicalPathIsText(options_.tree))
      Add(Level::Note, QStringLiteral("."),
          QStringLiteral("a folder on the tree's path has a name that is not UTF-8 text: "
                         "orvanta --content refuses the tree there"));
    const CatalogueReadResult catalogue = ReadCatalogue(options_.tree, options_.helper);
    // Without the reader nothing is known about the courses, so the check gives up. Other
    // catalogue failures become a problem, and the rows read before the fault are still checked.
    if (catalogue.failure == CatalogueFailure::HelperUnavailable)
      return CannotCheck(QStringLiteral("the catalogue reader %1 could not be started").arg(options_.helper.program));
    if (!catalogue.ok()) Add(Level::Problem, TreePath(lesson_tree::kCatalogue), CatalogueProblem(catalogue));
    report_.courses = static_cast<int>(catalogue.records.size());

    Need(TreePath(lesson_tree::kIntroMovie), QStringLiteral("the intro movie"));
    // Rows are numbered from 1 in the messages.
    for (int row = 0; row < catalogue.records.size(); ++row) CheckRow(row + 1, catalogue.records[row]);
    NeedCourse(FirstRunCourse());

    const TreeListing listing = ListTree();
    // Without the whole catalogue every movie might look unreached.
    const QStringList unreached = catalogue.ok() ? UnreachedMovies(listing) : QStringList();
    const QStringList cues = lesson_tree::CueFiles();
    // Each entry of these three lists makes exactly one Progress call, so the count ends at the
    // total: 300 movies, 4 unreached ones and 2 cues give 306. A new exit from CheckMovie or
    // CheckCue must keep to this.
    const int total = static_cast<int>(movies_.size() + unreached.size() + cues.size());
    for (const auto& [path, neededBy] : movies_) CheckMovie(path, neededBy, total);
    for (const QString& path : unreached) {
      Add(Level::Warning, path, QStringLiteral("no course reaches this movie"));
      Progress(total);
    }
    for (const QString& cue : cues) CheckCue(TreePath(cue), total);
    // These are only looked for, not opened, and are not part of the progress total. A missing one
    // is a warning, so it does not fail the check.
    for (const QString& program : QStringList{TreePath(lesson_tree::kIntroProgram)} + lesson_tree::kInstallers)
      if (!QFileInfo(File(program)).isFile())
        Add(Level::Warning, program, QStringLiteral("missing: the program offers to start it"));
    for (const QString& name : listing.undecodable)
      Add(Level::Warning, name, QStringLiteral("the name is not UTF-8 text: the player cannot open it"));
    if (!QFileInfo(File(lesson_tree::kSettingsFolder)).isDir())
      Add(Level::Note, lesson_tree::kSettingsFolder,
          QStringLiteral("no such folder: the program makes it at its first write of the settings when the tree "
                         "can be written, and otherwise keeps the settings in the user's own folder"));
    return report_;
  }

 private:
  CheckReport CannotCheck(const QString& why) {
    // Findings added before this stay in the report, but a reason here makes its exit status 2
    // whatever they are.
    report_.cannotCheck = why;
    return report_;
  }

  QString File(const QString& relative) const { return QDir(options_.tree).filePath(relative); }

  void Add(Level level, const QString& path, const QString& what) { report_.findings.push_back({level, path, what}); }

  void Progress(int total) {
    // Counted before the callback runs, so the first call reports 1 and the last reports the
    // total.
    ++report_.filesChecked;
    if (options_.progress) options_.progress(report_.filesChecked, total);
  }

  static QString CatalogueProblem(const CatalogueReadResult& read) {
    const QString reason = read.reason.isEmpty() ? QStringLiteral("cannot be read") : read.reason;
    // The row count is added only when some rows were read, so the reader of the report knows how
    // far the catalogue could be followed.
    return read.records.isEmpty()
               ? reason
               : QStringLiteral("%1 (%2 rows read before the fault)").arg(reason).arg(read.records.size());
  }

  // A fault in the title or a page count does not end the row's check. Its course is still
  // gathered, with the counts as PageCountFromText gives them, so missing movies show up in the
  // same run.
  void CheckRow(int row, const CourseRecord& course) {
    const QString source = QStringLiteral("course %1 %2").arg(row).arg(Quoted(course.biaoti));
    const QString where = QStringLiteral("%1 row %2").arg(TreePath(lesson_tree::kCatalogue)).arg(row);
    if (!profile::ValueFitsFile(course.biaoti))
      Add(Level::Problem, where,
          QStringLiteral("the title %1 cannot be stored in the settings file as it is").arg(Quoted(course.biaoti)));
    for (const auto& [field, text] : {std::pair{"kewen", course.kewen}, {"danci", course.danci}})
      if (!IsPlainWholeNumber(text))
        Add(Level::Problem, where,
            QStringLiteral("the page count %1 %2 is not a whole number from 0 to 32767").arg(field, Quoted(text)));
    NeedCourse({course.wenjianjia, PageCountFromText(course.kewen), PageCountFromText(course.danci), source});
  }

  // The course that plays on a first run: the tree's own settings file, or
  // the player's defaults when it has none.
  PlayedCourse FirstRunCourse() const {
    const QString settings = File(TreePath(lesson_tree::kSettingsFile));
    const CourseChoice course = ReadCourseChoice(TreeSettings(settings));
    return {course.folder, PageCountFromText(course.textPages), PageCountFromText(course.wordPages),
            QFileInfo(settings).exists() ? QStringLiteral("the course of %1").arg(TreePath(lesson_tree::kSettingsFile))
                                         : QStringLiteral("the first run's course (no settings file)")};
  }

  // Every movie the player loads for a course.
  void NeedCourse(const PlayedCourse& course) {
    const QString folder = lesson_tree::kMovieFolder + QLatin1Char('/') + course.folder;
    // This test comes before the disk is touched, so a name such as ".." is reported and never
    // looked up.
    if (!IsPlainFolderName(course.folder)) {
      Add(Level::Problem, folder,
          QStringLiteral("%1: the course folder %2 is not one plain folder name")
              .arg(course.source, Quoted(course.folder)));
      return;
    }
    if (!QFileInfo(File(folder)).isDir()) {
      // Several courses may share a missing folder, so it is reported once, for the first of them.
      // Returning here also keeps its movies out of the map, where each page would add a finding
      // of its own.
      if (!missingFolders_.contains(folder))
        Add(Level::Problem, folder, QStringLiteral("missing, needed by %1").arg(course.source));
      missingFolders_.insert(folder);
      return;
    }
    for (const QString& movie : lesson_tree::CourseMovies(course.folder, course.textPages, course.wordPages))
      Need(TreePath(movie), course.source);
  }

  // try_emplace keeps the first entry, so a movie that two courses share is checked once and
  // reported for the first. As the first-run course is added last, it is named only for movies
  // that nothing before it needs.
  void Need(const QString& movie, const QString& neededBy) { movies_.try_emplace(movie, neededBy); }

  // The folders the player reads from, by the bytes of their names: the
  // tree's own entries, and everything under its lesson folders.
  TreeListing ListTree() const {
    TreeListing listing;
    ListFolder(options_.tree, QString(), false, listing);
    for (const QString& folder : {lesson_tree::kMovieFolder, lesson_tree::kCueFolder, lesson_tree::kCatalogueFolder,
                                  lesson_tree::kSettingsFolder, lesson_tree::kIntroProgramFolder})
      ListFolder(options_.tree, folder, true, listing);
    // Sorted so that the report does not depend on the order in which the folders list their
    // entries.
    listing.undecodable.sort();
    return listing;
  }

  // The ending is matched in either case, but the path is compared exactly: a file A.SWF counts as
  // unreached when the course asks for a.swf.
  QStringList UnreachedMovies(const TreeListing& listing) const {
    QStringList unreached;
    for (const QString& path : listing.files)
      if (path.startsWith(lesson_tree::kMovieFolder + QLatin1Char('/')) &&
          path.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive) && !movies_.contains(path))
        unreached << path;
    unreached.sort();
    return unreached;
  }

  // Why the player would not open `path` as a file of the folder `root`
  // (both relative to the tree), by its own confinement rule; empty when it
  // would. A FIFO or a device could hang the check or feed it without end;
  // a link out of the folder is refused by the player.
  QString Unopenable(const QString& root, const QString& path) const {
    // A path that passes the confinement rule needs no more tests; the ones below only find the
    // words for a refusal. exists() follows links, so a link to nothing fails it while isSymLink()
    // still holds. What remains at the end is a regular file outside the root.
    if (!CanonicalFileInside(File(root), File(path)).isEmpty()) return {};
    const QFileInfo file(File(path));
    if (!file.exists())
      return file.isSymLink() ? QStringLiteral("missing (a link to nothing)") : QStringLiteral("missing");
    if (!file.isFile()) return QStringLiteral("not a regular file (a folder, FIFO, device or socket)");
    return QStringLiteral("a link that leads out of %1/, which the player refuses").arg(root);
  }

  void CheckMovie(const QString& path, const QString& neededBy, int total) {
    // This only names the file. It is opened after Unopenable has passed it, because opening a
    // FIFO could block.
    QFile file(File(path));
    if (const QString why = Unopenable(lesson_tree::kMovieFolder, path); !why.isEmpty()) {
      Add(Level::Problem, path, QStringLiteral("%1, needed by %2").arg(why, neededBy));
    } else if (!file.open(QIODevice::ReadOnly)) {
      Add(Level::Problem, path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    } else {
      std::string error;
      // A file can parse and still declare no frames or an empty picture, so the header's figures
      // are tested as well: 1 frame of 0 × 400 pixels is a problem. The sound is looked at only
      // when both tests pass.
      const std::optional<SwfSummary> swf = SummariseSwf(file, error);
      if (!swf)
        Add(Level::Problem, path, QStringLiteral("not a playable SWF movie: %1").arg(QString::fromStdString(error)));
      else if (swf->frameCount < 1 || swf->frameWidth < 1 || swf->frameHeight < 1)
        Add(Level::Problem, path,
            QStringLiteral("the SWF header gives %1 frames of %2 × %3 pixels")
                .arg(swf->frameCount)
                .arg(swf->frameWidth)
                .arg(swf->frameHeight));
      else
        CheckSound(path, *swf);
    }
    Progress(total);
  }

  // The window replays a page's phrases from the sound its movie holds.
  void CheckSound(const QString& path, const SwfSummary& swf) {
    QStringList formats;
    // Bit n of `soundFormats` stands for format n, so a mask of 36 means formats 2 and 5. Only the
    // formats that cannot be replayed are named.
    for (int format = 0; format < 16; ++format)
      if ((swf.soundFormats >> format & 1) && !CanReplaySoundFormat(format))
        formats << QString::fromStdString(SoundFormatName(format));
    // Different formats may share a name, which should appear once in the message.
    formats.removeDuplicates();
    if (!formats.isEmpty())
      Add(Level::Warning, path,
          QStringLiteral("its sound is in %1: the player plays it but cannot replay its phrases")
              .arg(formats.join(QStringLiteral(", "))));
  }

  // The click cue is played through the desktop's sound service, which
  // takes uncompressed PCM WAV files.
  void CheckCue(const QString& path, int total) {
    QFile file(File(path));
    std::string error;
    if (const QString why = Unopenable(lesson_tree::kCueFolder, path); !why.isEmpty()) {
      Add(Level::Problem, path, QStringLiteral("%1: the commands' click sound").arg(why));
    } else if (!file.open(QIODevice::ReadOnly)) {
      Add(Level::Problem, path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    } else if (const std::optional<WavSummary> wav = SummariseWav(file.readAll(), error); !wav) {
      // `wav` is declared in the condition above and stays in scope for the next branch, which is
      // reached only when it holds a summary.
      Add(Level::Problem, path, QStringLiteral("not a WAV file: %1").arg(QString::fromStdString(error)));
    } else if (wav->formatTag != 1 || (wav->bitsPerSample != 8 && wav->bitsPerSample != 16) || wav->channels < 1 ||
               wav->channels > 2 || wav->sampleRate < 1) {
      // Format tag 1 is PCM. A stereo file of 24 bits ends here even if it is PCM, and the message
      // gives its figures beside what is needed.
      Add(Level::Problem, path,
          QStringLiteral("cannot be played: %1 channels, %2 Hz, %3 bits, format %4 "
                         "(needs PCM, 8 or 16 bits, mono or stereo)")
              .arg(wav->channels)
              .arg(wav->sampleRate)
              .arg(wav->bitsPerSample)
              .arg(wav->formatTag));
    }
    Progress(total);
  }

  // A reference, so the caller's options must outlive the check.
  const LessonTreeCheckOptions& options_;
  CheckReport report_;
  // Ordered by path, which is also the order in which movies are checked and reported.
  std::map<QString, QString> movies_;  // movie the player loads -> the first who needs it
  QSet<QString> missingFolders_;
};

}  // namespace

// The checker is made for one run and thrown away, since its report and maps only ever grow.
CheckReport CheckLessonTree(const LessonTreeCheckOptions& options) {
  return LessonTreeCheck(options).Run();
}

}  // namespace orvanta
