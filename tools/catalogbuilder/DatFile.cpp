#include "catalogbuilder/DatFile.h"

#include <zlib.h>

#include <memory>

namespace cartavo::tools {
namespace {

enum class TokenKind { Open, Close, Word, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    size_t line = 0;
};

class Tokenizer {
public:
    Tokenizer(std::string_view text, std::string_view origin) : text_(text), origin_(origin) {}

    Token next() {
        skipSpace();
        Token token;
        token.line = line_;
        if (pos_ >= text_.size()) return token;
        const char c = text_[pos_];
        if (c == '(' || c == ')') {
            ++pos_;
            token.kind = c == '(' ? TokenKind::Open : TokenKind::Close;
            return token;
        }
        token.kind = TokenKind::Word;
        if (c == '"') {
            const size_t end = text_.find('"', pos_ + 1);
            if (end == std::string_view::npos) fail(line_, "a quoted value is not closed");
            token.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
            for (const char inner : token.text) line_ += inner == '\n' ? 1 : 0;
            pos_ = end + 1;
            return token;
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '('
               && text_[pos_] != ')' && text_[pos_] != '"') {
            ++pos_;
        }
        token.text = std::string(text_.substr(start, pos_ - start));
        return token;
    }

    [[noreturn]] void fail(size_t line, std::string_view what) const {
        throw DatError(std::string(origin_) + ":" + std::to_string(line) + ": "
                       + std::string(what));
    }

private:
    static bool isSpace(char c) noexcept {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_])) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }

    std::string_view text_;
    std::string_view origin_;
    size_t pos_ = 0;
    size_t line_ = 1;
};

// Entries up to the closing parenthesis of the block (or the end, at the top level).
std::vector<DatEntry> parseEntries(Tokenizer& tokens, bool topLevel, size_t openedAt) {
    std::vector<DatEntry> entries;
    while (true) {
        Token key = tokens.next();
        if (key.kind == TokenKind::End) {
            if (!topLevel) tokens.fail(openedAt, "a block is not closed");
            return entries;
        }
        if (key.kind == TokenKind::Close) {
            if (topLevel) tokens.fail(key.line, "a closing parenthesis without a block");
            return entries;
        }
        if (key.kind == TokenKind::Open) tokens.fail(key.line, "a block without a name");
        Token value = tokens.next();
        DatEntry entry;
        entry.key = std::move(key.text);
        if (value.kind == TokenKind::Open) {
            entry.block = true;
            entry.children = parseEntries(tokens, false, value.line);
        } else if (value.kind == TokenKind::Word && !topLevel) {
            entry.value = std::move(value.text);
        } else {
            tokens.fail(value.line, "\"" + entry.key + "\" has no value");
        }
        entries.push_back(std::move(entry));
    }
}

}  // namespace

std::optional<std::string> DatEntry::field(std::string_view name) const {
    for (const DatEntry& child : children) {
        if (!child.block && child.key == name) return child.value;
    }
    return std::nullopt;
}

std::vector<const DatEntry*> DatEntry::blocks(std::string_view name) const {
    std::vector<const DatEntry*> found;
    for (const DatEntry& child : children) {
        if (child.block && child.key == name) found.push_back(&child);
    }
    return found;
}

std::vector<DatEntry> parseDat(std::string_view text, std::string_view origin) {
    Tokenizer tokens(text, origin);
    return parseEntries(tokens, true, 1);
}

std::string readListFile(const std::filesystem::path& file) {
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzopen(file.c_str(), "rb"), gzclose);
    if (!in) throw DatError(file.string() + ": cannot be opened");
    std::string text;
    char buffer[1 << 16];
    while (true) {
        const int read = gzread(in.get(), buffer, sizeof buffer);
        if (read < 0) {
            int code = 0;
            throw DatError(file.string() + ": " + gzerror(in.get(), &code));
        }
        if (read == 0) break;
        text.append(buffer, static_cast<size_t>(read));
    }
    return text;
}

std::optional<std::filesystem::path> findListFile(const std::filesystem::path& folder,
                                                  std::string_view name) {
    std::error_code error;
    std::filesystem::path plain = folder / name;
    if (std::filesystem::is_regular_file(plain, error)) return plain;
    std::filesystem::path packed = folder / (std::string(name) + ".gz");
    if (std::filesystem::is_regular_file(packed, error)) return packed;
    return std::nullopt;
}

}  // namespace cartavo::tools
