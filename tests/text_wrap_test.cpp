// Line breaking for drawn texts: where lines break, and that the work grows with the length.
#include "platform/TextWrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plv;

namespace {

// Feeds TextWrap::lines fixed character widths, so the right breaks can be counted by hand. Here
// each character is 1 wide, which makes the width a count of characters, and the returned byte
// ranges are cut out of the text. The second test counts the measuring calls instead, to bound the
// work on long texts.
std::vector<std::string> broken(const std::string &text, float width, size_t maxLines = 100) {
  std::vector<std::string> out;
  for (const TextWrap::Line &l : TextWrap::lines(
           text, width, [](char32_t) { return 1.0f; }, maxLines))
    out.push_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextWrap, BreaksAtSpacesNewlinesAndInsideWordsTooLongForALine) {
  struct Case {
    std::string text;
    float width;
    Lines lines;
  };
  // The space at a break belongs to neither line, and a word too long for a line starts on a new
  // one before it is cut.
  const Case cases[] = {
      {"Paris", 10, {"Paris"}},
      {"What is the capital of France?", 12, {"What is the", "capital of", "France?"}},
      {"one\ntwo", 50, {"one", "two"}},
      {"ab\n\ncd", 50, {"ab", "", "cd"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a abcdefghij", 4, {"a", "abcd", "efgh", "ij"}},
      // Two bytes, one character: U+00A0 keeps "France ?" together.
      {"de la France\xc2\xa0?", 9, {"de la", "France\xc2\xa0?"}},
      {"", 10, {""}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(broken(c.text, c.width), c.lines) << c.text;
}

TEST(TextWrap, MeasuresEachCharacterOnceAndStopsAtTheLineLimit) {
  // A million characters without a space, then as many in words.
  for (const std::string &text : {std::string(1000000, 'Q'), [] {
                                    std::string words;
                                    while (words.size() < 1000000)
                                      words += "Quelle est la capitale ";
                                    return words;
                                  }()}) {
    size_t measured = 0;
    auto lines = TextWrap::lines(
        text, 300, [&](char32_t) { return ++measured, 7.0f; }, SIZE_MAX);
    EXPECT_LE(measured, text.size());
    size_t covered = 0;
    for (const TextWrap::Line &l : lines) {
      EXPECT_LE(l.width, 300.0f);
      covered = l.end;
    }
    // The second text ends in a space, which the last line may leave out.
    EXPECT_GE(covered + 1, text.size());

    measured = 0;
    lines = TextWrap::lines(
        text, 300, [&](char32_t) { return ++measured, 7.0f; }, 40);
    EXPECT_EQ(lines.size(), 40u);
    // 41 lines' worth is about 1,757 characters, far below the million.
    EXPECT_LE(measured, 41u * 300 / 7 + 1) << "nothing past the last line is measured";
  }
}

} // namespace
