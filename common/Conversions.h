#pragma once

// The plug-in's text and number conversions. They live in the global namespace, so that the
// plug-in's classes (in Zelk::XUL) and the dialogs call them unqualified without a using
// directive. Every conversion reads and writes through the standard string streams in the
// classic "C" locale, whatever locale the host has set: decimal digits, '-' for negatives, '.'
// as the decimal point, no digit grouping. None throws an error of its own.

#include "zelk/String.h"

#include <optional>

// The int at the start of the text, after leading white space; the rest is ignored ("12abc"
// gives 12, " -7" gives -7, "3.5" gives 3). 0 when the text holds no number at its start or
// the number does not fit in an int.
int stringToInt(Zelk::String text);
int toInt(Zelk::WString text);
// As toInt, with a fraction and an exponent ("1e2" gives 100.0); 0.0 when the text holds no
// number at its start or the number is out of the range of a double.
double toDouble(Zelk::WString text);

// Plain decimal with a leading '-' for negatives ("-90", "0", "300"); empty if the stream
// fails.
Zelk::String toNarrowString(int value);
Zelk::WString toWideString(int value);

// Strip the characters of Zelk::whitespace() from the end, the start or both; a text made
// only of them becomes empty, and the characters inside a text are never touched.
Zelk::WString trimRight(Zelk::WString text);
Zelk::WString trimLeft(Zelk::WString text);
Zelk::WString trim(Zelk::WString text);

// Changes exactly 'A' to 'Z' into 'a' to 'z', in place, and returns `text`; every other
// character, accented capitals included, stays as it is.
Zelk::WString& toLower(Zelk::WString& text);

// The value of a text typed into a box of whole numbers: decimal digits, after one "-" when
// `negatives` allows it; the empty text and a lone "-" are 0, since the user is still typing.
// Empty for any other character, a "-" anywhere but first, or a magnitude above `limit`; no
// run of digits, however long, can overflow.
std::optional<int> typedWholeNumber(const Zelk::WString& text, int limit, bool negatives);
