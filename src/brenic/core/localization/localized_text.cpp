/*
 * Puts localized texts into the Label of the object that each component sits on. BaseLocalizedText
 * sets its text at creation and, with AutoLocalization on, follows language changes until
 * OnDestroy. InternalLocalizedText writes once, after Complete has filled or removed the
 * placeholder, and then destroys itself.
 */
#include "brenic/core/localization/localized_text.h"

#include "brenic/core/config/brenic_data.h"
#include "brenic/core/config/developer_data.h"
#include "brenic/core/localization/localization.h"
#include "engine/core/strings.h"
#include "engine/ui/label.h"

namespace Kleb::Brenic::Core {
namespace {

std::string BreakAtMarks(std::string_view text) {
    return ReplaceAll(ReplaceAll(text, "\\newline", "\n"), "/newline", "\n");
}

}  // namespace

void BaseLocalizedText::OnCreate() {
    SetText(Localization::GetText(key));
    if (!DeveloperData::Instance().AutoLocalization) return Destroy();
    Localization::AddListener(key, {this, &BaseLocalizedText::SetText});
}

// The key must still be the one that OnCreate registered, or the listener stays behind.
void BaseLocalizedText::OnDestroy() { Localization::RemoveListener(key, {this, &BaseLocalizedText::SetText}); }

void LocalizedText::SetText(const std::string& text) { Object()->RequireComponent<Label>()->text = BreakAtMarks(text); }

std::string LocalizedText::GetText() const { return Object()->RequireComponent<Label>()->text; }

void LocalizedTMP::SetText(const std::string& text) {
    if (FixedLineCount) Object()->RequireComponent<Label>()->style.wrap = false;
    // The marked forms go first: replacing the bare word at once would turn "a/newline" into "a/"
    // and a line break.
    LocalizedText::SetText(ReplaceAll(BreakAtMarks(text), "newline", "\n"));
}

void InternalLocalizedText::OnCreate() {
    Object()->RequireComponent<Label>()->text = Complete(InternalLocalization::GetText(_key));
    Destroy();
}

std::string InternalPrivacyLocalizedText::Complete(std::string text) const {
    return ReplaceAll(text, TextTable::kPlaceholder, "");
}

std::string InternalPubLocalizedText::Complete(std::string text) const {
    return ReplaceAll(text, TextTable::kPlaceholder, BrenicData::Instance().PublisherName);
}

}  // namespace Kleb::Brenic::Core
