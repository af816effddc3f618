#pragma once
// The bytes of a SWF movie after its 8-byte header, read as a stream: plain
// ("FWS"), zlib-inflated ("CWS") or LZMA-decoded ("ZWS"). A stream never
// gives more than the length it is opened with, however much the compressed
// data would inflate to, so a small file cannot make the reader hold or
// inflate gigabytes.
#include <QIODevice>
#include <memory>
#include <string>

namespace orvanta {

class SwfBody {
 public:
  virtual ~SwfBody() = default;

  // Up to `n` bytes into `to`; fewer only at the end of the body, after
  // `limit` bytes, or when the compressed data is broken (then error() says
  // how).
  virtual qsizetype Read(char* to, qsizetype n) = 0;
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// The body of the movie in `file`, positioned just after the 8-byte header,
// for the signature `signature`; at most `limit` bytes of it. nullptr with
// `error` set for a signature that is none of the three or a ZWS header cut
// short.
std::unique_ptr<SwfBody> OpenSwfBody(const QByteArray& signature, QIODevice& file, qint64 limit, std::string& error);

}  // namespace orvanta
