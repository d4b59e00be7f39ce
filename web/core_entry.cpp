// The WebAssembly module's exports. The page writes a request into memory it took with
// malloc, calls mantika_answer, and reads the answer before its next call.
#include <cstddef>
#include <string>

#include "page_requests.h"

namespace {
std::string answer;
}

extern "C" {

const char* mantika_answer(const char* request, std::size_t size) {
  answer = mantika::AnswerRequest(std::string_view(request, size));
  return answer.data();
}

std::size_t mantika_answer_size() { return answer.size(); }
}
