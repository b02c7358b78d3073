#pragma once

#include <string>

#include "brenic/brenic.h"
#include "engine/scene/component.h"

namespace Kleb::Brenic::Core {

/// Shows the text of a key on the Label of its object, and follows changes of language.
class BaseLocalizedText : public Component {
public:
    std::string key;

    explicit BaseLocalizedText(std::string textKey) : key(std::move(textKey)) {}
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Turns the marks "\newline" and "/newline" into line breaks.
class LocalizedText : public BaseLocalizedText {
public:
    using BaseLocalizedText::BaseLocalizedText;
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

/// For rich text; a bare "newline" is a line break too.
class LocalizedTMP : public LocalizedText {
public:
    /// Lines break only at the marks.
    bool FixedLineCount = false;

    explicit LocalizedTMP(std::string textKey, bool fixedLineCount = false)
        : LocalizedText(std::move(textKey)), FixedLineCount(fixedLineCount) {}
    void SetText(const std::string& text) override;
};

/// Sets the Label of its object to one of the framework's own texts, and removes itself.
class InternalLocalizedText : public Component {
public:
    explicit InternalLocalizedText(std::string key) : _key(std::move(key)) {}

protected:
    void OnCreate() override;
    virtual std::string Complete(std::string text) const { return text; }

private:
    std::string _key;
};

/// Leaves out every "%@".
class InternalPrivacyLocalizedText : public InternalLocalizedText {
public:
    using InternalLocalizedText::InternalLocalizedText;

protected:
    std::string Complete(std::string text) const override;
};

/// Puts the publisher's name for every "%@".
class InternalPubLocalizedText : public InternalLocalizedText {
public:
    using InternalLocalizedText::InternalLocalizedText;

protected:
    std::string Complete(std::string text) const override;
};

}  // namespace Kleb::Brenic::Core
