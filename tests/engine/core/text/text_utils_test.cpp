/*
 * Tests the TextUtils helpers, which count, cut, split and wrap text by UTF-8 characters rather
 * than bytes, and the text forms of TextAlign. Every returned piece is a view that Inside checks
 * lies within the input, and every length is in characters. A lead byte with nothing after it
 * counts as one character; the cases and the exact-size heap block near the end use it to catch
 * any read past the text. WrapText's cases show how words, cut pieces and paragraphs share lines.
 */
#include "engine/core/text/text_utils.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Movra::TextUtils;

// "żółw": ż, ó and ł take two bytes each.
const std::string kTurtle = "\xC5\xBC\xC3\xB3\xC5\x82w";

// Copies each view into a string beside its character count, so EXPECT_EQ can compare whole lists
// and print them on failure; kTurtle gives its 7 bytes with length 4.
std::vector<std::pair<std::string, unsigned>> Pieces(const std::vector<TextPiece>& pieces) {
    std::vector<std::pair<std::string, unsigned>> result;
    for (const auto& piece : pieces) {
        result.emplace_back(std::string(piece.text), piece.length);
    }
    return result;
}

/// True when view lies inside text, as every result must.
bool Inside(std::string_view view, std::string_view text) {
    // Compares addresses, so an empty result pointing at the text's very end still passes.
    return view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size();
}

TEST(TextUtilsTest, LengthCountsCharacters) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {kTurtle, 4},
        {"Українська", 10},
        {"a\nb", 3},
        // A lead byte at the end counts as one character and the walk stops there.
        {"ab\xC5", 3},
        {"\xC5", 1},
    };
    for (const auto& [text, length] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8Length(text), length);
    }
}

// start and count are characters: kTurtle with 1 and 2 skips the two bytes of ż and takes the next
// four. A start at or past the end gives an empty view, and a count past the end stops at the end.
TEST(TextUtilsTest, SubstrCutsWholeCharacters) {
    struct Case {
        std::string text;
        unsigned start, count;
        std::string expected;
    };
    const Case cases[] = {
        {kTurtle, 1, 2, "\xC3\xB3\xC5\x82"},  // ół
        {kTurtle, 3, 5, "w"},
        {kTurtle, 4, 1, ""},
        {kTurtle, 0, 0, ""},
        {kTurtle, 2, 0, ""},
        {kTurtle, 0, 100, kTurtle},
        {"abc", 3, 1, ""},
        {"abc", 1, 1, "b"},
        {"", 0, 3, ""},
        {"ab\xC5", 2, 5, "\xC5"},
        {"ab\xC5", 3, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.start) + " " + std::to_string(c.count));
        const std::string_view result = Utf8Substr(c.text, c.start, c.count);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(Inside(result, c.text));
    }
}

// Utf8Offset gives the byte where character n begins, held to the text's size: in kTurtle n = 3 is
// 2 + 2 + 2 = 6, and any n from 4 on gives 7.
TEST(TextUtilsTest, OffsetOfACharacter) {
    struct Case {
        std::string text;
        unsigned n;
        std::size_t offset;
    };
    const Case cases[] = {
        {"", 3, 0},      {kTurtle, 0, 0}, {kTurtle, 1, 2}, {kTurtle, 3, 6},  {kTurtle, 4, 7},
        {kTurtle, 7, 7}, {kTurtle, 9, 7}, {"abc", 2, 2},   {"ab\xC5", 3, 3}, {"a\xC5", 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.n));
        EXPECT_EQ(Utf8Offset(c.text, c.n), c.offset);
    }
}

// Only spaces and newlines separate words, as the carriage-return case shows; leading, trailing
// and repeated separators yield no empty words.
TEST(TextUtilsTest, SplitWordsSkipsEveryRunOfSeparators) {
    using Expected = std::vector<std::pair<std::string, unsigned>>;
    const std::pair<std::string, Expected> cases[] = {
        {"  ab  cd ", {{"ab", 2}, {"cd", 2}}},
        {"", {}},
        {" \n \n", {}},
        {"one\ntwo three", {{"one", 3}, {"two", 3}, {"three", 5}}},
        {kTurtle + " idzie", {{kTurtle, 4}, {"idzie", 5}}},
        {"a\rb", {{"a\rb", 3}}},
        // The byte after a lead byte belongs to its character, even a space.
        {"x\xC5 y", {{"x\xC5 y", 3}}},
        {"ab \xC5", {{"ab", 2}, {"\xC5", 1}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto words = SplitWords(text);
        EXPECT_EQ(Pieces(words), expected);
        for (const auto& word : words) {
            EXPECT_TRUE(Inside(word.text, text));
        }
    }
}

// Pieces hold at most length characters and the last may be shorter, while an empty word still
// yields one empty piece. With length 2, abc plus a lead byte splits after b, leaving c and the
// lead byte as two characters.
TEST(TextUtilsTest, SplitChunksNeverSplitsACharacter) {
    using Expected = std::vector<std::pair<std::string, unsigned>>;
    struct Case {
        std::string word;
        unsigned length;
        Expected expected;
    };
    const Case cases[] = {
        {"abcdefg", 3, {{"abc", 3}, {"def", 3}, {"g", 1}}},
        {"abcdef", 3, {{"abc", 3}, {"def", 3}}},
        {"ab", 5, {{"ab", 2}}},
        {"", 4, {{"", 0}}},
        {kTurtle, 3, {{"\xC5\xBC\xC3\xB3\xC5\x82", 3}, {"w", 1}}},
        {kTurtle, 1, {{"\xC5\xBC", 1}, {"\xC3\xB3", 1}, {"\xC5\x82", 1}, {"w", 1}}},
        {"abc\xC5", 2, {{"ab", 2}, {"c\xC5", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " " + std::to_string(c.length));
        EXPECT_EQ(Pieces(SplitChunks(c.word, c.length)), c.expected);
    }
}

// Expects std::invalid_argument with this exact message, for an empty word too; any other
// exception type would leave the test and fail it.
TEST(TextUtilsTest, SplitChunksRefusesLengthZero) {
    for (const char* word : {"abc", ""}) {
        try {
            SplitChunks(word, 0);
            ADD_FAILURE() << "length 0 accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Length must be greater than 0");
        }
    }
}

// Lines end only at '\n', so a carriage return stays in its line. A final newline adds no line,
// yet empty text still gives one empty line.
TEST(TextUtilsTest, SplitLinesKeepsEmptyLinesButNoTrailingOne) {
    using Expected = std::vector<std::pair<std::string, unsigned>>;
    const std::pair<std::string, Expected> cases[] = {
        {"a\n\nb\n", {{"a", 1}, {"", 0}, {"b", 1}}},
        {"\na", {{"", 0}, {"a", 1}}},
        {"", {{"", 0}}},
        {"\n", {{"", 0}}},
        {"\n\n", {{"", 0}, {"", 0}}},
        {"a\r\nb", {{"a\r", 2}, {"b", 1}}},
        {kTurtle + "\n  ", {{kTurtle, 4}, {"  ", 2}}},
        {"ab\xC5", {{"ab\xC5", 3}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Pieces(SplitLines(text)), expected);
    }
}

// An owned copy of a WrappedLine, with == and a printer so that a wrong list shows in full in the
// failure.
struct ExpectedLine {
    std::string text;
    std::vector<std::string> words;
    bool paragraphEnd;

    bool operator==(const ExpectedLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ExpectedLine& line) {
    out << "{\"" << line.text << "\", [";
    for (const auto& word : line.words) {
        out << "\"" << word << "\" ";
    }
    return out << "], " << (line.paragraphEnd ? "end" : "more") << "}";
}

struct WrapCase {
    const char* name;
    std::string text;
    unsigned maxChars;
    std::vector<ExpectedLine> lines;
};

// A line's text runs from its first word's start to its last word's end. A word wider than
// maxChars is cut into full pieces, and a shorter last piece may take the following words. For
// "abcdefg h i" at 6, g plus " h i" is 5 characters and fits. In "ab cdefgh ij" at 3, the full
// piece fgh leaves no room for ij.
const WrapCase kWrapCases[] = {
    {"words join while they fit",
     "hello world foo",
     11,
     {{"hello world", {"hello", "world"}, false}, {"foo", {"foo"}, true}}},
    {"a long word is cut and its short last piece takes the next word",
     "ab cdefgh ij",
     3,
     {{"ab", {"ab"}, false},
      {"cde", {"cde"}, false},
      {"fgh", {"fgh"}, false},
      {"ij", {"ij"}, true}}},
    {"the last full piece ends the paragraph",
     "abcdef",
     3,
     {{"abc", {"abc"}, false}, {"def", {"def"}, true}}},
    {"empty paragraphs", "a\n\nb", 10, {{"a", {"a"}, true}, {"", {}, true}, {"b", {"b"}, true}}},
    {"a paragraph of spaces keeps its text", "a\n   ", 10, {{"a", {"a"}, true}, {"   ", {}, true}}},
    {"the empty text", "", 5, {{"", {}, true}}},
    {"the line text keeps the spaces between words",
     "  ab   cd  ef",
     7,
     {{"ab   cd", {"ab", "cd"}, false}, {"ef", {"ef"}, true}}},
    {"an exact fit stays on the line", "abc de", 6, {{"abc de", {"abc", "de"}, true}}},
    {"one character too many moves the word",
     "abc def",
     6,
     {{"abc", {"abc"}, false}, {"def", {"def"}, true}}},
    {"a short last piece joins the next words",
     "abcdefg h i",
     6,
     {{"abcdef", {"abcdef"}, false}, {"g h i", {"g", "h", "i"}, true}}},
    {"two-byte characters count once",
     kTurtle + " " + kTurtle,
     9,
     {{kTurtle + " " + kTurtle, {kTurtle, kTurtle}, true}}},
    {"a two-byte word cut by characters",
     kTurtle,
     2,
     {{"\xC5\xBC\xC3\xB3", {"\xC5\xBC\xC3\xB3"}, false}, {"\xC5\x82w", {"\xC5\x82w"}, true}}},
    {"every paragraph is wrapped on its own",
     "aa bb\ncc",
     5,
     {{"aa bb", {"aa", "bb"}, true}, {"cc", {"cc"}, true}}},
    {"a lead byte at the very end",
     "ab \xC5",
     2,
     {{"ab", {"ab"}, false}, {"\xC5", {"\xC5"}, true}}},
};

TEST(TextUtilsTest, WrapTextBreaksParagraphsIntoLines) {
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.name);
        std::vector<ExpectedLine> lines;
        // Each line's text must lie in the input and each word in its line's text, so both are
        // views rather than copies.
        for (const WrappedLine& line : WrapText(c.text, c.maxChars)) {
            EXPECT_TRUE(Inside(line.text, c.text));
            ExpectedLine copy{std::string(line.text), {}, line.paragraphEnd};
            for (const auto word : line.words) {
                EXPECT_TRUE(Inside(word, line.text));
                copy.words.emplace_back(word);
            }
            lines.push_back(copy);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// With no words to place, the empty paragraph and the all-space one make two lines at width 0; the
// first real word throws.
TEST(TextUtilsTest, WrapTextWithZeroWidthFailsOnTheFirstWord) {
    EXPECT_EQ(WrapText("\n  ", 0).size(), 2u);
    EXPECT_THROW(WrapText("\nword", 0), std::invalid_argument);
}

// The view ends in a lead byte with no room for its second byte: the heap block is exactly as
// long as the view, so the address sanitizer reports any read past it.
TEST(TextUtilsTest, WalkersStayInsideAViewEndingInALeadByte) {
    const std::string source = "ab c\xC5";
    // A std::string keeps a terminator after its bytes, which would hide a read one past the end;
    // this block has none.
    const auto block = std::make_unique<char[]>(source.size());
    std::copy(source.begin(), source.end(), block.get());
    const std::string_view text(block.get(), source.size());

    // a, b, the space, c and the lone lead byte make 5 characters, and asking for the offset of
    // character 6 gives the size, 5.
    EXPECT_EQ(Utf8Length(text), 5u);
    EXPECT_EQ(Utf8Offset(text, 4), 4u);
    EXPECT_EQ(Utf8Offset(text, 6), 5u);
    // Starts run to 6, past the 5 characters, where the result must still lie inside the text.
    for (unsigned start = 0; start < 7; ++start) {
        EXPECT_TRUE(Inside(Utf8Substr(text, start, 9), text));
    }
    for (const auto& piece : SplitWords(text)) {
        EXPECT_TRUE(Inside(piece.text, text));
    }
    // substr(3) starts at c, so chunks of one character end on the lead byte.
    for (const auto& piece : SplitChunks(text.substr(3), 1)) {
        EXPECT_TRUE(Inside(piece.text, text));
    }
    for (const auto& piece : SplitLines(text)) {
        EXPECT_TRUE(Inside(piece.text, text));
    }
    for (unsigned maxChars : {1u, 2u, 10u}) {
        for (const auto& line : WrapText(text, maxChars)) {
            EXPECT_TRUE(Inside(line.text, text));
        }
    }
}

// Values outside the five enumerators, above or below, print unknown, and operator<< writes the
// same text as ToString.
TEST(TextAlignTest, TextForms) {
    const std::pair<int, const char*> cases[] = {
        {0, "TextAlign::Default"},
        {1, "TextAlign::Center"},
        {2, "TextAlign::Left"},
        {3, "TextAlign::Right"},
        {4, "TextAlign::Justify"},
        {5, "unknown"},
        {7, "unknown"},
        {-1, "unknown"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        const auto align = static_cast<Movra::TextAlign>(value);
        EXPECT_EQ(Movra::ToString(align), text);
        std::ostringstream out;
        out << align;
        EXPECT_EQ(out.str(), text);
    }
}

}  // namespace
