#include "app/state_text.h"

#include <charconv>
#include <cmath>

#include "platform/json.h"

namespace app {

namespace {
std::string floatText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

struct TextOf {
  std::string operator()(int32_t v) const { return std::to_string(v); }
  std::string operator()(float v) const { return floatText(v); }
  std::string operator()(const std::string& v) const { return v; }
};
}  // namespace

std::string valueText(const eng::StoreValue& value) { return std::visit(TextOf{}, value); }

std::string stateJson(const eng::Store& store) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : store.entries()) {
    if (!first) out += ",";
    first = false;
    platform::json::appendQuoted(out, key);
    out += ":";
    if (const auto* text = std::get_if<std::string>(&value)) {
      platform::json::appendQuoted(out, *text);
    } else if (const auto* real = std::get_if<float>(&value); real && !std::isfinite(*real)) {
      out += "null";
    } else {
      out += valueText(value);
    }
  }
  out += "}";
  return out;
}

}  // namespace app
