/*
 * Checks the life of a Singleton component: found in the scene or created on first use, then
 * refused once it has been destroyed or the application has quit. Instance() works on the current
 * world, so each test builds its own before calling it.
 */
#include <gtest/gtest.h>

#include "game/services/Singleton.h"

namespace game {
namespace {

// The class passes itself as template argument, so it gets static state of its own, and its name
// appears in the object name and the warning.
class TestManager : public Singleton<TestManager> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
  }
  void TearDown() override { engine::Log::SetSink(previousSink); }
  std::vector<std::string> logged;
  engine::Log::Sink previousSink;
};

TEST_F(SingletonTest, CreatesOneInstanceThatSurvivesSceneLoads) {
  engine::World world;
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "TestManager (Singleton)");
  EXPECT_EQ(first->gameObject()->scene()->name, "DontDestroyOnLoad");
  EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SingletonTest, FindsAnInstanceAlreadyInTheScene) {
  engine::World world;
  auto* placed = world.CreateGameObject("Manager")->AddComponent<TestManager>();
  // A component already placed in the scene is adopted; no second object is created for it.
  EXPECT_EQ(TestManager::Instance(), placed);
}

TEST_F(SingletonTest, AfterDestructionItWarnsAndReturnsNothing) {
  engine::World world;
  TestManager* instance = TestManager::Instance();
  world.DestroyImmediate(instance->gameObject());
  // Creating a new instance here would bring an object back during shutdown, so callers must be
  // ready for null.
  EXPECT_EQ(TestManager::Instance(), nullptr);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back(), "[Singleton] Instance 'TestManager' already destroyed. Returning null.");
}

TEST_F(SingletonTest, AfterApplicationQuitItReturnsNothing) {
  engine::World world;
  TestManager::Instance();
  world.SendApplicationQuit();
  EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(SingletonTest, TheNextWorldStartsWithoutTheMarkOfTheLastOne) {
  {
    // The inner scope ends this world before the next one is built. The mark left by the destroyed
    // instance must go with it, or Instance() would stay null in the second world.
    engine::World first;
    first.DestroyImmediate(TestManager::Instance()->gameObject());
    ASSERT_EQ(TestManager::Instance(), nullptr);
  }
  engine::World second;
  TestManager* fresh = TestManager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->world(), &second);
}

}  // namespace
}  // namespace game
