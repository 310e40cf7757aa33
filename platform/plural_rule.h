// Which plural form a language uses for a number: the "Plural-Forms" line of
// a catalog's header ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"),
// the C expression in n that gettext defines, parsed once and evaluated for
// each number. Used by MoCatalog where libintl is missing.
//
// A rule that cannot be parsed (a damaged header) is refused: the catalog then
// uses the English rule, one form for 1 and another for everything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class PluralRule {
 public:
  // English (and German, French's neighbours...): "nplurals=2; plural=(n != 1);".
  PluralRule();

  // The rule of a "Plural-Forms" value; nullopt when it is not one.
  static std::optional<PluralRule> parse(std::string_view pluralForms);

  // How many forms the language has (1 to kMaxForms).
  unsigned long forms() const { return forms_; }
  // The form for n, 0 to forms() - 1 (a rule that answers more says 0, as gettext does).
  unsigned long formFor(unsigned long n) const;

  static constexpr unsigned long kMaxForms = 16;

  // The parsed expression, in postfix order (public for the parser in the .cpp).
  enum class Op : std::uint8_t {
    N,
    Number,
    Not,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Less,
    Greater,
    LessEq,
    GreaterEq,
    Eq,
    NotEq,
    And,
    Or,
    Choose
  };
  struct Step {
    Op op;
    unsigned long number = 0;  // for Op::Number
  };

 private:
  unsigned long forms_ = 2;
  std::vector<Step> program_;
};

}  // namespace platform
