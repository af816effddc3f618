/*
 * Turns the program's arguments into one CommandLine that says what to do, and leaves the printing
 * and exiting to the caller. The checks run in a fixed order, and the first that applies decides:
 * a bad option or a stray argument, then help, then version, then the content folder. So "--help"
 * beside an unknown option is still refused.
 */
#include "services/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/paths/text_path.h"

namespace orvanta {
namespace {

CommandLine Refuse(const QString& why) {
  return {CommandLine::Action::Refuse, {}, QStringLiteral("orvanta: %1 (try 'orvanta --help')\n").arg(why)};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& version) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Orvanta plays Korean lessons: lesson texts, words and full-text animations."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption showVersion(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
  const QCommandLineOption content(
      QStringLiteral("content"),
      QStringLiteral("Play the lesson tree in DIR (its movie/, data/, music/, magazine/ and installers) "
                     "instead of the lessons installed with the program."),
      QStringLiteral("DIR"));
  parser.addOptions({help, showVersion, content});

  // parse() reports an error by its return value, where process() would print it and end the
  // program itself.
  if (!parser.parse(arguments)) return Refuse(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return Refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  if (parser.isSet(help)) {
    // helpText() names the program as it was started; the command is "orvanta".
    QString text = parser.helpText();
    // "^" matches at the start of the text only, so "Usage: ./bin/orvanta [options]" becomes
    // "Usage: orvanta [options]" and the rest stays.
    text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")), QStringLiteral("Usage: orvanta"));
    return {CommandLine::Action::PrintHelp, {}, text};
  }
  if (parser.isSet(showVersion))
    return {CommandLine::Action::PrintVersion, {}, QStringLiteral("orvanta %1\n").arg(version)};
  // The default CommandLine: run, with no folder named.
  if (!parser.isSet(content)) return {};

  const QString folder = parser.value(content);
  const QFileInfo info(folder);
  // Qt has already turned bytes that are not UTF-8 into U+FFFD, so such a
  // name can no longer be found; the message says why instead of "no such".
  const QString notText = QStringLiteral(
                              "%1: a folder on its path has a name that is not UTF-8 text, "
                              "which Orvanta cannot open files under; rename it")
                              .arg(folder);
  if (!info.exists())
    return Refuse(folder.contains(QChar::ReplacementCharacter) ? notText
                                                               : QStringLiteral("%1: no such folder").arg(folder));
  if (!info.isDir()) return Refuse(QStringLiteral("%1: not a folder").arg(folder));
  // A relative folder can exist while its absolute path does not: the path of the working
  // directory may hold the name that was not UTF-8. The caller gets the absolute path, so that one
  // has to be found as well.
  if (!CanonicalPathIsText(folder) || !QFileInfo::exists(info.absoluteFilePath())) return Refuse(notText);
  return {CommandLine::Action::Run, QDir::cleanPath(info.absoluteFilePath()), {}};
}

}  // namespace orvanta
