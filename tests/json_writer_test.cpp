/*
 * Builds one nested object through JsonWriter and compares the whole text collected in the sink,
 * separators included.
 */
#include "json_writer.h"

#include <gtest/gtest.h>

namespace mantika::test {
namespace {

TEST(JsonWriter, ObjectsKeysAndEscapes) {
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("text");
  // Control characters come out as four-digit escapes, the newline too, while 7F and the two UTF-8
  // bytes pass unchanged.
  json.String(std::string("a\"b\\c\x01\x1F\x7F\n\xD0\xB4", 11));
  json.Key("inner");
  json.BeginObject();
  json.Key("n");
  json.Integer(-12);
  json.EndObject();
  json.Key("none");
  json.Null();
  json.Key("yes");
  json.Bool(true);
  json.EndObject();
  EXPECT_EQ(sink.text(),
            "{\"text\": \"a\\\"b\\\\c\\u0001\\u001f\x7F\\u000a\xD0\xB4\", \"inner\": {\"n\": -12}, "
            "\"none\": null, \"yes\": true}");
  EXPECT_EQ(JsonString(""), "\"\"");
}

}  // namespace
}  // namespace mantika::test
