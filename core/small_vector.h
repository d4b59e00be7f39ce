#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace mantika {

// A list that holds its first N elements in place and the rest on the heap: for the few
// values made for every line of a command, where a heap block per line is most of its cost.
// Once past N, every element is in the heap part, so that the elements are always contiguous.
template <typename T, std::size_t N>
class SmallVector {
 public:
  SmallVector() = default;
  SmallVector(std::initializer_list<T> items) {
    for (const T& item : items) push_back(item);
  }

  void push_back(T item) {
    if (count_ < N) {
      few_[count_] = std::move(item);
    } else {
      if (many_.empty()) {
        many_.reserve(2 * N + 1);
        for (T& held : few_) many_.push_back(std::move(held));
      }
      many_.push_back(std::move(item));
    }
    ++count_;
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T* begin() { return count_ <= N ? few_.data() : many_.data(); }
  T* end() { return begin() + count_; }
  const T* begin() const { return count_ <= N ? few_.data() : many_.data(); }
  const T* end() const { return begin() + count_; }
  const T* data() const { return begin(); }
  const T& operator[](std::size_t i) const {
    assert(i < count_);
    return begin()[i];
  }

 private:
  std::array<T, N> few_{};
  std::vector<T> many_;
  std::size_t count_ = 0;
};

}  // namespace mantika
