// The font atlas holds only the letters the game's texts use: every text the screens and the
// scene show, fixed or made while playing, must find its letters there rather than show '?'.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Game.h"
#include "platform/input/Input.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Ads.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UILabel.h"
#include "ui/LevelCompleteWords.h"
#include "ui/LoseAdvice.h"

namespace {
void ExpectInAtlas(std::string text, const std::string& where) {
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());  // line breaks draw nothing
  EXPECT_TRUE(FontAtlas::Default().Has(text)) << where << ": \"" << text << "\"";
}
}  // namespace

TEST(TextGlyphs, EveryTextTheGameShowsIsInTheAtlas) {
  ASSERT_TRUE(FontAtlas::Default().Ok());
  Input::Reset();
  SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  SceneOptions options;
  options.showAds = true;
  Game game(options);
  for (int i = 0; i < 120; ++i) game.Frame(1 / 60.f);  // the screens, the level and the test adverts
  int texts = 0;
  for (const SceneObject* root : game.GetScene().Roots()) {
    std::vector<UILabel*> labels;
    root->GetComponentsInChildren(labels, true);
    for (const UILabel* l : labels) ExpectInAtlas(l->text, l->gameObject->name), ++texts;
    std::vector<TextLabel3D*> signs;
    root->GetComponentsInChildren(signs, true);
    for (const TextLabel3D* l : signs) ExpectInAtlas(l->text, l->gameObject->name), ++texts;
  }
  EXPECT_GT(texts, 20);
  // Texts made when a level ends.
  for (const std::string& word : LevelCompleteWords::levelCompleteWords()) ExpectInAtlas(word, "praise");
  ExpectInAtlas(ShortfallText(12, 40), "shortfall");
  ExpectInAtlas(LoseTip({{"x2", 8, false}, {"+1", 3, true}}), "tip");
  ExpectInAtlas(LoseTip({}), "tip");
  AdsService::SetCurrent(nullptr);  // no advert of this game over a later one
}
