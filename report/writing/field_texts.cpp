/*
 * Spells the fields of a value in binary and hex at fixed widths, and frames the JSON object of
 * one input. BeginInputObject leaves that object open for the caller's own keys; EndInputObject
 * must follow to add the problem's keys and close it.
 */
#include "field_texts.h"

#include "hex_codec.h"
#include "text.h"

namespace mantika {

namespace {

// value in `digits` hex digits (value < 16^digits).
std::string Hex(U128 value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the last digit back, so leading zeros remain: 0x2A in 3 digits gives "02A".
  for (std::size_t i = text.size(); i-- > 0; value >>= 4) text[i] = "0123456789ABCDEF"[value & 15];
  return text;
}

}  // namespace

std::string BinaryText(U128 value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  for (int i = 0; i < width; ++i) {
    if ((value >> (width - 1 - i)) & 1) text[static_cast<std::size_t>(i)] = '1';
  }
  return text;
}

std::string MemoryOrderText(RealKind kind, const ByteImage& image) {
  std::string text;
  for (int i = 0; i < ByteSize(kind); ++i) {
    if (i > 0) text += ' ';
    text += ToUtf8(ByteToHex(image[i]));
  }
  return text;
}

std::string BitGroupsText(RealKind kind, const RealFields& f) {
  std::string text = HasSignBit(kind) ? (f.sign ? "1 " : "0 ") : "";
  text += BinaryText(f.exponentField, ExponentBits(kind));
  if (!HasHiddenBit(kind)) text += f.integerBit ? " 1" : " 0";
  // Without fraction bits the group and its blank are both left out, so the text does not end in a
  // blank.
  return FractionBits(kind) > 0 ? text + " " + BinaryText(f.fraction, FractionBits(kind)) : text;
}

std::string FractionHex(RealKind kind, U128 fraction) {
  // Rounds up to whole digits: 23 bits take 6, 10 bits take 3.
  return Hex(fraction, (FractionBits(kind) + 3) / 4);
}

std::string PayloadHex(RealKind kind, U128 payload) {
  // The payload is one bit shorter than the fraction, hence + 2 where FractionHex has + 3: 17
  // fraction bits leave 16, which take 4 digits, not 5.
  return Hex(payload, (FractionBits(kind) + 2) / 4);
}

void BeginInputObject(JsonWriter& json, std::string_view input, std::optional<RealKind> kind) {
  json.BeginObject();
  json.Key("input");
  json.String(input);
  json.Key("type");
  if (kind) {
    json.String(TypeName(*kind));
  } else {
    json.Null();
  }
}

void EndInputObject(JsonWriter& json, const Problem* problem, ProblemWording wording) {
  WriteProblemKeys(json, problem, wording);
  json.EndObject();
}

}  // namespace mantika
