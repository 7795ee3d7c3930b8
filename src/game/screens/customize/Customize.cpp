/*
 * Runs the screen for browsing and buying ball skins: it builds one page view per unlock page,
 * keeps the dots and the info block in step with the scroller, and carries out gem purchases. The
 * UnlockController holds the ownership data, and UpdateData refreshes the views from it on Show
 * and on data changes. A purchase takes the gems first, marks the skin as owned through onStart,
 * and lets the page's roulette run until onDone opens input again. The flag delayNextPreview
 * carries a request from the purchase to the next data change.
 */
#include "game/screens/customize/Customize.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/audio/SoundEffect.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecLocalizedUIText.h"
#include "game/services/StaticHelper.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/MainMenu.h"
#include "game/levels/LevelController.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/UnlockController.h"
#include "game/unlocks/VisualController.h"

namespace game {

SNIP_REGISTER_COMPONENT(Customize);

using engine::tween::Ease;
using Location = UIDirector::HeaderLocation;

namespace {
constexpr float kPreviewSlide = 0.8f;
constexpr float kContainerSlide = 0.5f;
constexpr float kBubblesDelay = 0.35f;
constexpr float kBubblesFade = 0.15f;
// OnShowFinished comes when the container slide and the bubble fade end (0.35 + 0.15 = 0.5), while
// the preview is still bouncing until 0.8.
constexpr float kShowFinished = 0.5f;
const engine::Vector3 kErrorPosition{0, -620, -1850};

// The first page holds the starting skin, owned from the start.
constexpr int kSkinsPerPage = 9;

void SetAnchoredY(engine::RectTransform* rect, float y) {
  engine::Vector2 at = rect->anchoredPosition();
  rect->setAnchoredPosition({at.x, y});
}

// Stops a slide still running on the rect before placing it at the start, so that an old tween
// does not fight the new one. The current x is read back and used as the target x, so only y
// moves.
void SlideY(engine::RectTransform* rect, float from, float to, float duration, Ease ease) {
  if (!rect) return;
  engine::tween::Kill(rect);
  SetAnchoredY(rect, from);
  const float x = rect->anchoredPosition().x;
  engine::UITweens::AnchorPos(rect, {x, to}, duration)->SetEase(ease)->SetUpdate(true);
}
}  // namespace

// Exposes the references and slide positions. The members delayNextPreview, pages and
// dataChangedToken_ are left out because the code sets them at run time.
void Customize::describe(engine::FieldVisitor& v) {
  v.field("pCustomizePage", pCustomizePage);
  v.field("pFloatingErrorText", pFloatingErrorText);
  v.field("scroll", scroll);
  v.field("pageParent", pageParent);
  v.field("customizeBubbleController", customizeBubbleController);
  v.field("previewVisual", previewVisual);
  v.field("info", info);
  v.field("inputBlock", inputBlock);
  v.field("preview", preview);
  v.field("container", container);
  v.field("bubbles", bubbles);
  v.field("closeButton", closeButton);
  v.field("containerHiddenY", containerHiddenY);
  v.field("containerShownY", containerShownY);
  v.field("previewHiddenY", previewHiddenY);
  v.field("previewShownY", previewShownY);
}

void Customize::Awake() {
  if (closeButton) closeButton->onClick.Add([this] { OnCloseButton(); });
  if (scroll) scroll->OnDragStopped.Add([this] { OnScrollFinished(); });
  if (customizeBubbleController)
    customizeBubbleController->OnBubbleTapped.Add([this](int page) {
      if (scroll) scroll->ScrollToPage(page, true);
    });
}

// The handler captures this, so it has to leave the controller's event before the panel is gone.
// The token keeps its initial 0 when OnSetup found no controller.
void Customize::OnDestroy() {
  if (UnlockController* unlocks = StaticHelper::unlockController)
    if (dataChangedToken_) unlocks->OnDataChanged.Remove(dataChangedToken_);
}

void Customize::OnSetup() {
  UIPanel::OnSetup();
  if (UnlockController* unlocks = StaticHelper::unlockController)
    dataChangedToken_ = unlocks->OnDataChanged.Add([this] { UnlockController_OnDataChanged(); });
  if (info) info->OnClickUnlockGems.Add([this] { Info_OnClickUnlockGems(); });
}

// UpdateData comes first because the scroller and the info block need the pages. The scroll to
// page 0 precedes ShowInfoForCurrentPage, which picks its page from scroll->currentPage.
void Customize::Show(bool withAnimation) {
  UIPanel::Show(withAnimation);
  UpdateData();
  if (customizeBubbleController) customizeBubbleController->SetPage(0);
  if (scroll) scroll->ScrollToPage(0, false);
  ShowInfoForCurrentPage();
  // Opens input even if an earlier purchase left the block on.
  if (inputBlock) inputBlock->SetActive(false);
  ApplyWornSkinToPreview();
  if (UIDirector* director = StaticHelper::uiDirector) {
    director->ExitAllCenterHeaders(true);
    director->ExitAllLeftHeaders(true);
    director->EnterHeader<GemsHeader>(Location::RIGHT, false, true);
  }
  delayNextPreview = false;
}

void Customize::ShowAnimation(bool) {
  // The panel itself is made opaque at once, since its parts slide or fade in separately.
  if (canvasGroup) {
    StopFade();
    canvasGroup->alpha = 1;
  }
  SlideY(preview.get(), previewHiddenY, previewShownY, kPreviewSlide, Ease::OutBounce);
  SlideY(container.get(), containerHiddenY, containerShownY, kContainerSlide, Ease::InOutQuart);
  if (bubbles) {
    engine::tween::Kill(bubbles.get());
    bubbles->alpha = 0;
    engine::UITweens::Fade(bubbles.get(), 1, kBubblesFade)->SetDelay(kBubblesDelay)->SetUpdate(true);
  }
  engine::Ref<Customize> self = this;
  engine::tween::DelayedCall(
      kShowFinished,
      [self] {
        if (self) self->OnShowFinished();
      },
      true)
      ->SetTarget(this);
}

// Hides without a tween, so OnHideFinished runs within this call.
void Customize::HideAnimation(bool) {
  if (canvasGroup) {
    StopFade();
    canvasGroup->alpha = 0;
  }
  OnHideFinished();
}

void Customize::UpdateData() {
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!unlocks) return;
  // Taken by reference because each page view keeps the address of its element; a local copy would
  // leave those pointers dangling.
  std::vector<UnlockPage>& listPages = unlocks->balls.pages;
  // Views are rebuilt only when the page count differs. Otherwise they are rebound in place, which
  // keeps their cells and what those remember.
  if (pages.size() != listPages.size()) {
    for (const auto& page : pages)
      if (page) engine::Destroy(page->gameObject());
    pages.clear();
    if (pCustomizePage && pageParent)
      for (size_t i = 0; i < listPages.size(); ++i) {
        engine::GameObject* made =
            world().Instantiate(pCustomizePage->gameObject(), pageParent->transform());
        auto* page = made ? made->GetComponent<CustomizePage>() : nullptr;
        if (!page) continue;
        made->name = "Page" + std::to_string(i);
        made->SetActive(true);
        page->SetData(listPages[i]);
        pages.emplace_back(page);
      }
  } else {
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i]) pages[i]->SetData(listPages[i]);
  }
  if (customizeBubbleController)
    customizeBubbleController->SetPageCount(static_cast<int>(listPages.size()));
}

// A non-null result also proves that scroll is set and that currentPage is a valid index into
// pages, which Info_OnClickUnlockGems relies on.
CustomizePage* Customize::CurrentPage() const {
  if (!scroll) return nullptr;
  const int current = scroll->currentPage;
  if (current < 0 || current >= static_cast<int>(pages.size())) return nullptr;
  CustomizePage* page = pages[current].get();
  return page && page->data ? page : nullptr;
}

void Customize::ShowInfoForCurrentPage() {
  CustomizePage* page = CurrentPage();
  if (!page || !info) return;
  info->ShowInfoBlock(page->data->type, *page->data, page->data->GetLockedItemCount(), true);
}

// Refreshes the values in the block already open. ShowInfoForCurrentPage is the one to call when
// the page itself changes.
void Customize::UpdateInfoForCurrentPage() {
  CustomizePage* page = CurrentPage();
  if (!page || !info) return;
  info->UpdateInfoBlockState(page->data->type, *page->data);
}

void Customize::OnScrollFinished() {
  if (customizeBubbleController && scroll) customizeBubbleController->SetPage(scroll->currentPage);
  ShowInfoForCurrentPage();
}

void Customize::ApplyWornSkinToPreview() {
  UnlockController* unlocks = StaticHelper::unlockController;
  if (previewVisual && unlocks)
    previewVisual->ApplyVisualData(unlocks->GetSelected<BallVisualData>().get());
}

void Customize::UnlockController_OnDataChanged() {
  UpdateData();
  if (previewVisual) {
    engine::Transform* ball = previewVisual->transform();
    // The delayed preview below has the ball as its target, so this also drops one still waiting.
    // Two quick changes then apply the preview once, at the time set by the later one.
    engine::tween::Kill(ball);
    if (delayNextPreview) {
      engine::Ref<Customize> self = this;
      engine::tween::DelayedCall(
          PREVIEW_DELAY,
          [self] {
            if (self) self->ApplyWornSkinToPreview();
          },
          true)
          ->SetTarget(ball);
    } else {
      ApplyWornSkinToPreview();
    }
  }
  // The delay serves a single data change and is used up even when there is no preview ball.
  delayNextPreview = false;
  UpdateInfoForCurrentPage();
}

// Everything that can refuse the purchase is checked before any state changes, so an early return
// costs no gems.
void Customize::Info_OnClickUnlockGems() {
  CustomizePage* view = CurrentPage();
  UnlockController* unlocks = StaticHelper::unlockController;
  GameController* game = StaticHelper::gameController;
  if (!view || !unlocks || !game) return;
  const int pageIndex = scroll->currentPage;
  const UnlockPage& page = unlocks->balls.pages[pageIndex];
  const int locked = page.GetLockedItemCount();
  if (locked <= 0) return;
  // CustomizeInfo::UpdateInfoBlockData fills the price label with the same call; change both
  // together, or the price shown and the price charged differ. A balance equal to the price is
  // enough.
  const int price = page.GetValueForUnlockedCount(-1);
  if (game->data.gems < price) {
    ButtonError(ButtonErrorType::NOT_ENOUGH_GEMS);
    return;
  }
  // Counts the skins already bought on a full page. On page 0 one of the nine is not for sale, so
  // 3 locked skins give 8 - 3 = 5; on a later page 3 locked skins give 9 - 3 = 6.
  const int unlockNumber = (pageIndex == 0 ? kSkinsPerPage - 1 : kSkinsPerPage) - locked;
  auto skin = unlocks->balls.GetUnlockForPage(page, unlockNumber);
  // With no skin found the name stays empty, and PlayUnlockAnimation draws a locked cell at
  // random.
  const std::string id = skin ? skin->name : std::string();
  engine::Log::Info("UnlockBall = " + id);
  if (inputBlock) inputBlock->SetActive(true);
  // Has to be set before PlayUnlockAnimation, whose callbacks change the unlock data.
  delayNextPreview = true;
  game->RemoveGems(price, true);
  HapticFeedback::Emit(1, HapticFeedback::Place::Button);

  // Finds the skin by name at the time of the call, so the callbacks hold no pointer to the
  // controller or the skin while the roulette runs.
  auto lookUp = [](const std::string& name) -> std::shared_ptr<BallVisualData> {
    UnlockController* controller = StaticHelper::unlockController;
    return controller ? controller->balls.GetByName(name) : nullptr;
  };
  // Runs inside PlayUnlockAnimation before the first jump, so the paid skin is already unlocked
  // and selected if the panel goes away midway.
  auto onStart = [lookUp](const std::string& name) {
    UnlockController* controller = StaticHelper::unlockController;
    if (auto bought = lookUp(name); bought && controller) {
      controller->SetUnlocked(*bought, false);
      controller->SetSelected(*bought, false);
    }
  };
  engine::Ref<Customize> self = this;
  auto onDone = [self, lookUp](const std::string& name) {
    UnlockController* controller = StaticHelper::unlockController;
    if (auto bought = lookUp(name); bought && controller) {
      controller->SetUnlocked(*bought, false);
      controller->SetSelected(*bought, true);
      if (VisualController* visuals = StaticHelper::visualController)
        visuals->ApplyBallVisual(controller->GetSelected<BallVisualData>().get());
    }
    // The steps above need no panel and run even when it is gone; those below belong to the open
    // screen.
    if (!self) return;
    if (self->inputBlock) self->inputBlock->SetActive(false);
    if (Audio* audio = StaticHelper::audio; audio && audio->customizeUnlock)
      audio->customizeUnlock->Play();
  };
  // Must stay the last step: with one locked cell left, onDone runs inside this call and switches
  // inputBlock off, and blocking input afterwards would leave it on.
  view->PlayUnlockAnimation(id, onDone, onStart);
}

void Customize::ButtonError(ButtonErrorType error) {
  if (error != ButtonErrorType::NOT_ENOUGH_GEMS || !pFloatingErrorText) return;
  const std::string text = OrlecLocalizedUIText::SafeGetText("not_enough_gems", "NOT ENOUGH GEMS!");
  engine::GameObject* made = world().Instantiate(pFloatingErrorText->gameObject(), transform());
  auto* floating = made ? made->GetComponent<FloatingErrorText>() : nullptr;
  if (!floating) return;
  // Activated explicitly so that the message shows even if its template is kept inactive.
  made->SetActive(true);
  floating->SetText(text);
  if (auto* rect = made->GetComponent<engine::RectTransform>())
    rect->setAnchoredPosition3D(kErrorPosition);
}

// Also called by the cell of the worn skin when it is tapped. The optional level restart comes
// before the main menu is entered.
void Customize::OnCloseButton() {
  if (OrlecConfigAccess::IsRestartLevelAfterCloseCustomize())
    if (LevelController* levels = StaticHelper::levelController) levels->StartLevel();
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<MainMenu>(true);
}

void Customize::OnReloadButton() {
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel<Customize>(true);
}

}  // namespace game
