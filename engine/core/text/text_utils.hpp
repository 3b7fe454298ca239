#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Movra {

/// How a text is placed in its box; the font gives each its meaning.
enum class TextAlign { Default = 0, Center = 1, Left = 2, Right = 3, Justify = 4 };

/// "TextAlign::" and the name, or "unknown" for a value outside the five.
std::string ToString(TextAlign align);
/// Writes the same text as ToString.
std::ostream& operator<<(std::ostream& out, TextAlign align);

}  // namespace Movra

/// Measuring, cutting and wrapping of UTF-8 texts. A byte of 0x80 or above starts a two-byte
/// character; lengths count characters. Results are views into the input, which the caller
/// keeps alive.
namespace Movra::TextUtils {

/// A part of a text and its number of characters.
struct TextPiece {
    std::string_view text;
    unsigned length;
};

/// One line of a wrapped text.
struct WrappedLine {
    std::string_view text;
    /// The words or word pieces of the line, in order.
    std::vector<std::string_view> words;
    /// The last line of its paragraph.
    bool paragraphEnd;
};

/// The number of characters of text.
std::size_t Utf8Length(std::string_view text);
/// Up to count characters from character start.
std::string_view Utf8Substr(std::string_view text, unsigned start, unsigned count);
/// The byte offset of character n.
std::size_t Utf8Offset(std::string_view text, unsigned n);
/// The words of text, separated by spaces and line feeds.
std::vector<TextPiece> SplitWords(std::string_view text);
/// The word cut into pieces of length characters, the last one shorter; throws for length 0.
std::vector<TextPiece> SplitChunks(std::string_view word, unsigned length);
/// The paragraph lines of text, separated by line feeds.
std::vector<TextPiece> SplitLines(std::string_view text);
/// The text broken into lines of at most maxChars characters, words cut only when too long.
std::vector<WrappedLine> WrapText(std::string_view text, unsigned maxChars);

}  // namespace Movra::TextUtils
