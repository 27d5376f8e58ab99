/*
 * Reruns the current test in a child process with LC_ALL set to a locale.
 */
#include "tests/support/LocaleRerun.h"

#include "platform/rtl/FormatSettings.h"
#include "tests/support/ChildRun.h"

bool PassesUnderLocale(const std::string& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", QString::fromStdString(locale));
    return PassesInChild("under " + locale, environment);
}

bool UnderADecimalComma() {
    if (FormatSettings().DecimalSeparator == ',')
        return true;
    // A failure in the child is already added to this test by PassesInChild; returning false tells
    // the caller to stop.
    PassesUnderLocale("de_DE.UTF-8");
    return false;
}
