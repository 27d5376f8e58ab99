#pragma once
// One text as a host hands it across the showdll boundary: the address of its first byte, or null for
// an empty text. The bytes end with a zero byte; the 32-bit word just before them holds the length in
// bytes (the zero byte not counted) and the 32-bit word before that a reference count, -1 marking a
// constant text. The library only reads such texts: it never writes, counts or frees them.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class HostText {
public:
    // Bytes from the start of a text's block to its first character: reference count, then length.
    static constexpr std::size_t RefCountOffset = 2 * sizeof(int32_t);
    static constexpr std::size_t LengthOffset = sizeof(int32_t);
    // The reference count of a text that the host never frees.
    static constexpr int32_t ConstantRefCount = -1;

    explicit HostText(const char* chars) : m_chars(chars) {}

    bool IsNull() const { return m_chars == nullptr; }
    // The length word; 0 for a null text.
    int32_t Length() const { return m_chars ? wordBefore(LengthOffset) : 0; }
    // The reference-count word; 0 for a null text.
    int32_t RefCount() const { return m_chars ? wordBefore(RefCountOffset) : 0; }
    // Whether the length word counts exactly the bytes before the zero byte, as the layout has it; a
    // text whose word says otherwise (negative, or past its end) is not to be read by its length.
    bool LengthMatches() const { return !m_chars || Length() == static_cast<int64_t>(std::strlen(m_chars)); }
    // The characters up to the zero byte (what integer conversions read).
    std::string_view UpToZero() const { return m_chars ? std::string_view(m_chars) : std::string_view(); }
    // An own copy of the text's Length() bytes; empty for a null text.
    std::string ToString() const {
        return m_chars ? std::string(m_chars, static_cast<std::size_t>(Length())) : std::string();
    }

private:
    int32_t wordBefore(std::size_t offset) const {
        int32_t word;
        std::memcpy(&word, m_chars - offset, sizeof word);
        return word;
    }

    const char* m_chars;
};
