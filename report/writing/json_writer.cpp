/*
 * Writes JSON straight into a sink, remembering for each open level only whether it is an array
 * and whether it is still empty. In an array the value itself writes the separator before it; in
 * an object the key does, so each value there needs its key first. Nesting and repeated keys are
 * checked by asserts, in debug builds only.
 */
#include "json_writer.h"

#include <algorithm>
#include <cassert>

namespace mantika {

void JsonWriter::Element() {
  // A value in an object adds no comma here, since Key has already written it.
  if (depth_ > 0 && array_[depth_ - 1]) {
    if (!empty_[depth_ - 1]) sink_.Append(", ");
    empty_[depth_ - 1] = false;
  }
}

void JsonWriter::BeginObject() {
  assert(depth_ < MaxDepth);
  // The separator belongs to the enclosing level, so it is written before depth_ moves on.
  Element();
  sink_.Append("{");
#ifndef NDEBUG
  // Keys left by an earlier object at this depth would otherwise count as repeats.
  keys_[depth_].clear();
#endif
  array_[depth_] = false;
  empty_[depth_++] = true;
}

void JsonWriter::BeginArray() {
  assert(depth_ < MaxDepth);
  Element();
  sink_.Append("[");
  array_[depth_] = true;
  empty_[depth_++] = true;
}

void JsonWriter::EndArray() {
  assert(depth_ > 0 && array_[depth_ - 1]);
  --depth_;
  sink_.Append("]");
}

void JsonWriter::EndObject() {
  assert(depth_ > 0 && !array_[depth_ - 1]);
  --depth_;
  sink_.Append("}");
}

void JsonWriter::Key(std::string_view key) {
  assert(depth_ > 0 && !array_[depth_ - 1]);
#ifndef NDEBUG
  std::vector<std::string>& keys = keys_[depth_ - 1];
  assert(std::find(keys.begin(), keys.end(), key) == keys.end() && "a key twice in one object");
  keys.emplace_back(key);
#endif
  if (!empty_[depth_ - 1]) sink_.Append(", ");
  empty_[depth_ - 1] = false;
  sink_.Append("\"");
  // Written without escaping, so a key must hold no quotes, backslashes or control characters.
  sink_.Append(key);
  sink_.Append("\": ");
}

void JsonWriter::String(std::string_view utf8) {
  Element();
  sink_.Append("\"");
  // Runs of characters that need no escape go to the sink as they are.
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // As unsigned values the bytes of multi-byte UTF-8 are 0x80 or more, so they pass unescaped.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    sink_.Append(utf8.substr(run, i - run));
    run = i + 1;
    if (c == '"' || c == '\\') {
      const char escaped[2] = {'\\', static_cast<char>(c)};
      sink_.Append(std::string_view(escaped, 2));
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      const char escaped[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
      sink_.Append(std::string_view(escaped, 6));
    }
  }
  sink_.Append(utf8.substr(run));
  sink_.Append("\"");
}

void JsonWriter::Literal(std::string_view json) {
  Element();
  sink_.Append(json);
}

void JsonWriter::Integer(std::int64_t value) { Literal(std::to_string(value)); }

std::string JsonString(std::string_view utf8) {
  StringSink sink;
  JsonWriter(sink).String(utf8);
  return sink.text();
}

}  // namespace mantika
