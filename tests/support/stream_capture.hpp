/*
 * Swaps a stream's buffer for a string buffer while a capture lives, and gives the stream its old
 * buffer back at the end.
 */
#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace TestSupport {

/// Captures what a stream receives for the scope's lifetime.
class StreamCapture {
  public:
    explicit StreamCapture(std::ostream& stream)
        : stream_(stream), old_(stream.rdbuf(text_.rdbuf())) {}
    ~StreamCapture() { stream_.rdbuf(old_); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string Text() const { return text_.str(); }

  private:
    std::ostream& stream_;
    // Declared before old_, so it already exists when the constructor hands its buffer to the
    // stream.
    std::ostringstream text_;
    std::streambuf* old_;
};

}  // namespace TestSupport
