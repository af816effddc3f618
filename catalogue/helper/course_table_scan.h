#pragma once

#include <functional>
#include <string_view>

namespace orvanta {

// Receives the stream bytes frame by frame, as soon as each frame is ready.
using FrameOutput = std::function<void(std::string_view frame)>;

// Reads table xzkc of the database file at `path` with libmdb and sends it as
// a catalogue stream (catalogue_stream.h): the header with the table's
// stored row count, one row frame per row in physical order, the end frame;
// or a failure frame when the file, the table or one of the four fields is
// missing, or when the file is cut inside a page. Each frame goes to
// `output` as soon as it is complete, before libmdb reads on.
void ScanCourseTable(const char* path, const FrameOutput& output);

}  // namespace orvanta
