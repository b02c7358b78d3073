#include "phone/kit/system_sheet.h"

#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/device.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"

namespace Phone {
namespace {

constexpr float kDialogWidth = 880;
constexpr float kBottomSheetWidth = 1040;
constexpr float kPadding = 64;
constexpr float kRowHeight = 124;
constexpr Color kScrim = Color::Hex(0x000000, 0.55f);
constexpr Color kSurface = Color::Hex(0xF8F9FE);
constexpr Color kInk = Color::Hex(0x1B1C21);
constexpr Color kSoftInk = Color::Hex(0x45474F);

/// Oldest first.
using OpenSheets = std::vector<Ref<SystemSheet>>;

void AddParagraph(Node card, std::string name, const std::string& text, const TextStyle& style, Color color) {
    if (!text.empty()) card.Child(std::move(name)).Text(text, style, color).FitHeight();
}

class LinkOpener : public Component, public PointerHandler {
    void OnPointerClick(const PointerEvent& event) override {
        if (const auto link = GetComponent<Label>()->LinkAt(event.position)) Device::Get().openUrl(*link);
    }
};

Node AddCard(Node root, Sheet::Style style) {
    const Node card = root.Child("Card");
    if (style == Sheet::Style::Bottom) {
        card.Pivot(Anchor::kBottom).At(Anchor::kBottom, 0, kPadding / 2).Size(kBottomSheetWidth, 0);
    } else {
        card.Size(kDialogWidth, 0);
    }
    return card.Rounded(kPadding, kSurface).Column(28, Anchor::kTop, Insets::All(kPadding)).FitHeight();
}

}  // namespace

Ref<SystemSheet> SystemSheet::Show(Sheet sheet) {
    Ref<SystemSheet> shown;
    Templates::Instantiate(sheet.name, nullptr, [&](SceneObject* root) {
        root->MakeSystemObject();
        shown = root->AddComponent<SystemSheet>(sheet);
        shown->Build();
    });
    return shown;
}

void SystemSheet::Build() {
    const Node root = Node(Object()).AsCanvas(kSortingOrder, Canvas::Space::Overlay);
    root.Get<Canvas>()->expand = true;
    root.Child("Scrim").Stretch().Fill(kScrim).Blocks();

    const Node card = AddCard(root, _sheet.style);
    const TextStyle body{.family = "Noto Sans", .weight = FontWeight::Regular, .size = 40, .align = TextAlign::Left};
    TextStyle title = body;
    title.size = 56;
    title.weight = FontWeight::Medium;
    title.richText = false;
    AddParagraph(card, "Title", _sheet.title, title, kInk);
    AddParagraph(card, "Message", _sheet.message, body, kSoftInk);
    if (SceneObject* message = card->Find("Message")) Node(message).Blocks().Add<LinkOpener>();

    if (_sheet.onTextChanged) {
        Controls::MakeInputField(card.Child("TextBox").Size(0, kRowHeight), "")->onValueChanged += _sheet.onTextChanged;
    }
    _sheet.buildContent(card);

    Controls::Look look{.radius = kRowHeight / 2};
    for (const SheetButton& button : _sheet.buttons) {
        Controls::MakeButton(card.Child(button.name).Size(0, kRowHeight), button.label,
                             {this, [this, action = button.onPress] { CloseWith(action); }}, look);
        look.onAccent = look.ink;
        look.accent = look.surface;
    }
}

void SystemSheet::Close() {
    Object()->SetActive(false);
    Object()->Destroy();
}

void SystemSheet::CloseWith(Action action) {
    Close();
    action();
}

void SystemSheet::SetButtonEnabled(const std::string& name, bool enabled) {
    Node(Object()->Find("Card/" + name)).Get<Button>()->interactable = enabled;
}

void SystemSheet::SetText(const std::string& text) {
    Object()->GetComponentInChildren<InputField>()->SetText(text, false);
}

void SystemSheet::OnEnable() {
    Static<OpenSheets>().emplace_back(this);
    _sheet.pausesApplication ? Application::Cover() : Application::TakeFocus();
}

void SystemSheet::OnDisable() {
    std::erase_if(Static<OpenSheets>(), [this](const Ref<SystemSheet>& open) { return !open || open.Get() == this; });
    _sheet.pausesApplication ? Application::Uncover() : Application::ReturnFocus();
}

void SystemSheet::Update() {
    const bool isOnTop = Static<OpenSheets>().back().Get() == this;
    if (isOnTop && _sheet.onBack && Input::TakeKey(Input::kBackKey)) CloseWith(_sheet.onBack);
}

}  // namespace Phone
