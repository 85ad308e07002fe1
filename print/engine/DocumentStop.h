#pragma once
// Ends a document without output: thrown from inside one (a page event, a page going to
// the printer or the file), it passes every handler that would otherwise swallow a
// failure and go on, and the engine sends nothing to the printer and writes no file.
// A job that went past one of its limits says why in the text; a job the user stopped
// has none.

#include <QString>

#include <exception>

namespace quarn {

class TMWDocumentStop : public std::exception {
public:
    TMWDocumentStop() = default;
    explicit TMWDocumentStop(QString text) : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    bool byUser() const { return text_.isEmpty(); }
    const char* what() const noexcept override { return "document stopped"; }

private:
    QString text_;
};

} // namespace quarn
