/*
 * Turns an Inspection into JSON from two tables, each entry pairing a key name with a function
 * that writes its value. WriteKeys walks a table in order, so the order of the entries is the
 * order of the keys in the output. The same walk without an inspection writes null under every
 * name, which keeps error objects and value objects on one set of keys. WriteFieldKeys writes only
 * the first table, into an object that its caller opens and closes.
 */
#include "value_report_json.h"

#include <array>

#include "class_words.h"
#include "field_texts.h"
#include "hex_codec.h"
#include "rounding_words.h"

namespace mantika {

namespace {

// The writers are lambdas without captures, so they convert to plain function pointers and the
// tables can be constexpr. A writer must write exactly one value, null included, because WriteKeys
// has already written the key. An array size larger than its number of entries would leave null
// pointers at the end.
struct Key {
  const char* name;
  void (*write)(JsonWriter&, const Inspection&);
};

void NeighbourJson(JsonWriter& json, RealKind kind, const std::optional<Neighbour>& n) {
  if (!n) return json.Null();
  json.BeginObject();
  json.Key("bytes");
  json.String(ImageToHexAscii(kind, n->image));
  json.Key("exact");
  json.String(n->exact);
  json.EndObject();
}

// The keys of the pattern itself, which every inspection has.
constexpr std::array<Key, 12> FieldKeys = {{
    {"bytes",
     [](JsonWriter& j, const Inspection& in) { j.String(ImageToHexAscii(in.kind, in.image)); }},
    {"memory_order",
     [](JsonWriter& j, const Inspection& in) { j.String(MemoryOrderText(in.kind, in.image)); }},
    {"bits",
     [](JsonWriter& j, const Inspection& in) { j.String(BitGroupsText(in.kind, in.fields)); }},
    {"sign", [](JsonWriter& j, const Inspection& in) { j.Integer(in.fields.sign ? 1 : 0); }},
    {"exponent_field",
     [](JsonWriter& j, const Inspection& in) { j.Integer(in.fields.exponentField); }},
    {"unbiased_exponent",
     [](JsonWriter& j, const Inspection& in) { j.Integer(in.unbiasedExponent); }},
    {"fraction", [](JsonWriter& j,
                    const Inspection& in) { j.String(FractionHex(in.kind, in.fields.fraction)); }},
    {"integer_bit",
     [](JsonWriter& j, const Inspection& in) {
       // Null says that the format stores no such bit, which is not the same as a stored bit of 0.
       if (HasHiddenBit(in.kind)) return j.Null();
       j.Integer(in.fields.integerBit ? 1 : 0);
     }},
    {"class", [](JsonWriter& j, const Inspection& in) { j.String(ClassCode(in.valueClass)); }},
    {"nan_payload",
     [](JsonWriter& j, const Inspection& in) {
       // A payload of zero is still written as text; null means no NaN, or a type whose NaN
       // carries no payload.
       if (!in.nanPayload) return j.Null();
       j.String(PayloadHex(in.kind, *in.nanPayload));
     }},
    {"indefinite", [](JsonWriter& j, const Inspection& in) { j.Bool(in.indefinite); }},
    {"window_class",
     [](JsonWriter& j, const Inspection& in) {
       if (!in.windowClass) return j.Null();
       j.String(ValueClassName(*in.windowClass));
     }},
}};

// The keys of what the value is worth; null where the pattern has no such thing.
constexpr std::array<Key, 11> ValueKeys = {{
    {"exact", [](JsonWriter& j, const Inspection& in) { j.StringOrNull(in.exact); }},
    {"window_text",
     [](JsonWriter& j, const Inspection& in) {
       // For the x87 types this can be set while "exact" is null: it then holds the error box's
       // text.
       if (!in.windowText) return j.Null();
       j.String(ToUtf8(*in.windowText));
     }},
    {"previous",
     [](JsonWriter& j, const Inspection& in) { NeighbourJson(j, in.kind, in.previous); }},
    {"next", [](JsonWriter& j, const Inspection& in) { NeighbourJson(j, in.kind, in.next); }},
    {"ulp", [](JsonWriter& j, const Inspection& in) { j.StringOrNull(in.ulp); }},
    {"shortest",
     [](JsonWriter& j, const Inspection& in) {
       if (!in.shortest) return j.Null();
       j.String(ToUtf8(*in.shortest));
     }},
    {"rounding",
     [](JsonWriter& j, const Inspection& in) {
       if (!in.typed) return j.Null();
       j.String(RoundingCode(in.typed->rounding));
     }},
    {"error_ulps",
     [](JsonWriter& j, const Inspection& in) {
       // Null has two causes: no typed number at all, or one whose reading stored no finite value.
       // In the second case "rounding" is still written.
       if (!in.typed) return j.Null();
       j.StringOrNull(in.typed->errorUlps);
     }},
    {"nearest",
     [](JsonWriter& j, const Inspection& in) {
       if (!in.typed) return j.Null();
       j.String(ImageToHexAscii(in.kind, in.typed->nearest));
     }},
    {"nearest_ulps",
     [](JsonWriter& j, const Inspection& in) {
       // 0 says that the stored value is the nearest one, null that no steps were counted. The
       // sign is that of stored minus nearest, so -1 is a stored value one step below.
       if (!in.typed || !in.typed->nearestUlps) return j.Null();
       j.Integer(*in.typed->nearestUlps);
     }},
    {"round",
     [](JsonWriter& j, const Inspection& in) {
       j.StringOrNull(RoundingModeCode(in.typed ? in.typed->mode : std::nullopt));
     }},
}};

template <std::size_t N>
void WriteKeys(JsonWriter& json, const std::array<Key, N>& keys, const Inspection* in) {
  for (const Key& key : keys) {
    json.Key(key.name);
    // A null pointer stands for an input that gave no value; the writers are then not called, so
    // they may rely on a real inspection.
    if (in) {
      key.write(json, *in);
    } else {
      json.Null();
    }
  }
}

}  // namespace

void WriteFieldKeys(JsonWriter& json, const Inspection& in) { WriteKeys(json, FieldKeys, &in); }

void WriteInspectionJson(JsonWriter& json, std::string_view input, const Inspection& in) {
  BeginInputObject(json, input, in.kind);
  WriteKeys(json, FieldKeys, &in);
  WriteKeys(json, ValueKeys, &in);
  EndInputObject(json);
}

void WriteInspectionErrorJson(JsonWriter& json, std::string_view input,
                              std::optional<RealKind> kind, const Problem& problem,
                              ProblemWording wording) {
  BeginInputObject(json, input, kind);
  WriteKeys(json, FieldKeys, nullptr);
  WriteKeys(json, ValueKeys, nullptr);
  EndInputObject(json, &problem, wording);
}

}  // namespace mantika
