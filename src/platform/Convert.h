// Text conversions with the user's conventions and the system's own error
// texts. The Try forms never throw and never allocate; the others throw
// ConvertError carrying the message the user sees.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

namespace chartlog {

// A conversion error. what() is the UTF-8 message for the error box.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Date and time text ("05.03.2024 14:07:09", the time optional) in the
// order and separators of `fs`. Refuses any other text.
bool TryStrToDateTime(std::string_view text, const FormatSettings& fs, TDateTime& out);
// Throws "'%s' ist keine gültige Datums- und Uhrzeitangabe".
TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs);
// The date part alone ("05.03.2024"), same rules.
bool TryStrToDate(std::string_view text, const FormatSettings& fs, TDateTime& out);

// Strict whole number: optional blanks before, optional sign, decimal digits,
// nothing after, within 32 bits.
bool TryStrToInt(std::string_view text, int& out);
// Throws "'%s' ist kein gültiger Integerwert".
int StrToInt(std::string_view text);

// Decimal number with the decimal separator of `fs` (no thousands
// separators): blanks around, sign, digits, separator, exponent.
bool TryStrToFloat(std::string_view text, const FormatSettings& fs, double& out);
// The same with an explicit separator and a second one accepted in its place
// (0 for none), for readers that take "." where the user writes ",".
bool TryStrToFloat(std::string_view text, char separator, char altSeparator, double& out);
// Throws "'%s' ist kein gültiger Gleitkommawert".
double StrToFloat(std::string_view text, const FormatSettings& fs);

// Truncation toward zero, held to the int range: NaN gives 0, infinities and
// values past the range give INT_MIN or INT_MAX. (The file readers never
// pass NaN or an infinity: TryStrToFloat refuses them.)
int TruncToInt(double v);

// Fixed-point number text: rounded to at most `precision` significant digits,
// `digits` decimals; past `precision` integer digits the exponent form
// ("1,2346E5").
std::string FloatToStrFixed(double value, int precision, int digits, const FormatSettings& fs);

// The shortest text of a number: up to 15 significant digits, no trailing
// zeros, the exponent form past 15 integer digits or below 0.00001 ("2,5",
// "5", "1E-5").
std::string FloatToStr(double value, const FormatSettings& fs);

// Short date ("05.03.2024"), long time ("14:07:09"), and both joined by a
// blank, the time left out at exactly midnight.
std::string DateToStr(TDateTime t, const FormatSettings& fs);
std::string TimeToStr(TDateTime t, const FormatSettings& fs);
std::string DateTimeToStr(TDateTime t, const FormatSettings& fs);

}  // namespace chartlog
