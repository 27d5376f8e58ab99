// Every locale Qt knows: a date-time written with the locale's short date and long time formats, and
// as a date-time field shows it, reads back as the same value (a two-digit year within the hundred
// years around the current one), and carries no punctuation left over from the parts of Qt's formats
// the platform does not write.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrToDateTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr int kCurrentYear = 2026;

struct Case {
    const char* name;
    int year, month, day, hour, min, sec;
    int twoDigitYear; // the year read back where the locale writes two-digit years
};

const Case cases[] = {
    {"midnight", 2026, 12, 14, 0, 0, 0, 2026},
    {"afternoon", 2025, 6, 30, 15, 11, 13, 2025},
    {"day zero", 1899, 12, 30, 0, 0, 0, 1999},
    {"last second", 9999, 12, 31, 23, 59, 59, 1999},
};

TDateTime dateTime(int year, int month, int day, int hour, int min, int sec) {
    TDateTime date = 0;
    TDateTime time = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, day, date));
    EXPECT_TRUE(TryEncodeTime(hour, min, sec, 0, time));
    return ComposeDateTime(date, time);
}

// Brackets left empty, blanks doubled or at either end, a mark written twice or standing alone
// between blanks, a comma or colon at the end.
const QRegularExpression strayPunctuation(R"(\(\)|\[\]|\s\s|^\s|\s$|(\p{P})\1|\s\p{P}(\s|$)|[,:;/-]$)");

// What is wrong with reading the text back, or nothing.
std::string problem(const std::string& text, TDateTime expected, const TFormatSettings& settings) {
    if (strayPunctuation.match(QString::fromStdString(text)).hasMatch())
        return "stray punctuation";
    try {
        const TDateTime read = StrToDateTime(text, settings, kCurrentYear);
        return read == expected
                   ? std::string()
                   : "reads back as " + FormatDateTime("yyyy-mm-dd hh:nn:ss", read, TFormatSettings{});
    } catch (const EConvertError& error) {
        return error.Message;
    }
}

} // namespace

TEST(EveryLocale, ReadsBackWhatItWritesWithoutStrayPunctuation) {
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 500);
    std::vector<std::string> failures;
    for (const QLocale& locale : locales) {
        const TFormatSettings settings = TFormatSettings::FromLocale(locale);
        const bool fullYears = settings.ShortDateFormat.find("yyyy") != std::string::npos;
        for (const Case& c : cases) {
            const TDateTime value = dateTime(c.year, c.month, c.day, c.hour, c.min, c.sec);
            const TDateTime expected =
                dateTime(fullYears ? c.year : c.twoDigitYear, c.month, c.day, c.hour, c.min, c.sec);
            const std::string texts[] = {
                FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, value, settings),
                DateTimeToDisplayText(value, false, settings),
            };
            for (const std::string& text : texts)
                if (const std::string wrong = problem(text, expected, settings); !wrong.empty())
                    failures.push_back(locale.name().toStdString() + " " + c.name + " '" + text +
                                       "': " + wrong);
        }
    }
    std::string report;
    for (const std::string& failure : failures)
        report += failure + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " texts fail:\n" << report;
}
