/*
 * Turns dynamically typed values into text and numbers. Two text forms exist side by side:
 * formatValue writes the driver's form, with texts quoted and escaped and a never-written variable
 * shown as Empty, while Variant::text writes the plain form. Variant::value joins the two by
 * lifting a holder into the wider Value type.
 */
#include "platform/variant.h"

#include <charconv>

#include "platform/runtime.h"

namespace platform {

namespace {

template <class F>
std::string shortest(F v) {
  char buf[64];
  // Without a precision argument, to_chars writes the fewest digits that read back to the same F,
  // so a float 0.1 gives 0.1 and not the longer digits of its double. It adds no terminating zero,
  // hence the end taken from res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

// Works byte by byte, which is sound for UTF-8: no byte of a multi-byte character equals one of
// the escaped ASCII characters.
std::string quote(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    switch (c) {
      case '\\':
        r += "\\\\";
        break;
      case '"':
        r += "\\\"";
        break;
      case '\r':
        r += "\\r";
        break;
      case '\n':
        r += "\\n";
        break;
      case '\t':
        r += "\\t";
        break;
      default:
        r += c;
    }
  }
  return r + "\"";
}

std::string formatValue(const Value& v) {
  struct Visitor {
    std::string operator()(const Empty&) const { return "Empty"; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return shortest(f); }
    std::string operator()(double d) const { return shortest(d); }
    std::string operator()(const std::string& s) const { return quote(s); }
    std::string operator()(const Colour& c) const {
      return "RGB(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    }
  };
  return std::visit(Visitor{}, v);
}

double Variant::number() const {
  struct Visitor {
    double operator()(const Empty&) const { return 0; }
    double operator()(bool b) const { return b ? -1 : 0; }
    double operator()(int i) const { return i; }
    double operator()(double d) const { return d; }
    double operator()(const std::string& s) const { return IsNumeric(s) ? CDbl(s) : 0; }
  };
  return std::visit(Visitor{}, v_);
}

std::string Variant::text() const {
  struct Visitor {
    std::string operator()(const Empty&) const { return ""; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // CStr stops at 15 significant digits, so 0.1 + 0.2 reads "0.3" here but 0.30000000000000004
    // in formatValue.
    std::string operator()(double d) const { return CStr(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, v_);
}

Value Variant::value() const {
  // The type is kept: a Boolean stays a Boolean and does not become -1.
  return std::visit([](const auto& x) { return Value(x); }, v_);
}

}  // namespace platform
