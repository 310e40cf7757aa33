/*
 * Compiles a plural expression into a short postfix program and runs that program for each number.
 * PluralRule::parse() cuts the two fields out of the header line and gives both to Parser, whose
 * methods, one for each precedence level, append a step once its operands have been appended.
 * formFor() then walks the steps with a small stack of numbers and needs no text, recursion or
 * allocation. The two halves depend on each other: formFor() checks neither operand counts nor
 * stack space, and relies on what Parser lets through.
 */
#include "platform/plural_rule.h"

#include <cctype>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Deeper nesting than any language needs is a damaged header, and it would
// take the parser's stack with it.
constexpr int kMaxDepth = 64;
// Also the size of formFor()'s stack. A step pushes at most one value, so a program of at most
// this many steps cannot overflow it.
constexpr std::size_t kMaxSteps = 512;

using Op = PluralRule::Op;
using Step = PluralRule::Step;

// Recursive descent over gettext's grammar (C's precedence):
//   choose := or ("?" choose ":" choose)?
//   or := and ("||" and)*      and := equal ("&&" equal)*
//   equal := compare (("==" | "!=") compare)*
//   compare := sum (("<" | ">" | "<=" | ">=") sum)*
//   sum := product (("+" | "-") product)*
//   product := unary (("*" | "/" | "%") unary)*
//   unary := "!" unary | "n" | number | "(" choose ")"
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Succeeds only if the expression uses up the whole text: "n 1" parses as n, leaves "1" over and
  // is refused. On failure `out` may hold a partial program, which the caller must drop.
  bool parse(std::vector<Step>& out) {
    out_ = &out;
    if (!choose(0)) return false;
    skipSpace();
    return at_ == text_.size() && out.size() <= kMaxSteps;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool take(std::string_view token) {
    skipSpace();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=".
    if (token.size() == 1 && (token == "<" || token == ">" || token == "!" || token == "=") && at_ + 1 < text_.size() &&
        text_[at_ + 1] == '=')
      return false;
    at_ += token.size();
    return true;
  }
  void emit(Op op, unsigned long number = 0) { out_->push_back(Step{op, number}); }
  // The operator whose token comes next, taken; nothing when none does.
  std::optional<Op> takeOne(std::initializer_list<std::pair<std::string_view, Op>> ops) {
    for (const auto& [token, op] : ops)
      if (take(token)) return op;
    return std::nullopt;
  }

  // Emits condition, both branches, then Choose, so both branches are computed and one is picked
  // afterwards. The last branch is a choose() again, which makes "a ? 0 : b ? 1 : 2" group to the
  // right; each further link of such a chain costs one level of depth.
  bool choose(int depth) {
    if (depth > kMaxDepth || !orExpr(depth)) return false;
    if (!take("?")) return true;
    if (!choose(depth + 1) || !take(":") || !choose(depth + 1)) return false;
    emit(Op::Choose);
    return true;
  }
  // The pattern for the binary levels below: parse an operand, then for each operator parse the
  // next and emit. Emitting inside the loop groups to the left, so "n-1-1" becomes n 1 - 1 -.
  // Depth is passed on unchanged, because a long chain loops and does not recurse.
  bool orExpr(int depth) {
    if (!andExpr(depth)) return false;
    while (take("||")) {
      if (!andExpr(depth)) return false;
      emit(Op::Or);
    }
    return true;
  }
  bool andExpr(int depth) {
    if (!equal(depth)) return false;
    while (take("&&")) {
      if (!equal(depth)) return false;
      emit(Op::And);
    }
    return true;
  }
  bool equal(int depth) {
    if (!compare(depth)) return false;
    while (const std::optional<Op> op = takeOne({{"==", Op::Eq}, {"!=", Op::NotEq}})) {
      if (!compare(depth)) return false;
      emit(*op);
    }
    return true;
  }
  bool compare(int depth) {
    if (!sum(depth)) return false;
    while (const std::optional<Op> op =
               takeOne({{"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}})) {
      if (!sum(depth)) return false;
      emit(*op);
    }
    return true;
  }
  bool sum(int depth) {
    if (!product(depth)) return false;
    while (const std::optional<Op> op = takeOne({{"+", Op::Add}, {"-", Op::Sub}})) {
      if (!product(depth)) return false;
      emit(*op);
    }
    return true;
  }
  bool product(int depth) {
    if (!unary(depth)) return false;
    while (const std::optional<Op> op = takeOne({{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}})) {
      if (!unary(depth)) return false;
      emit(*op);
    }
    return true;
  }

  // Parentheses and "!" are where the grammar nests without passing a "?", so the depth grows here
  // too.
  bool unary(int depth) {
    if (depth > kMaxDepth) return false;
    if (take("!")) {
      if (!unary(depth + 1)) return false;
      emit(Op::Not);
      return true;
    }
    if (take("(")) return choose(depth + 1) && take(")");
    if (take("n")) {
      emit(Op::N);
      return true;
    }
    skipSpace();
    if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return false;
    unsigned long value = 0;
    constexpr unsigned long kMax = std::numeric_limits<unsigned long>::max();
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      const unsigned long digit = static_cast<unsigned long>(text_[at_++] - '0');
      // Sticks at the maximum where the next digit would overflow. With 64 bits the limit ends in
      // ...1615: at 1844674407370955161 a digit 5 still fits exactly, while a 6 gives the maximum,
      // and further digits leave it there.
      value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    emit(Op::Number, value);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<Step>* out_ = nullptr;
};

// The text after "key=" up to the next ";" (or the end), or nullopt.
std::optional<std::string_view> field(std::string_view text, std::string_view key) {
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    // Keeps "plural" from matching inside "nplurals", where the character before it is 'n'; the
    // search then goes on to the real field.
    const bool startsWord = at == 0 || text[at - 1] == ';' || std::isspace(static_cast<unsigned char>(text[at - 1]));
    std::size_t after = at + key.size();
    while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
    if (!startsWord || after >= text.size() || text[after] != '=') continue;
    const std::string_view rest = text.substr(after + 1);
    return rest.substr(0, rest.find(';'));
  }
  return std::nullopt;
}

}  // namespace

// The postfix of n != 1: 1 gives form 0, while 0 and 5 give form 1.
PluralRule::PluralRule() : program_{{Op::N}, {Op::Number, 1}, {Op::NotEq}} {}

std::optional<PluralRule> PluralRule::parse(std::string_view pluralForms) {
  const auto count = field(pluralForms, "nplurals");
  const auto expression = field(pluralForms, "plural");
  if (!count || !expression) return std::nullopt;
  std::vector<Step> forms;
  // The count goes through the same parser but must come out as one number step, so "1+1" is
  // refused, and so is a number that stuck at the maximum.
  if (!Parser(*count).parse(forms) || forms.size() != 1 || forms[0].op != Op::Number || forms[0].number < 1 ||
      forms[0].number > kMaxForms)
    return std::nullopt;
  PluralRule rule;
  rule.forms_ = forms[0].number;
  // The parser appends, so the default program has to go first.
  rule.program_.clear();
  if (!Parser(*expression).parse(rule.program_)) return std::nullopt;
  return rule;
}

// Runs the steps on a stack. For "n%10==1 && n%100!=11 ? 0 : 1", n = 21 gives 1 and 1, so the
// condition holds and the form is 0; n = 11 gives 1 and 0, so the form is 1.
unsigned long PluralRule::formFor(unsigned long n) const {
  // The parser emits a well-formed program: every operator finds its operands.
  unsigned long stack[kMaxSteps];
  std::size_t top = 0;
  for (const Step& step : program_) {
    if (step.op == Op::N || step.op == Op::Number) {
      stack[top++] = step.op == Op::N ? n : step.number;
      continue;
    }
    if (step.op == Op::Not) {
      stack[top - 1] = !stack[top - 1];
      continue;
    }
    if (step.op == Op::Choose) {
      // Popped in reverse order of pushing: the last branch was pushed last.
      const unsigned long otherwise = stack[--top], then = stack[--top], condition = stack[--top];
      stack[top++] = condition ? then : otherwise;
      continue;
    }
    const unsigned long right = stack[--top], left = stack[--top];
    unsigned long value = 0;
    switch (step.op) {
      case Op::Mul:
        value = left * right;
        break;
      case Op::Div:
        // A zero divisor can turn up even in a sensible rule, since the branch not chosen is
        // computed as well: "n ? 10/n : 0" divides by zero for n = 0.
        value = right ? left / right : 0;
        break;  // a damaged rule, never a crash
      case Op::Mod:
        value = right ? left % right : 0;
        break;
      case Op::Add:
        value = left + right;
        break;
      case Op::Sub:
        // Unsigned, so 0 - 1 wraps to the largest value; as a final answer that is outside the
        // forms and becomes form 0 below.
        value = left - right;
        break;
      case Op::Less:
        value = left < right;
        break;
      case Op::Greater:
        value = left > right;
        break;
      case Op::LessEq:
        value = left <= right;
        break;
      case Op::GreaterEq:
        value = left >= right;
        break;
      case Op::Eq:
        value = left == right;
        break;
      case Op::NotEq:
        value = left != right;
        break;
      case Op::And:
        value = left && right;
        break;
      case Op::Or:
        value = left || right;
        break;
      default:
        break;
    }
    stack[top++] = value;
  }
  const unsigned long form = top == 1 ? stack[0] : 0;
  return form < forms_ ? form : 0;
}

}  // namespace platform
