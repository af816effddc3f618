// orvanta-catalogue-reader DATABASE
// Writes table xzkc of DATABASE to standard output as a catalogue stream.
// The player runs this program instead of calling libmdb itself, because a
// damaged file can crash libmdb or send it into an endless loop.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "catalogue/helper/course_table_scan.h"
#include "catalogue/helper/frame_output.h"

int main(int argc, char** argv) {
  // libmdb prints numbers with printf, which follows LC_NUMERIC: "0.5"
  // must not become "0,5" under the user's locale.
  std::setlocale(LC_ALL, "C");
  // libmdb reads options (some print debug text) and a search path for
  // relative names from the environment; neither may change what we read.
  unsetenv("MDBOPTS");
  unsetenv("MDBPATH");
  // The stream goes to a private copy of standard output; whatever libmdb
  // prints itself goes to standard error and cannot corrupt the stream.
  const int stream = dup(STDOUT_FILENO);
  if (stream < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;

  if (argc != 2) {
    std::fputs("usage: orvanta-catalogue-reader DATABASE\n", stderr);
    return 2;
  }
  orvanta::StartFrameOutput(stream);
  orvanta::ScanCourseTable(argv[1], orvanta::OutputFrame);
  orvanta::FinishFrameOutput();
  return 0;
}
