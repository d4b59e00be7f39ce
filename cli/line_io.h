// Lines in and out for the command line, in large blocks: standard input read with read(2),
// output gathered and handed over when the buffer is full, at the end, and after every line
// when it goes to a terminal.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "json_writer.h"

namespace mantika {

// The lines of standard input. A line may be of any length; it is held once, in a buffer
// that grows at most to twice its length.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next line without its line end (LF, CR LF or a lone CR), or false at the end of
  // input. The
  // view is valid until the next call. A failed read ends the input with an error().
  bool Next(std::string_view& line);
  int error() const { return error_; }

 private:
  bool Fill();
  int fd_;
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, Free> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;     // bytes read into the buffer
  std::size_t start_ = 0;    // the first byte not yet given out
  std::size_t scanned_ = 0;  // no line end before this
  bool ended_ = false;
  bool skipLineFeed_ = false;
  int error_ = 0;
};

// A buffered output descriptor. A failed write ends the program: a message on standard
// error and exit code 1. A long line is handed over in blocks as it is written, so that the
// buffer never holds it whole.
class Output final : public LineSink {
 public:
  explicit Output(int fd);
  ~Output();
  void Append(std::string_view text) override;
  // A line end; hands the text over when the buffer is full or the output is a terminal.
  void EndLine() override;
  void Flush();

 private:
  void Write(std::string_view text);
  int fd_;
  bool terminal_;
  std::string buffer_;
};

}  // namespace mantika
