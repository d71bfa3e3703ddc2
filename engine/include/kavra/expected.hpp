// A value or an error: the engine's functions report failures this way and
// never throw or show messages. (std::expected arrives only with C++23.)
#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace kavra {

// Wraps an error so that Expected's constructor can tell a failure from a value, even when T and E
// are the same type.
template <class E>
struct Unexpected {
  E error;
};

// Decays the argument's type, so passing a reference or a string literal gives an Unexpected that
// holds a plain value.
template <class E>
Unexpected<std::decay_t<E>> unexpected(E&& error) {
  return {std::forward<E>(error)};
}

template <class T, class E>
class Expected {
 public:
  Expected(const T& value) : storage_(std::in_place_index<0>, value) {}
  Expected(T&& value) : storage_(std::in_place_index<0>, std::move(value)) {}
  // Takes an Unexpected of any error type that converts to E, so unexpected("text") can fill a
  // std::string error.
  template <class G>
  Expected(Unexpected<G> failure) : storage_(std::in_place_index<1>, std::move(failure.error)) {}

  bool has_value() const { return storage_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { assert(has_value()); return std::get<0>(storage_); }
  const T& value() const& { assert(has_value()); return std::get<0>(storage_); }
  // Lets std::move(result).value() move the value out instead of copying it.
  T&& value() && { assert(has_value()); return std::get<0>(std::move(storage_)); }
  const E& error() const { assert(!has_value()); return std::get<1>(storage_); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  // Index 0 is the value and index 1 the error; has_value() relies on that order.
  std::variant<T, E> storage_;
};

template <class E>
class Expected<void, E> {
 public:
  // A default-constructed Expected<void, E> stands for success.
  Expected() = default;
  template <class G>
  Expected(Unexpected<G> failure) : error_(std::move(failure.error)), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  const E& error() const { assert(failed_); return error_; }

 private:
  E error_{};
  bool failed_ = false;
};

}  // namespace kavra
