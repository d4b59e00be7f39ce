#pragma once

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

namespace mantika {

// A list that holds its first N elements in place and the rest on the heap: for the few
// values made for every line of a command, where a heap block per line is most of its cost.
// The room in place is not initialized (zeroing it was most of the cost of a rejected line's
// wording). Past N every element is in the heap part, so the elements are always contiguous.
template <typename T, std::size_t N>
class SmallVector {
 public:
  SmallVector() {}
  SmallVector(std::initializer_list<T> items) {
    for (const T& item : items) push_back(item);
  }
  SmallVector(const SmallVector& other) {
    for (const T& item : other) push_back(item);
  }
  SmallVector(SmallVector&& other) noexcept { TakeFrom(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      for (const T& item : other) push_back(item);
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      clear();
      TakeFrom(other);
    }
    return *this;
  }
  ~SmallVector() { clear(); }

  void push_back(T item) {
    if (InPlace() && count_ < N) {
      new (Slot(count_)) T(std::move(item));
    } else {
      if (InPlace()) {
        many_.reserve(2 * N + 1);
        for (std::size_t i = 0; i < count_; ++i) {
          many_.push_back(std::move(*Slot(i)));
          Slot(i)->~T();
        }
      }
      many_.push_back(std::move(item));
    }
    ++count_;
  }

  void clear() {
    if (InPlace()) {
      for (std::size_t i = 0; i < count_; ++i) Slot(i)->~T();
    }
    many_.clear();
    count_ = 0;
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T* begin() { return InPlace() ? Slot(0) : many_.data(); }
  T* end() { return begin() + count_; }
  const T* begin() const { return InPlace() ? Slot(0) : many_.data(); }
  const T* end() const { return begin() + count_; }
  const T* data() const { return begin(); }
  const T& operator[](std::size_t i) const {
    assert(i < count_);
    return begin()[i];
  }

 private:
  bool InPlace() const { return many_.empty(); }
  T* Slot(std::size_t i) { return std::launder(reinterpret_cast<T*>(room_ + i * sizeof(T))); }
  const T* Slot(std::size_t i) const {
    return std::launder(reinterpret_cast<const T*>(room_ + i * sizeof(T)));
  }
  void TakeFrom(SmallVector& other) {
    if (other.InPlace()) {
      for (std::size_t i = 0; i < other.count_; ++i) {
        new (Slot(i)) T(std::move(*other.Slot(i)));
        other.Slot(i)->~T();
      }
    } else {
      many_ = std::move(other.many_);
      other.many_.clear();
    }
    count_ = other.count_;
    other.count_ = 0;
  }

  alignas(T) unsigned char room_[N * sizeof(T)];
  std::vector<T> many_;
  std::size_t count_ = 0;
};

}  // namespace mantika
