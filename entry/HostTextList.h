#pragma once
// Builds a list of texts in the layout a host hands to showdll (see HostText.h), for hosts and tests:
// each text lives in a block of its own that the list owns and frees.
#include "entry/HostText.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

class HostTextList {
public:
    HostTextList() = default;
    HostTextList(std::initializer_list<std::string_view> texts) {
        for (std::string_view text : texts)
            Add(text);
    }

    // Appends a counted text (reference count 1); an empty text goes over as null, as hosts pass it.
    void Add(std::string_view text) { append(text, 1); }
    // Appends a constant text (reference count -1).
    void AddConstant(std::string_view text) { append(text, HostText::ConstantRefCount); }
    void AddNull() { m_texts.push_back(nullptr); }

    // Address of the first element, as showdll takes it.
    const char* const* Texts() const { return m_texts.data(); }
    // Index of the last element (-1 for an empty list), as showdll takes it.
    intptr_t LastIndex() const { return static_cast<intptr_t>(m_texts.size()) - 1; }
    std::size_t Count() const { return m_texts.size(); }
    HostText At(std::size_t index) const { return HostText(m_texts.at(index)); }

private:
    void append(std::string_view text, int32_t refCount) {
        if (text.empty()) {
            AddNull();
            return;
        }
        const auto length = static_cast<int32_t>(text.size());
        auto block = std::make_unique<char[]>(HostText::RefCountOffset + text.size() + 1);
        char* chars = block.get() + HostText::RefCountOffset;
        std::memcpy(chars - HostText::RefCountOffset, &refCount, sizeof refCount);
        std::memcpy(chars - HostText::LengthOffset, &length, sizeof length);
        std::memcpy(chars, text.data(), text.size());
        chars[text.size()] = '\0';
        m_texts.push_back(chars);
        m_blocks.push_back(std::move(block));
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<const char*> m_texts;
};
