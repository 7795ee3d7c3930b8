/*
 * Holds the tuning values as plain fields, whose initializers apply wherever the remote settings
 * give no usable value. Numbers carry no bounds and lists are JSON text; OrlecConfigAccess clamps,
 * tests or parses the ones it serves. OrlecSdk starts from a new record at each rebuild, so a key
 * that vanishes from the remote settings returns to its default.
 */
#pragma once
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace game {

// The remote tuning of the meta-game. Field names are the remote configuration's keys; a new
// record holds the built-in defaults.
struct OrlecGameConfig {
  float tutorial_delay = 2.0f;
  int no_tutorial_after_level = 5;
  int show_skip_fail_count = 2;
  int rate_us_after_level = 2;
  int no_interstitials_before_level = 0;
  int chest_first_after_level = 10;
  int chest_delay_min = 5;
  int chest_delay_max = 8;
  float chest_no_thanks_delay = 3.0f;
  int chest_enabled = 1;
  float can_unlock_progress_min = 0.05f;
  float can_unlock_progress_max = 0.08f;
  float can_unlock_progress_critical_mass = 0.9f;
  int can_unlock_enabled = 1;
  std::string tutorial_levels = "[35,36,34]";
  // The pieces join into one JSON text, so each piece but the last must end with its comma.
  std::string starting_levels =
      "[3,5,6,7,8,9,10,31,11,2,12,13,15,16,17,18,19,20,14,21,22,23,24,25,26,27,28,29,30,32,33,37,"
      "38,39,40,100,101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,41,"
      "119,120,121,122,42,123,125,126,127,128,129,130,43,131,132,133,134,135,136,137,138,44,139,"
      "140,141,142,143]";
  std::string disabled_levels = "[]";
  // Also the fallback when the remote price text cannot be read, so it has to stay a readable list
  // of whole numbers itself.
  std::string customize_gems_0_prices = "[0, 250, 500, 1000, 1500, 2000, 3000, 4000, 5000]";
  std::string customize_gems_1_prices =
      "[1000, 2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000]";
  int customize_show_after_level = 5;
  int restart_level_after_close_customize = 1;
  int gameplay_key_cooldown_max = 5;
  int gameplay_key_cooldown_min = 2;
  // Applies when the remote key is absent; unlike the price lists, it does not replace remote text
  // that cannot be read.
  std::string gameplay_key_cooldown_first_levels = "[6,9,12]";
  float chest_room_lucky_chance = 0.05f;
  float chest_room_no_thanks_delay = 3.0f;
  int gameplay_always_key_after_not_picking_up = 0;
  int gamewin_restart_enabled = 1;
  int energy_enabled = 0;
  int energy_max = 30;
  int energy_refill_time = 60;
  int energy_refill_amount = 30;
  int energy_video_reward = 5;
  int energy_video_enabled = 1;
  int energy_popup_autohide = 1;
  int energy_decrease_on_lose = 0;
  int energy_notification_enabled = 1;
  int chest_ns_enabled = 0;
  int chest_ns_rare_meter = 0;
  int chest_ns_gems_min = 200;
  int chest_ns_gems_max = 300;
  int chest_ns_gems_rare_multiplier = 2;
  float chest_ns_rare_base_chance = 0.5f;
  float chest_ns_rare_base_chance_first = 0.5f;
  float chest_ns_rare_increase = 0.25f;
  int chest_ns_rare_reset_enabled = 0;
  float chest_ns_rare_gems_chance = 0.1f;

  void describe(engine::FieldVisitor& v);
};

}  // namespace game
