/*
 * Formats a number through "positive;negative" sections. FormatFloat cuts the section texts at
 * semicolons and lets Section count each one's digit places. It rounds a DecimalDigits copy of the
 * value to the chosen section's fraction places, then settles the section again, because rounding
 * can bring a negative value to zero. SectionWriter walks the section's characters once, filling
 * each '0' from the rounded digits and adding the separators.
 */
#include "platform/rtl/FormatFloat.h"

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/FloatToStr.h"

#include <string_view>

namespace {

// What a section asks for: digit places on either side of the decimal point, and grouping.
struct Section {
    std::string_view text;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    bool thousands = false;

    // Each '0' counts on the side of the first '.'. A ',' anywhere turns on grouping, so
    // "0,000.00" gives 4 integer places, 2 fraction places and grouping.
    explicit Section(std::string_view pattern) : text(pattern) {
        bool afterPoint = false;
        for (const char c : text) {
            if (c == '0')
                ++(afterPoint ? fractionPlaces : integerPlaces);
            else if (c == '.')
                afterPoint = true;
            else if (c == ',')
                thousands = true;
        }
    }
    bool hasDigits() const { return integerPlaces + fractionPlaces > 0; }
};

// Produces a section's text for a rounded number, walking the pattern and filling its digit places.
class SectionWriter {
public:
    SectionWriter(const Section& section, const DecimalDigits& number, const TFormatSettings& settings)
        : m_section(section), m_settings(settings),
          m_fraction(number.fractionDigits(section.fractionPlaces)) {
        // Without digit places there is no number to show, only the section's other characters.
        if (!section.hasDigits())
            return;
        // Without integer places a zero integer part is dropped, so ".00" writes 0.5 as ".50". A
        // shorter integer is padded with zeros: 3 places and "7" give "007".
        m_integer = section.integerPlaces == 0 && number.integerDigits() == "0" ? "" : number.integerDigits();
        if (static_cast<int>(m_integer.size()) < section.integerPlaces)
            m_integer.insert(0, static_cast<size_t>(section.integerPlaces) - m_integer.size(), '0');
    }

    std::string write() {
        bool afterPoint = false;
        int integerPlace = 0;
        size_t fractionAt = 0;
        for (const char c : m_section.text) {
            if (c == '0' && !afterPoint) {
                // The first place takes the digits beyond the pattern's places as well.
                const size_t surplus = m_integer.size() - static_cast<size_t>(m_section.integerPlaces);
                writeIntegerDigits(integerPlace == 0 ? 0 : surplus + static_cast<size_t>(integerPlace),
                                   surplus + static_cast<size_t>(integerPlace) + 1);
                ++integerPlace;
            } else if (c == '0') {
                m_out += m_fraction[fractionAt++];
            } else if (c == '.' && !afterPoint) {
                afterPoint = true;
                // With no integer places, the whole integer part goes at the point. The separator
                // follows only when fraction places do, so "0." shows no point.
                if (m_section.integerPlaces == 0)
                    writeIntegerDigits(0, m_integer.size());
                if (m_section.fractionPlaces > 0)
                    m_out += m_settings.DecimalSeparator;
            } else if (c != ',') {
                m_out += c;
            }
        }
        return m_out;
    }

private:
    void writeIntegerDigits(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            m_out += m_integer[i];
            const size_t placesLeft = m_integer.size() - 1 - i;
            // A separator follows a digit whose count of remaining digits is a positive multiple
            // of three: "1234567" gets one after "1" (6 left) and one after "4" (3 left).
            if (m_section.thousands && placesLeft > 0 && placesLeft % 3 == 0)
                m_out += m_settings.ThousandSeparator;
        }
    }

    const Section& m_section;
    const TFormatSettings& m_settings;
    std::string m_integer;
    std::string m_fraction;
    std::string m_out;
};

// Returns the index-th section, or empty when the pattern has fewer. Index 1 of "0.00" is empty,
// which makes ownNegative false.
std::string_view sectionText(std::string_view pattern, int index) {
    for (int i = 0; i < index; ++i) {
        const auto semicolon = pattern.find(';');
        if (semicolon == std::string_view::npos)
            return {};
        pattern.remove_prefix(semicolon + 1);
    }
    return pattern.substr(0, pattern.find(';'));
}

} // namespace

std::string FormatFloat(const std::string& pattern, long double value, const TFormatSettings& settings) {
    if (pattern.empty())
        return FloatToStr(static_cast<double>(value), settings);
    if (const std::string text = NonFiniteText(value); !text.empty())
        return text;
    const Section positive(sectionText(pattern, 0));
    const std::string_view negativeText = sectionText(pattern, 1);
    const bool ownNegative = !negativeText.empty();
    const Section negative(negativeText);

    DecimalDigits number(value);
    // The negative section is picked before rounding so that its fraction places apply. If
    // rounding makes the value non-negative, for example -0.004 with "0.00;(0.00)", the positive
    // section is used instead.
    const Section* section = number.negative() && ownNegative ? &negative : &positive;
    number.roundToFraction(section->fractionPlaces);
    if (!number.negative())
        section = &positive;
    const std::string text = SectionWriter(*section, number, settings).write();
    // A minus is added only when a negative value goes through the first section, and only if that
    // section writes a number.
    return number.negative() && !ownNegative && section->hasDigits() ? "-" + text : text;
}
