/*
 * Builds the level report in two halves that share one LevelTestingPanel: a form on the given
 * canvas, and a studio far off in the world with its own camera and a text version of the report.
 * BuildLevelReport adds the component, then BuildForm and BuildStudio store their widgets in its
 * fields. They also register the templates for a problem row and a circle mark, and leave the
 * template names in the component. The form's panel and the studio's camera both start inactive.
 */
#include "brenic/admin/admin_look.h"
#include "engine/render/drawables/shape_renderers.h"
#include "engine/scene/scenes.h"
#include "plix/admin/level_testing_panel.h"
#include "plix/scenes/admin/admin_scene.h"

namespace Plix {
namespace {

using namespace Kleb::Brenic::Admin::Look;
using Form = LevelTestingPanel;

// The least width of a canvas on ordinary phones, so the form fits there and stays centred on
// wider screens.
constexpr float kFormWidth = 1080;
constexpr float kCommentHeight = 260;
// Two rows and the gap between them, so that the square tile is as high as the two rows of fields
// beside it.
constexpr float kProblemHeight = 2 * kRowHeight + kGap;

/// The picture is taken far from the game, where no tap or mask reaches it. The texts stand below the level.
constexpr float kStudioX = -1000;
constexpr float kCameraY = -5.4f;
constexpr float kCameraSize = 19;
// Measured from the camera, whose child the texts are: -5.4 - 6 puts their top edge at -11.4 in
// the studio.
constexpr float kTextsY = -6;
constexpr float kTextsWidth = 1030;
// Rings and the report's texts draw at 250, and a ring's badge at 251, so that the badge covers
// the line of its ring.
constexpr int kMarkOrder = 250;
constexpr Color kMarkColor = Color::Hex(0xFF1F3D);

// Builds one row of the problem list: a picture tile on the left, and on the right two dropdowns
// above a field for free text. The dropdowns start empty, and the ProblematicIndex on the root
// holds the widgets.
void BuildProblemRow(Node root) {
    auto* row = root.Size(0, kProblemHeight).Row(kGap).Add<ProblematicIndex>();
    const Node tile = root.Child("Tile").Size(kProblemHeight, kProblemHeight).Rounded(22, kInk);
    row->itemImage = tile.Child("Item").Stretch(Insets::All(kGap)).Add<Image>();
    row->itemImage->preserveAspect = true;

    const Node fields = AddCell(root, "Fields").Column(kGap);
    const Node choices = AddRow(fields);
    row->indexDropdown = Controls::MakeDropdown(AddCell(choices, "ProblemIndex"), {}, ForControls());
    row->problemDropdown = Controls::MakeDropdown(AddCell(choices, "Problem", 3.6f), {}, ForControls());
    row->otherProblemInputField = Controls::MakeInputField(AddCell(AddRow(fields), "OtherProblem"),
                                                           "Another problem, in your words", ForControls());
}

void BuildCircle(Node root) {
    auto* ring = root.Add<RingRenderer>();
    ring->radius = 0.65f;
    ring->ringThickness = 0.05f;
    ring->outlineThickness = 0.015f;
    ring->color = kMarkColor;
    ring->outlineColor = Color::White();
    ring->sortingOrder = kMarkOrder;
    // The offset puts the badge's middle on the ring at the upper right: 0.46 times the square
    // root of 2 is about 0.65, the ring's radius. A new radius needs a new offset.
    const Node badge =
        AddWorldCanvas(root, "Badge", kMarkOrder + 1).At(0.46f, 0.46f).Size(32, 32).Picture("circle", kMarkColor);
    // Wider than the disc, 60 against 32, so that the number has room beyond the disc's edges.
    badge.Child("Number").Size(60, 32).Text("", {.size = 21, .embolden = 0.5f}, Color::White());
}

void BuildVerdict(Node column, Form* form) {
    AddHeading(column, "Level report");
    const Node facts = AddRow(column, kRowHeight / 2);
    form->levelOrderText = AddCaption(facts, "");
    form->levelIdText = AddCaption(facts, "");
    form->gameModeText = AddCaption(facts, "", 1.3f);

    const Node tester = AddRow(column);
    AddCaption(tester, "Tester");
    // The testers are listed here in the code, while the score dropdown below starts without
    // options.
    form->testerDropdown = Controls::MakeDropdown(AddCell(tester, "Tester"),
                                                  {"Guest", "Ada", "Baran", "Clara", "Deniz", "Emil"}, ForControls());
    const Node score = AddRow(column);
    AddCaption(score, "Score");
    form->levelScoreDropdown = Controls::MakeDropdown(AddCell(score, "Score"), {}, ForControls());

    // A copy, so that just the comment field starts its text at the top.
    Controls::Look look = ForControls();
    look.text.verticalAlign = VerticalAlign::Top;
    form->levelCommentInputField =
        Controls::MakeInputField(column.Child("Comment").Size(0, kCommentHeight), "Comment", look);
    form->levelCommentInputField->multiline = true;
}

void BuildForm(Node panel, Form* form) {
    form->panel = panel.Stretch().Fill(kPage).Blocks().Inactive().Object();
    const Node body = panel.Child("Safe").SafeArea().Child("Body").Stretch();
    // Both horizontal anchors meet in the middle, which turns sizeDelta.x from an offset against
    // the parent's width into the width itself. This must follow Stretch, which sets the anchors;
    // the vertical stretch stays.
    body->anchorMin.x = body->anchorMax.x = 0.5f;
    body->sizeDelta.x = kFormWidth;

    // The bottom inset is the footer's row with a margin below and above it, so that the page ends
    // before the buttons.
    const Node column = MakeColumn(body.Child("Page").Stretch({.bottom = kRowHeight + 2 * kMargin}));
    BuildVerdict(column, form);
    AddHeading(column, "Items with a problem");
    form->indexParent = column.Child("Problems").Column(kMargin).FitHeight().Object();
    // The assignment inside the call stores the same name that is registered, so the two cannot
    // drift apart.
    Templates::Register(form->rowTemplate = "ProblematicIndex", BuildProblemRow);
    const Node rows = AddRow(column);
    AddButton(rows, "AddIndex", "Add an item", {form, &Form::AddIndex}, kCard);
    AddButton(rows, "RemoveIndex", "Remove the last", {form, &Form::RemoveIndex}, kCard);

    const Node footer = body.Child("Footer").AlongBottom(kRowHeight, kMargin, kMargin).Row(kGap);
    AddButton(footer, "CloseReport", "Close", {form, &Form::ClosePanel}, kCard);
    form->sentButton = AddButton(footer, "SendReport", "Send", {form, &Form::SentTestingForm});
}

void BuildStudio(Node studio, Form* form) {
    const Node camera = studio.At(kStudioX, 0).Child("Camera").At(0, kCameraY).Inactive();
    form->ssCamera = camera.Add<Camera>();
    form->ssCamera->onlySees = studio.Object();
    form->ssCamera->orthographicSize = kCameraSize;
    form->ssCamera->background = kPage;
    Templates::Register(form->circleTemplate = "ReportCircle", BuildCircle);

    // With its pivot at the top, the block grows downwards from kTextsY as its rows add height,
    // instead of spreading up into the level.
    const Node texts = AddWorldCanvas(camera, "Texts", kMarkOrder).Pivot(Anchor::kTop).At(0, kTextsY);
    texts.Size(kTextsWidth, 0).Column(0).FitHeight();
    const auto line = [&](float height = 56) { return AddRow(texts, height); };
    const auto paragraph = [&] {
        Label* label = AddCaption(line(250), "");
        label->style.verticalAlign = VerticalAlign::Top;
        return label;
    };
    // Initializers in one declaration run from left to right, so this order is the order of the
    // rows on the picture. The two paragraphs below follow them, each in a row 250 high.
    const Node level = line(), verdict = line(), list = line(), device = line(80);
    form->ssLevelOrderText = AddCaption(level, "");
    form->ssLevelIdText = AddCaption(level, "");
    form->ssGameModeText = AddCaption(level, "", 1.3f);
    form->ssTester = AddCaption(verdict, "");
    form->ssLevelScore = AddCaption(verdict, "");
    form->ssVersionText = AddCaption(verdict, "", 1.3f);
    form->ssLevelListText = AddCaption(list, "");
    form->ssTesterMoreInfo = AddCaption(device, "");
    form->ssProblematicIndexes = paragraph();
    form->ssLevelComment = paragraph();
    // Has to stay last, so that it recolours the labels made above, including those from
    // `paragraph`.
    for (Label* label : texts->GetComponentsInChildren<Label>(true)) label->color = kInk;
}

}  // namespace

// The component sits on a root that stays active while its child panel is inactive. The studio is
// a root node of its own, outside the canvas and its layout, and the form knows it through the
// stored pointers.
LevelTestingPanel* BuildLevelReport(Node canvas) {
    const Node root = canvas.Child("LevelTestingPanel").Stretch();
    auto* form = root.Add<Form>();
    BuildForm(root.Child("ReportForm"), form);
    BuildStudio(Node::Root("ReportStudio"), form);
    return form;
}

}  // namespace Plix
