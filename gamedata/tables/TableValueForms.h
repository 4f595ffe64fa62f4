#pragma once
// The JSON forms of the values whose text form the table files choose (every table uses these):
//
//   time span   a text "[-][d.]hh:mm:ss[.fffffff]": "00:05:00" is five minutes, "1.00:00:00" one day.
//               Read by the record reader (Engine::TimeSpan::TryParse); a number is refused.
//   date-time   an ISO 8601 text without a zone, "2025-01-01T00:00:00": a wall-clock time of the
//               player's device, read with kind Unspecified and compared with the local clock
//               (Engine::DateTime::Now) by its ticks. A zone ("Z", "+08:00") is not used in tables.
//   decimal     a JSON number (6, 6.99), held as Decimal below; a text is refused.
//
// Amounts (BigNumber) are numbers or suffix texts ("12.0A"), as the record reader describes.
namespace Corvane::Zandrel {

// A decimal of the tables (prices). Two decimals of a table number survive the round trip through
// double, which is all that prices use.
using Decimal = double;

} // namespace Corvane::Zandrel
