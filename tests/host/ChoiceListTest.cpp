/*
 * Checks how ParseChoiceList splits a settings text into items, with a table of texts and the
 * exact lists they must give. One parameterized test body serves four groups of cases: default
 * lists, separators, quotes and quotes left open. An empty item counts as an item, so the tables
 * also fix where empty ones appear. A new parsing rule needs only a new row in the group it
 * belongs to.
 */
#include "app/settings/ChoiceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavel {
namespace {

struct ChoiceCase {
  std::wstring text;
  // No items and one empty item are different results: an empty text gives {}, a text of two quote
  // characters gives {L""}.
  std::vector<std::wstring> items;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase. Character codes keep control characters and Cyrillic readable in a failure message:
// L"a," prints as 2 characters, 97 44.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "text of " << c.text.size() << " characters:";
  for (wchar_t ch : c.text) *os << ' ' << static_cast<unsigned>(ch);
}

class ChoiceListTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceListTest, GivesTheItemsInOrder) {
  EXPECT_EQ(ParseChoiceList(GetParam().text), GetParam().items);
}

// The lists that a settings file without these keys gives.
INSTANTIATE_TEST_SUITE_P(DefaultLists, ChoiceListTest,
                         ::testing::Values(ChoiceCase{L",Honeywell,USBHHScanner,Zebra_Scanner",
                                                      {L"", L"Honeywell", L"USBHHScanner", L"Zebra_Scanner"}},
                                           ChoiceCase{L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих",
                                                      {L"", L"АТОЛ", L"ОФДАТОЛ", L"ИСКРА", L"Штрих"}},
                                           ChoiceCase{L"Выкл,1,2", {L"Выкл", L"1", L"2"}},
                                           ChoiceCase{L",\"МЕРА ВП 3-30\"", {L"", L"МЕРА ВП 3-30"}}));

// Blanks and control characters separate items as a comma does, but blanks around a comma merge
// with it, so " a , b " gives two items. Only commas make empty items: "a," gives a second, empty
// one, while a text of blanks alone gives none. The literal with \x1F is split in two because the
// c after it would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Separators, ChoiceListTest,
                         ::testing::Values(ChoiceCase{L"", {}}, ChoiceCase{L" \t\r\n\x01 ", {}},
                                           ChoiceCase{L"a b", {L"a", L"b"}},
                                           ChoiceCase{L" a , b ", {L"a", L"b"}},
                                           ChoiceCase{L"a,", {L"a", L""}}, ChoiceCase{L",", {L"", L""}},
                                           ChoiceCase{L",,", {L"", L"", L""}},
                                           ChoiceCase{L"a,,b", {L"a", L"", L"b"}},
                                           ChoiceCase{L"a\tb\x1F"
                                                      L"c",
                                                      {L"a", L"b", L"c"}},
                                           ChoiceCase{L"МЕРА ВП 3-30", {L"МЕРА", L"ВП", L"3-30"}},
                                           ChoiceCase{L"a ,", {L"a", L""}}));

// A quote opens a quoted item only at the item's start, so a"b keeps its quote. Inside, commas and
// blanks are plain text and a doubled quote stands for one. The closing quote ends the item even
// with no separator after it: "x"y gives x and y.
INSTANTIATE_TEST_SUITE_P(Quotes, ChoiceListTest,
                         ::testing::Values(ChoiceCase{L"\"\"", {L""}}, ChoiceCase{L"\"\"\"\"", {L"\""}},
                                           ChoiceCase{L"\"x\"y", {L"x", L"y"}},
                                           ChoiceCase{L"\"x\" ,y", {L"x", L"y"}},
                                           ChoiceCase{L"a\"b", {L"a\"b"}},
                                           ChoiceCase{L"\"a, b\",c", {L"a, b", L"c"}},
                                           ChoiceCase{L"\"say \"\"hi\"\"\"", {L"say \"hi\""}}));

// An opening quote that is never closed: the rest, doubled quotes collapsed, is the last item, unless it
// comes to exactly two characters.
INSTANTIATE_TEST_SUITE_P(UnclosedQuote, ChoiceListTest,
                         ::testing::Values(ChoiceCase{L"\"", {L""}}, ChoiceCase{L"\"a", {L"a"}},
                                           ChoiceCase{L"\"ab", {L""}}, ChoiceCase{L"\"abc", {L"abc"}},
                                           ChoiceCase{L"x,\"a b, c", {L"x", L"a b, c"}},
                                           ChoiceCase{L"\"a\"\"", {L""}}, ChoiceCase{L"\"a\"\"b", {L"a\"b"}},
                                           ChoiceCase{L"\"\"\"", {L"\""}}, ChoiceCase{L"\"\"\"\"\"", {L""}},
                                           ChoiceCase{L"x \"ab", {L"x", L""}}));

}  // namespace
}  // namespace kavel
