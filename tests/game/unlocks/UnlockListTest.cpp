/*
 * Exercises the queries on a skin list and its pages: lookups, what is still locked, prices, and
 * which skin an unlock should award. Ownership is not kept in the list; it is asked of the
 * controller registered in StaticHelper, so tests change it with SetUnlocked and then query the
 * list again. An award first tries the scripted firstUnlocks entry for that unlock number and
 * otherwise draws at random from the skins still locked. Because of the randomness, many tests
 * gather repeated draws and compare the set of names seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "game/unlocks/UnlockFixture.h"
#include "game/unlocks/UnlockList.h"

namespace game::unlock_test {
namespace {

// Runs Init() on top of the shared setup, so in these tests b0 and t0 are already owned and the
// other skins are locked.
class UnlockListTest : public UnlockFixture {
 protected:
  void SetUp() override {
    UnlockFixture::SetUp();
    controller->Init();
  }
  UnlockListBalls& balls() { return controller->balls; }
  // Takes the common base class, so a can may be put into a ball list on purpose.
  FirstUnlockData Candidates(std::vector<std::shared_ptr<VisualData>> visuals) {
    return FirstUnlockData{std::move(visuals)};
  }
  // An entry with an empty id serves requests by page type; one with an id serves requests for the
  // page of that id.
  FirstUnlocks Entry(UnlockPageType type, const std::string& id,
                     std::vector<FirstUnlockData> unlocks) {
    FirstUnlocks entry;
    entry.type = type;
    entry.id = id;
    entry.unlocks = std::move(unlocks);
    return entry;
  }
  // Collects the names seen in 200 draws, with "none" for a null result. Even with six equally
  // likely skins, the chance of missing a given one is (5/6)^200, far below one in a billion.
  std::set<std::string> Draws(const std::function<std::shared_ptr<BallVisualData>()>& draw) {
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
      auto skin = draw();
      names.insert(skin ? skin->name : "none");
    }
    return names;
  }
};

TEST_F(UnlockListTest, LookupsAndCounts) {
  EXPECT_EQ(balls().GetByName("l2"), l2);
  EXPECT_EQ(balls().GetByName("missing"), nullptr);
  // 3 + 6 + 1 + 3 + 2 skins over the five pages.
  EXPECT_EQ(balls().GetItemCount(), 15);
  EXPECT_EQ(balls().GetPageById("chest"), &balls().pages[4]);
  EXPECT_EQ(balls().GetPageById("nope"), nullptr);
  EXPECT_EQ(balls().GetPagesByType(UnlockPageType::Gems).size(), 3u);
  EXPECT_TRUE(balls().GetPagesByType(UnlockPageType::Random).empty());
}

TEST_F(UnlockListTest, LockedItemsFollowOwnershipPageByPage) {
  // A second lucky page without skins shows that queries by type cope with several pages, an empty
  // one among them. Adding a page can move the others in memory, so page pointers taken earlier
  // must not be used after it.
  balls().pages.push_back(Page("lucky_2", UnlockPageType::LuckyBox, {}));
  controller->SetUnlocked(*l1, false);
  EXPECT_EQ(balls().GetAllLockedItemsByPageType(UnlockPageType::LuckyBox),
            (std::vector<std::shared_ptr<BallVisualData>>{l2, l3}));
  EXPECT_EQ(balls().GetAllItemsByPageType(UnlockPageType::LuckyBox),
            (std::vector<std::shared_ptr<BallVisualData>>{l1, l2, l3}));
  // b0 is missing from the answer because Init() granted it.
  EXPECT_EQ(balls().GetAllLockedItemsByPage(0),
            (std::vector<std::shared_ptr<BallVisualData>>{g1, g2}));
  EXPECT_EQ(balls().GetAllItemsByPageNumber(4),
            (std::vector<std::shared_ptr<BallVisualData>>{c1, c2}));
  EXPECT_EQ(balls().pages[3].GetLockedItemCount(), 2);

  controller->SetUnlocked(*l2, false);
  controller->SetUnlocked(*l3, false);
  // Both lucky pages now have nothing to give, one because its skins are owned and the other
  // because it is empty.
  EXPECT_FALSE(balls().IsUnlockAvailableInPageByType(UnlockPageType::LuckyBox));
  EXPECT_FALSE(balls().IsUnlockAvailableInPageByNumber(3));
  EXPECT_TRUE(balls().IsUnlockAvailableInPageByNumber(4));
  EXPECT_TRUE(balls().IsUnlockAvailableInPageByType(UnlockPageType::ChestRoom));
}

TEST_F(UnlockListTest, PageNumbersOutsideTheListGiveEmptyAnswers) {
  // -1 and 5 are the nearest numbers outside the five pages.
  const int count = static_cast<int>(balls().pages.size());
  for (int number : {-1, count}) {
    EXPECT_FALSE(balls().IsUnlockAvailableInPageByNumber(number));
    EXPECT_TRUE(balls().GetAllLockedItemsByPage(number).empty());
    EXPECT_TRUE(balls().GetAllItemsByPageNumber(number).empty());
  }
}

TEST_F(UnlockListTest, WithoutAControllerListQuestionsFailAndPagesAnswerNothing) {
  StaticHelper::unlockController.reset();
  const int count = static_cast<int>(balls().pages.size());
  // The page number is checked before the controller is looked up, so a number out of range gives
  // an empty answer here and not an error.
  EXPECT_FALSE(balls().IsUnlockAvailableInPageByNumber(count));
  EXPECT_TRUE(balls().GetAllLockedItemsByPage(count).empty());
  EXPECT_TRUE(balls().GetAllItemsByPageNumber(-1).empty());

  // With a valid page number or a type, the list methods throw std::logic_error. That includes the
  // ones that return items whether owned or not.
  const std::vector<std::function<void()>> needController{
      [&] { balls().IsUnlockAvailableInPageByNumber(0); },
      [&] { balls().IsUnlockAvailableInPageByType(UnlockPageType::Gems); },
      [&] { balls().GetAllLockedItemsByPage(0); },
      [&] { balls().GetAllLockedItemsByPageType(UnlockPageType::Gems); },
      [&] { balls().GetAllItemsByPageType(UnlockPageType::Gems); },
      [&] { balls().GetAllItemsByPageNumber(0); },
  };
  for (const auto& call : needController) {
    try {
      call();
      ADD_FAILURE() << "expected an error";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "StaticHelper doesn't have unlock controller.");
    }
  }

  // Asked directly, a page does not throw: it answers 0, false or an empty list, although this one
  // holds g1 and g2, which were locked a moment ago.
  const UnlockPage& gems = balls().pages[0];
  EXPECT_FALSE(gems.IsUnlockAvailable());
  EXPECT_EQ(gems.GetLockedItemCount(), 0);
  EXPECT_TRUE(gems.GetAllLockedItems<BallVisualData>().empty());
  EXPECT_TRUE(gems.GetAllItems<BallVisualData>().empty());
  EXPECT_EQ(gems.GetValueForUnlockedCount(-1), 0);
  EXPECT_EQ(gems.GetValueForItem(2), 0);
}

TEST_F(UnlockListTest, PageWithoutValuesCostsNothing) {
  EXPECT_EQ(balls().pages[3].GetValueForUnlockedCount(-1), 0);
  EXPECT_EQ(balls().pages[3].GetValueForItem(0), 0);
}

TEST_F(UnlockListTest, ScriptedCandidateWinsWhileLockedElseARandomLockedSkinOfThePageType) {
  balls().firstUnlocks = {Entry(UnlockPageType::LuckyBox, "",
                                {Candidates({l1}), Candidates({}), Candidates({l2, l3})})};
  // l2 is a candidate for unlock number 2 but is now owned, so picking it sends the draw to the
  // fallback.
  controller->SetUnlocked(*l2, false);
  // l3 comes from the script or the fallback; l1 only from the fallback after a scripted l2.
  const auto drawn =
      Draws([&] { return balls().GetUnlockForPageType(UnlockPageType::LuckyBox, 2); });
  EXPECT_EQ(drawn, (std::set<std::string>{"l1", "l3"}));
  // The script picks l2 or l3 evenly. Half the time it is l3; otherwise the fallback chooses
  // between l1 and l3, which adds another quarter: 0.5 + 0.5 * 0.5 = 0.75. Over 400 draws the
  // standard deviation is about 0.022, so a margin of 0.08 leaves ample room.
  int l3Hits = 0;
  for (int i = 0; i < 400; ++i)
    l3Hits += balls().GetUnlockForPageType(UnlockPageType::LuckyBox, 2) == l3;
  EXPECT_NEAR(l3Hits / 400.0, 0.75, 0.08);

  // Number 0 has l1 as its single candidate. Once l1 is owned, l3 is the last locked lucky skin,
  // so the fallback must return it; number 9 lies beyond the script and ends there too.
  EXPECT_EQ(balls().GetUnlockForPageType(UnlockPageType::LuckyBox, 0), l1);
  controller->SetUnlocked(*l1, false);
  EXPECT_EQ(balls().GetUnlockForPageType(UnlockPageType::LuckyBox, 0), l3);
  EXPECT_EQ(balls().GetUnlockForPageType(UnlockPageType::LuckyBox, 9), l3);
}

TEST_F(UnlockListTest, OnlyTheFirstMatchingEntryIsConsulted) {
  // The first entry is passed over because it has an id, and the second matches but has no
  // candidates. The search stops there, so c2 from the third entry must not appear.
  balls().firstUnlocks = {Entry(UnlockPageType::LuckyBox, "page_entry", {Candidates({c1})}),
                          Entry(UnlockPageType::LuckyBox, "", {Candidates({})}),
                          Entry(UnlockPageType::LuckyBox, "", {Candidates({c2})})};
  const auto drawn =
      Draws([&] { return balls().GetUnlockForPageType(UnlockPageType::LuckyBox, 0); });
  EXPECT_EQ(drawn, (std::set<std::string>{"l1", "l2", "l3"}));
}

TEST_F(UnlockListTest, CanEntriesAreNoCandidatesForBalls) {
  // t1 is locked but is no ball, so it cannot be returned as one and the draw falls back to the
  // chest page.
  balls().firstUnlocks = {Entry(UnlockPageType::ChestRoom, "", {Candidates({t1})})};
  const auto drawn =
      Draws([&] { return balls().GetUnlockForPageType(UnlockPageType::ChestRoom, 0); });
  EXPECT_EQ(drawn, (std::set<std::string>{"c1", "c2"}));
}

TEST_F(UnlockListTest, PageUnlocksUseTheEntryOfThePageId) {
  // The first entry has the page's type but no id, and the second has its id but another type. For
  // a request by page the id alone decides, so h[4] wins and l1 does not.
  balls().firstUnlocks = {Entry(UnlockPageType::Gems, "", {Candidates({l1})}),
                          Entry(UnlockPageType::LuckyBox, "gems_1", {Candidates({h[4]})})};
  const UnlockPage& gems1 = balls().pages[1];
  EXPECT_EQ(balls().GetUnlockForPage(gems1, 0), h[4]);
  EXPECT_EQ(balls().GetUnlockForPageId("gems_1", 0), h[4]);
  EXPECT_EQ(balls().GetUnlockForPageId("unknown", 0), nullptr);
  // Unlock number 1 is past the end of the script, so the six locked skins of the page are drawn
  // at random.
  const auto drawn = Draws([&] { return balls().GetUnlockForPage(gems1, 1); });
  EXPECT_EQ(drawn, (std::set<std::string>{"h1", "h2", "h3", "h4", "h5", "h6"}));
}

TEST_F(UnlockListTest, PageWithoutIdIgnoresEntriesThatServeAType) {
  // Both ids are empty, so a plain comparison would match the two and award l1. An empty id has to
  // count as no id at all.
  balls().firstUnlocks = {Entry(UnlockPageType::LuckyBox, "", {Candidates({l1})})};
  auto n1 = Skin<BallVisualData>("n1");
  balls().pages.push_back(Page("", UnlockPageType::Gems, {n1}));
  // The page came after the controller's Init(), so the list is initialised again before it is
  // asked.
  balls().Init();
  EXPECT_EQ(balls().GetUnlockForPage(balls().pages.back(), 0), n1);
}

TEST_F(UnlockListTest, FullyOwnedPageWithoutCandidateAwardsNothing) {
  controller->SetUnlocked(*c1, false);
  controller->SetUnlocked(*c2, false);
  // No firstUnlocks are set, and with c1 and c2 owned the fallback has nothing left to draw, so
  // callers must expect null.
  EXPECT_EQ(balls().GetUnlockForPage(balls().pages[4], 0), nullptr);
  EXPECT_EQ(balls().GetUnlockForPageType(UnlockPageType::ChestRoom, 3), nullptr);
}

// Runs without the fixture, so it seeds the random source itself; GetElement needs no controller.
TEST(FirstUnlocks, GetElementPicksAmongTheCandidatesOfThatUnlockNumber) {
  GameRandom::Seed(5);
  FirstUnlocks entry;
  auto a = Skin<BallVisualData>("a"), b = Skin<BallVisualData>("b");
  entry.unlocks = {FirstUnlockData{{a}}, FirstUnlockData{{}}, FirstUnlockData{{a, b}}};
  EXPECT_EQ(entry.GetElement(0), a);
  // An unlock number with no candidates and one outside the script, on either side, give null
  // alike.
  EXPECT_EQ(entry.GetElement(1), nullptr);
  EXPECT_EQ(entry.GetElement(3), nullptr);
  EXPECT_EQ(entry.GetElement(-1), nullptr);
  std::set<std::shared_ptr<VisualData>> seen;
  for (int i = 0; i < 50; ++i) seen.insert(entry.GetElement(2));
  // A null among the results would make the size 3, so 2 means that a and b both came up and
  // nothing else did.
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace game::unlock_test
