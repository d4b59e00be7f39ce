/*
 * Writes one row of a format's table, or its summary, as a complete JSON object through the
 * caller's writer. The object is itself a value, so the caller needs an array open or a key just
 * written. Keys come out in the order of the calls.
 */
#include "value_table_json.h"

#include "class_words.h"
#include "exact_decimal.h"
#include "field_texts.h"
#include "hex_codec.h"

namespace mantika {

void WriteTableRowJson(JsonWriter& json, const ValueTable& table, const TableRow& row) {
  const RealKind kind = table.kind;
  json.BeginObject();
  json.Key("bytes");
  json.String(ImageToHexAscii(kind, row.image));
  json.Key("bits");
  json.String(BitGroupsText(kind, row.fields));
  json.Key("exponent_field");
  json.Integer(row.fields.exponentField);
  json.Key("unbiased");
  // `unbiased` is a plain int and cannot be absent, so `exact` decides: a NaN or an infinity has
  // none and gets null here too.
  json.IntegerOrNull(row.exact ? std::optional<std::int64_t>(row.unbiased) : std::nullopt);
  json.Key("power");
  json.StringOrNull(row.power);
  json.Key("fraction_field");
  json.String(ExactDecimal(row.fields.fraction, 0));
  json.Key("fraction_value");
  // The field as a fraction below 1, without the hidden 1: with 3 fraction bits, field 5 gives 5/8
  // = 0.625. It is written for a NaN as well.
  json.String(ExactDecimal(row.fields.fraction, -FractionBits(kind)));
  json.Key("significand");
  json.StringOrNull(row.significand);
  json.Key("ratio");
  json.StringOrNull(row.fraction);
  json.Key("exact");
  json.StringOrNull(row.exact);
  json.Key("class");
  json.String(ClassCode(row.valueClass));
  json.EndObject();
}

void WriteTableSummaryJson(JsonWriter& json, const ValueTable& table) {
  const TableSummary& s = table.summary;
  json.BeginObject();
  json.Key("type");
  json.String(TypeName(table.kind));
  json.Key("bias");
  json.Integer(s.bias);
  json.Key("smallest_denormal");
  json.StringOrNull(s.smallestDenormal);
  json.Key("smallest_normal");
  json.StringOrNull(s.smallestNormal);
  json.Key("largest");
  json.StringOrNull(s.largest);
  json.Key("finite");
  json.Integer(s.finite);
  json.Key("infinite");
  json.Integer(s.infinite);
  json.Key("nan");
  json.Integer(s.nan);
  json.Key("one_to_two");
  json.Integer(s.oneToTwo);
  json.EndObject();
}

}  // namespace mantika
