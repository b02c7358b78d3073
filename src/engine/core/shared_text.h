#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

/// A text that never changes once made, whose copies share one buffer, so that a large text kept in several places
/// (a preference, and a record of it) is held once. Copies compare by their characters.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text) : _text(text.empty() ? nullptr : std::make_shared<std::string>(std::move(text))) {}
    SharedText(std::string_view text) : SharedText(std::string(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& Get() const {
        static const std::string kEmpty;
        return _text ? *_text : kEmpty;
    }
    operator std::string_view() const { return Get(); }
    std::size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }

    /// The text, moved out when no other copy shares it, and copied otherwise. This copy is empty after.
    std::string Take() && {
        const std::shared_ptr<std::string> text = std::exchange(_text, nullptr);
        if (!text) return {};
        if (text.use_count() != 1) return *text;
        // What a copy on another thread did with the text before it let go is seen before the text is moved out.
        std::atomic_thread_fence(std::memory_order_acquire);
        return std::move(*text);
    }

    bool operator==(const SharedText& other) const { return _text == other._text || Get() == other.Get(); }
    friend bool operator==(const SharedText& text, std::string_view other) { return text.Get() == other; }
    friend bool operator==(const SharedText& text, const std::string& other) { return text.Get() == other; }
    friend bool operator==(const SharedText& text, const char* other) { return text.Get() == other; }

private:
    /// Changed by no one while it is shared.
    std::shared_ptr<std::string> _text;
};

}  // namespace Engine
