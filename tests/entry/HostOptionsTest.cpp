// The sample host's command line: the twelve context texts with their defaults, the geometry given as
// one option or as four, the PostgreSQL choice, and clear errors for what it cannot read.
#include "host/HostOptions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/TDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Parse expects the program name first, as in argv, so one is put in front of the test's
// arguments.
HostOptions parse(QStringList arguments) {
    arguments.prepend("kvo-host");
    return HostOptions::Parse(arguments);
}

TEST(HostOptions, DefaultsGiveTwelveTexts) {
    const HostOptions options = parse({});
    // Today's text is derived the same way the default is expected to be: floor drops the time of
    // day, and the short date format writes what is left.
    const std::string today = FormatDateTime(FormatSettings().ShortDateFormat, std::floor(Now()));
    const std::vector<std::string> expected{"4301", "", "0201", "刘会计", today, "",
                                            "",     "", "600",  "1000",   "40",  "20"};
    EXPECT_EQ(options.ContextTexts, expected);
    // An empty Postgres field is what the defaults give when no --postgres option is passed.
    EXPECT_EQ(options.Postgres, "");
    EXPECT_FALSE(options.HelpRequested);
}

// Each context option fills one fixed index: company 0, auditor code 2, auditor name 3, working
// date 4, access 5. The --postgres value goes to its own field and never into the texts.
TEST(HostOptions, ContextOptionsFillTheirPositions) {
    const HostOptions options =
        parse({"--company", "4302", "--auditor-code", "0202", "--auditor-name", "陈晓红", "--working-date",
               "2026-03-01", "--access", "R", "--postgres", "dbname=kvo"});
    EXPECT_EQ(options.ContextTexts[0], "4302");
    EXPECT_EQ(options.ContextTexts[2], "0202");
    EXPECT_EQ(options.ContextTexts[3], "陈晓红");
    EXPECT_EQ(options.ContextTexts[4], "2026-03-01");
    EXPECT_EQ(options.ContextTexts[5], "R");
    EXPECT_EQ(options.Postgres, "dbname=kvo");
}

// The name also becomes the instantiated test's name, through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct GeometryCase {
    const char* name;
    QStringList arguments;
    std::vector<std::string> texts; // height, width, top, left
};

class HostOptionsGeometry : public ::testing::TestWithParam<GeometryCase> {};

// Only indices 8 to 11, the four geometry texts, are compared.
TEST_P(HostOptionsGeometry, GivesHeightWidthTopLeft) {
    const HostOptions options = parse(GetParam().arguments);
    EXPECT_EQ(std::vector<std::string>(options.ContextTexts.begin() + 8, options.ContextTexts.end()),
              GetParam().texts);
}

// "480x640+10+30" splits into height 480, width 640, top 10 and left 30, and "-20" as the last
// part gives a left of -20. Separate options given after the combined one replace single
// positions: --height turns 480 into " 600" and --left turns 30 into "600 ", spaces kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsGeometry,
    ::testing::Values(
        GeometryCase{"OneOption", {"--audit-geometry", "480x640+10+30"}, {"480", "640", "10", "30"}},
        GeometryCase{"NegativeLeft", {"--audit-geometry", "480x640+10-20"}, {"480", "640", "10", "-20"}},
        // Separate options pass their texts on unchanged, for the library to judge.
        GeometryCase{"SeparateOptions",
                     {"--audit-geometry", "480x640+10+30", "--height", " 600", "--left", "600 "},
                     {" 600", "640", "10", "600 "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Geometry without its offsets and an unknown option both throw. For unreadable geometry, the
// message must quote the text it could not read.
TEST(HostOptions, BadInputIsRefusedWithTheReason) {
    EXPECT_THROW(parse({"--audit-geometry", "600x1000"}), Exception);
    EXPECT_THROW(parse({"--no-such-option"}), Exception);
    try {
        parse({"--audit-geometry", "big"});
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message.find("'big'"), std::string::npos) << error.Message;
    }
}

// --help only sets HelpRequested, and the help text must name every option the parser takes.
TEST(HostOptions, HelpListsEveryOption) {
    EXPECT_TRUE(parse({"--help"}).HelpRequested);
    const QString help = HostOptions::HelpText();
    for (const char* option :
         {"--postgres", "--company", "--auditor-code", "--auditor-name", "--working-date", "--access",
          "--audit-geometry", "--height", "--width", "--top", "--left"})
        EXPECT_TRUE(help.contains(option)) << option;
}

} // namespace
