/*
 * Paints small widget trees into a mesh and checks the quads, batches and picture coordinates that
 * come out, without drawing to a screen. The tests build widgets with the fixture's helpers, then
 * Paint lays the canvas out and runs the painter, and Quads turns the vertices back into
 * rectangles in canvas units. Quads follow the painting order, so tests find a widget's quads by
 * index: a themed button's nine slices come first and its label's letters start at 9.
 */
#include "frontend/ui/WidgetPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/text/TextLayout.h"
#include "shell/LocalizationFile.h"

namespace kb {
namespace {

// An 800×600 screen with a canvas of two pixels per unit (400×300 units).
class WidgetPainterTest : public ::testing::Test {
 protected:
  WidgetPainterTest() {
    world.SetScreenSize({800, 600});
    GameObject* root = world.CreateObject("Canvas");
    canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {400, 300};
  }

  // Anchors and pivot at the lower left make rect an offset from the parent's lower-left corner,
  // with y upwards, and its size the widget's own size. A null parent puts the widget directly on
  // the canvas.
  GameObject* Widget(const std::string& name, GameObject* parent, UiRect rect) {
    GameObject* o = world.CreateObject(name, parent ? parent : canvas->Owner());
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {rect.x, rect.y};
    r->sizeDelta = {rect.width, rect.height};
    return o;
  }
  // A plain image, out of the theme's way.
  Image* Picture(const std::string& name, GameObject* parent, UiRect rect) {
    Image* image = Themed(name, parent, rect);
    image->style = WidgetStyle::Plain;
    return image;
  }
  // Leaves the image's style at its default, which is what lets the painter choose a themed look;
  // Picture sets it to Plain instead.
  Image* Themed(const std::string& name, GameObject* parent, UiRect rect) {
    return Widget(name, parent, rect)->AddComponent<Image>();
  }

  UiMesh Paint(bool caret = true) {
    // The widgets were made or changed without a frame being stepped, so their rectangles must be
    // brought up to date before painting.
    world.GetService<UiSystem>().ForceLayout();
    // A fresh mesh for each call, so a test can paint, change a widget and paint again without the
    // earlier quads in the result.
    UiMesh mesh;
    painter.Paint(*canvas, CanvasToClip(*canvas, world.ScreenSize(), {}), caret, mesh);
    return mesh;
  }
  // The quads' corners (bottom left, top right) in canvas units.
  static std::vector<UiRect> Quads(const UiMesh& mesh) {
    // Each quad has four vertices, and the first and third are opposite corners. Vertex 2 is thus
    // the first quad's top right and vertex 6 the second's, which the tests use to check u and v.
    std::vector<UiRect> out;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 4)
      out.push_back({mesh.vertices[i].x, mesh.vertices[i].y, mesh.vertices[i + 2].x - mesh.vertices[i].x,
                     mesh.vertices[i + 2].y - mesh.vertices[i].y});
    return out;
  }

  World world;
  Canvas* canvas = nullptr;
  // The order of these three matters: members are built as declared, the atlas from the font and
  // the painter from both.
  Font font{KB_FONT_FILE};
  GlyphAtlas atlas{font};
  WidgetPainter painter{font, atlas};
};

TEST_F(WidgetPainterTest, CanvasUnitsLandOnTheirScreenPixels) {
  Picture("Panel", nullptr, {10, 20, 100, 50});
  const UiMesh mesh = Paint();
  ASSERT_EQ(mesh.batches.size(), 1u);
  // The corner is at 10 + 100 by 20 + 50 units, which is pixel (220, 140). Clip space runs from -1
  // to 1, so y is 140 / 600 * 2 - 1, about -0.53.
  const Vector3 topRight = mesh.batches[0].toClip.MultiplyPoint({110, 70, 0});
  EXPECT_NEAR(topRight.x, 220.0f / 400 - 1, 1e-5f);  // 220 of 800 pixels
  EXPECT_NEAR(topRight.y, 140.0f / 300 - 1, 1e-5f);
}

TEST_F(WidgetPainterTest, DrawsActiveWidgetsInTreeOrderWithFillsAndFades) {
  Image* back = Picture("Back", nullptr, {0, 0, 200, 100});
  back->color = {1, 0, 0, 0.5f};
  Image* bar = Picture("Bar", back->Owner(), {10, 10, 100, 10});
  bar->filled = true;
  bar->SetFillAmount(0.25f);
  // Three ways to draw nothing: an inactive object, a disabled image and a fully transparent
  // colour. None may leave a quad behind.
  Picture("Hidden", nullptr, {0, 0, 50, 50})->Owner()->SetActive(false);
  Picture("Switched off", nullptr, {0, 0, 50, 50})->SetEnabled(false);
  Picture("Clear", nullptr, {0, 0, 50, 50})->color.a = 0;

  const UiMesh mesh = Paint();
  const std::vector<UiRect> quads = Quads(mesh);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0], (UiRect{0, 0, 200, 100}));
  // A quarter of the bar's 100 units is 25; its left edge stays where it was.
  EXPECT_EQ(quads[1], (UiRect{10, 10, 25, 10}));
  EXPECT_NEAR(mesh.vertices[6].u, 0.25f, 1e-6f);  // the bar's picture is cut, not squeezed
  // Alpha is in the top byte and red in the lowest; an alpha of 0.5 becomes 0x80.
  EXPECT_EQ(mesh.vertices[0].color, 0x80u << 24 | 0xffu);
}

TEST_F(WidgetPainterTest, MasksCutWhatLiesBelowThemToTheirRectangle) {
  GameObject* view = Picture("Viewport", nullptr, {100, 100, 100, 100})->Owner();
  // The mask's own image is not drawn but its rectangle still cuts, so the content's quad is the
  // only one.
  view->AddComponent<Mask>()->showMaskGraphic = false;
  Image* content = Picture("Content", view, {50, 50, 200, 100});
  content->SetSprite("tile");
  Picture("Far away", view, {300, 0, 10, 10});

  const UiMesh mesh = Paint();
  const std::vector<UiRect> quads = Quads(mesh);
  ASSERT_EQ(quads.size(), 1u);
  // The content spans 150 to 350 by 150 to 250 on the canvas and the viewport ends at 200 both
  // ways, which leaves 50 by 50. The other picture starts at 400 and is dropped whole.
  EXPECT_EQ(quads[0], (UiRect{150, 150, 50, 50}));
  // Its picture is cut where the quad is: the left quarter, the bottom half.
  EXPECT_NEAR(mesh.vertices[2].u, 0.25f, 1e-6f);
  EXPECT_NEAR(mesh.vertices[2].v, 0.5f, 1e-6f);
}

TEST_F(WidgetPainterTest, TextAndPlainRectanglesShareABatchUntilAPictureComes) {
  Picture("Back", nullptr, {0, 0, 200, 100});
  Widget("Label", nullptr, {0, 0, 200, 100})->AddComponent<Text>()->text = "Mой ПК";
  Picture("Icon", nullptr, {0, 0, 20, 20})->SetSprite("icon");
  Picture("Over", nullptr, {0, 0, 20, 20});

  const UiMesh mesh = Paint();
  ASSERT_EQ(mesh.batches.size(), 2u);
  // The plain rectangle came first, yet the batch it shares with the letters counts as a glyph
  // batch.
  EXPECT_EQ(mesh.batches[0].picture.kind, UiPicture::Kind::Glyphs);
  EXPECT_EQ(mesh.batches[0].indexCount, 6u * (1 + 5));  // the space draws nothing
  EXPECT_EQ(mesh.batches[1].picture.kind, UiPicture::Kind::Asset);
  // The plain rectangle after the icon joins the icon's batch instead of opening a third.
  EXPECT_EQ(mesh.batches[1].indexCount, 6u * 2);
}

TEST_F(WidgetPainterTest, TheFocusedFieldShowsACaretAfterItsText) {
  GameObject* fieldObject = Widget("Field", nullptr, {0, 0, 200, 30});
  auto* label = Widget("Text", fieldObject, {0, 0, 200, 30})->AddComponent<Text>();
  label->fontSize = 20;
  auto* field = fieldObject->AddComponent<InputField>();
  field->textComponent = label;
  field->SetText("ab");

  EXPECT_EQ(Quads(Paint()).size(), 2u);  // only the letters
  field->Focus();
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(Quads(Paint(false)).size(), 2u);  // the caret blinks off
  const std::vector<UiRect> quads = Quads(Paint(true));
  ASSERT_EQ(quads.size(), 3u);
  // The caret's quad comes before the letters' quads, so it is the first one. The field starts at
  // x 0, so the caret's x equals the width of the text.
  EXPECT_NEAR(quads[0].x, MeasureText(font, "ab", 20).x, 1e-3f);
}

// The theme by kind: a plain image is a rounded panel in nine slices whose corners keep their
// size; a button's face is raised and sinks while held; backdrops and pictures stay whole.
TEST_F(WidgetPainterTest, APanelIsNineSlicesWhoseCornersKeepTheirSize) {
  Themed("Panel", nullptr, {10, 20, 200, 100});
  const UiMesh mesh = Paint();
  const std::vector<UiRect> quads = Quads(mesh);
  // Slices run row by row from the lower left, so 0, 4 and 8 lie on the diagonal. With 16-unit
  // corners the middle is 200 - 32 by 100 - 32, and the last corner starts at 10 + 200 - 16 and 20
  // + 100 - 16.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0], (UiRect{10, 20, 16, 16}));    // the lower-left corner
  EXPECT_EQ(quads[4], (UiRect{26, 36, 168, 68}));   // the middle stretches
  EXPECT_EQ(quads[8], (UiRect{194, 104, 16, 16}));  // the upper-right corner
  EXPECT_NEAR(mesh.vertices[2].u, 24.0f / 64, 1e-6f);  // a corner shows the picture's corner
  ASSERT_EQ(mesh.batches.size(), 1u);
  EXPECT_EQ(*mesh.batches[0].picture.asset, "ui_panel");
}

TEST_F(WidgetPainterTest, AButtonsFaceSinksWhileHeldAndSmallCornersMeetInTheMiddle) {
  Button* button = Themed("Small", nullptr, {0, 0, 20, 10})->Owner()->AddComponent<Button>();
  const auto face = [&] {
    const UiMesh mesh = Paint();
    return std::make_pair(*mesh.batches.back().picture.asset, Quads(mesh).back());
  };
  // Corners of 16 do not fit a 20 by 10 button, so they shrink to half the shorter side, 5. The
  // last quad, the upper-right corner, then starts at 20 - 5 and 10 - 5.
  EXPECT_EQ(face(), std::make_pair(std::string("ui_button"), UiRect{15, 5, 5, 5}));
  button->OnPointerDown({});
  EXPECT_EQ(face().first, "ui_button_pressed");
  button->OnPointerUp({});
  EXPECT_EQ(face().first, "ui_button");
}

TEST_F(WidgetPainterTest, BackdropsAndPicturesStayWhole) {
  Themed("Backdrop", nullptr, {0, 0, 400, 300});
  Themed("Icon", nullptr, {0, 0, 30, 30})->SetSprite("icon");
  // Both images keep the default style, but one covers the whole canvas and the other has a
  // sprite, so each is a single quad where a panel takes nine.
  const std::vector<UiRect> quads = Quads(Paint());
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0], (UiRect{0, 0, 400, 300}));
}

TEST_F(WidgetPainterTest, AButtonsLabelWithNoAlignmentOfItsOwnSitsInItsMiddle) {
  GameObject* face = Themed("Button", nullptr, {0, 0, 300, 100})->Owner();
  face->AddComponent<Button>();
  Text* label = Widget("Label", face, {0, 0, 300, 100})->AddComponent<Text>();
  label->text = "OK";
  label->fontSize = 20;
  std::vector<UiRect> quads = Quads(Paint());
  ASSERT_EQ(quads.size(), 9u + 2u);
  const UiRect& o = quads[9];
  const UiRect& k = quads[10];
  // The middle of the word, from the left of the O to the right of the K, against half of 300. The
  // tolerance leaves room for the letters' own side spacing.
  EXPECT_NEAR((o.x + k.x + k.width) / 2, 150, 3);
  EXPECT_NEAR(o.y + o.height / 2, 50, 4);

  label->alignment = Alignment::UpperRight;  // its own alignment holds
  quads = Quads(Paint());
  EXPECT_GT(quads[9].y, 70);
  EXPECT_GT(quads[9].x, 240);
}

// A button's label too wide for its button is drawn smaller, inside it; one that fits keeps
// its size.
TEST_F(WidgetPainterTest, AButtonsLabelTooWideForItShrinksToFit) {
  GameObject* face = Themed("Button", nullptr, {0, 0, 100, 40})->Owner();
  face->AddComponent<Button>();
  Text* label = Widget("Label", face, {0, 0, 100, 40})->AddComponent<Text>();
  label->fontSize = 20;
  label->text = "Personalization";
  const std::vector<UiRect> wide = Quads(Paint());
  ASSERT_GT(wide.size(), 9u);
  // The first nine quads are the button's face; the label's letters follow.
  for (std::size_t i = 9; i < wide.size(); ++i) {
    EXPECT_GE(wide[i].x, 0) << "glyph " << i - 9;
    EXPECT_LE(wide[i].x + wide[i].width, 100) << "glyph " << i - 9;
  }
  label->text = "Pe";
  const std::vector<UiRect> narrow = Quads(Paint());
  ASSERT_EQ(narrow.size(), 11u);
  // Quad 9 is the P in both paintings, so the heights compare the two font sizes directly.
  EXPECT_GT(narrow[9].height, wide[9].height * 1.2f);  // the same letter, at its own size
}

// Labels of fixed buttons, in every language, stay inside their boxes: the desktop's program
// names under their icons and the case view's buttons beside theirs.
TEST_F(WidgetPainterTest, EveryLanguagesButtonLabelsFitTheirButtons) {
  // Names a button template, its label child, the child to hide, and the translation keys that
  // label can show.
  struct Labels {
    const char* button;
    const char* label;
    const char* hidden;
    std::vector<std::string> keys;
  };
  const Labels cases[] = {
      {"DesktopIcon", "Name", "Image", {"OS_Program_Browser", "OS_Program_Mail", "OS_Program_Benchmark",
                                        "OS_Program_Customizer"}},
      {"CaseActionButton", "Label", "Icon", {"CaseActions_Take", "CaseActions_Install", "CaseActions_Remove",
                                             "CaseActions_Power", "CaseActions_Back", "CaseActions_Done",
                                             "CaseActions_Paint", "CaseActions_Photo", "CaseActions_RGB"}},
  };
  AssetLibrary assets(KB_ASSETS_DIR);
  TranslationTable table;
  ASSERT_TRUE(ReadLocalizationFile(std::filesystem::path(KB_ASSETS_DIR) / "localization.xml", table));
  for (const Labels& c : cases) {
    const GameObject* button = assets.Template(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    GameObject* copy = world.Instantiate(*button, canvas->Owner());
    // With the face transparent and the icon hidden, every quad painted is a letter of the label,
    // so the loop below can hold each one to the label's box.
    copy->GetComponent<Image>()->color.a = 0;  // only the label is drawn
    copy->FindChild(c.hidden)->SetActive(false);
    Text* label = copy->FindChild(c.label)->GetComponent<Text>();
    // The copy is new, so its rectangle is only right after a layout. It is read once, since only
    // the text changes afterwards.
    world.GetService<UiSystem>().ForceLayout();
    const UiRect box = label->Owner()->GetComponent<RectTransform>()->CanvasRect();
    for (const std::string& key : c.keys) {
      const auto found = table.find(key);
      ASSERT_NE(found, table.end()) << key;
      for (const std::string& translation : found->second) {
        label->text = translation;
        for (const UiRect& glyph : Quads(Paint())) {
          EXPECT_GE(glyph.x, box.x) << translation;
          EXPECT_LE(glyph.x + glyph.width, box.x + box.width) << translation;
        }
      }
    }
    // Must be gone before the next case, since the canvas is shared: this label would be painted
    // again and held to the next label's box.
    world.DestroyImmediate(copy);
  }
}

}  // namespace
}  // namespace kb
