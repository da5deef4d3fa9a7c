/*
 * Elements live in raw bytes, either inside the object or in one heap block, and are built and
 * ended by hand with placement new and explicit destructor calls. data_ points at the store in
 * use, and comparing it with Inline() tells the two apart, so only a heap block is ever freed.
 * Growth goes through reserve, which carries the elements over; clear ends them but keeps the
 * block for reuse.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

// A vector that keeps up to N elements inside itself and only goes to the heap beyond that.
// Listener passes copy their list into one of these, so a pass over a short list never allocates.
template <typename T, std::size_t N>
class SmallVector {
 public:
  SmallVector() = default;

  template <typename Range>
  explicit SmallVector(const Range& range) {
    reserve(std::size(range));
    for (const auto& item : range) push_back(item);
  }

  SmallVector(const SmallVector& other) {
    reserve(other.size_);
    for (const auto& item : other) push_back(item);
  }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      reserve(other.size_);
      for (const auto& item : other) push_back(item);
    }
    return *this;
  }
  // While the elements are inline, data_ points into this very object, so a memberwise move would
  // leave it aimed at the source's bytes.
  SmallVector(SmallVector&&) = delete;
  SmallVector& operator=(SmallVector&&) = delete;

  ~SmallVector() {
    clear();
    if (data_ != Inline()) ::operator delete(data_);
  }

  void push_back(const T& value) {
    // With N = 4 the fifth push moves everything to a block of 8, and the ninth to one of 16.
    if (size_ == capacity_) reserve(capacity_ * 2);
    new (data_ + size_) T(value);
    ++size_;
  }

  void reserve(std::size_t wanted) {
    if (wanted <= capacity_) return;
    T* fresh = static_cast<T*>(::operator new(wanted * sizeof(T)));
    for (std::size_t i = 0; i < size_; ++i) {
      new (fresh + i) T(std::move(data_[i]));
      // A moved-from element still needs its destructor, since freeing raw bytes runs none.
      data_[i].~T();
    }
    if (data_ != Inline()) ::operator delete(data_);
    data_ = fresh;
    capacity_ = wanted;
  }

  void clear() {
    for (std::size_t i = 0; i < size_; ++i) data_[i].~T();
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool is_inline() const { return data_ == Inline(); }

  T& operator[](std::size_t i) {
    GH_ASSERT(i < size_, "SmallVector index out of range");
    return data_[i];
  }
  const T& operator[](std::size_t i) const {
    GH_ASSERT(i < size_, "SmallVector index out of range");
    return data_[i];
  }

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  T* Inline() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* Inline() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

  alignas(T) unsigned char storage_[N * sizeof(T)];
  T* data_ = Inline();
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace engine
