#include "line_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "system.h"

namespace mantika {

namespace {

constexpr std::size_t Block = 1 << 16;

}  // namespace

bool LineReader::Fill() {
  if (ended_) return false;
  // Move what is not given out yet to the front; double the buffer when that leaves less
  // than a block free. The buffer never holds more than twice the longest line and a block.
  const std::size_t kept = size_ - start_;
  if (start_ > 0) std::memmove(buffer_.get(), buffer_.get() + start_, kept);
  if (capacity_ - kept < Block) {
    // realloc can move the pages of a large buffer instead of copying them.
    const std::size_t capacity = std::max(2 * capacity_, kept + Block);
    char* larger = static_cast<char*>(std::realloc(buffer_.get(), capacity));
    if (larger == nullptr) throw std::bad_alloc();
    buffer_.release();
    buffer_.reset(larger);
    capacity_ = capacity;
  }
  size_ = kept;
  scanned_ -= start_;
  start_ = 0;
  const ssize_t n = runtime::ReadOnce(fd_, buffer_.get() + size_, capacity_ - size_);
  if (n <= 0) {
    ended_ = true;
    if (n < 0) error_ = errno;
    return false;
  }
  size_ += static_cast<std::size_t>(n);
  return true;
}

namespace {

// Whether any byte of the word is 0 (the usual bit trick: a byte below 0x80 that borrows).
constexpr bool HasZeroByte(std::uint64_t v) {
  return ((v - 0x0101010101010101u) & ~v & 0x8080808080808080u) != 0;
}

// The first line feed or carriage return at or after `at`, or `size`: eight bytes at a time
// where none is among them, then byte by byte.
std::size_t LineEndFrom(const char* data, std::size_t at, std::size_t size) {
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + at, 8);
    if (HasZeroByte(word ^ 0x0A0A0A0A0A0A0A0Au) || HasZeroByte(word ^ 0x0D0D0D0D0D0D0D0Du)) break;
  }
  while (at < size && data[at] != '\n' && data[at] != '\r') ++at;
  return at;
}

}  // namespace

bool LineReader::Next(std::string_view& line) {
  for (;;) {
    char* data = buffer_.get();
    // A line feed right after a carriage return that ended the last line belongs to it.
    if (skipLineFeed_ && start_ < size_) {
      if (data[start_] == '\n') ++start_;
      scanned_ = std::max(scanned_, start_);
      skipLineFeed_ = false;
    }
    if (const std::size_t at = LineEndFrom(data, scanned_, size_); at < size_) {
      const char c = data[at];
      line = std::string_view(data + start_, at - start_);
      start_ = at + 1;
      if (c == '\r') {
        if (start_ < size_) {
          if (data[start_] == '\n') ++start_;
        } else {
          skipLineFeed_ = true;
        }
      }
      scanned_ = start_;
      return true;
    }
    scanned_ = size_;
    if (!Fill()) break;
  }
  // The last line, without a line end.
  if (start_ >= size_) return false;
  line = std::string_view(buffer_.get() + start_, size_ - start_);
  start_ = scanned_ = size_;
  return true;
}

Output::Output(int fd) : fd_(fd), terminal_(runtime::IsTerminal(fd)) {
  runtime::StartProcess();
  buffer_.reserve(Block);
}

Output::~Output() { Flush(); }

void Output::Append(std::string_view text) {
  if (buffer_.size() + text.size() > Block) {
    Flush();
    if (text.size() >= Block) return Write(text);  // too long for the buffer: no copy
  }
  buffer_.append(text);
}

void Output::EndLine() {
  buffer_.push_back('\n');
  if (terminal_ || buffer_.size() >= Block) Flush();
}

void Output::Flush() {
  if (buffer_.empty()) return;
  Write(buffer_);
  buffer_.clear();
}

void Output::Write(std::string_view text) {
  if (const int error = runtime::WriteAll(fd_, text.data(), text.size()); error != 0) {
    // A reader that has gone away ends mantika quietly, as it ends the shell's own tools.
    if (error == EPIPE) std::_Exit(141);
    const std::string message =
        std::string("mantika: cannot write the output: ") + std::strerror(error) + "\n";
    runtime::WriteAll(runtime::StandardError, message.data(), message.size());
    std::_Exit(1);
  }
}

}  // namespace mantika
