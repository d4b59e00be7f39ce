// Steps written in one of two languages: each phrase given in both and chosen by the
// language, each step and the lines under it added to the list, numbers with the mark.
#pragma once

#include <string>
#include <utility>

#include "explained_steps.h"
#include "text.h"
#include "words.h"

namespace mantika {

class StepWriter {
 public:
  StepWriter(ExplainedSteps& into, Language language, char32_t mark)
      : into_(into), language_(language) {
    char bytes[4];
    mark_.assign(bytes, EncodeUtf8(mark, bytes));
  }
  std::string operator()(Words w) const { return Say(language_, w); }
  Language language() const { return language_; }
  // The decimal mark as UTF-8.
  const std::string& mark() const { return mark_; }

  void Step(StepTopic topic, std::string text) {
    into_.steps.push_back({topic, std::move(text), {}});
  }
  // A line under the step before.
  void Detail(std::string text) { into_.steps.back().details.push_back(std::move(text)); }
  void Title(std::string text) { into_.title = std::move(text); }

 private:
  ExplainedSteps& into_;
  Language language_;
  std::string mark_;
};

}  // namespace mantika
