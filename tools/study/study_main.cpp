// orvanta-study: the study records of the command line. export/import of the
// review log in the FSRS optimizer's CSV schema, the due cards, the
// statistics; and the pitch contour of a WAV file.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <optional>

#include "services/pitch/pitch_of_wav.h"
#include "services/study/review_log_csv.h"
#include "services/study/study_statistics.h"
#include "services/study/study_store.h"
#include "tools/study/pitch_report.h"
#include "tools/study/study_reports.h"

namespace {

using namespace orvanta::study;
using orvanta::StudyDay;

constexpr int kDone = 0;
// Used only when a file to import was read but did not parse; whatever else stops a command gives
// kCouldNot.
constexpr int kProblems = 1;
constexpr int kCouldNot = 2;

// Writes by size rather than up to a zero byte, so the bytes go out exactly as given.
void Print(std::FILE* out, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
}

// Returns the status so that a caller can report and leave in one statement. Messages use the
// locale's encoding, unlike the results on stdout.
int Refuse(const QString& message) {
  Print(stderr, QStringLiteral("orvanta-study: %1\n").arg(message).toLocal8Bit());
  return kCouldNot;
}

// Everything a command needs from the command line. The parser is held by reference, so a Call
// must not outlive the one in main.
struct Call {
  QCommandLineParser& parser;
  QString command;
  QStringList arguments;  // after the command
  StudyDay studyDay;
  FsrsScheduler scheduler;
  std::optional<StudyTime> dueBy;  // due: the end of the day --at names
};

// The end of study day `day`, when the next one starts; nothing for text
// that is no date of the records' years (1970 to 2199).
std::optional<StudyTime> EndOfDay(const QString& text, const StudyDay& studyDay) {
  // Text that does not fit the pattern, or a day such as 2023-02-30, gives an invalid date.
  const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid() || day.year() < 1970 || day.year() >= 2200) return std::nullopt;
  // Asks for the next day's start instead of adding 24 hours, so nothing here assumes how long a
  // day is. With days starting at 4, 2024-05-01 ends on 2 May at 03:59:59.999.
  return studyDay.Start(day.addDays(1)) - std::chrono::milliseconds(1);
}

// The records, open; the cause why not otherwise.
struct OpenRecords {
  // Must stay declared before `database`: members are built in that order, and the callback may
  // already write here while the database is being constructed.
  QString unavailable;
  StudyDatabase database;
  // The callback keeps `this`, so an OpenRecords must stay where it was built; a copy's database
  // would report to the old object.
  OpenRecords(const QString& file, bool readOnly)
      : database({.file = file,
                  .onUnavailable = [this](const QString& reason) { unavailable = reason; },
                  .readOnly = readOnly}) {}
};

int Export(const Call& call, StudyStore& store) {
  const QByteArray csv = FormatReviewLogCsv(store.ReviewLog());
  // Asked after the read, because a failed read can look like an empty log; without this an export
  // could replace a good file with an empty one. Run prints the cause.
  if (!store.Available()) return kCouldNot;
  const QString target = call.arguments.first();
  if (target == QStringLiteral("-")) {
    Print(stdout, csv);
    return kDone;
  }
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write leaves
  // an existing target as it was.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
    return Refuse(QStringLiteral("%1: %2").arg(target, file.errorString()));
  return kDone;
}

int Import(const Call& call, StudyStore& store) {
  const QString source = call.arguments.first();
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) return Refuse(QStringLiteral("%1: %2").arg(source, file.errorString()));
  // The whole file is parsed before the store is touched, which is what makes "nothing imported"
  // true for a bad row.
  const ReviewLogFile log = ParseReviewLogCsv(file.readAll());
  if (!log.error.isEmpty()) {
    // A positive errorLine gives a "log.csv:12" prefix; otherwise the error concerns the file as a
    // whole and only its name is shown.
    const QString where = log.errorLine > 0 ? QStringLiteral("%1:%2").arg(source).arg(log.errorLine) : source;
    Print(stderr, QStringLiteral("orvanta-study: %1: %2; nothing imported\n").arg(where, log.error).toLocal8Bit());
    // Not done through Refuse, which would return kCouldNot: here the file is at fault, not the
    // program's access to it.
    return kProblems;
  }
  const auto result = store.ImportReviewLog(log.entries);
  // Silent here, like the other commands when the records fail, because Run reports the cause.
  if (!result) return kCouldNot;
  Print(stdout, QStringLiteral("%1 reviews imported, %2 held already; %3 cards\n")
                    .arg(result->added)
                    .arg(result->alreadyHeld)
                    .arg(result->cards)
                    .toUtf8());
  return kDone;
}

int Due(const Call& call, StudyStore& store) {
  const StudyTime by = call.dueBy.value_or(StudyNow());
  // With --all the time limit is not used, so --all wins when --at is given too.
  const auto cards = call.parser.isSet(QStringLiteral("all")) ? store.AllCards() : store.CardsDueBy(by);
  // An empty list may mean that no card is due or that the read failed; only this check tells them
  // apart.
  if (!store.Available()) return kCouldNot;
  Print(stdout, call.parser.isSet(QStringLiteral("json")) ? FormatDueJson(cards) : FormatDueText(cards));
  return kDone;
}

int Stats(const Call& call, StudyDatabase& database) {
  // Reads the database directly rather than through the store; an empty result means the read
  // failed, not that there is nothing to count.
  const auto stats = ReadStudyStatistics(database, StudyNow(), call.studyDay);
  if (!stats) return kCouldNot;
  Print(stdout, call.parser.isSet(QStringLiteral("json")) ? FormatStatisticsJson(*stats, call.studyDay.StartHour())
                                                          : FormatStatisticsText(*stats, call.studyDay.StartHour()));
  return kDone;
}

// A WAV file larger than this is refused rather than read whole (the
// tracker holds several copies): over an hour of a 16 kHz take, 12 minutes
// of CD sound.
constexpr qint64 kLargestWav = qint64(128) << 20;

// Needs no records: any WAV file, a take or a lesson's sound.
int Pitch(const Call& call) {
  const QString path = call.arguments.first();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Refuse(QStringLiteral("%1: %2").arg(path, file.errorString()));
  // Checked before readAll, so an oversized file is never loaded. Exactly 128 MiB still passes,
  // and the shift by 20 turns the limit back into 128 for the message.
  if (file.size() > kLargestWav)
    return Refuse(QStringLiteral("%1: larger than %2 MiB, too large to read").arg(path).arg(kLargestWav >> 20));
  QString error;
  const auto contour = orvanta::pitch::PitchOfWav(file.readAll(), error);
  if (!contour) return Refuse(QStringLiteral("%1: %2; orvanta-study reads 16-bit PCM WAV files").arg(path, error));
  Print(stdout, call.parser.isSet(QStringLiteral("json")) ? FormatPitchJson(*contour) : FormatPitchText(*contour));
  return kDone;
}

int Run(const Call& call, const QString& file) {
  // Comes before anything that concerns the records, so a contour can be shown where no records
  // exist.
  if (call.command == QStringLiteral("pitch")) return Pitch(call);
  // Import alone may go on without an existing file; for the others a mistyped --db path is
  // reported instead of showing empty records.
  if (call.command != QStringLiteral("import") && !QFileInfo::exists(file))
    return Refuse(QStringLiteral("%1: no study records there yet").arg(file));
  // Only an import writes: the other commands read a file they may not
  // write (another user's, a backup) and while another program writes.
  OpenRecords records(file, call.command != QStringLiteral("import"));
  // Built from records.database, so it is declared after `records` and destroyed before it.
  StudyStore store(records.database, call.scheduler);
  // Stands when the database did not open and no command ran.
  int code = kCouldNot;
  if (records.database.Available()) {
    // CheckCall has let through only known names, so exactly one of these branches runs.
    if (call.command == QStringLiteral("export")) code = Export(call, store);
    if (call.command == QStringLiteral("import")) code = Import(call, store);
    if (call.command == QStringLiteral("due")) code = Due(call, store);
    if (call.command == QStringLiteral("stats")) code = Stats(call, records.database);
  }
  // Looked at last because the records can fail on opening or in the middle of a command. A
  // recorded cause overrides the command's own status, and this is the one place that prints it.
  if (!records.unavailable.isEmpty())
    return Refuse(QStringLiteral("study records unavailable: ") + records.unavailable);
  return code;
}

// The command and its arguments, or why they are wrong.
QString CheckCall(const QString& command, const QStringList& arguments) {
  // A new command needs an entry in one of these lists and a branch in Run. An empty result means
  // the call is well formed.
  static const QStringList withFile = {QStringLiteral("export"), QStringLiteral("import"), QStringLiteral("pitch")};
  static const QStringList without = {QStringLiteral("due"), QStringLiteral("stats")};
  if (command.isEmpty()) return QStringLiteral("no command given");
  if (withFile.contains(command))
    return arguments.size() == 1 ? QString() : command + QStringLiteral(" needs one FILE");
  if (without.contains(command)) return arguments.isEmpty() ? QString() : command + QStringLiteral(" takes no FILE");
  return QStringLiteral("unknown command \"%1\"").arg(command);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orvanta-study"));
  // ORVANTA_VERSION has to be defined by the build as a string literal, or QStringLiteral does not
  // compile.
  QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Works on Orvanta's study records (the pages shown, the graded pages and their reviews),\n"
      "and shows the pitch contour of a WAV file.\n"
      "  export FILE   writes the review log as CSV (card_id,review_time,review_rating,review_state,\n"
      "                review_duration; times in ms UTC), the FSRS optimizer's schema; - for the output\n"
      "  import FILE   adds the reviews of such a file and rebuilds the cards from the whole log,\n"
      "                replayed in time order; a bad row imports nothing\n"
      "  due           the cards due now, most overdue first\n"
      "  stats         minutes a day, streak, pages, takes and their intonation, reviews due in the\n"
      "                next 7 days\n"
      "  pitch FILE    the pitch contour of a 16-bit PCM WAV file: a line every 10 ms, the time in s\n"
      "                and F0 in Hz (75-600), - where unvoiced; the records are not opened\n"
      "Exit status: 0 done, 1 problems in the file to import, 2 could not."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({
      {QStringLiteral("db"),
       QStringLiteral("The records' file (default: $XDG_DATA_HOME/orvanta/study.sqlite, ~/.local/share without it)."),
       QStringLiteral("PATH")},
      {QStringLiteral("at"), QStringLiteral("due: the cards due by the end of that day."),
       QStringLiteral("YYYY-MM-DD")},
      {QStringLiteral("all"), QStringLiteral("due: every card, due or not.")},
      {QStringLiteral("json"), QStringLiteral("due, stats, pitch: print JSON.")},
      {QStringLiteral("day-start"),
       QStringLiteral("The hour a day starts, local time (default: %1).").arg(orvanta::kDefaultDayStartHour),
       QStringLiteral("HOUR")},
      {QStringLiteral("weights"), QStringLiteral("import: the scheduler's 21 weights, comma-separated."),
       QStringLiteral("LIST")},
  });
  parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("export, import, due, stats or pitch."),
                               QStringLiteral("COMMAND [FILE]"));
  // parse() rather than process(), which would itself exit with status 1 on a bad option, and 1
  // here means problems in an imported file. The price is handling --help and --version by hand.
  if (!parser.parse(app.arguments())) return Refuse(parser.errorText() + QStringLiteral(" (try --help)"));
  // showHelp and showVersion end the program, so both work without a command as long as they come
  // before CheckCall.
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  QStringList arguments = parser.positionalArguments();
  // Taking the command out leaves only its own arguments, the number of which CheckCall tests.
  const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
  if (const QString wrong = CheckCall(command, arguments); !wrong.isEmpty())
    return Refuse(wrong + QStringLiteral(" (try --help)"));
  // Starts with the defaults; the options below replace single fields. They are validated whatever
  // the command is, so a bad --at stops stats as well.
  Call call{.parser = parser,
            .command = command,
            .arguments = arguments,
            .studyDay = StudyDay(),
            .scheduler = FsrsScheduler(),
            .dueBy = {}};
  // Must come before --at, whose end of day depends on the starting hour.
  if (parser.isSet(QStringLiteral("day-start"))) {
    bool number = false;
    const int hour = parser.value(QStringLiteral("day-start")).toInt(&number);
    // The flag is needed because toInt gives 0 for text that is no number, and 0 is a valid hour.
    if (!number || hour < 0 || hour > 23) return Refuse(QStringLiteral("--day-start takes an hour from 0 to 23"));
    call.studyDay = StudyDay(hour);
  }
  if (parser.isSet(QStringLiteral("at"))) {
    call.dueBy = EndOfDay(parser.value(QStringLiteral("at")), call.studyDay);
    if (!call.dueBy)
      return Refuse(
          QStringLiteral("--at %1 is not a date YYYY-MM-DD from 1970 to 2199").arg(parser.value(QStringLiteral("at"))));
  }
  if (parser.isSet(QStringLiteral("weights"))) {
    const auto weights = SchedulerParameters::ParseWeights(parser.value(QStringLiteral("weights")).toStdString());
    if (!weights) return Refuse(QStringLiteral("--weights takes the 21 weights of the scheduler, comma-separated"));
    // Only the weights are replaced; the remaining parameters keep their defaults.
    SchedulerParameters parameters = SchedulerParameters::Defaults();
    parameters.weights = *weights;
    call.scheduler = FsrsScheduler(parameters);
  }
  const QString file =
      parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db")) : StudyDatabase::DefaultFile();
  return Run(call, file);
}
