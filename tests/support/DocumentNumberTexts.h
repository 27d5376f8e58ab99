#pragma once
// Document numbers and the text they are shown and printed with: whole numbers below 2^53 with all
// their digits, every other number in the general form of 15 significant digits ("." as the decimal
// separator).
struct DocumentNumberText {
    const char* name;
    double number;
    const char* text;
};

inline constexpr DocumentNumberText kDocumentNumberTexts[] = {
    {"date and sequence", 2024010100001234, "2024010100001234"},
    {"negative", -2024010100001234, "-2024010100001234"},
    {"largest below 2^53", 9007199254740991, "9007199254740991"},
    {"first of 16 digits", 1e15, "1000000000000000"},
    {"fifteen digits", 999999999999999, "999999999999999"},
    {"half", 0.5, "0.5"},
    {"fraction", 123.45, "123.45"},
    {"fraction of 16 digits", 1234567890123.455, "1234567890123.46"},
    // From 2^53 on a double stands for several whole numbers, so its digits are not the number's own.
    {"2^53", 9007199254740992, "9.00719925474099E15"},
    {"2^53 + 2", 9007199254740994, "9.00719925474099E15"},
    {"1E20", 1e20, "1E20"},
};
