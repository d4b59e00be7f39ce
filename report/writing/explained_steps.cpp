#include "explained_steps.h"

namespace mantika {

const char* StepTopicCode(StepTopic topic) {
  switch (topic) {
    case StepTopic::Sign:
      return "sign";
    case StepTopic::Beyond:
      return "beyond";
    case StepTopic::Integer:
      return "integer";
    case StepTopic::Fraction:
      return "fraction";
    case StepTopic::Zero:
      return "zero";
    case StepTopic::Normalised:
      return "normalised";
    case StepTopic::Exponent:
      return "exponent";
    case StepTopic::Rounding:
      return "rounding";
    case StepTopic::Fields:
      return "fields";
    case StepTopic::Bytes:
      return "bytes";
    case StepTopic::Window:
      return "window";
    case StepTopic::Bits:
      return "bits";
    case StepTopic::FieldValues:
      return "field_values";
    case StepTopic::Class:
      return "class";
    case StepTopic::Exact:
      return "exact";
    case StepTopic::Operand:
      return "operand";
    case StepTopic::Operation:
      return "operation";
    case StepTopic::Result:
      break;
  }
  return "result";
}

}  // namespace mantika
