// The audit-date picker: a user change (arrow keys, the drop-down calendar) replaces the day and keeps
// the time of day and raises OnChange; a value set by code raises nothing; a day outside the range
// the picker accepts is refused with "Failed to set calendar date or time" and changes nothing.
#include "platform/forms/TDateTimePicker.h"
#include "tests/workspace/AuditDialogFixture.h"

#include <QCalendarWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Each test gets a fresh picker with default format settings, shown, active and focused as a user
// would have it before typing. Every OnChange records the value the picker holds at that moment.
// m_changes therefore tells both how many changes were raised and with what value.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_picker = std::make_unique<TDateTimePicker>(nullptr, nullptr, TFormatSettings());
        // The handler also checks that the picker passes itself as the sender.
        m_picker->OnChange = [this](TComponent* sender) {
            EXPECT_EQ(sender, m_picker.get());
            m_changes.push_back(m_picker->DateTime());
        };
        m_picker->show();
        m_picker->activateWindow();
        m_picker->setFocus();
    }

    std::unique_ptr<TDateTimePicker> m_picker;
    std::vector<TDateTime> m_changes;
};

// SetDateTime keeps the whole value, time of day included, although the field shows only the day
// in the default short format. Setting it from code raises no OnChange.
TEST_F(PickerTest, ValueSetByCodeKeepsItsTimeOfDayAndRaisesNoChange) {
    const TDateTime value = at(2003, 3, 9, 15, 11, 13, 955);
    m_picker->SetDateTime(value);
    EXPECT_EQ(m_picker->DateTime(), value);
    EXPECT_EQ(m_picker->date(), QDate(2003, 3, 9));
    EXPECT_EQ(m_picker->text(), "2003-03-09");
    EXPECT_TRUE(m_changes.empty());
}

TEST_F(PickerTest, ArrowKeyStepsTheDayAndKeepsTheTimeOfDay) {
    m_picker->SetDateTime(at(2003, 3, 9, 15, 11, 13, 955));
    QTest::keyClick(m_picker.get(), Qt::Key_End); // the cursor into the day field
    // One Up in the day section turns 9 March into 10 March and raises exactly one change, with
    // 15:11:13.955 still attached.
    QTest::keyClick(m_picker.get(), Qt::Key_Up);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], at(2003, 3, 10, 15, 11, 13, 955));
    EXPECT_EQ(m_picker->DateTime(), at(2003, 3, 10, 15, 11, 13, 955));
}

TEST_F(PickerTest, DayTypedIntoTheDayFieldKeepsTheTimeOfDay) {
    m_picker->SetDateTime(at(2003, 3, 9, 15, 11));
    QTest::keyClick(m_picker.get(), Qt::Key_End);
    // Two Backspaces clear the two digits of the day before "12" is typed. The edits in between
    // may raise changes of their own, so only the last one is checked.
    QTest::keyClick(m_picker.get(), Qt::Key_Backspace);
    QTest::keyClick(m_picker.get(), Qt::Key_Backspace);
    QTest::keyClicks(m_picker.get(), "12");
    ASSERT_FALSE(m_changes.empty());
    EXPECT_EQ(m_changes.back(), at(2003, 3, 12, 15, 11));
    EXPECT_EQ(m_picker->DateTime(), at(2003, 3, 12, 15, 11));
}

TEST_F(PickerTest, DayPickedInTheCalendarKeepsTheTimeOfDay) {
    m_picker->SetDateTime(at(2003, 3, 9, 8, 30));
    // The drop-down arrow sits at the right end of the field.
    QTest::mouseClick(m_picker.get(), Qt::LeftButton, {},
                      QPoint(m_picker->width() - 4, m_picker->height() / 2));
    // The click on the arrow opens the calendar popup, and the value must not change before a day
    // is accepted in it.
    QCalendarWidget* calendar = m_picker->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    // qt_calendar_calendarview is the object name of the day grid inside QCalendarWidget. Keys
    // sent to it move and accept the selected day.
    QWidget* days = calendar->findChild<QWidget*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    // Right moves the selection from 9 to 10 March, and Return accepts it. Accepting raises one
    // change and closes the popup.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], at(2003, 3, 10, 8, 30));
    EXPECT_FALSE(calendar->isVisible());
}

// On the picker, Return and Escape neither step the day nor raise a change.
TEST_F(PickerTest, EnterAndEscapeChangeNothing) {
    m_picker->SetDateTime(at(2003, 3, 9, 15, 11));
    QTest::keyClick(m_picker.get(), Qt::Key_Return);
    QTest::keyClick(m_picker.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_picker->DateTime(), at(2003, 3, 9, 15, 11));
}

// Day zero is 30 December 1899, so both values here lie below zero. 6:00 on 29 December stepped
// down must still come out as 6:00 on 28 December.
TEST_F(PickerTest, TimeOfDayBeforeDayZeroIsKeptToo) {
    m_picker->SetDateTime(at(1899, 12, 29, 6));
    QTest::keyClick(m_picker.get(), Qt::Key_End);
    QTest::keyClick(m_picker.get(), Qt::Key_Down);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_picker->DateTime(), at(1899, 12, 28, 6));
}

// One value given to SetDateTime, and whether the picker takes it.
struct RangeCase {
    const char* name;
    TDateTime value;
    bool accepted;
};

// Reuses the PickerTest fixture, so a refused value can be compared with the value set before it.
class PickerRangeTest : public PickerTest, public ::testing::WithParamInterface<RangeCase> {};

// A refused value throws Exception with the picker's message. Both the stored value and the shown
// day stay as they were set first. In neither case, accepted or refused, is OnChange raised.
TEST_P(PickerRangeTest, DaysOutsideTheRangeAreRefusedAndChangeNothing) {
    const TDateTime before = at(2003, 3, 9, 15, 11, 13, 955);
    m_picker->SetDateTime(before);
    const RangeCase& c = GetParam();
    if (c.accepted) {
        m_picker->SetDateTime(c.value);
        EXPECT_EQ(m_picker->DateTime(), c.value);
    } else {
        try {
            m_picker->SetDateTime(c.value);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message, "Failed to set calendar date or time");
        }
        EXPECT_EQ(m_picker->DateTime(), before);
        EXPECT_EQ(m_picker->date(), QDate(2003, 3, 9));
    }
    EXPECT_TRUE(m_changes.empty());
}

// Accepted: 14 September 1752 through the last millisecond of 9999, and day zero. Refused: the day
// before that range, the day after it, NaN and infinity.
INSTANTIATE_TEST_SUITE_P(
    Days, PickerRangeTest,
    ::testing::Values(RangeCase{"FirstDay", at(1752, 9, 14), true},
                      RangeCase{"FirstDayLate", at(1752, 9, 14, 23, 59, 59, 999), true},
                      RangeCase{"DayBeforeFirst", at(1752, 9, 13, 12), false},
                      RangeCase{"LastDay", at(9999, 12, 31, 23, 59, 59, 999), true},
                      RangeCase{"DayAfterLast", at(9999, 12, 31) + 1, false}, RangeCase{"DayZero", 0, true},
                      RangeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), false},
                      RangeCase{"Infinite", std::numeric_limits<double>::infinity(), false}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// A short date format with its separator, and the text the picker should show for 9 March 2003.
struct FormatCase {
    const char* name;
    const char* shortDateFormat;
    char separator;
    const char* text;
};

class PickerFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The picker takes its format from the settings given at construction. The separator of the
// settings replaces the "/" written in the format, so "dd/mm/yyyy" with '.' shows "09.03.2003".
TEST_P(PickerFormatTest, ShowsTheDayInTheShortDateFormat) {
    TFormatSettings settings;
    settings.ShortDateFormat = GetParam().shortDateFormat;
    settings.DateSeparator = GetParam().separator;
    TDateTimePicker picker(nullptr, nullptr, settings);
    picker.SetDateTime(at(2003, 3, 9, 15, 11));
    EXPECT_EQ(picker.text().toStdString(), GetParam().text);
}

// Single letters drop leading zeros and yy keeps two digits of the year: "M/d/yy" gives "3/9/03".
INSTANTIATE_TEST_SUITE_P(Formats, PickerFormatTest,
                         ::testing::Values(FormatCase{"Iso", "yyyy-mm-dd", '-', "2003-03-09"},
                                           FormatCase{"ChineseSlashes", "yyyy/m/d", '/', "2003/3/9"},
                                           FormatCase{"GermanDots", "dd/mm/yyyy", '.', "09.03.2003"},
                                           FormatCase{"UsTwoDigitYear", "M/d/yy", '/', "3/9/03"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             // The case name becomes the name of the test.
                             return std::string(info.param.name);
                         });

} // namespace
