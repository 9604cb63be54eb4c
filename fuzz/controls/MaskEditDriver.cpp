/*
 * Drives a date or time mask-edit engine attached to a model edit box with a byte stream, checking
 * invariants after every step and recording the first failure in a PlayResult. PlayKeys plays the
 * same bytes through one Player per field kind, summing counts into a single result. The Player
 * constructor uses the first byte for the starting text and caret. Run then decodes one step per
 * byte through Step, which may consume further bytes, and checks after each step. TypeDigit judges
 * the engine's answer against HighestDigit, a separate model of allowed digits.
 */
#include "MaskEditDriver.h"

#include <algorithm>
#include <array>
#include <memory>

#include "controls/DateEdit.h"
#include "controls/MaskEdit.h"
#include "controls/ModelEditBox.h"
#include "controls/TimeEdit.h"
#include "controls/VirtualKey.h"

namespace spotcard::controls::fuzz {
namespace {

// `mask` and `literal` have equal length. An underscore in `literal` marks a digit position, and
// any other character is a separator.
struct FieldKind {
  bool isDate;
  std::string_view mask;
  std::string_view literal;
  std::array<std::string_view, 4> texts;  // texts a form may set
};

constexpr FieldKind kDate{true, "00/00/0000", "__/__/____", {"", "  /  /    ", "07/04/2017", "12/31/1999"}};
constexpr FieldKind kTime{false, "00:00:00", "__:__:__", {"", "  :  :  ", "19:30:00", "23:59:59"}};

// The highest digit each position takes, written out from the field layouts
// independently of the engine's own rules.
[[nodiscard]] char HighestDigit(const FieldKind& kind, std::size_t p, const std::string& shadow) {
  if (kind.isDate) {
    switch (p) {
      case 0: return '1';
      case 1: return shadow[0] == '1' ? '2' : '9';
      case 3: return '3';
      case 4: return shadow[3] == '3' ? '1' : '9';
      default: return '9';
    }
  }
  switch (p) {
    case 0: return '2';
    case 1: return shadow[0] == '2' ? '3' : '9';
    case 3:
    case 6: return '5';
    default: return '9';
  }
}

class Player {
 public:
  // The low two bits of the first byte pick the text, and the rest pick the caret in 0..size. For
  // example, 0x0E picks "07/04/2017" with the caret at 3 % 11 = 3. The box is built before Attach
  // so the engine sees the starting text.
  Player(const FieldKind& kind, std::span<const std::uint8_t> bytes, PlayResult& result)
      : m_kind(kind), m_bytes(bytes), m_result(result) {
    if (kind.isDate)
      m_engine = std::make_unique<CDateEdit>();
    else
      m_engine = std::make_unique<CTimeEdit>();
    const std::uint8_t first = Next();
    const std::string text(kind.texts[first % 4]);
    const int caret = static_cast<int>((first >> 2) % (text.size() + 1));
    m_box = ModelEditBox(text, caret, caret);
    m_baseLength = text.size();
    m_engine->Attach(&m_box);
  }

  void Run() {
    // The loop stops at the first violation. A violation in the date field therefore also leaves
    // the time field's run empty.
    while (m_pos < m_bytes.size() && m_result.violation.empty()) {
      const std::size_t before = m_box.Text().size();
      m_textSet = false;
      Step(Next());
      CheckAlways(before);
      ++m_step;
    }
  }

 private:
  // An exhausted stream yields 0, so a step missing its argument still runs.
  [[nodiscard]] std::uint8_t Next() { return m_pos < m_bytes.size() ? m_bytes[m_pos++] : 0; }

  void Fail(const std::string& what) {
    if (m_result.violation.empty())
      m_result.violation = std::string(m_kind.isDate ? "date" : "time") + " field, step " +
                           std::to_string(m_step) + ": " + what + " (text \"" + m_box.Text() +
                           "\", shadow \"" + m_engine->Shadow() + "\")";
  }

  // The top three bits choose the action, and the low five are its argument. Bytes below 0x60 type
  // the digit b % 10. Cases 3 and 6 consume one and two further bytes.
  void Step(std::uint8_t b) {
    const unsigned arg = b & 0x1Fu;
    switch (b >> 5) {
      case 0:
      case 1:
      case 2:
        TypeDigit(static_cast<char>('0' + b % 10));
        break;
      case 3: {  // any ASCII character, control characters included
        const unsigned c = Next() & 0x7Fu;
        // A control character passes unchecked, and the separator step after
        // it overwrites a selection: the length is no longer bounded.
        if ((c < 0x20 && c != 8) || c == 0x7F) m_unbounded = true;
        m_engine->OnChar(c);
        break;
      }
      case 4:
        m_engine->OnChar(8);
        break;
      case 5: {
        constexpr std::array keys{VirtualKey::Delete, VirtualKey::Insert, VirtualKey::Left,
                                  VirtualKey::Right,  VirtualKey::Home,   VirtualKey::End};
        m_engine->OnKeyDown(KeyCode(keys[arg % keys.size()]));
        break;
      }
      case 6: {  // a selection made with the mouse
        const int span = static_cast<int>(m_box.Text().size()) + 1;
        const int anchor = Next() % span;
        m_box.SetSel(anchor, Next() % span);
        break;
      }
      default:
        if (arg < 16) {  // the form sets the text
          m_box.SetText(std::string(m_kind.texts[arg % 4]));
          m_baseLength = m_box.Text().size();
          m_textSet = true;
        } else {  // a character beyond ASCII, inserted unchecked
          m_unbounded = true;
          // Arguments 16 to 31 give 0x80 to 0xF8 in steps of 8.
          m_engine->OnChar(0x80u + (arg - 16) * 8);
        }
        break;
    }
  }

  void TypeDigit(char digit) {
    const std::size_t maskLength = m_kind.mask.size();
    std::string shadow = m_engine->Shadow();
    if (shadow.empty()) shadow = "01/01/2000";
    const int beeps = m_box.BeepCount();
    const std::string text = m_box.Text();

    // Past the mask, the engine must beep exactly once and leave the text unchanged.
    auto p = static_cast<std::size_t>(m_box.GetSel().start);
    if (p >= maskLength) {
      m_engine->OnChar(static_cast<unsigned char>(digit));
      if (m_box.BeepCount() != beeps + 1) Fail("typing past the end did not beep once");
      if (m_box.Text() != text) Fail("typing past the end changed the text");
      return;
    }
    // For example, a caret at 2 in a date is judged at position 3.
    if (m_kind.literal[p] != '_') ++p;  // the caret steps over the separator first

    // In a time field, typing "2" over the hour's tens while the units digit is 4 to 9 must pull
    // the units down to 3.
    const bool correction = !m_kind.isDate && p == 0 && digit == '2' && shadow[1] >= '4' && shadow[1] <= '9';
    m_engine->OnChar(static_cast<unsigned char>(digit));

    const bool allowed = digit <= HighestDigit(m_kind, p, shadow);
    // A digit counts as accepted when the caret moved past its position.
    const bool accepted = m_box.Caret() > static_cast<int>(p);
    if (m_box.BeepCount() != beeps) Fail("a digit at a digit position beeped");
    if (accepted != allowed) Fail(std::string("digit ") + digit + (allowed ? " refused" : " accepted") +
                                  " at " + std::to_string(p));
    if (accepted) {
      ++m_result.acceptedDigits;
      if (m_box.Text().size() <= p || m_box.Text()[p] != digit) Fail("accepted digit not in the text");
      if (m_engine->Shadow()[p] != digit) Fail("accepted digit not in the shadow");
    } else {
      ++m_result.refusedDigits;
    }
    if (correction) {
      ++m_result.hourCorrections;
      // The correction shows on screen where the text has a units digit; a
      // shorter text set from outside is simply overwritten by the "2".
      const std::string& after = m_box.Text();
      if (m_engine->Shadow()[1] != '3' || (text.size() >= 2 && after[1] != '3'))
        Fail("a 2 over the hour's tens digit left its units digit above 3");
    }
  }

  void CheckAlways(std::size_t lengthBefore) {
    const std::size_t length = m_box.Text().size();
    const std::size_t shadowLength = m_engine->Shadow().size();
    if (shadowLength != 0 && shadowLength != 10) Fail("the shadow changed its length");
    if (m_box.Caret() < 0 || static_cast<std::size_t>(m_box.Caret()) > length) Fail("caret outside the text");
    // Once set, m_unbounded is never cleared, so the length checks stay off for the rest of the
    // run.
    if (m_unbounded) return;
    // Only a text set from outside may shorten the text. Growth is bounded by the longer of the
    // mask and the last text set.
    if (length < lengthBefore && !m_textSet) Fail("the text shortened");
    if (length > std::max(m_baseLength, m_kind.mask.size())) Fail("the text grew beyond the mask");
  }

  const FieldKind& m_kind;
  std::span<const std::uint8_t> m_bytes;
  PlayResult& m_result;
  std::size_t m_pos = 0;
  int m_step = 0;
  ModelEditBox m_box;
  std::unique_ptr<CMaskEdit> m_engine;
  std::size_t m_baseLength = 0;
  // A character outside printable ASCII was typed: the length may change.
  bool m_unbounded = false;
  bool m_textSet = false;  // this step set the text from outside
};

}  // namespace

// Both players write to one result, so the counts sum over both fields.
PlayResult PlayKeys(std::span<const std::uint8_t> bytes) {
  PlayResult result;
  for (const FieldKind* kind : {&kDate, &kTime}) {
    Player player(*kind, bytes, result);
    player.Run();
  }
  return result;
}

}  // namespace spotcard::controls::fuzz
