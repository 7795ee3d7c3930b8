/*
 * Checks how a device language tag is turned into a game language and how marked objects are shown
 * or hidden by it. The tag is set through a static call, read back as device language or active
 * language, and compared by the marker component with its own setting. Because that language is
 * shared, it is set back to English after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/ui/EnableInLocalization.h"

namespace game {
namespace {

using Language = EnableInLocalization::Language;

class EnableInLocalizationTest : public ::testing::Test {
 protected:
  void TearDown() override { EnableInLocalization::SetDeviceLanguage("en"); }

  // Whether an object marked with `language` (and `not`) stays shown on a `device` device.
  bool ShownOn(const std::string& device, Language language, bool invert) {
    EnableInLocalization::SetDeviceLanguage(device);
    engine::GameObject* object = world.CreateGameObject("Marked");
    auto* marker = object->AddComponent<EnableInLocalization>();
    marker->language = language;
    marker->not_ = invert;
    // The marker decides during a frame, so its fields must be set before this call and the
    // object's state read after it.
    world.Frame(1.f / 60);
    const bool shown = object->activeSelf();
    world.DestroyImmediate(object);
    return shown;
  }

  engine::World world;
};

TEST_F(EnableInLocalizationTest, DeviceTagsMapToTheGameLanguages) {
  struct Case {
    std::string code;
    Language active;
  };
  // Tags may use a hyphen or an underscore and any letter case. For Chinese the script or region
  // picks the variant, and a bare "zh" stays general. Languages the game does not offer, an empty
  // tag and an unknown one all become English.
  for (const Case& c : std::vector<Case>{{"de", Language::German},
                                         {"de_DE", Language::German},
                                         {"pt-BR", Language::Portuguese},
                                         {"RU", Language::Russian},
                                         {"zh", Language::Chinese},
                                         {"zh-CN", Language::ChineseSimplified},
                                         {"zh-Hans-MO", Language::ChineseSimplified},
                                         {"zh_TW", Language::ChineseTraditional},
                                         {"zh-Hant", Language::ChineseTraditional},
                                         {"ar", Language::Arabic},
                                         {"nl", Language::English},
                                         {"pl-PL", Language::English},
                                         {"", Language::English},
                                         {"xx", Language::English}}) {
    EnableInLocalization::SetDeviceLanguage(c.code);
    EXPECT_EQ(EnableInLocalization::GetActiveLanguage(), c.active) << c.code;
  }
  // The device language stays Dutch even though the active language for the same device is
  // English; only the latter decides what is shown.
  EnableInLocalization::SetDeviceLanguage("nl-BE");
  EXPECT_EQ(EnableInLocalization::DeviceLanguage(), Language::Dutch);
}

TEST_F(EnableInLocalizationTest, ObjectsShowByTheActiveLanguage) {
  EXPECT_FALSE(ShownOn("nl", Language::Dutch, false)) << "a Dutch device counts as English";
  EXPECT_TRUE(ShownOn("nl", Language::English, false));
  EXPECT_TRUE(ShownOn("pl", Language::English, false));
  EXPECT_FALSE(ShownOn("de", Language::English, false));
  EXPECT_TRUE(ShownOn("de", Language::German, false));

  // With the flag inverted, the object is hidden for its language and shown for all others, so
  // "nl" hides it because Dutch counts as English.
  EXPECT_TRUE(ShownOn("de", Language::English, true));
  EXPECT_TRUE(ShownOn("ja", Language::English, true));
  EXPECT_FALSE(ShownOn("en", Language::English, true));
  EXPECT_FALSE(ShownOn("nl", Language::English, true));
}

}  // namespace
}  // namespace game
