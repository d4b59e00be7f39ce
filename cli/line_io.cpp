#include "line_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "posix_runtime.h"

namespace mantika {

namespace {

constexpr std::size_t Block = 1 << 16;

}  // namespace

bool LineReader::Fill() {
  if (ended_) return false;
  // Keep only what is not given out yet, then read one more block behind it.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
  }
  const std::size_t used = buffer_.size();
  buffer_.resize(used + Block);
  ssize_t n;
  do {
    n = read(fd_, buffer_.data() + used, Block);
  } while (n < 0 && errno == EINTR);
  buffer_.resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
  if (n <= 0) {
    ended_ = true;
    if (n < 0) error_ = errno;
    return false;
  }
  return true;
}

bool LineReader::Next(std::string_view& line) {
  for (;;) {
    const std::size_t end = buffer_.find('\n', scanned_);
    if (end != std::string::npos) {
      std::size_t length = end - start_;
      if (length > 0 && buffer_[end - 1] == '\r') --length;
      line = std::string_view(buffer_).substr(start_, length);
      start_ = scanned_ = end + 1;
      return true;
    }
    scanned_ = buffer_.size();
    if (!Fill()) break;
  }
  // The last line, without a line end.
  if (start_ == buffer_.size()) return false;
  std::size_t length = buffer_.size() - start_;
  if (buffer_.back() == '\r') --length;
  line = std::string_view(buffer_).substr(start_, length);
  start_ = scanned_ = buffer_.size();
  return true;
}

Output::Output(int fd) : fd_(fd), terminal_(isatty(fd) != 0) {
  runtime::IgnoreBrokenPipe();
  buffer_.reserve(Block);
}

Output::~Output() { Flush(); }

void Output::EndLine() {
  buffer_.push_back('\n');
  if (terminal_ || buffer_.size() >= Block) Flush();
}

void Output::Flush() {
  if (buffer_.empty()) return;
  const int error = runtime::WriteAll(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  if (error != 0) {
    const std::string message =
        std::string("mantika: cannot write the output: ") + std::strerror(error) + "\n";
    runtime::WriteAll(STDERR_FILENO, message.data(), message.size());
    std::_Exit(1);
  }
}

}  // namespace mantika
