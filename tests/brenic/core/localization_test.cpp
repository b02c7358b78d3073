/*
 * Localized text is checked from the tables up to the label on screen. A component placed beside a
 * label fills in the text of its key, and a language change has to reach labels that already exist
 * as well as plain listeners. Tests that need their own texts replace the tables after Launch and
 * before they create a label or set a language.
 */
#include "brenic/core/localization/localization.h"

#include "brenic/core/config/developer_data.h"
#include "brenic/core/config/resource_data.h"
#include "brenic/core/localization/localized_text.h"
#include "engine/storage/prefs.h"
#include "engine/ui/node.h"
#include "support/running_framework.h"

namespace Kleb::Brenic {
namespace {

class Texts : public Testing::RunningFramework {
protected:
    // The label goes on the node first, so that the component finds it there when it is added.
    // Callers read the text without running a frame, so it must be filled in by then. The node
    // keeps ownership of the label.
    template <class T>
    static Label* Show(const std::string& key) {
        const Node node = Node::Root("Text");
        Label* label = node.Add<Label>();
        node.Add<T>(key);
        return label;
    }

    static auto Table(StrStrDict texts) { return std::make_shared<TextTable>(std::move(texts)); }
};

TEST_F(Texts, AChosenLanguageChangesLiveLabelsAndSurvivesARestart) {
    Launch({{"language", "de"}});
    const Label* label = Show<LocalizedText>("LanguageName");
    EXPECT_EQ(label->text, "Deutsch");
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(label->text, "English");
    Launch();
    EXPECT_EQ(Localization::GetText("LanguageName"), "English");
    // An unknown key gives this mark and does not throw.
    EXPECT_EQ(Localization::GetText("no such key"), "%@");
}

TEST_F(Texts, WithoutAFittingTableTheLanguageIsEnglish) {
    // The system's number for Vietnamese is ours for Albanian.
    Launch({{"language", "vi"}});
    // Both tables are empty, because only their presence decides whether a language can be used.
    // Korean, set below, has none.
    DeveloperData::Instance().LocalizationData = {{Language::English, Table({})}, {Language::Albanian, Table({})}};
    Prefs::SetString(Localization::LANGUAGE_KEY, "French");
    Localization::SetLanguage(Language::Korean);
    EXPECT_EQ(Localization::GetLanguage(), Language::English);
    // The saved "French" must be gone too, so that the fallback to English is not undone by an old
    // choice.
    EXPECT_FALSE(Prefs::HasKey(Localization::LANGUAGE_KEY));
}

TEST_F(Texts, AFailingListenerIsDroppedAndTheOthersStay) {
    Launch();
    int failures = 0;
    // The failing listener is registered ahead of the label. Two language changes follow, but it
    // may throw only once, and the label must still get both.
    Localization::AddListener("LanguageName",
                              [&](const std::string&) { throw std::runtime_error(std::to_string(++failures)); });
    const Label* label = Show<LocalizedText>("LanguageName");
    Localization::SetLanguage(Language::German);
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(label->text, "English");
}

TEST_F(Texts, EachComponentFillsInItsOwnMarks) {
    Launch();
    // The text holds three marks: one with a slash, one with a backslash and the bare word.
    // LocalizedText turns the first two into line breaks, LocalizedTMP all three.
    DeveloperData::Instance().LocalizationData = {{Language::English, Table({{"k", "A/newlineB\\newlineCnewlineD"}})}};
    ResourceData::Instance().InternalLocalizationData = {{Language::English, Table({{"k", "by %@."}})}};
    EXPECT_EQ(Show<LocalizedText>("k")->text, "A\nB\nCnewlineD");
    EXPECT_EQ(Show<LocalizedTMP>("k")->text, "A\nB\nC\nD");
    EXPECT_EQ(Show<InternalPubLocalizedText>("k")->text, "by Kleb Games.");
    // Here the mark is replaced by nothing, which leaves the blank and the full stop around it.
    EXPECT_EQ(Show<InternalPrivacyLocalizedText>("k")->text, "by .");
}

}  // namespace
}  // namespace Kleb::Brenic
