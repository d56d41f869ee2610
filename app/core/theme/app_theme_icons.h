/*
 * Names the icon code points the interface uses and turns one into a string that a text element
 * can draw. The string shows the icon only when the text uses the family AppTheme::iconFamily
 * returns, since the values lie in Unicode's private use area, where other fonts have no agreed
 * glyph.
 */
#pragma once

#include <QString>

// Glyphs of the bundled Material Icons font, by the name the font gives them.
namespace corvane::icons {

// One QChar holds one UTF-16 unit, which is enough up to 0xFFFF; a code point above that would
// need a surrogate pair and doesn't fit the parameter.
inline QString glyph(char16_t codepoint)
{
    return QString(QChar(codepoint));
}

// Inline, so the source files that include this header share one definition of each constant.
inline constexpr char16_t kGridView = 0xe9b0;
inline constexpr char16_t kInbox = 0xe156;
inline constexpr char16_t kAssignmentInd = 0xe85e;
inline constexpr char16_t kDashboard = 0xe871;
inline constexpr char16_t kTrendingUp = 0xe8e5;
inline constexpr char16_t kBusiness = 0xe0af;
inline constexpr char16_t kLocalShipping = 0xe558;
inline constexpr char16_t kFolder = 0xe2c7;
inline constexpr char16_t kDescription = 0xe873;
inline constexpr char16_t kBuild = 0xe869;
inline constexpr char16_t kApartment = 0xea40;
inline constexpr char16_t kPermMedia = 0xe8a7;
inline constexpr char16_t kAssignment = 0xe85d;
inline constexpr char16_t kShield = 0xe9e0;
inline constexpr char16_t kLightbulb = 0xe0f0;
inline constexpr char16_t kPeople = 0xe7fb;
inline constexpr char16_t kNotifications = 0xe7f4;
inline constexpr char16_t kGppGood = 0xf013;
inline constexpr char16_t kPalette = 0xe40a;
inline constexpr char16_t kMenu = 0xe5d2;
inline constexpr char16_t kRadioUnchecked = 0xe836;
inline constexpr char16_t kTimelapse = 0xe422;
inline constexpr char16_t kCheckCircle = 0xe86c;
inline constexpr char16_t kBlock = 0xe14b;
inline constexpr char16_t kDoubleArrowUp = 0xeacf;
inline constexpr char16_t kDoubleArrowDown = 0xead0;
inline constexpr char16_t kDragHandle = 0xe25d;
inline constexpr char16_t kDoubleArrowLeft = 0xeac3;
inline constexpr char16_t kLogout = 0xe9ba;
inline constexpr char16_t kCheck = 0xe5ca;
inline constexpr char16_t kArrowBack = 0xe5c4;
inline constexpr char16_t kErrorOutline = 0xe001;
inline constexpr char16_t kColorize = 0xe3b8;
inline constexpr char16_t kClose = 0xe5cd;
inline constexpr char16_t kAdd = 0xe145;

}  // namespace corvane::icons
