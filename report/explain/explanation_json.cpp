/*
 * Turns a finished conversion, an inspected bit pattern, or the problem that prevented either,
 * into one JSON object sent straight to a JsonWriter. The conversion object is driven by a table
 * that pairs a key with the function writing its value. The error writer walks the same table and
 * puts null under the keys, so a reader meets the same keys in the same order whether or not the
 * conversion succeeded. The pattern object does likewise with a shorter list of names. Keys are
 * written between BeginInputObject and EndInputObject, and the latter also takes the problem when
 * there is one.
 */
#include "explanation_json.h"

#include <array>

#include "class_words.h"
#include "field_texts.h"
#include "hex_codec.h"
#include "rounding_words.h"

namespace mantika {

namespace {

// A key and the writer of its value. The function must emit exactly one JSON value, null included,
// since the key has already been written when it runs.
struct Key {
  const char* name;
  void (*write)(JsonWriter&, const Explanation&);
};

void Fields(JsonWriter& j, const Explanation& x) {
  j.BeginObject();
  j.Key("sign");
  j.String(x.fields.sign ? "1" : "0");
  j.Key("exponent");
  j.String(BinaryText(x.fields.exponentField, ExponentBits(x.kind)));
  j.Key("integer");
  // Null tells a format whose leading bit is implied from one that stores it, where the bit may
  // really be 0.
  if (HasHiddenBit(x.kind)) {
    j.Null();
  } else {
    j.String(x.fields.integerBit ? "1" : "0");
  }
  j.Key("fraction");
  j.String(BinaryText(x.fields.fraction, FractionBits(x.kind)));
  j.EndObject();
}

void Window(JsonWriter& j, const Explanation& x) {
  if (!x.windowSteps) return j.Null();  // no window reads the type
  j.BeginObject();
  j.Key("steps");
  j.BeginArray();
  // Intermediate results are extended values whatever x.kind is, so they are encoded as Extended;
  // only the final bytes below use the kind itself.
  for (const ReadingRow& row : *x.windowSteps) {
    j.BeginObject();
    j.Key("operation");
    j.String(ReadingOperationCode(row));
    j.Key("result");
    j.String(ImageToHexAscii(Extended, row.result));
    j.EndObject();
  }
  j.EndArray();
  j.Key("bytes");
  if (x.windowImage) {
    j.String(ImageToHexAscii(x.kind, *x.windowImage));
  } else {
    j.Null();
  }
  j.Key("steps_away");
  // Set only together with windowImage, so both are null when the window's reading gave no stored
  // value. 0 means that the window and the hand conversion agree.
  if (x.stepsAway) {
    j.Integer(*x.stepsAway);
  } else {
    j.Null();
  }
  j.EndObject();
}

// The size must match the entries: a missing one would leave a null name and a null function for
// the loops below to use.
constexpr std::array<Key, 24> StepKeys = {{
    {"sign", [](JsonWriter& j, const Explanation& x) { j.Integer(x.sign ? 1 : 0); }},
    {"integer_bits", [](JsonWriter& j, const Explanation& x) { j.String(x.integerBits); }},
    {"integer_steps",
     [](JsonWriter& j, const Explanation& x) {
       j.BeginArray();
       // Remainders come lowest bit first: 6 gives 0, 1, 1, which read backwards is 110.
       for (const HalvingStep& s : x.integerSteps) {
         j.BeginObject();
         j.Key("quotient");
         j.String(s.quotient);
         j.Key("remainder");
         j.String(s.remainder ? "1" : "0");
         j.EndObject();
       }
       j.EndArray();
     }},
    {"integer_steps_cut", [](JsonWriter& j, const Explanation& x) { j.Bool(x.integerStepsCut); }},
    {"fraction_steps",
     [](JsonWriter& j, const Explanation& x) {
       j.BeginArray();
       // Needs an explanation built with StepNumbers::All; with Shown, the steps left out have
       // empty fraction and doubled texts, though their bit is right.
       for (const DoublingStep& s : x.fractionSteps) {
         j.BeginObject();
         j.Key("fraction");
         j.String(s.fraction);
         j.Key("doubled");
         j.String(s.doubled);
         j.Key("bit");
         j.Integer(s.bit);
         j.EndObject();
       }
       j.EndArray();
     }},
    {"fraction_steps_cut", [](JsonWriter& j, const Explanation& x) { j.Bool(x.fractionStepsCut); }},
    {"fraction_bits", [](JsonWriter& j, const Explanation& x) { j.String(x.fractionBits); }},
    {"fraction_period",
     [](JsonWriter& j, const Explanation& x) {
       if (!x.fractionPeriod) return j.Null();
       j.BeginObject();
       j.Key("start");
       j.Integer(x.fractionPeriod->start);
       j.Key("length");
       // The length is kept as decimal text because it outgrows 64 bits: 4 * 5^27 already has 20
       // digits. For 0.1 the start is 1 and the length 4.
       j.Literal(x.fractionPeriod->length);
       j.EndObject();
     }},
    {"exponent",
     [](JsonWriter& j, const Explanation& x) {
       // Zero has no leading bit, and a number beyond the range returns before its exponent is
       // worked out; both give null.
       if (!x.exponent) return j.Null();
       j.Integer(*x.exponent);
     }},
    {"significand", [](JsonWriter& j, const Explanation& x) { j.String(x.significand); }},
    {"biased_exponent", [](JsonWriter& j, const Explanation& x) { j.Integer(x.biasedExponent); }},
    {"denormal_shift", [](JsonWriter& j, const Explanation& x) { j.Integer(x.denormalShift); }},
    {"kept", [](JsonWriter& j, const Explanation& x) { j.String(x.kept); }},
    {"guard", [](JsonWriter& j, const Explanation& x) { j.Integer(x.guard); }},
    {"sticky", [](JsonWriter& j, const Explanation& x) { j.Integer(x.sticky); }},
    {"rounding", [](JsonWriter& j, const Explanation& x) { j.String(RoundingCode(x.rounding)); }},
    {"round",
     [](JsonWriter& j, const Explanation& x) { j.StringOrNull(RoundingModeCode(x.mode)); }},
    {"carry", [](JsonWriter& j, const Explanation& x) { j.Bool(x.carry); }},
    {"overflow", [](JsonWriter& j, const Explanation& x) { j.Bool(x.overflow); }},
    {"beyond_range",
     [](JsonWriter& j, const Explanation& x) {
       if (x.beyond == BeyondRange::No) return j.Null();
       j.String(x.beyond == BeyondRange::Above ? "above" : "below");
     }},
    {"fields", Fields},
    {"bytes",
     [](JsonWriter& j, const Explanation& x) { j.String(ImageToHexAscii(x.kind, x.image)); }},
    {"memory_order",
     [](JsonWriter& j, const Explanation& x) { j.String(MemoryOrderText(x.kind, x.image)); }},
    {"window", Window},
}};

}  // namespace

void WriteExplanationJson(JsonWriter& json, std::string_view input, const Explanation& x) {
  BeginInputObject(json, input, x.kind);
  for (const Key& key : StepKeys) {
    json.Key(key.name);
    key.write(json, x);
  }
  EndInputObject(json);
}

void WriteExplanationErrorJson(JsonWriter& json, std::string_view input,
                               std::optional<RealKind> kind, const Problem& problem,
                               ProblemWording wording) {
  BeginInputObject(json, input, kind);
  for (const Key& key : StepKeys) {
    json.Key(key.name);
    json.Null();
  }
  EndInputObject(json, &problem, wording);
}

namespace {

// "exact" must stay last, because the writer below picks out the value that may be null by its
// position.
constexpr std::array<const char*, 6> BytesKeys = {"bytes", "memory_order", "bits",
                                                  "class", "formula",      "exact"};

}  // namespace

void WriteBytesExplanationJson(JsonWriter& json, std::string_view input, const Inspection& in) {
  BeginInputObject(json, input, in.kind);
  // Matched to BytesKeys by index, so the two orders must change together. The empty text for a
  // missing exact value only fills its slot; the loop writes null instead.
  const std::string values[] = {
      ImageToHexAscii(in.kind, in.image), MemoryOrderText(in.kind, in.image),
      BitGroupsText(in.kind, in.fields),  ClassCode(in.valueClass),
      ValueFormula(in.kind, in.fields),   in.exact.value_or("")};
  for (std::size_t i = 0; i < BytesKeys.size(); ++i) {
    json.Key(BytesKeys[i]);
    if (i + 1 == BytesKeys.size() && !in.exact) {
      json.Null();
    } else {
      json.String(values[i]);
    }
  }
  EndInputObject(json);
}

void WriteBytesExplanationErrorJson(JsonWriter& json, std::string_view input,
                                    std::optional<RealKind> kind, const Problem& problem,
                                    ProblemWording wording) {
  BeginInputObject(json, input, kind);
  for (const char* key : BytesKeys) {
    json.Key(key);
    json.Null();
  }
  EndInputObject(json, &problem, wording);
}

}  // namespace mantika
