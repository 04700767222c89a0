// The local ads backend's readiness delay, its full-screen test card and its test banner.
#include "platform/services/LocalAds.h"

#include "platform/Log.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr Color CARD_DIM{0.04f, 0.05f, 0.10f, 0.92f};
constexpr Color CARD_FACE{0.98f, 0.97f, 0.93f, 1.0f};
constexpr Color CARD_INK{0.13f, 0.14f, 0.22f, 1.0f};
constexpr Color TEST_STRIPE{1.0f, 0.80f, 0.15f, 1.0f};

// The label's UIRect is added but left unplaced; the object is returned so that the caller can
// stretch or pin it.
SceneObject* AddLabel(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text,
                      float fontSize, Color color) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<UIRect>();
  auto* label = o->AddComponent<UILabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return o;
}

std::string PlacementTitle(const std::string& placementId) {
  if (placementId == "Reward") return "Rewarded video placement";
  if (placementId == "Interstitial") return "Interstitial placement";
  return "Placement \"" + placementId + "\"";
}
}  // namespace

void LocalAds::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    Log::Warning("Ads: no game identifier given; the ads service stays uninitialised");
    return;
  }
  _gameId = gameId;
  _testMode = testMode;
  if (_initializing) return;
  _initializing = true;
  _initializedAt = Time::RealTime() + READY_DELAY;
  Log::Info("Ads: local test service starting for game " + gameId + (testMode ? " (test mode)" : ""));
}

// The flag is needed because _initializedAt starts at 0, which the clock alone would pass at once.
// The 1e-9 absorbs rounding in the clock, so a time a hair under 6.0 still counts as 6.0.
bool LocalAds::IsInitialized() const { return _initializing && Time::RealTime() + 1e-9 >= _initializedAt; }

bool LocalAds::IsReady() const { return IsInitialized() && !IsShowingCard(); }

// A request that comes too early, while a card is up or without a scene is dropped, not queued,
// and does not reach _shown. Otherwise the whole card is built under one overlay object, whose
// handle in _card then keeps IsReady false until the overlay is gone.
void LocalAds::Show(const std::string& placementId) {
  Scene* scene = Scene::Current();
  if (!IsReady() || !scene) {
    Log::Warning("Ads: placement " + placementId + " asked for while no advert is ready");
    return;
  }
  _shown.push_back(placementId);
  const std::string title = PlacementTitle(placementId);
  const std::string footer = "game " + _gameId + (_testMode ? " - test mode" : "");
  SceneObject* root = scene->Instantiate([&](Scene& s) {
    SceneObject* overlay = s.CreateObject("AdOverlay");
    overlay->AddComponent<Canvas>()->sortOrder = CARD_CANVAS_ORDER;

    SceneObject* dim = s.CreateObject("AdDim", overlay);
    dim->AddComponent<UIRect>()->Stretch();
    auto* dimImage = dim->AddComponent<UIImage>();
    dimImage->color = CARD_DIM;
    dimImage->blocksTaps = true;  // the advert covers the game: nothing behind it takes a tap

    SceneObject* card = s.CreateObject("AdCard", dim);
    card->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0, 0}, {920, 1320});
    auto* face = card->AddComponent<UIImage>();
    face->color = CARD_FACE;
    face->cornerRadius = 56;

    SceneObject* stripe = s.CreateObject("AdTestStripe", card);
    stripe->AddComponent<UIRect>()->Pin({0.5f, 1.0f}, {0, -70}, {920, 140});
    stripe->AddComponent<UIImage>()->color = TEST_STRIPE;
    AddLabel(s, stripe, "AdTestLabel", "TEST ADVERT", 84, CARD_INK)->GetComponent<UIRect>()->Stretch();

    AddLabel(s, card, "AdPlacementLabel", title, 60, CARD_INK)
        ->GetComponent<UIRect>()
        ->Pin({0.5f, 0.5f}, {0, 220}, {840, 120});
    AddLabel(s, card, "AdBodyLabel", "Shown by the local ads service.\nNo real advert was loaded.", 46, CARD_INK)
        ->GetComponent<UIRect>()
        ->Pin({0.5f, 0.5f}, {0, 0}, {840, 240});
    AddLabel(s, card, "AdFooterLabel", footer, 38, {0.40f, 0.42f, 0.50f, 1.0f})
        ->GetComponent<UIRect>()
        ->Pin({0.5f, 0.0f}, {0, 70}, {840, 80});

    SceneObject* close = s.CreateObject("AdCloseButton", card);
    close->AddComponent<UIRect>()->Pin({1.0f, 1.0f}, {-20, -160}, {170, 170});
    auto* closeImage = close->AddComponent<UIImage>();
    closeImage->color = CARD_INK;
    closeImage->picture = "close";
    // Half of the 170 side, which makes the square button round.
    closeImage->cornerRadius = 85;
    AddLabel(s, close, "AdCloseLabel", "X", 80, Color::White())->GetComponent<UIRect>()->Stretch();
    auto* button = close->AddComponent<UIButton>();
    // The overlay is captured as a handle, not a raw pointer, so a click that arrives after it was
    // destroyed finds null and does nothing.
    button->onClick = [overlayHandle = Handle<SceneObject>(overlay)] {
      if (SceneObject* o = overlayHandle.Get()) o->GetScene().Destroy(o);
    };
    return overlay;
  });
  // This is the overlay with the canvas, not the "AdCard" object inside it, so Card() returns the
  // root and destroying it takes the dimming and the button along.
  _card = root;
}

// Does nothing when no card is up. _card is not cleared here or in the button's handler: both rely
// on the handle reading as empty once its object is destroyed.
void LocalAds::CloseCard() {
  if (SceneObject* card = _card.Get()) card->GetScene().Destroy(card);
}

// Needs only IsInitialized, not IsReady, so a banner may be put up while a card shows; its canvas
// order of 900 keeps it beneath the card's 1000.
void LocalAds::ShowBanner(const std::string& placementId) {
  Scene* scene = Scene::Current();
  if (!IsInitialized() || !scene) {
    Log::Warning("Ads: banner " + placementId + " asked for before the ads service is initialised");
    return;
  }
  // A banner already up stays as it is, even when another placement is asked for.
  if (IsShowingBanner()) return;
  // The position is read only here, so a later SetBannerPosition does not move a banner already
  // up. Any value but BOTTOM_CENTER anchors it at the top.
  const float y = _bannerPosition == BannerPosition::BOTTOM_CENTER ? 0.0f : 1.0f;
  SceneObject* root = scene->Instantiate([&](Scene& s) {
    SceneObject* overlay = s.CreateObject("AdBannerCanvas");
    overlay->AddComponent<Canvas>()->sortOrder = BANNER_CANVAS_ORDER;
    SceneObject* strip = s.CreateObject("AdBanner", overlay);
    // A phone banner is 320 x 50 dp; at the reference's 3 pixels per dp that is 960 x 150.
    strip->AddComponent<UIRect>()->Pin({0.5f, y}, {0, 0}, {960, 150});
    auto* image = strip->AddComponent<UIImage>();
    image->color = CARD_INK;
    image->blocksTaps = true;
    AddLabel(s, strip, "AdBannerLabel", "TEST BANNER - " + placementId, 48, TEST_STRIPE)
        ->GetComponent<UIRect>()
        ->Stretch();
    return overlay;
  });
  _banner = root;
}
