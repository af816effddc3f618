#include "platform/media/swf_body.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace orvanta {
namespace {

constexpr qsizetype kInputChunk = 64 * 1024;

class PlainBody : public SwfBody {
 public:
  PlainBody(QIODevice& file, qint64 limit) : file_(file), left_(limit) {}
  qsizetype Read(char* to, qsizetype n) override {
    const qint64 got = file_.read(to, std::min<qint64>(n, left_));
    if (got < 0) return 0;
    left_ -= got;
    return got;
  }

 private:
  QIODevice& file_;
  qint64 left_;
};

// Feeds a decoder from the file in chunks; the decoder's own state lives in
// the derived class.
class CompressedBody : public SwfBody {
 public:
  CompressedBody(QIODevice& file, qint64 limit) : file_(file), left_(limit), input_(kInputChunk, '\0') {}

  qsizetype Read(char* to, qsizetype n) override {
    qsizetype done = 0;
    n = std::min<qint64>(n, left_);
    while (done < n && !ended_ && error_.empty()) {
      if (inputLeft_ == 0 && !inputEnded_) Refill();
      const std::size_t before = inputLeft_;
      const std::size_t made = Step(to + done, static_cast<std::size_t>(n - done));
      done += static_cast<qsizetype>(made);
      if (made == 0 && before == inputLeft_ && inputEnded_ && !ended_ && error_.empty())
        error_ = "the compressed data ends early";
    }
    left_ -= done;
    return done;
  }

 protected:
  // Decodes from next/inputLeft_ into `to`, at most `room` bytes; sets
  // ended_ at the end of the compressed stream and error_ on broken data.
  virtual std::size_t Step(char* to, std::size_t room) = 0;

  const unsigned char* next_ = nullptr;
  std::size_t inputLeft_ = 0;
  bool ended_ = false;

 private:
  void Refill() {
    const qint64 got = file_.read(input_.data(), input_.size());
    inputEnded_ = got <= 0;
    next_ = reinterpret_cast<const unsigned char*>(input_.constData());
    inputLeft_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  }

  QIODevice& file_;
  qint64 left_;
  QByteArray input_;
  bool inputEnded_ = false;
};

class ZlibBody : public CompressedBody {
 public:
  ZlibBody(QIODevice& file, qint64 limit) : CompressedBody(file, limit) {
    if (inflateInit(&stream_) != Z_OK) error_ = "zlib cannot start";
  }
  ~ZlibBody() override { inflateEnd(&stream_); }

 private:
  std::size_t Step(char* to, std::size_t room) override {
    stream_.next_in = const_cast<unsigned char*>(next_);
    stream_.avail_in = static_cast<uInt>(inputLeft_);
    stream_.next_out = reinterpret_cast<unsigned char*>(to);
    stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(room, 1u << 30));
    const uInt before = stream_.avail_out;
    const int status = inflate(&stream_, Z_NO_FLUSH);
    next_ = stream_.next_in;
    inputLeft_ = stream_.avail_in;
    if (status == Z_STREAM_END) ended_ = true;
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR || status == Z_STREAM_ERROR)
      error_ = stream_.msg ? stream_.msg : "zlib error " + std::to_string(status);
    return before - stream_.avail_out;
  }

  z_stream stream_{};
};

// A ZWS body is a raw LZMA stream after its 5 bytes of properties; the
// header gives its uncompressed size, so it may end with or without an end
// marker.
class LzmaBody : public CompressedBody {
 public:
  LzmaBody(QIODevice& file, qint64 limit, const QByteArray& properties) : CompressedBody(file, limit) {
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(&filters[0], nullptr, reinterpret_cast<const uint8_t*>(properties.constData()),
                               static_cast<std::size_t>(properties.size())) != LZMA_OK) {
      error_ = "the LZMA properties are not valid";
      return;
    }
    const std::unique_ptr<lzma_options_lzma, void (*)(void*)> options(
        static_cast<lzma_options_lzma*>(filters[0].options), std::free);
    // A dictionary larger than the whole movie is never looked back into;
    // taking the header's word for it would let a 30-byte file ask for 4 GiB.
    options->dict_size =
        static_cast<uint32_t>(std::min<qint64>(options->dict_size, std::max<qint64>(limit, LZMA_DICT_SIZE_MIN)));
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options->ext_size_low = static_cast<uint32_t>(limit);
    options->ext_size_high = static_cast<uint32_t>(static_cast<quint64>(limit) >> 32);
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    if (lzma_raw_decoder(&stream_, filters) != LZMA_OK) error_ = "the LZMA properties are not valid";
  }
  ~LzmaBody() override { lzma_end(&stream_); }

 private:
  std::size_t Step(char* to, std::size_t room) override {
    stream_.next_in = next_;
    stream_.avail_in = inputLeft_;
    stream_.next_out = reinterpret_cast<uint8_t*>(to);
    stream_.avail_out = room;
    const lzma_ret status = lzma_code(&stream_, LZMA_RUN);
    next_ = stream_.next_in;
    inputLeft_ = stream_.avail_in;
    if (status == LZMA_STREAM_END)
      ended_ = true;
    else if (status != LZMA_OK && status != LZMA_BUF_ERROR)
      error_ = "LZMA error " + std::to_string(status);
    return room - stream_.avail_out;
  }

  lzma_stream stream_ = LZMA_STREAM_INIT;
};

}  // namespace

std::unique_ptr<SwfBody> OpenSwfBody(const QByteArray& signature, QIODevice& file, qint64 limit, std::string& error) {
  if (signature == "FWS") return std::make_unique<PlainBody>(file, limit);
  if (signature == "CWS") return std::make_unique<ZlibBody>(file, limit);
  if (signature == "ZWS") {
    // The compressed length (4 bytes) is not needed to decode; then the
    // LZMA properties.
    const QByteArray rest = file.read(4 + 5);
    if (rest.size() < 9) {
      error = "LZMA header cut short";
      return nullptr;
    }
    return std::make_unique<LzmaBody>(file, limit, rest.mid(4));
  }
  error = "no SWF signature (FWS, CWS or ZWS)";
  return nullptr;
}

}  // namespace orvanta
