/*
 * Runs the outside programs the pitch tests need and measures how far two contours lie apart.
 * Sounds come from RunTool as WAV files, ReadMonoWav loads them for our tracker, PraatContour has
 * Praat analyse the same file, and Compare pairs the two contours by time. Failures come back as
 * false or nullopt, so the calling test decides how to report them.
 */
#include "tests/services/pitch/praat_reference.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/voice/wav_pcm.h"

namespace orvanta::pitch {

bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // waitForFinished is also false when the program could not start or ran longer than 60 seconds.
  // The exit code has a meaning only after a normal exit, so that is tested first.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return false;
  }
  return true;
}

std::optional<MonoSound> ReadMonoWav(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto wav = ReadWav(file.readAll());
  if (!wav || wav->channels != 1) return std::nullopt;
  // The WAV data is counted in bytes, two to a sample. An odd last byte is dropped: 5 bytes give 2
  // samples, and the copy below takes 4 bytes.
  MonoSound sound{std::vector<std::int16_t>(std::size_t(wav->samples.size() / 2)), wav->sampleRate};
  std::memcpy(sound.samples.data(), wav->samples.constData(), sound.samples.size() * 2);
  return sound;
}

std::optional<PitchContour> PraatContour(const QString& wavPath) {
  QProcess praat;
  praat.start(QStringLiteral("praat"),
              {QStringLiteral("--run"), qEnvironmentVariable("ORVANTA_TEST_DATA") + "/pitch/to_pitch.praat", wavPath});
  if (!praat.waitForFinished(60000) || praat.exitCode() != 0) return std::nullopt;
  PitchContour contour;
  for (const QByteArray& line : praat.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.trimmed().split(' ');
    // Skips the empty piece after the last newline and other lines that are not a time and a
    // value.
    if (fields.size() != 2) continue;
    bool voiced = false;
    const double f0 = fields[1].toDouble(&voiced);
    // A second field that is no number means an unvoiced frame, which is stored as F0 0.
    contour.push_back({fields[0].toDouble(), voiced ? f0 : 0});
  }
  if (contour.empty()) return std::nullopt;
  return contour;
}

Agreement& Agreement::operator+=(const Agreement& other) {
  frames += other.frames;
  voicingAgrees += other.voicingAgrees;
  bothVoiced += other.bothVoiced;
  withinSemitone += other.withinSemitone;
  largestSemitones = std::max(largestSemitones, other.largestSemitones);
  return *this;
}

Agreement Compare(const PitchContour& ours, const PitchContour& reference) {
  Agreement agreement;
  std::size_t i = 0, j = 0;
  // Walks both contours like a merge, so both must be in ascending time. With ours at 0.02 and
  // 0.03 and the reference at 0.03 only, the first frame counts alone and the second as a pair: 2
  // frames, at most 1 agreement.
  while (i < ours.size() || j < reference.size()) {
    ++agreement.frames;
    const bool bothHere = i < ours.size() && j < reference.size() && std::abs(ours[i].time - reference[j].time) < 1e-4;
    if (!bothHere) {
      // The earlier one has no partner.
      if (j >= reference.size() || (i < ours.size() && ours[i].time < reference[j].time))
        ++i;
      else
        ++j;
      continue;
    }
    const PitchFrame a = ours[i++], b = reference[j++];
    if (a.voiced() == b.voiced()) ++agreement.voicingAgrees;
    if (!a.voiced() || !b.voiced()) continue;
    ++agreement.bothVoiced;
    // An octave is 12 semitones, so 220 against 110 Hz gives 12; abs makes the order of the two
    // irrelevant.
    const double semitones = std::abs(12 * std::log2(a.f0 / b.f0));
    if (semitones <= 1) ++agreement.withinSemitone;
    agreement.largestSemitones = std::max(agreement.largestSemitones, semitones);
  }
  return agreement;
}

}  // namespace orvanta::pitch
