/*
 * Drives UIDirector through a scene loaded from ui/director.json and checks which panels, popups
 * and headers it shows, and when. The fixture runs one frame so that start-up is over, then each
 * test gives an order to the director or to an element and steps time with Run. Three states are
 * read separately, because an animated change moves them at different moments: IsInteractable
 * switches at once, alpha follows the fade, and IsVisible drops only when a hide has ended.
 * OnShown and OnHidden counters tell whether a fade really completed. A second fixture loads a
 * scene with a missing canvas group to see where start-up stops.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UITestWorld.h"

namespace game {
namespace {

// The element classes are empty because the director's templated calls pick an element by its type
// alone; distinct types are all the tests need.
class MenuPanel : public UIPanel {};
class PlayPanel : public UIPanel {};
class ResultPanel : public UIPanel {};
class PopupA : public UIPopup {};
class PopupB : public UIPopup {};
// Has no registration below, unlike its siblings. The lookup test uses it as a popup class of
// which the director holds no instance.
class UnlistedPopup : public UIPopup {};
class GemsBar : public UIHeader {};
class KeysBar : public UIHeader {};
class LevelBar : public UIHeader {};
class EnergyBar : public UIHeader {};
SNIP_REGISTER_COMPONENT(MenuPanel);
SNIP_REGISTER_COMPONENT(PlayPanel);
SNIP_REGISTER_COMPONENT(ResultPanel);
SNIP_REGISTER_COMPONENT(PopupA);
SNIP_REGISTER_COMPONENT(PopupB);
SNIP_REGISTER_COMPONENT(GemsBar);
SNIP_REGISTER_COMPONENT(KeysBar);
SNIP_REGISTER_COMPONENT(LevelBar);
SNIP_REGISTER_COMPONENT(EnergyBar);

using Location = UIDirector::HeaderLocation;

class UIDirectorTest : public testing::UITestWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first: it points the data root at the fixtures and creates the world
    // that Load instantiates into.
    UITestWorld::SetUp();
    root = Load("ui/director.json");
    director = root->GetComponent<UIDirector>();
    world->Frame(0.05f);  // start-up runs before the first frame's updates
    menu = director->GetPanel<MenuPanel>();
    play = director->GetPanel<PlayPanel>();
    result = director->GetPanel<ResultPanel>();
    popupA = director->GetPopup<PopupA>();
    popupB = director->GetPopup<PopupB>();
  }
  // Finds a header by its object name instead of through the director, so tests can reach Manual
  // and Gems2 and can compare GetHeader's answer with an independent one. The path must name an
  // existing child of Headers, as the result is dereferenced at once.
  UIHeader* Header(const std::string& path) {
    return root->transform()->Find("Headers/" + path)->gameObject()->GetComponent<UIHeader>();
  }
  // Reads the fade itself. An element can be visible and interactable while this is still 0,
  // during the delay of an animated show.
  static float Alpha(UIElement* e) { return e->canvasGroup->alpha; }

  engine::GameObject* root = nullptr;
  UIDirector* director = nullptr;
  UIPanel *menu = nullptr, *play = nullptr, *result = nullptr;
  UIPopup *popupA = nullptr, *popupB = nullptr;
};

TEST_F(UIDirectorTest, StartUpShowsOnlyTheStartPanelAtOnceWithNoPopupOrCentreHeader) {
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FLOAT_EQ(Alpha(menu), 1);
  EXPECT_TRUE(menu->IsInteractable());
  // The list type is spelled out because the braces mix UIPanel and UIPopup pointers, from which
  // no common element type would be deduced.
  for (UIElement* hidden : std::initializer_list<UIElement*>{play, result, popupA, popupB}) {
    EXPECT_FALSE(hidden->IsVisible()) << hidden->gameObject()->name;
    EXPECT_FLOAT_EQ(Alpha(hidden), 0);
  }
  EXPECT_TRUE(director->popupQueue.empty());
  EXPECT_FALSE(Header("Level")->IsVisible());
  // Left, right and manual headers keep their authored state.
  EXPECT_TRUE(Header("Gems")->IsVisible());
  EXPECT_TRUE(Header("Energy")->IsVisible());
  EXPECT_FALSE(Header("Manual")->IsVisible());
  // Start-up also links each element to its director; the missing-group test below uses this link
  // to see how far start-up got.
  EXPECT_EQ(menu->owner.get(), director);
}

// The incoming panel waits 0.25 s and then fades for 0.35 s, so it is opaque at 0.6 s, while the
// outgoing one is gone at 0.35 s. The Run calls add up to 0.2, 0.4, 0.55 and 0.65 s, which puts a
// check on both sides of each limit.
TEST_F(UIDirectorTest, EnteringAPanelWithAnimationSwapsInputAtOnceAndFadesOverTime) {
  int menuHidden = 0, playShown = 0;
  menu->OnHidden.Add([&] { ++menuHidden; });
  play->OnShown.Add([&] { ++playShown; });
  director->EnterPanel<PlayPanel>(true);
  EXPECT_FALSE(menu->IsInteractable());
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(play->IsInteractable());
  // Input already goes to the new panel although nothing of it can be seen yet.
  EXPECT_FLOAT_EQ(Alpha(play), 0);

  Run(0.2f);
  EXPECT_FLOAT_EQ(Alpha(play), 0);  // still inside the 0.25 s delay
  EXPECT_GT(Alpha(menu), 0);
  EXPECT_LT(Alpha(menu), 1);
  Run(0.2f);  // 0.4 s: the outgoing fade of 0.35 s is over
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(menuHidden, 1);
  EXPECT_GT(Alpha(play), 0);
  EXPECT_LT(Alpha(play), 1);
  // OnShown belongs to the end of the fade, not to the call that starts it.
  EXPECT_EQ(playShown, 0);
  Run(0.15f);  // 0.55 s
  EXPECT_LT(Alpha(play), 1);
  Run(0.1f);  // 0.65 s: opaque since 0.6 s
  EXPECT_FLOAT_EQ(Alpha(play), 1);
  EXPECT_EQ(playShown, 1);
}

// The director has no shortcut for a panel that is already current: the others get their hide
// again and the panel starts over from alpha 0, with the same 0.25 s delay and 0.6 s end as a
// first entry.
TEST_F(UIDirectorTest, ReEnteringTheCurrentPanelHidesTheOthersAgainAndRestartsItsFade) {
  int resultHidden = 0;
  // Added after start-up, so the hide that start-up may have run is not counted.
  result->OnHidden.Add([&] { ++resultHidden; });
  director->EnterPanel<MenuPanel>(true);
  EXPECT_FLOAT_EQ(Alpha(menu), 0);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Alpha(menu), 0);
  Run(0.2f);
  EXPECT_EQ(resultHidden, 1);  // a hidden panel runs its hide once more
  Run(0.15f);
  EXPECT_LT(Alpha(menu), 1);
  Run(0.1f);
  EXPECT_FLOAT_EQ(Alpha(menu), 1);
}

// PopupA is not a panel class, so no panel matches. The hiding of the others does not depend on a
// match, which leaves the screen without a panel, the current one included.
TEST_F(UIDirectorTest, EnteringAnUnregisteredPanelHidesEveryPanel) {
  director->EnterPanel<PopupA>(false);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(play->IsVisible());
  EXPECT_FALSE(result->IsVisible());
}

// A show without animation during an animated hide must not be undone by the old fade.
TEST_F(UIDirectorTest, AnInterruptedFadeNeverCompletesLate) {
  director->EnterPanel<PlayPanel>(true);
  // 0.1 s into the menu's hide of 0.35 s, so 0.25 s of the old fade is still to come when the menu
  // is shown again.
  Run(0.1f);
  director->EnterPanel<MenuPanel>(false);
  EXPECT_TRUE(menu->IsVisible());
  // Longer than the rest of the menu's old hide and than the 0.6 s that play's interrupted show
  // would have needed, so either would have landed by now.
  Run(1.0f);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FLOAT_EQ(Alpha(menu), 1);
  EXPECT_FALSE(play->IsVisible());
}

// hiding -> showing with animation: the new fade starts from 0 and the old one never lands.
TEST_F(UIDirectorTest, AnAnimatedShowDuringAHideRestartsTheFade) {
  int menuHidden = 0, menuShown = 0;
  menu->OnHidden.Add([&] { ++menuHidden; });
  menu->OnShown.Add([&] { ++menuShown; });
  director->EnterPanel<PlayPanel>(true);
  Run(0.2f);
  EXPECT_GT(Alpha(menu), 0);
  director->EnterPanel<MenuPanel>(true);
  EXPECT_TRUE(menu->IsInteractable());
  EXPECT_FLOAT_EQ(Alpha(menu), 0);
  // 0.4 s after the hide began but only 0.2 s after the new show, which is therefore still in its
  // 0.25 s delay.
  Run(0.2f);
  EXPECT_TRUE(menu->IsVisible());  // the hide would have finished at 0.35 s
  EXPECT_FLOAT_EQ(Alpha(menu), 0);
  // 0.65 s since the second show, past its end at 0.6 s.
  Run(0.45f);
  EXPECT_FLOAT_EQ(Alpha(menu), 1);
  // An interrupted hide gives no OnHidden, so listeners are told only of the show that won.
  EXPECT_EQ(menuHidden, 0);
  EXPECT_EQ(menuShown, 1);
  EXPECT_FALSE(play->IsVisible());
}

TEST_F(UIDirectorTest, AHeaderFadesOutAndInOverHalfASecondWithoutDelay) {
  UIHeader* gems = Header("Gems");
  int shown = 0, hidden = 0;
  gems->OnShown.Add([&] { ++shown; });
  gems->OnHidden.Add([&] { ++hidden; });
  gems->Hide(true);
  EXPECT_FALSE(gems->IsInteractable());
  Run(0.25f);
  EXPECT_TRUE(gems->IsVisible());
  EXPECT_GT(Alpha(gems), 0);
  EXPECT_LT(Alpha(gems), 1);
  Run(0.3f);  // 0.55 s
  EXPECT_FALSE(gems->IsVisible());
  EXPECT_EQ(hidden, 1);

  gems->Show(true, false);
  EXPECT_TRUE(gems->IsInteractable());
  Run(0.25f);
  EXPECT_GT(Alpha(gems), 0);  // no delay, unlike panels and popups
  EXPECT_LT(Alpha(gems), 1);
  EXPECT_EQ(shown, 0);
  Run(0.3f);
  EXPECT_FLOAT_EQ(Alpha(gems), 1);
  EXPECT_EQ(shown, 1);

  gems->Hide(true);
  Run(0.25f);
  gems->Show(true, false);  // hiding -> showing: it was not interactable, so it shows
  EXPECT_FLOAT_EQ(Alpha(gems), 0);
  Run(1.0f);
  EXPECT_TRUE(gems->IsVisible());
  EXPECT_FLOAT_EQ(Alpha(gems), 1);
  // The second hide was cut off halfway and adds nothing to the count; the two OnShown come from
  // the two shows that ran to their end.
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(shown, 2);
}

TEST_F(UIDirectorTest, ExitsHideTheirListsAndLeaveManualHeaders) {
  UIHeader* manual = Header("Manual");
  // Shown by hand first, since its authored state is hidden and staying visible would otherwise
  // prove nothing.
  manual->Show(false, false);
  director->ExitAllHeaders(false);
  for (const char* name : {"Gems", "Keys", "Level", "Energy", "Gems2"})
    EXPECT_FALSE(Header(name)->IsVisible()) << name;
  EXPECT_TRUE(manual->IsVisible());

  // Brings Gems back so that the exit of the right list has a left header it must leave alone.
  director->EnterHeader<GemsBar>(Location::ALL, false, false);
  director->ExitAllRightHeaders(false);
  EXPECT_TRUE(Header("Gems")->IsVisible());
  EXPECT_FALSE(Header("Gems2")->IsVisible());
  director->ExitAllLeftHeaders(false);
  EXPECT_FALSE(Header("Gems")->IsVisible());

  director->ExitAllPanels(false);
  for (UIPanel* panel : {menu, play, result}) EXPECT_FALSE(panel->IsVisible());
}

// Only the head of the queue is shown; the others wait hidden. Hiding the head takes it out of the
// queue and shows the next one in the same call, so during an animated hide two popups are visible
// for a while.
TEST_F(UIDirectorTest, PopupQueueShowsOneAtATimeInOrder) {
  director->AppendPopup<PopupA>(true);
  director->AppendPopup<PopupB>(true);
  director->AppendPopup<PopupA>(true);  // already queued: nothing
  ASSERT_EQ(director->popupQueue.size(), 2u);
  EXPECT_TRUE(popupA->IsVisible());
  EXPECT_FALSE(popupB->IsVisible());
  // Lets A's animated show finish, so the hide below starts from a settled popup.
  Run(1.0f);

  popupA->Hide(true);
  EXPECT_TRUE(popupB->IsVisible());  // at once, before A's fade is over
  EXPECT_TRUE(popupA->IsVisible());
  ASSERT_EQ(director->popupQueue.size(), 1u);
  EXPECT_EQ(director->popupQueue[0].popup.get(), popupB);
  Run(1.0f);
  EXPECT_FALSE(popupA->IsVisible());

  popupB->Hide(false);
  EXPECT_TRUE(director->popupQueue.empty());
  EXPECT_FALSE(popupB->IsVisible());
}

// Prepending a queued popup moves its entry instead of adding a second one, hence still two
// entries. The former head is neither hidden nor dropped: A lies at index 1, visible beneath B.
TEST_F(UIDirectorTest, PrependingMovesAPopupToTheHeadAndShowsItOverTheVisibleOne) {
  director->AppendPopup<PopupA>(false);
  director->AppendPopup<PopupB>(false);
  director->PrependPopup<PopupB>(false);
  ASSERT_EQ(director->popupQueue.size(), 2u);
  EXPECT_EQ(director->popupQueue[0].popup.get(), popupB);
  EXPECT_EQ(director->FindPopupInQueue(popupA), 1);
  EXPECT_TRUE(popupA->IsVisible());
  EXPECT_TRUE(popupB->IsVisible());
  EXPECT_EQ(popupB->transform()->GetSiblingIndex(), 1);  // drawn above A

  popupB->Hide(false);  // A is the head again and still visible: not shown again
  ASSERT_EQ(director->popupQueue.size(), 1u);
  EXPECT_TRUE(popupA->IsVisible());
}

// At 0.45 s the popup is 0.2 s into its fade. Left alone it is opaque at 0.6 s, before the check
// at 0.65 s; a restart at 0.45 s would still be in its delay there, with alpha 0.
TEST_F(UIDirectorTest, PrependingTheVisibleHeadDoesNotRestartItsFade) {
  director->PrependPopup<PopupA>(true);
  Run(0.45f);
  float alpha = Alpha(popupA);
  EXPECT_GT(alpha, 0);
  director->PrependPopup<PopupA>(true);
  EXPECT_FLOAT_EQ(Alpha(popupA), alpha);
  EXPECT_EQ(director->popupQueue.size(), 1u);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Alpha(popupA), 1);
}

TEST_F(UIDirectorTest, EnterHeaderTouchesOnlyTheSelectedLists) {
  UIHeader *gems = Header("Gems"), *keys = Header("Keys"), *level = Header("Level");
  UIHeader *energy = Header("Energy"), *gems2 = Header("Gems2"), *manual = Header("Manual");
  // In the right list Energy is the match and Gems2 the one to hide. Gems and Keys keep their
  // state because their list is not selected.
  director->EnterHeader<EnergyBar>(Location::RIGHT, false, false);
  EXPECT_TRUE(energy->IsVisible());
  EXPECT_FALSE(gems2->IsVisible());
  EXPECT_TRUE(gems->IsVisible());
  EXPECT_TRUE(keys->IsVisible());
  EXPECT_FALSE(level->IsVisible());
  EXPECT_FALSE(manual->IsVisible());

  // No left or right header is a LevelBar, so with every list selected those lists end up empty on
  // screen.
  director->EnterHeader<LevelBar>(Location::ALL, false, false);
  EXPECT_TRUE(level->IsVisible());
  EXPECT_FALSE(gems->IsVisible());
  EXPECT_FALSE(keys->IsVisible());
  EXPECT_FALSE(energy->IsVisible());
  EXPECT_FALSE(manual->IsVisible());

  // The last flag asks for the fade here, while Show takes that flag first.
  director->EnterHeader<GemsBar>(Location::LEFT, false, true);
  EXPECT_TRUE(gems->IsInteractable());
  EXPECT_FLOAT_EQ(Alpha(gems), 0);
  Run(0.55f);  // headers fade in over 0.5 s with no delay
  EXPECT_FLOAT_EQ(Alpha(gems), 1);
  EXPECT_TRUE(level->IsVisible());
}

// A header that is already interactable ignores Show. Sibling index, alpha and the OnShown count
// would each give away a show that ran after all.
TEST_F(UIDirectorTest, ShowingAShownHeaderChangesNothingEvenAsPopover) {
  UIHeader* gems = Header("Gems");
  int index = gems->transform()->GetSiblingIndex();
  int shown = 0;
  gems->OnShown.Add([&] { ++shown; });
  gems->Show(true, true);
  EXPECT_EQ(gems->transform()->GetSiblingIndex(), index);
  EXPECT_FLOAT_EQ(Alpha(gems), 1);
  // Twice the 0.5 s header fade, so a fade started by mistake would have reported its end.
  Run(1.0f);
  EXPECT_EQ(shown, 0);
}

TEST_F(UIDirectorTest, InteractableStatesFollowTheProtocol) {
  UIHeader* gems = Header("Gems");
  gems->Hide(true);
  EXPECT_FALSE(gems->IsInteractable());
  Run(0.6f);
  EXPECT_FALSE(gems->IsVisible());
  EXPECT_FALSE(gems->IsInteractable());

  director->EnterPanel<PlayPanel>(true);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FALSE(menu->IsInteractable());
}

// A lookup searches only its own kind: a popup class finds no panel and a panel class no popup.
// Queue calls for a class without an instance leave the queue empty instead of storing a null
// entry.
TEST_F(UIDirectorTest, LookupsFollowTheSearchOrderAndReturnNoneForUnknownClasses) {
  EXPECT_EQ(director->GetHeader<GemsBar>(), Header("Gems"));      // left before right
  EXPECT_EQ(director->GetHeader<EnergyBar>(), Header("Energy"));  // right before manual
  EXPECT_EQ(director->GetPanel<PopupA>(), nullptr);
  EXPECT_EQ(director->GetPopup<MenuPanel>(), nullptr);
  director->PrependPopup<UnlistedPopup>(true);
  director->AppendPopup<UnlistedPopup>(true);
  EXPECT_TRUE(director->popupQueue.empty());
}

// Skips the set-up of UIDirectorTest, which would load the complete scene and run its start-up
// before the test could load its own.
class UIDirectorSetupTest : public testing::UITestWorld {};

// Start-up stops at the faulty element instead of passing over it: the popup is already linked to
// the director, the Menu panel is not.
TEST_F(UIDirectorSetupTest, AnElementWithoutCanvasGroupStopsStartUp) {
  engine::GameObject* root = Load("ui/director_missing_group.json");
  world->Frame(0.05f);
  EXPECT_TRUE(Logged("UI Panel Play doesn't have canvas group."));
  auto* director = root->GetComponent<UIDirector>();
  EXPECT_NE(director->GetPopup<PopupA>()->owner.get(), nullptr);  // set up before the error
  EXPECT_EQ(director->GetPanel<MenuPanel>()->owner.get(), nullptr);
  // No panel was entered: both keep their authored state.
  EXPECT_TRUE(director->GetPanel<MenuPanel>()->IsVisible());
  // A start-up that runs to its end hides the centre header, as the first test checks, so Level
  // being visible shows that this step was not reached.
  EXPECT_TRUE(director->GetHeader<LevelBar>()->IsVisible());
}

}  // namespace
}  // namespace game
