/*
 * Turns stored values into text: valueText() visits one value for its plain form, while
 * stateJson() walks the whole store and builds one JSON object.
 */
#include "app/state_text.h"

#include "platform/json.h"
#include "portable/charconv.h"

namespace app {

namespace {
std::string floatText(float value) {
  char buffer[64];
  const auto result = portable::toChars(buffer, buffer + sizeof buffer, value);
  // Only the characters before result.ptr were written; the rest of the buffer is uninitialised.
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
  // ordered_json keeps insertion order, where plain json would sort the keys; object() makes an
  // empty store an object, not null.
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  for (const auto& [key, value] : store.entries()) {
    if (const auto* whole = std::get_if<int32_t>(&value)) {
      state[key] = *whole;
    } else if (const auto* real = std::get_if<float>(&value)) {
      state[key] = platform::json::floatNumber(*real);
    } else {
      // A further type added to StoreValue would land here and make std::get throw.
      state[key] = std::get<std::string>(value);
    }
  }
  return platform::json::dumpLine(state);
}

}  // namespace app
