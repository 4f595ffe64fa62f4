/*
 * Turns numbers and composite patterns such as "{0,6:F1}" into text for a given culture. A numeric
 * FormatArg is first reduced to a Digits value, a plain string of decimal digits with a scale, and
 * the text builders then work on those digits alone. A format of one letter with an optional
 * precision goes to a standard builder, and other formats go through the three passes of
 * CustomText. Separators, signs and affixes come from a Culture that is read from ICU once per
 * name and cached for the life of the process. One mutex guards both that cache and the current
 * culture name.
 */
#include "engine/Format.h"

#include "engine/Log.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// ---- culture data -----------------------------------------------------------------------------

struct Culture {
    // False when ICU cannot resolve the name. The other fields then keep the defaults below, so
    // formatting with an unknown culture still gives invariant text.
    bool known = true;
    std::string decimal = ".";
    std::string group = ",";
    std::string minus = "-";
    std::string plus = "+";
    std::string percent = "%";
    std::string permille = "\xE2\x80\xB0";
    std::string nan = "NaN";
    std::string infinity = "Infinity";
    std::string negativeInfinity = "-Infinity";
    int groupSize = 3;
    // Size of the groups after the first one, counted from the point. With 3 and then 2, 1234567
    // reads 12,34,567.
    int secondaryGroupSize = 3;
    // Text around a negative number in the N format, sign included, so a culture may put its minus
    // after the digits. The percent affixes below do the same for P and carry the percent sign as
    // well.
    std::string numberNegPrefix = "-", numberNegSuffix;
    std::string percentPosPrefix, percentPosSuffix = " %";
    std::string percentNegPrefix = "-", percentNegSuffix = " %";
};

std::string Utf8(const icu::UnicodeString& s)
{
    std::string out;
    s.toUTF8String(out);
    return out;
}

bool IcuHasLanguage(const icu::Locale& locale)
{
    // A well-formed tag parses even when ICU has no data for its language, so the language is
    // looked up among the available locales. Only the language part is compared; an unusual region
    // does not make a culture unknown. The set is built on the first call.
    static const std::set<std::string> languages = [] {
        std::set<std::string> out;
        int32_t count = 0;
        const icu::Locale* all = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) out.insert(all[i].getLanguage());
        return out;
    }();
    return languages.count(locale.getLanguage()) > 0;
}

std::unique_ptr<Culture> LoadCulture(const std::string& name)
{
    auto c = std::make_unique<Culture>();
    if (name.empty()) return c; // invariant
    // ICU functions return at once when the status they receive already holds a failure, so it is
    // set back to zero before each independent step below. Otherwise one failed step would
    // silently disable the next.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    if (U_FAILURE(status) || locale.isBogus() || !IcuHasLanguage(locale)) {
        c->known = false;
        return c;
    }
    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) {
        c->known = false;
        return c;
    }
    using S = icu::DecimalFormatSymbols;
    c->decimal = Utf8(symbols.getSymbol(S::kDecimalSeparatorSymbol));
    c->group = Utf8(symbols.getSymbol(S::kGroupingSeparatorSymbol));
    c->minus = Utf8(symbols.getSymbol(S::kMinusSignSymbol));
    c->plus = Utf8(symbols.getSymbol(S::kPlusSignSymbol));
    c->percent = Utf8(symbols.getSymbol(S::kPercentSymbol));
    c->permille = Utf8(symbols.getSymbol(S::kPerMillSymbol));
    c->nan = Utf8(symbols.getSymbol(S::kNaNSymbol));
    c->infinity = Utf8(symbols.getSymbol(S::kInfinitySymbol));
    c->negativeInfinity = c->minus + c->infinity;

    status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
    // If creation failed or the object is of another class, the cast gives null and the default
    // affixes and group sizes stay in place.
    if (auto* df = dynamic_cast<icu::DecimalFormat*>(number.get()); df && U_SUCCESS(status)) {
        icu::UnicodeString p, s;
        df->getNegativePrefix(p);
        df->getNegativeSuffix(s);
        c->numberNegPrefix = Utf8(p);
        c->numberNegSuffix = Utf8(s);
        if (df->getGroupingSize() > 0) c->groupSize = df->getGroupingSize();
        // A pattern with a single group size reports no secondary one; the primary then repeats.
        // Both sizes thus end up above zero, which the loop in IntegerPart needs in order to end.
        c->secondaryGroupSize = df->getSecondaryGroupingSize() > 0 ? df->getSecondaryGroupingSize() : c->groupSize;
    }
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(locale, status));
    if (auto* df = dynamic_cast<icu::DecimalFormat*>(percent.get()); df && U_SUCCESS(status)) {
        icu::UnicodeString a, b, x, y;
        df->getPositivePrefix(a);
        df->getPositiveSuffix(b);
        df->getNegativePrefix(x);
        df->getNegativeSuffix(y);
        c->percentPosPrefix = Utf8(a);
        c->percentPosSuffix = Utf8(b);
        c->percentNegPrefix = Utf8(x);
        c->percentNegSuffix = Utf8(y);
    }
    return c;
}

// Guards both the culture cache and g_current. It is not recursive, so nothing that calls
// GetCulture may hold it.
std::mutex g_mutex;
std::string g_current; // invariant until the localisation layer sets a culture

const Culture& GetCulture(std::string_view name)
{
    // Never destroyed: formatting may still run during static teardown.
    static auto* cache = new std::map<std::string, std::unique_ptr<Culture>, std::less<>>();
    // Held while a culture loads, so two threads asking for the same new name do not load it
    // twice. Entries are never removed and each Culture sits behind its own pointer, so the
    // returned reference stays valid after the lock is released. Unknown names are cached too.
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = cache->find(name);
    if (it != cache->end()) return *it->second;
    std::string key(name);
    auto [pos, inserted] = cache->emplace(key, LoadCulture(key));
    return *pos->second;
}

// ---- decimal digits ---------------------------------------------------------------------------

// value = 0.d1d2d3... x 10^scale; `d` has no leading or trailing zeros, empty for zero.
struct Digits {
    // May be true for zero, as with -0.0 or a value that rounded away; the code that writes a sign
    // also tests IsZero.
    bool negative = false;
    std::string d;
    // 123.45 is "12345" with scale 3, and 0.05 is "5" with scale -1.
    int scale = 0;
    bool IsZero() const { return d.empty(); }
};

void Normalise(Digits& n)
{
    // Each leading zero dropped moves the point by one, so the scale falls with it; trailing zeros
    // carry no weight and leave the scale alone. "005" with scale 1, read from "0.05", becomes "5"
    // with scale -1.
    size_t lead = 0;
    while (lead < n.d.size() && n.d[lead] == '0') ++lead;
    n.d.erase(0, lead);
    n.scale -= static_cast<int>(lead);
    while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
    if (n.d.empty()) n.scale = 0;
}

Digits FromMagnitude(uint64_t magnitude, bool negative)
{
    Digits n;
    n.negative = negative;
    if (magnitude == 0) return n;
    n.d = std::to_string(magnitude);
    // Taken before Normalise cuts trailing zeros: 1200 has scale 4 and ends as "12".
    n.scale = static_cast<int>(n.d.size());
    Normalise(n);
    return n;
}

// "-123.4500" or "1.2345e+05" into digits.
Digits FromText(const char* text)
{
    Digits n;
    const char* p = text;
    if (*p == '-') {
        n.negative = true;
        ++p;
    }
    // The digits before the point plus the exponent give the scale: "1.2345e+05" has 1 + 5 = 6,
    // and 0.12345 x 10^6 is 123450.
    int intDigits = 0;
    bool seenPoint = false;
    for (; *p && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        n.d += *p;
        if (!seenPoint) ++intDigits;
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') exponent = std::atoi(p + 1);
    n.scale = intDigits + exponent;
    Normalise(n);
    return n;
}

Digits FromPrintf(const char* spec, int precision, double value)
{
    // The first call only measures. A large double printed with "%.*f" can need over 300 digits,
    // so no fixed buffer would do.
    int size = std::snprintf(nullptr, 0, spec, precision, value);
    std::vector<char> buf(static_cast<size_t>(size) + 1);
    std::snprintf(buf.data(), buf.size(), spec, precision, value);
    Digits n = FromText(buf.data());
    n.negative = std::signbit(value);
    return n;
}

// Exactly rounded to `decimals` places after the point (ties to even on the binary value).
Digits FixedDigits(double v, int decimals)
{
    return FromPrintf("%.*f", decimals, v);
}
// Exactly rounded to `significant` digits.
Digits SignificantDigits(double v, int significant)
{
    if (v == 0) {
        Digits n;
        n.negative = std::signbit(v);
        return n;
    }
    // "%e" puts one digit before the point, hence one decimal fewer than the digits asked for.
    // Three digits of 1234.5 print as "1.23e+03", which becomes "123" with scale 4.
    return FromPrintf("%.*e", significant - 1, v);
}
// The shortest digits that read back as the same value.
Digits ShortestDigits(double v, bool isFloat)
{
    // One byte is held back from to_chars, which writes no terminator, for the '\0' that FromText
    // stops at. The cast to float matters: 0.1f widened to double would need many more digits to
    // read back than the single 1 it needs as a float.
    char buf[64];
    std::to_chars_result r =
        isFloat ? std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(v), std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
    *r.ptr = '\0';
    Digits n = FromText(buf);
    n.negative = std::signbit(v);
    return n;
}

// Keeps `pos` digits, rounding half away from zero on the decimal digits.
void RoundDigits(Digits& n, int pos)
{
    // The cut lies at least one place to the left of the first digit, so the value is under half a
    // unit and becomes zero: 0.04 to no decimals has scale -1 and pos -1. A pos of 0 still goes
    // on, because the first digit then decides, and 0.5 rounds to 1.
    if (pos < 0) {
        n.d.clear();
        n.scale = 0;
        return;
    }
    // There is nothing to cut. The digits are not padded here, since DigitAt supplies the missing
    // zeros.
    if (static_cast<size_t>(pos) >= n.d.size()) return;
    bool up = n.d[pos] >= '5';
    n.d.resize(pos);
    if (up) {
        // A carry runs left over the nines, which are cut because they turn into trailing zeros.
        // 9.996 to two decimals keeps "999" and rounds up; no digit is left to raise, so it
        // becomes "1" and the scale goes from 1 to 2, giving 10.
        int i = pos;
        while (i > 0 && n.d[i - 1] == '9') --i;
        if (i > 0) {
            n.d.resize(i);
            ++n.d[i - 1];
        } else {
            n.d = "1";
            ++n.scale;
        }
    }
    Normalise(n);
}

char DigitAt(const Digits& n, int index)
{
    // Positions on either side of the stored digits read as '0'. The builders rely on this for the
    // zeros after the point in 0.05 and for the trailing zeros Normalise removed.
    return index >= 0 && static_cast<size_t>(index) < n.d.size() ? n.d[index] : '0';
}

std::string IntegerPart(const Digits& n, const Culture* grouping)
{
    std::string digits;
    if (n.scale <= 0)
        digits = "0";
    else
        for (int i = 0; i < n.scale; ++i) digits += DigitAt(n, i);
    if (!grouping) return digits;
    // Insert separators from the right: primary group first, then the secondary size.
    std::string out;
    int len = static_cast<int>(digits.size());
    std::vector<int> cuts; // positions (from the left) before which a separator goes
    // For 1234567 with sizes 3 and 2 the cuts are 4 and 2. They are collected from right to left,
    // so the loop below takes them from the back of the vector and writes 12,34,567.
    int pos = len - grouping->groupSize;
    while (pos > 0) {
        cuts.push_back(pos);
        pos -= grouping->secondaryGroupSize;
    }
    size_t next = cuts.size();
    for (int i = 0; i < len; ++i) {
        if (next > 0 && cuts[next - 1] == i) {
            out += grouping->group;
            --next;
        }
        out += digits[i];
    }
    return out;
}

std::string FractionPart(const Digits& n, int decimals)
{
    std::string out;
    // The index starts at the scale, which may be negative: 0.05 to two decimals reads positions
    // -1 and 0 and gives "05".
    for (int i = 0; i < decimals; ++i) out += DigitAt(n, n.scale + i);
    return out;
}

void AppendExponent(std::string& out, const Culture& c, int exponent, char letter, int minDigits, bool positiveSign)
{
    out += letter;
    if (exponent < 0)
        out += c.minus;
    else if (positiveSign)
        out += c.plus;
    // Widened to 64 bits before negating, so that the lowest int does not overflow. The padding
    // counts digits without the sign: 5 with at least three digits and a plus sign gives "E+005".
    std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// ---- standard formats -------------------------------------------------------------------------

struct Standard {
    char letter = 0;
    int precision = -1; // -1 when none was given
};

// A standard format is one letter and up to two digits; anything else is custom.
bool ParseStandard(std::string_view f, Standard& s)
{
    if (f.empty()) {
        s = {'G', -1};
        return true;
    }
    char c = f[0];
    // A lone letter is taken as a standard format even when no builder knows it, so "Q" ends in an
    // exception and is not copied as literal text.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    if (f.size() > 3) return false;
    int precision = -1;
    if (f.size() > 1) {
        // An explicit 0 must stay distinct from the -1 for no precision: "F" writes two decimals,
        // "F0" none.
        precision = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            if (f[i] < '0' || f[i] > '9') return false;
            precision = precision * 10 + (f[i] - '0');
        }
    }
    s = {c, precision};
    return true;
}

std::string Signed(const Digits& n, const Culture& c, std::string body)
{
    // The minus is dropped when rounding left nothing, so -0.001 with "F2" gives "0.00".
    return n.negative && !n.IsZero() ? c.minus + body : body;
}

std::string FixedText(const Digits& n, int decimals, const Culture& c, bool group)
{
    // Expects digits already rounded to `decimals`: extra ones would be cut off, not rounded. The
    // sign is left to the caller.
    std::string body = IntegerPart(n, group ? &c : nullptr);
    if (decimals > 0) body += c.decimal + FractionPart(n, decimals);
    return body;
}

std::string ScientificText(const Digits& n, int significant, char letter, const Culture& c)
{
    std::string out(1, DigitAt(n, 0));
    if (significant != 1) out += c.decimal;
    for (int i = 1; i < significant; ++i) out += DigitAt(n, i);
    // The scale counts from a point before the first digit while the text has it after that digit,
    // hence the minus one. 12345 with "E2" has scale 5 and gives "1.23E+004". Zero has scale 0 and
    // needs its own case to avoid an exponent of -1.
    AppendExponent(out, c, n.IsZero() ? 0 : n.scale - 1, letter, 3, true);
    return Signed(n, c, out);
}

std::string GeneralText(const Digits& n, int maxDigits, bool suppressScientific, char letter, const Culture& c)
{
    int digPos = n.scale;
    bool scientific = false;
    // Plain notation covers numbers with up to maxDigits integer digits and down to three zeros
    // after the point. 0.0001 has scale -3 and stays as it is; 0.00001 has scale -4 and becomes
    // "1E-05".
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::string out;
    size_t idx = 0;
    if (digPos > 0) {
        do {
            out += idx < n.d.size() ? n.d[idx++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // The point appears only when digits remain to follow it, so this form never ends in a bare
    // point or padded zeros. A digPos below zero stands for the zeros between the point and the
    // first digit.
    if (idx < n.d.size() || digPos < 0) {
        out += c.decimal;
        for (; digPos < 0; ++digPos) out += '0';
        while (idx < n.d.size()) out += n.d[idx++];
    }
    if (scientific) AppendExponent(out, c, n.scale - 1, letter == 'g' ? 'e' : 'E', 2, true);
    return Signed(n, c, out);
}

std::string PercentText(Digits n, int decimals, const Culture& c)
{
    // The caller has already multiplied by 100 by raising the scale, so rounding applies to the
    // percentage: 0.1234 with "P1" arrives with scale 2, keeps three digits and gives "12.3 %" in
    // the invariant culture.
    RoundDigits(n, n.scale + decimals);
    std::string body = FixedText(n, decimals, c, true);
    if (n.negative && !n.IsZero()) return c.percentNegPrefix + body + c.percentNegSuffix;
    return c.percentPosPrefix + body + c.percentPosSuffix;
}

std::string NumberText(Digits n, int decimals, const Culture& c)
{
    RoundDigits(n, n.scale + decimals);
    std::string body = FixedText(n, decimals, c, true);
    // Tested after rounding, so a value that became zero takes no negative affixes.
    if (n.negative && !n.IsZero()) return c.numberNegPrefix + body + c.numberNegSuffix;
    return body;
}

// ---- custom formats ---------------------------------------------------------------------------

// Start of section `index` (0 positive, 1 negative, 2 zero); a missing or empty one is section 0.
size_t FindSection(std::string_view f, int index)
{
    if (index == 0) return 0;
    size_t i = 0;
    int section = 0;
    while (i < f.size()) {
        char ch = f[i];
        // Quoted and escaped text is stepped over so that a ';' inside it does not count as a
        // section break. An unclosed quote runs to the end of the format.
        if (ch == '\'' || ch == '"') {
            size_t close = f.find(ch, i + 1);
            i = close == std::string_view::npos ? f.size() : close + 1;
            continue;
        }
        if (ch == '\\') {
            i += 2;
            continue;
        }
        if (ch == ';') {
            ++section;
            ++i;
            if (section == index) {
                if (i >= f.size() || f[i] == ';') return 0;
                return i;
            }
            continue;
        }
        ++i;
    }
    return 0;
}

bool IsPermille(std::string_view f, size_t i)
{
    // The sign takes three bytes in UTF-8, so callers advance by 3 on a match. `i` must not be
    // past the end of `f`, where compare throws; near the end it just compares fewer bytes.
    return f.compare(i, 3, "\xE2\x80\xB0") == 0;
}

// What one section of a custom format asks for, read in the first pass over it.
struct CustomLayout {
    size_t section = 0;          // where the section starts in the format
    int digitCount = 0;          // '#' and '0' placeholders
    int decimalPos = -1;         // placeholders before the first '.' (all of them without one)
    int firstDigit = 0x7FFFFFFF; // placeholders before the first '0'
    int lastDigit = 0;           // placeholders up to and including the last '0'
    int thousandPos = -1;        // placeholders before the last run of ','
    int thousandCount = 0;       // the ',' in that run
    bool thousandSeps = false;   // whether the integer part is grouped
    bool scientific = false;     // an 'E0', 'E+0' or 'E-0' exponent
    int scaleAdjust = 0;         // powers of ten from '%', '‰' and ',' just before the point
};

// Pass 1: reads the section that starts at `section`: its placeholders, point, grouping, scaling
// and exponent. Quoted and escaped text is skipped.
CustomLayout ScanSection(std::string_view f, size_t section)
{
    // For "#,##0.00" the scan ends with digitCount 6, decimalPos 4, firstDigit 3, lastDigit 6 and
    // thousandPos 1. As the comma does not touch the point, thousandSeps is set.
    CustomLayout l;
    l.section = section;
    for (size_t i = section; i < f.size() && f[i] != ';';) {
        char ch = f[i];
        if (IsPermille(f, i)) {
            l.scaleAdjust += 3;
            i += 3;
            continue;
        }
        ++i;
        switch (ch) {
        case '#':
            ++l.digitCount;
            break;
        case '0':
            if (l.firstDigit == 0x7FFFFFFF) l.firstDigit = l.digitCount;
            ++l.digitCount;
            l.lastDigit = l.digitCount;
            break;
        case '.':
            if (l.decimalPos < 0) l.decimalPos = l.digitCount;
            break;
        case ',':
            // A comma before the first placeholder or after the point has no effect. One that
            // directly follows another extends the run; one after further placeholders turns the
            // earlier run into grouping. "0,0,," therefore groups and also divides by a million,
            // so 1234567890 gives "1,235".
            if (l.digitCount > 0 && l.decimalPos < 0) {
                if (l.thousandPos >= 0) {
                    if (l.thousandPos == l.digitCount) {
                        ++l.thousandCount;
                        break;
                    }
                    l.thousandSeps = true;
                }
                l.thousandPos = l.digitCount;
                l.thousandCount = 1;
            }
            break;
        case '%':
            l.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
            while (i < f.size() && f[i] != ch) ++i;
            if (i < f.size()) ++i;
            break;
        case '\\':
            if (i < f.size()) ++i;
            break;
        case 'E':
        case 'e':
            // Without a zero after it, or after its sign, the letter is literal text. The zeros
            // are consumed here because they set the exponent's width and must not count as digit
            // placeholders.
            if ((i < f.size() && f[i] == '0') ||
                (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
                while (++i < f.size() && f[i] == '0') {
                }
                l.scientific = true;
            }
            break;
        default:
            break;
        }
    }
    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    // A run of ',' right before the point scales by a thousand each; elsewhere ',' groups.
    if (l.thousandPos >= 0) {
        if (l.thousandPos == l.decimalPos)
            l.scaleAdjust -= l.thousandCount * 3;
        else
            l.thousandSeps = true;
    }
    return l;
}

// Pass 2: picks the section for the value (positive, negative or zero), scales the digits and rounds
// them to the placeholders. A value that rounds to zero is laid out again in the zero section when
// the format has one of its own.
CustomLayout ChooseSection(Digits& n, std::string_view f)
{
    // Runs at most twice, since a zero value returns at once. With "0.0;(0.0);-" the value -0.04
    // starts in the negative section, rounds to zero and is then laid out by the third section as
    // "-".
    while (true) {
        CustomLayout l = ScanSection(f, FindSection(f, n.IsZero() ? 2 : (n.negative ? 1 : 0)));
        if (n.IsZero()) {
            // Zero skips scaleAdjust: a '%' or a scaling comma must not give it a scale, or it
            // would gain integer digits.
            n.scale = 0;
            return l;
        }
        n.scale += l.scaleAdjust;
        // An exponent format keeps as many digits as there are placeholders, wherever the point
        // is. Otherwise the digits kept are the integer digits plus one for each placeholder after
        // the point.
        const int pos = l.scientific ? l.digitCount : n.scale + l.digitCount - l.decimalPos;
        RoundDigits(n, pos);
        if (n.IsZero() && FindSection(f, 2) != l.section) continue;
        return l;
    }
}

// The digit positions (counted from the point) after which a group separator goes, nearest first
// from the far end: the culture's first group size, then its secondary size.
std::vector<int> GroupSeparatorPositions(int digPos, int adjust, int firstDigit, const Culture& c)
{
    std::vector<int> sepPos;
    // With a negative adjust this comes back to the value's own integer digits, so '#'
    // placeholders left empty bring in no separators, while positions forced by a '0' do count.
    // Seven digits with sizes 3 and 2 give positions 3 and 5.
    int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
    int size = c.groupSize;
    int total = size;
    bool first = true;
    while (numDigits > total && size > 0) {
        sepPos.push_back(total);
        if (first) {
            size = c.secondaryGroupSize;
            first = false;
        }
        total += size;
    }
    return sepPos;
}

// Pass 3: writes the section with the rounded digits: placeholders, point, group separators,
// percent and permille signs, the exponent, quoted and escaped text; the minus sign in front when the
// value is negative and the positive section serves it.
std::string CustomText(Digits n, std::string_view f, const Culture& c)
{
    CustomLayout l = ChooseSection(n, f);
    const size_t section = l.section;
    const int digitCount = l.digitCount;
    const int decimalPos = l.decimalPos;
    const bool thousandSeps = l.thousandSeps;
    bool scientific = l.scientific;
    // From here on both are positions relative to the point: zeros are forced from firstDigit on
    // the left down to lastDigit on the right. For "#,##0.00" they are 1 and -2.
    const int firstDigit = l.firstDigit < decimalPos ? decimalPos - l.firstDigit : 0;
    const int lastDigit = l.lastDigit > decimalPos ? decimalPos - l.lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos counts integer positions down to 0 at the point and goes negative after it.
        // adjust is the number of digits beyond the placeholders, or, when negative, of
        // placeholders without a digit. 1234567 in "#,##0" starts with digPos 7 and adjust 3.
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }

    const std::vector<int> sepPos =
        thousandSeps ? GroupSeparatorPositions(digPos, adjust, firstDigit, c) : std::vector<int>{};
    int sepCtr = static_cast<int>(sepPos.size()) - 1;
    auto maybeSeparator = [&](std::string& out) {
        // Called after a digit is written but before digPos is lowered, which is why it compares
        // with the position plus one. In 1234567 grouped by threes, the separator for position 6
        // follows the digit written at digPos 7.
        if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[sepCtr] + 1) {
            out += c.group;
            --sepCtr;
        }
    };

    // A negative section of its own supplies its own sign: -5 gives "(5)" with "0;(0)", but "-5"
    // with "0".
    bool negativeSign = n.negative && !n.IsZero() && section == 0;
    std::string out;
    size_t idx = 0;
    bool decimalWritten = false;
    for (size_t i = section; i < f.size() && f[i] != ';';) {
        char ch = f[i];
        bool permille = IsPermille(f, i);
        i += permille ? 3 : 1;
        // The first placeholder or point also writes the digits that have no placeholder. For 1234
        // in "0", adjust is 3, so "123" is written here and the '0' itself then takes the 4.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out += idx < n.d.size() ? n.d[idx++] : '0';
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        if (permille) {
            out += c.permille;
            continue;
        }
        switch (ch) {
        case '#':
        case '0': {
            char d;
            if (adjust < 0) {
                ++adjust;
                // A placeholder left of the value's first digit shows a zero only from the first
                // '0' onwards. 5 in "#00" has firstDigit 2: the '#' at position 3 writes nothing,
                // the next writes 0, and the result is "05".
                d = digPos <= firstDigit ? '0' : '\0';
            } else {
                // Once the digits run out, zeros continue only up to the last '0' of the format:
                // 1.5 in "0.0#" stays "1.5".
                d = idx < n.d.size() ? n.d[idx++] : (digPos > lastDigit ? '0' : '\0');
            }
            if (d) {
                out += d;
                maybeSeparator(out);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point needs either a forced zero or a remaining digit after it, so 3 in "0.##"
            // gives "3".
            if (lastDigit < 0 || (decimalPos < digitCount && idx < n.d.size())) {
                out += c.decimal;
                decimalWritten = true;
            }
            break;
        case '%':
            out += c.percent;
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (i < f.size() && f[i] != ch) out += f[i++];
            if (i < f.size()) ++i;
            break;
        case '\\':
            if (i < f.size()) out += f[i++];
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out += ch;
                if (i < f.size() && (f[i] == '+' || f[i] == '-')) out += f[i++];
                while (i < f.size() && f[i] == '0') out += f[i++];
                break;
            }
            bool positiveSign = false;
            int zeros = 0;
            // `i` is at the first zero or at the sign. The loop below starts by stepping over that
            // character, so a zero found here is counted in advance, while after a sign the count
            // starts at none.
            if (i < f.size() && f[i] == '0')
                ++zeros;
            else if (i + 1 < f.size() && f[i] == '+' && f[i + 1] == '0')
                positiveSign = true;
            else if (i + 1 < f.size() && f[i] == '-' && f[i + 1] == '0') {
            } else {
                out += ch;
                break;
            }
            while (++i < f.size() && f[i] == '0') ++zeros;
            if (zeros > 10) zeros = 10;
            // decimalPos digits stand before the point, so the exponent shrinks by that many.
            // 12345 in "0.00E+00" has scale 5 and decimalPos 1 and gives "1.23E+04".
            int exponent = n.IsZero() ? 0 : n.scale - decimalPos;
            std::string e;
            AppendExponent(e, c, exponent, ch, zeros, positiveSign);
            out += e;
            // The exponent is written once; a later 'E0' in the same section is copied as text.
            scientific = false;
            break;
        }
        default:
            out += ch;
            break;
        }
    }
    // Inserted last so that it precedes literal text as well: -5 in "x0" gives "-x5".
    if (negativeSign && !out.empty()) out.insert(0, c.minus);
    return out;
}

// ---- entry points -----------------------------------------------------------------------------

std::string FormatInteger(const FormatArg::Integer& v, std::string_view format, const Culture& c)
{
    int bits = v.bytes * 8;
    // Keeps just the bits of the integer's own width. Shifting a 64-bit one by 64 would be
    // undefined, hence the separate case.
    uint64_t mask = bits >= 64 ? ~0ULL : ((1ULL << bits) - 1);
    uint64_t raw = v.bits & mask;
    bool negative = false;
    uint64_t magnitude = raw;
    if (v.isSigned && bits <= 64) {
        uint64_t signBit = 1ULL << (bits - 1);
        if (raw & signBit) {
            negative = true;
            // In one byte, -1 is 0xFF and gives 1, and -128 is 0x80 and gives 128.
            magnitude = (~raw + 1) & mask; // two's complement magnitude; the minimum fits as unsigned
        }
    }
    Digits n = FromMagnitude(magnitude, negative);

    Standard s;
    if (!ParseStandard(format, s)) return CustomText(n, format, c);
    int p = s.precision;
    switch (s.letter) {
    case 'D':
    case 'd': {
        std::string digits = std::to_string(magnitude);
        // Pads the magnitude before the sign is added, so -5 with "D3" gives "-005".
        if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, p - digits.size(), '0');
        return negative ? c.minus + digits : digits;
    }
    case 'X':
    case 'x': {
        static const char* upper = "0123456789ABCDEF";
        static const char* lower = "0123456789abcdef";
        const char* table = s.letter == 'X' ? upper : lower;
        std::string hex;
        // Works on the raw bits, not the magnitude, so a negative value shows its two's complement
        // at its own width: -1 in one byte is "FF". The do-while writes one digit for zero.
        uint64_t r = raw;
        do {
            hex.insert(hex.begin(), table[r & 15]);
            r >>= 4;
        } while (r);
        if (p > 0 && static_cast<int>(hex.size()) < p) hex.insert(0, p - hex.size(), '0');
        return hex;
    }
    case 'F':
    case 'f': {
        int d = p < 0 ? 2 : p;
        return Signed(n, c, FixedText(n, d, c, false));
    }
    case 'N':
    case 'n':
        return NumberText(n, p < 0 ? 2 : p, c);
    case 'P':
    case 'p':
        // Multiplies by 100 exactly by moving the point. Zero must keep scale 0, or IntegerPart
        // would write "00".
        n.scale += n.IsZero() ? 0 : 2;
        return PercentText(n, p < 0 ? 2 : p, c);
    case 'E':
    case 'e': {
        int d = p < 0 ? 6 : p;
        RoundDigits(n, d + 1);
        return ScientificText(n, d + 1, s.letter, c);
    }
    case 'G':
    case 'g':
        // Without a precision an integer is written in full, never with an exponent. With one it
        // may switch: 1234 with "G2" gives "1.2E+03".
        if (p <= 0) return GeneralText(n, 0, true, s.letter, c);
        RoundDigits(n, p);
        return GeneralText(n, p, false, s.letter, c);
    default:
        throw std::invalid_argument(kBadSpecifier);
    }
}

std::string FormatFloating(double v, bool isFloat, std::string_view format, const Culture& c)
{
    // NaN and the infinities have no digits to lay out, so they return here and the format is not
    // looked at, even when it is a bad one.
    if (std::isnan(v)) return c.nan;
    if (std::isinf(v)) return v > 0 ? c.infinity : c.negativeInfinity;

    Standard s;
    // A custom format sees the value after it has been cut to 7 or 15 significant digits, unlike
    // "F2", which rounds the exact binary value. The double 2.675 lies slightly below that figure,
    // so "F2" gives "2.67", whereas "0.00" rounds the digits 2675 and gives "2.68".
    if (!ParseStandard(format, s)) return CustomText(SignificantDigits(v, isFloat ? 7 : 15), format, c);
    int p = s.precision;
    switch (s.letter) {
    case 'F':
    case 'f': {
        int d = p < 0 ? 2 : p;
        Digits n = FixedDigits(v, d);
        return Signed(n, c, FixedText(n, d, c, false));
    }
    case 'N':
    case 'n': {
        int d = p < 0 ? 2 : p;
        return NumberText(FixedDigits(v, d), d, c);
    }
    case 'P':
    case 'p': {
        int d = p < 0 ? 2 : p;
        // Two extra decimals are kept because the scale then moves by two. The value is rounded
        // once, here, and PercentText finds nothing left to cut.
        Digits n = FixedDigits(v, d + 2);
        if (!n.IsZero()) n.scale += 2;
        return PercentText(n, d, c);
    }
    case 'E':
    case 'e': {
        int d = p < 0 ? 6 : p;
        return ScientificText(SignificantDigits(v, d + 1), d + 1, s.letter, c);
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        if (p <= 0 || s.letter == 'R' || s.letter == 'r') {
            Digits n = ShortestDigits(v, isFloat);
            // The limit grows with the digits needed, so a 16-digit whole double such as
            // 1234567890123456 is written in full, while 1e15, with a single digit and scale 16,
            // becomes "1E+15".
            int maxDigits = std::max(static_cast<int>(n.d.size()), isFloat ? 7 : 15);
            return GeneralText(n, maxDigits, false, s.letter == 'g' ? 'g' : 'G', c);
        }
        return GeneralText(SignificantDigits(v, p), p, false, s.letter, c);
    }
    default:
        // The sets of letters differ by type: 'D' and 'X' end here for floating values, 'R' for
        // integers.
        throw std::invalid_argument(kBadSpecifier);
    }
}

size_t CodePoints(std::string_view s)
{
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

std::string FormatArg::ToString(std::string_view format, std::string_view culture) const
{
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, v);
            } else if constexpr (std::is_same_v<T, Integer>) {
                // The culture is the one passed in; g_current is not consulted, and an empty name
                // selects the invariant culture.
                return FormatInteger(v, format, GetCulture(culture));
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatFloating(v, true, format, GetCulture(culture));
            } else if constexpr (std::is_same_v<T, double>) {
                return FormatFloating(v, false, format, GetCulture(culture));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                // The remaining types bring their own ToString and receive the format but not the
                // culture.
                return format.empty() ? v.ToString() : v.ToString(format);
            }
        },
        value_);
}

std::string Format::Current()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_current;
}

bool Format::IsKnownCulture(std::string_view name)
{
    return GetCulture(name).known;
}

bool Format::SetCurrentCulture(std::string_view name)
{
    // Must stay ahead of the lock below, because the check takes g_mutex itself inside GetCulture.
    // An unknown name leaves the current culture unchanged.
    if (!IsKnownCulture(name)) {
        Debug::LogWarning("Unknown culture: " + std::string(name));
        return false;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_current.assign(name.data(), name.size());
    return true;
}

std::string Format::Number(int64_t value, std::string_view format, std::string_view culture)
{
    // The overloads go through FormatArg, so a number reads the same here as in a composite
    // pattern. A bad specifier throws std::invalid_argument to the caller.
    return FormatArg(value).ToString(format, culture);
}
std::string Format::Number(uint64_t value, std::string_view format, std::string_view culture)
{
    return FormatArg(value).ToString(format, culture);
}
std::string Format::Number(double value, std::string_view format, std::string_view culture)
{
    return FormatArg(value).ToString(format, culture);
}
std::string Format::Number(float value, std::string_view format, std::string_view culture)
{
    return FormatArg(value).ToString(format, culture);
}

bool Format::TryComposite(std::string_view culture, std::string_view pattern, std::span<const FormatArg> args,
                          std::string& result, std::string* error)
{
    // Failure leaves `result` untouched, because the text is built in `out` and moved over only at
    // the end.
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::string out;
    size_t pos = 0, len = pattern.size();
    while (true) {
        while (pos < len) {
            char ch = pattern[pos++];
            if (ch == '}') {
                if (pos < len && pattern[pos] == '}') {
                    ++pos;
                    out += '}';
                    continue;
                }
                return fail("unmatched '}'");
            }
            if (ch == '{') {
                if (pos < len && pattern[pos] == '{') {
                    ++pos;
                    out += '{';
                    continue;
                }
                // Steps back onto the '{', so that after the loop pos < len means an item follows
                // and pos >= len means the pattern is used up.
                --pos;
                break;
            }
            out += ch;
        }
        if (pos >= len) break;
        ++pos; // the '{'
        if (pos >= len || pattern[pos] < '0' || pattern[pos] > '9') return fail("missing argument index");
        size_t index = 0;
        while (pos < len && pattern[pos] >= '0' && pattern[pos] <= '9') {
            index = index * 10 + static_cast<size_t>(pattern[pos++] - '0');
            // Checked after each digit, so a long run of digits is refused before the number can
            // overflow.
            if (index >= 1000000) return fail("argument index too large");
        }
        if (index >= args.size()) return fail("argument index out of range");
        while (pos < len && pattern[pos] == ' ') ++pos;
        bool left = false;
        size_t width = 0;
        if (pos < len && pattern[pos] == ',') {
            ++pos;
            while (pos < len && pattern[pos] == ' ') ++pos;
            if (pos < len && pattern[pos] == '-') {
                left = true;
                ++pos;
            }
            if (pos >= len || pattern[pos] < '0' || pattern[pos] > '9') return fail("bad alignment");
            while (pos < len && pattern[pos] >= '0' && pattern[pos] <= '9') {
                width = width * 10 + static_cast<size_t>(pattern[pos++] - '0');
                if (width >= 1000000) return fail("alignment too large");
            }
            while (pos < len && pattern[pos] == ' ') ++pos;
        }
        std::string_view itemFormat;
        if (pos < len && pattern[pos] == ':') {
            size_t start = ++pos;
            // The item format ends at the first '}'; doubled braces are not an escape inside it.
            while (pos < len && pattern[pos] != '}') {
                if (pattern[pos] == '{') return fail("'{' inside an item format");
                ++pos;
            }
            itemFormat = pattern.substr(start, pos - start);
        }
        if (pos >= len || pattern[pos] != '}') return fail("unterminated format item");
        ++pos;
        std::string text;
        try {
            // An unknown specifier throws from here and is turned into an ordinary failure, so one
            // bad item fails the whole pattern.
            text = args[index].ToString(itemFormat, culture);
        } catch (const std::exception&) {
            return fail("bad item format");
        }
        // The width is a minimum and longer text is kept whole. "{0,6:F1}" with 2.5 pads "2.5"
        // with three spaces on the left; a width of -6 puts them on the right.
        size_t shown = CodePoints(text);
        if (!left && shown < width) out.append(width - shown, ' ');
        out += text;
        if (left && shown < width) out.append(width - shown, ' ');
    }
    result = std::move(out);
    return true;
}

std::string Format::CompositeList(std::string_view culture, std::string_view pattern, std::span<const FormatArg> args)
{
    try {
        std::string out, error;
        if (TryComposite(culture, pattern, args, out, &error)) return out;
        Debug::LogWarning("Invalid format pattern (" + error + "): " + std::string(pattern));
    } catch (...) {
    }
    // Reached on a bad pattern or an exception: the caller gets the pattern itself, placeholders
    // unfilled, so there is still something to show.
    return std::string(pattern);
}

} // namespace Engine
