/*
 * Measures, slices and wraps UTF-8 text counted in characters rather than bytes. NextCharacter
 * defines the step every counter uses, so lengths, offsets and chunks agree with each other.
 * WrapText cuts the text into paragraphs at newlines and each paragraph into words.
 * ParagraphWrapper then packs words greedily into lines of at most maxChars characters, cutting a
 * longer word into chunks. All results are string_views into the input, which must outlive them.
 */
#include "engine/core/text/text_utils.hpp"

#include <stdexcept>

namespace Movra {

std::string ToString(TextAlign align) {
    switch (align) {
        case TextAlign::Default:
            return "TextAlign::Default";
        case TextAlign::Center:
            return "TextAlign::Center";
        case TextAlign::Left:
            return "TextAlign::Left";
        case TextAlign::Right:
            return "TextAlign::Right";
        case TextAlign::Justify:
            return "TextAlign::Justify";
    }
    return "unknown";
}

std::ostream& operator<<(std::ostream& out, TextAlign align) {
    return out << ToString(align);
}

}  // namespace Movra

namespace Movra::TextUtils {

namespace {

/// The position after the character at pos. A lead byte at the very end is taken as a whole
/// character, so no walk ever leaves the text.
std::size_t NextCharacter(std::string_view text, std::size_t pos) {
    // A byte below 0x80 is one character. Any other byte is taken as the start of a two-byte
    // character.
    const std::size_t step = static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : 2;
    return pos + step < text.size() ? pos + step : text.size();
}

/// The position after walking count characters from pos, stopping at the end.
std::size_t Advance(std::string_view text, std::size_t pos, std::size_t count) {
    // Stops at the end, so the result never exceeds text.size().
    for (; count > 0 && pos < text.size(); --count) {
        pos = NextCharacter(text, pos);
    }
    return pos;
}

bool IsWordSeparator(char byte) {
    return byte == ' ' || byte == '\n';
}

/// Collects the lines of one paragraph while WrapText walks its words.
class ParagraphWrapper {
  public:
    // firstLine_ records the lines that existed before this paragraph, so Finish marks only a line
    // this paragraph added.
    ParagraphWrapper(std::vector<WrappedLine>& lines, unsigned maxChars)
        : lines_(lines), maxChars_(maxChars), firstLine_(lines.size()) {}

    void Add(const TextPiece& word) {
        if (word.length <= maxChars_) {
            // With maxChars 10 and "hello" (width 5) on the line, the word "world" needs 5 + 1 + 5
            // = 11 > 10. So "hello" is pushed and "world" starts a new line of width 5.
            if (!current_.empty() && width_ + 1 + word.length > maxChars_) {
                PushCurrent();
            }
            width_ += (current_.empty() ? 0 : 1) + word.length;
            current_.push_back(word.text);
            return;
        }
        if (!current_.empty()) {
            PushCurrent();
        }
        // A full-length chunk becomes a line of its own, while the shorter last chunk opens the
        // current line. With maxChars 4, "abcdefghij" gives the lines "abcd" and "efgh", and
        // leaves "ij" at width 2 for following words.
        for (const TextPiece& piece : SplitChunks(word.text, maxChars_)) {
            if (piece.length == maxChars_) {
                lines_.push_back({piece.text, {piece.text}, false});
            } else {
                current_.push_back(piece.text);
                width_ = piece.length;
            }
        }
    }

    void Finish() {
        if (!current_.empty()) {
            PushCurrent();
        }
        if (lines_.size() > firstLine_) {
            lines_.back().paragraphEnd = true;
        }
    }

  private:
    void PushCurrent() {
        const std::string_view first = current_.front();
        const std::string_view last = current_.back();
        // The line spans from the first word's start to the last word's end, so the original
        // spacing between them is kept. This relies on every word viewing the same buffer.
        const auto size = static_cast<std::size_t>(last.data() + last.size() - first.data());
        lines_.push_back({std::string_view(first.data(), size), std::move(current_), false});
        // The moved-from vector is cleared to a known empty state before reuse.
        current_.clear();
        width_ = 0;
    }

    std::vector<WrappedLine>& lines_;
    const unsigned maxChars_;
    const std::size_t firstLine_;
    std::vector<std::string_view> current_;
    std::size_t width_ = 0;
};

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = NextCharacter(text, pos)) {
        ++count;
    }
    return count;
}

std::string_view Utf8Substr(std::string_view text, unsigned start, unsigned count) {
    // A start beyond the byte count is rejected at once; otherwise start is walked in characters.
    // With "żółw" (7 bytes), start 1 and count 2 begin at byte 2, end at byte 6, and give "ół".
    if (text.empty() || start >= text.size()) {
        // substr(size) yields an empty view positioned at the end of text.
        return text.substr(text.size());
    }
    const std::size_t begin = Advance(text, 0, start);
    if (begin >= text.size()) {
        return text.substr(text.size());
    }
    const std::size_t end = Advance(text, begin, count);
    return text.substr(begin, end - begin);
}

std::size_t Utf8Offset(std::string_view text, unsigned n) {
    if (text.empty() || n == 0) {
        return 0;
    }
    if (n == text.size()) {
        return n;
    }
    return Advance(text, 0, n);
}

std::vector<TextPiece> SplitWords(std::string_view text) {
    std::vector<TextPiece> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Runs of separators are skipped, so no empty word is produced, and length counts
        // characters.
        if (IsWordSeparator(text[pos])) {
            ++pos;
            continue;
        }
        const std::size_t begin = pos;
        unsigned length = 0;
        while (pos < text.size() && !IsWordSeparator(text[pos])) {
            pos = NextCharacter(text, pos);
            ++length;
        }
        words.push_back({text.substr(begin, pos - begin), length});
    }
    return words;
}

std::vector<TextPiece> SplitChunks(std::string_view word, unsigned length) {
    // With length 0 the inner loop would never advance pos, and the outer loop would not end.
    if (length == 0) {
        throw std::invalid_argument("Length must be greater than 0");
    }
    if (word.empty()) {
        // An empty word still yields one empty piece.
        return {{word, 0}};
    }
    std::vector<TextPiece> pieces;
    std::size_t pos = 0;
    while (pos < word.size()) {
        const std::size_t begin = pos;
        unsigned count = 0;
        for (; count < length && pos < word.size(); ++count) {
            pos = NextCharacter(word, pos);
        }
        pieces.push_back({word.substr(begin, pos - begin), count});
    }
    return pieces;
}

// "a\n\nb" gives "a", "" and "b", but a trailing newline adds no empty last line: "a\n" gives only
// "a". Empty text gives one empty line.
std::vector<TextPiece> SplitLines(std::string_view text) {
    if (text.empty()) {
        return {{text, 0}};
    }
    std::vector<TextPiece> lines;
    std::size_t begin = 0;
    unsigned length = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '\n') {
            lines.push_back({text.substr(begin, pos - begin), length});
            ++pos;
            begin = pos;
            length = 0;
        } else {
            pos = NextCharacter(text, pos);
            ++length;
        }
    }
    if (begin < text.size()) {
        lines.push_back({text.substr(begin), length});
    }
    return lines;
}

std::vector<WrappedLine> WrapText(std::string_view text, unsigned maxChars) {
    std::vector<WrappedLine> lines;
    for (const TextPiece& paragraph : SplitLines(text)) {
        const std::vector<TextPiece> words = SplitWords(paragraph.text);
        // A blank paragraph stays as one wordless line marked as a paragraph end, so blank lines
        // survive wrapping.
        if (words.empty()) {
            lines.push_back({paragraph.text, {}, true});
            continue;
        }
        // Each paragraph gets its own wrapper, appending to the shared lines vector.
        ParagraphWrapper wrapper(lines, maxChars);
        for (const TextPiece& word : words) {
            wrapper.Add(word);
        }
        wrapper.Finish();
    }
    return lines;
}

}  // namespace Movra::TextUtils
