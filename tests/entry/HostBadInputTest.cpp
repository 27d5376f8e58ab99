// Odd texts from the host, through the showdll linked into this test: null, empty, very long (1 MB)
// and invalid UTF-8 texts in each of the twelve positions, geometry texts out of the 32-bit range or
// beyond any screen, and the working date as hosts in several locales write it. Each is refused with
// the conversion error or taken over byte for byte; the host's texts stay as they were, and a refused
// call leaves HostContext, dm and fm_main as the previous call left them. A text whose length word
// does not fit its bytes is refused with the library's own error before anything changes.
#include "AuditWindowDriver.h"
#include "EntryTest.h"

#include "data/mocuna_dm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrToDateTime.h"
#include "workspace/mocuna_main.h"

#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

namespace {

const std::string megabyte(1 << 20, '7');
const std::string invalidUtf8 = "\xff\xfe\x80 \xc3 \xed\xa0\x80";

struct OddText {
    const char* name;
    std::optional<std::string> text; // none: a null text
};

const OddText oddTexts[] = {
    {"null", std::nullopt}, {"empty", ""}, {"1 MB", megabyte}, {"invalid UTF-8", invalidUtf8}};

class HostBadInput : public EntryTest {
protected:
    // The context texts with text `position` replaced.
    static HostTextList withText(std::size_t position, const std::optional<std::string>& text) {
        const HostTextList good = ContextTexts();
        HostTextList texts;
        for (std::size_t i = 0; i < good.Count(); ++i) {
            if (i != position)
                texts.Add(good.At(i).ToString());
            else if (text)
                texts.AddConstant(*text);
            else
                texts.AddNull();
        }
        return texts;
    }
    // Every text's reference count, length and bytes.
    static std::vector<std::tuple<int32_t, int32_t, std::string>> snapshot(const HostTextList& texts) {
        std::vector<std::tuple<int32_t, int32_t, std::string>> all;
        for (std::size_t i = 0; i < texts.Count(); ++i)
            all.emplace_back(texts.At(i).RefCount(), texts.At(i).Length(), texts.At(i).ToString());
        return all;
    }
    // A good call first, so that what a refused call leaves can be seen.
    void callGood() {
        AuditWindowDriver driver;
        ASSERT_EQ(Call(ContextTexts(), &showdll), "");
        ASSERT_TRUE(driver.Shown());
    }
};

TEST_P(HostBadInput, OddTextsInContextPositionsAreTakenOverByteForByte) {
    for (std::size_t position = 0; position < 8; ++position) {
        for (const OddText& odd : oddTexts) {
            SCOPED_TRACE(std::to_string(position) + " " + odd.name);
            const HostTextList texts = withText(position, odd.text);
            const auto before = snapshot(texts);
            std::string seen = "not shown";
            AuditWindowDriver driver([&](QWidget&) { seen = HostContext.at(position); });
            driver.ExpectBoxes();
            EXPECT_EQ(Call(texts, &showdll), "");
            EXPECT_EQ(seen, odd.text.value_or(""));
            // The company code reaches the document query as it stands; a server that keeps its texts
            // in UTF-8 refuses invalid bytes, which the error report shows while the window stays open.
            if (position == 0 && odd.text == invalidUtf8 && GetParam() == TestDriver::PostgreSQL) {
                ASSERT_EQ(driver.Boxes().size(), 1u);
                EXPECT_NE(driver.Boxes()[0].find("invalid byte sequence"), std::string::npos);
            } else {
                EXPECT_TRUE(driver.Boxes().empty());
            }
            EXPECT_EQ(HostContext.size(), 12u);
            EXPECT_EQ(snapshot(texts), before);
            EXPECT_EQ(dm, nullptr);
            EXPECT_EQ(fm_main, nullptr);
        }
    }
}

TEST_P(HostBadInput, OddAndOutOfRangeGeometryTextsAreRefusedWithTheConversionError) {
    std::vector<OddText> refused(std::begin(oddTexts), std::end(oddTexts));
    for (const char* text : {"2147483648", "-2147483649", "$100000000", "0x1FFFFFFFF", "99999999999999999999",
                             "-", "$", "0x", "+-1", "1e3", "１２"})
        refused.push_back({text, text});
    callGood();
    const std::vector<std::string> previous = HostContext;
    for (std::size_t position = 8; position < 12; ++position) {
        for (const OddText& odd : refused) {
            SCOPED_TRACE(std::to_string(position) + " " + odd.name);
            const HostTextList texts = withText(position, odd.text);
            const auto before = snapshot(texts);
            AuditWindowDriver driver;
            EXPECT_EQ(Call(texts, &showdll), "'" + odd.text.value_or("") + "' is not a valid integer value");
            EXPECT_FALSE(driver.Shown());
            EXPECT_EQ(HostContext, previous);
            EXPECT_EQ(snapshot(texts), before);
            EXPECT_EQ(dm, nullptr);
            EXPECT_EQ(fm_main, nullptr);
        }
    }
}

TEST_P(HostBadInput, TextsWhoseLengthWordDoesNotFitTheirBytesAreRefusedBeforeAnythingChanges) {
    struct BadLength {
        const char* name;
        int32_t length; // for the three bytes of "600"
    };
    const BadLength badLengths[] = {{"negative", -1},
                                    {"most negative", std::numeric_limits<int32_t>::min()},
                                    {"one past the zero byte", 4},
                                    {"a gigabyte", 1 << 30},
                                    {"largest", std::numeric_limits<int32_t>::max()}};
    callGood();
    const std::vector<std::string> previous = HostContext;
    for (std::size_t position = 0; position < 12; ++position) {
        for (const BadLength& bad : badLengths) {
            SCOPED_TRACE(std::to_string(position) + " " + bad.name);
            const HostTextList texts = withText(position, "600");
            std::memcpy(const_cast<char*>(texts.Texts()[position]) - HostText::LengthOffset, &bad.length,
                        sizeof bad.length);
            AuditWindowDriver driver;
            EXPECT_EQ(Call(texts, &showdll), "showdll: context text " + std::to_string(position) +
                                                 " has the length word " + std::to_string(bad.length) +
                                                 " for 3 bytes");
            EXPECT_FALSE(driver.Shown());
            EXPECT_EQ(HostContext, previous);
            EXPECT_EQ(texts.At(position).UpToZero(), "600");
            EXPECT_EQ(dm, nullptr);
            EXPECT_EQ(fm_main, nullptr);
        }
    }
}

TEST_P(HostBadInput, GeometryAtTheEndsOfTheIntegerRangeShowsTheWindowWithoutHarm) {
    const std::array<std::string, 4> cases[] = {
        {"2147483647", "2147483647", "2147483647", "2147483647"},
        {"-2147483648", "-2147483648", "-2147483648", "-2147483648"},
        {"$FFFFFFFF", "0", "$80000000", "$7FFFFFFF"},
    };
    for (const auto& geometry : cases) {
        SCOPED_TRACE(geometry[0]);
        AuditWindowDriver driver;
        EXPECT_EQ(Call(ContextTexts(geometry), &showdll), "");
        EXPECT_TRUE(driver.Shown());
        EXPECT_EQ(HostContext.at(8), geometry[0]);
        EXPECT_EQ(fm_main, nullptr);
    }
}

// The working date as a host in each locale writes it (its short date format, as the sample host does)
// reads back as that date under the same locale's settings; a date of another locale's order, and odd
// texts, raise the conversion error with the text in it.
TEST(HostWorkingDate, ReadsBackInEveryLocalesShortFormat) {
    TDateTime date = 0;
    ASSERT_TRUE(TryEncodeDate(2026, 3, 1, date));
    const struct {
        const char* locale;
        const char* written;
        const char* foreign; // a date this locale's order does not read
    } cases[] = {
        {"en_GB", "01/03/2026", "2026-03-01"}, {"en_US", "3/1/26", "13/1/26"},
        {"sv_SE", "2026-03-01", "01.03.2026"}, {"de_DE", "01.03.26", "3/1/26"},
        {"zh_CN", "2026/3/1", "1/13/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const TFormatSettings settings = TFormatSettings::FromLocale(QLocale(c.locale));
        const std::string written = FormatDateTime(settings.ShortDateFormat, date, settings);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(StrToDateTime(written, settings, 2026), date);
        EXPECT_DOUBLE_EQ(StrToDateTime(written + " 14:30", settings, 2026), date + 14.5 / 24);
        for (const std::string& bad : {std::string(c.foreign), megabyte, invalidUtf8, std::string()}) {
            try {
                StrToDateTime(bad, settings, 2026);
                ADD_FAILURE() << "converted: " << bad.substr(0, 40);
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.Message, "'" + bad + "' is not a valid date and time");
            }
        }
    }
}

MOCUNA_DATABASE_TEST_SUITE(HostBadInput);

} // namespace
