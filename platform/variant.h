#pragma once
// Dynamically typed holders for window-level variables, and the value form the driver prints.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Colour&) const = default;
};
constexpr Colour RGB(int r, int g, int b) {
  return Colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

struct Empty {
  bool operator==(const Empty&) const = default;
};

// One value of a variable or property, as the driver sees it.
// float is kept apart from double so that single-precision sizes print in their own shortest form.
using Value = std::variant<Empty, bool, int, float, double, std::string, Colour>;

// The driver's value text: "quoted\n", True/False, 12, 0.1, RGB(1,2,3), Empty.
std::string formatValue(const Value& v);
// A text in double quotes with \\ \" \r \n \t escaped.
std::string quote(const std::string& s);

// A variable that remembers whether it was ever written; reads as T{} until then.
template <class T>
class Var {
 public:
  Var() = default;
  Var(const T& v) : v_(v), written_(true) {}
  Var& operator=(const T& v) {
    v_ = v;
    written_ = true;
    return *this;
  }
  operator const T&() const { return v_; }
  const T& get() const { return v_; }
  Value value() const { return written_ ? Value(v_) : Value(Empty{}); }

 private:
  T v_{};
  bool written_ = false;
};

// A holder of a number, a flag or a text (never written: Empty), for the few variables whose type changes.
class Variant {
 public:
  Variant() = default;
  Variant(bool b) : v_(b) {}
  Variant(int i) : v_(i) {}
  Variant(double d) : v_(d) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(std::string s) : v_(std::move(s)) {}
  bool isEmpty() const { return std::holds_alternative<Empty>(v_); }
  // True only for a Boolean True (a flag "tests as True").
  bool isTrue() const { return std::holds_alternative<bool>(v_) && std::get<bool>(v_); }
  // Number value: Empty 0, a Boolean True -1, a text through the text-to-double conversion (0 when not
  // numeric).
  double number() const;
  // Text value: Empty "", a number through the number-to-text conversion, True "True".
  std::string text() const;
  Value value() const;

 private:
  std::variant<Empty, bool, int, double, std::string> v_;
};

}  // namespace platform
