#pragma once
// The choice lists of the settings file: the device names and firmware versions that the profile grid's
// drop-down offers, kept as one text each.
#include <string>
#include <vector>

namespace kavel {

// Splits a choice list into its items: commas separate items, and so do blanks (codes 1 to 32) outside
// double quotes; an item in double quotes may hold blanks and commas, a doubled quote standing for one.
std::vector<std::wstring> ParseChoiceList(const std::wstring& text);

}  // namespace kavel
