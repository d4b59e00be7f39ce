/*
 * Writes one quantized block as a JSON object of its own, repeating the settings shared by all
 * blocks so that each object can be read alone.
 */
#include "mx_block_json.h"

#include "hex_codec.h"
#include "rounding_words.h"

namespace mantika {

// index counts from 0 and must be below q.blocks.size(); the block number written counts from 1.
void WriteBlockJson(JsonWriter& json, const MxQuantization& q, std::size_t index) {
  const MxBlock& b = q.blocks[index];
  json.BeginObject();
  json.Key("block");
  json.Integer(static_cast<std::int64_t>(index + 1));
  json.Key("type");
  json.String(TypeName(q.element));
  json.Key("block_size");
  // The size asked for; a shorter last block shows its real count only in the length of elements.
  json.Integer(q.blockSize);
  json.Key("round");
  json.String(RoundingModeCode(q.mode));
  json.Key("emax");
  json.Integer(q.emax);
  json.Key("scale");
  json.IntegerOrNull(b.scale ? std::optional<std::int64_t>(*b.scale) : std::nullopt);
  json.Key("scale_bytes");
  json.String(ImageToHexAscii(E8M0, b.scaleImage));
  json.Key("scale_held");
  json.Bool(b.scaleHeld);
  json.Key("largest");
  json.StringOrNull(b.largest);
  json.Key("elements");
  json.BeginArray();
  for (const MxElement& e : b.elements) {
    json.BeginObject();
    json.Key("input");
    json.String(e.input);
    json.Key("scaled");
    json.StringOrNull(e.scaled);
    json.Key("bytes");
    // Under a NaN scale these bytes are still written, as zeros, while the element's decimals are
    // null.
    json.String(ImageToHexAscii(q.element, e.image));
    json.Key("element");
    json.StringOrNull(e.element);
    json.Key("value");
    json.StringOrNull(e.value);
    json.Key("error");
    json.StringOrNull(e.error);
    json.Key("clamped");
    json.Bool(e.clamped);
    json.EndObject();
  }
  json.EndArray();
  json.Key("largest_error");
  json.StringOrNull(b.largestError);
  json.Key("mean_error");
  json.StringOrNull(b.meanError);
  json.EndObject();
}

}  // namespace mantika
