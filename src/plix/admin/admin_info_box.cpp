/*
 * Keeps the override rows in order of arrival and rebuilds the whole label from them on each
 * change, so the list is the one source of the text and the heights.
 */
#include "plix/admin/admin_info_box.h"

#include <algorithm>

namespace Plix {
namespace {

constexpr float kRowHeight = 80;
constexpr float kMargins = 40;

}  // namespace

bool AdminInfoBox::Has(AdminPanelType type) const {
    return std::ranges::count(_infoPanelContentRows, type, &InfoPanelContentRow::type) > 0;
}

void AdminInfoBox::SetRow(AdminPanelType type, std::optional<std::string> content) {
    auto& rows = _infoPanelContentRows;
    if (const auto row = std::ranges::find(rows, type, &InfoPanelContentRow::type); row == rows.end()) {
        if (content) rows.push_back({type, std::move(*content)});
    } else if (content) {
        row->content = std::move(*content);
    } else {
        rows.erase(row);
    }

    InfoPanel->SetActive(true);
    InfoPanelContent->text.clear();
    for (const InfoPanelContentRow& row : rows) InfoPanelContent->text += row.content + "\n";
    Resize();
}

void AdminInfoBox::Clear() {
    InfoPanel->SetActive(false);
    _infoPanelContentRows.clear();
    Resize();
}

void AdminInfoBox::Resize() {
    // Three rows give 240 here and 280 for the parent. With none left, the box shrinks to 0 and
    // the parent keeps its margins of 40.
    InfoPanel->sizeDelta.y = kRowHeight * static_cast<float>(_infoPanelContentRows.size());
    InfoPanel->Parent()->sizeDelta.y = InfoPanel->sizeDelta.y + kMargins;
}

}  // namespace Plix
