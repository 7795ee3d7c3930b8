/*
 * Names the settings one by one for a field visitor, in the order the record declares them.
 * OrlecSdk depends on this list twice: it writes out a default record to learn which remote keys
 * exist, then applies the remote values to a new record. A setting left out here would keep its
 * default, and its remote key would be ignored as unknown.
 */
#include "game/services/OrlecGameConfig.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

// Each text must match the remote key letter for letter, since unknown keys are found by an exact,
// case-sensitive lookup.
void OrlecGameConfig::describe(engine::FieldVisitor& v) {
  v.field("tutorial_delay", tutorial_delay);
  v.field("no_tutorial_after_level", no_tutorial_after_level);
  v.field("show_skip_fail_count", show_skip_fail_count);
  v.field("rate_us_after_level", rate_us_after_level);
  v.field("no_interstitials_before_level", no_interstitials_before_level);
  v.field("chest_first_after_level", chest_first_after_level);
  // OrlecConfigRanges repeats this key and others in its tables for its messages, so a renamed key
  // has to change there too.
  v.field("chest_delay_min", chest_delay_min);
  v.field("chest_delay_max", chest_delay_max);
  v.field("chest_no_thanks_delay", chest_no_thanks_delay);
  v.field("chest_enabled", chest_enabled);
  v.field("can_unlock_progress_min", can_unlock_progress_min);
  v.field("can_unlock_progress_max", can_unlock_progress_max);
  v.field("can_unlock_progress_critical_mass", can_unlock_progress_critical_mass);
  v.field("can_unlock_enabled", can_unlock_enabled);
  // The lists are visited as strings. A remote array such as [35,36] has already been turned into
  // the text "[35,36]" by OrlecSdk when it gets here.
  v.field("tutorial_levels", tutorial_levels);
  v.field("starting_levels", starting_levels);
  v.field("disabled_levels", disabled_levels);
  v.field("customize_gems_0_prices", customize_gems_0_prices);
  v.field("customize_gems_1_prices", customize_gems_1_prices);
  v.field("customize_show_after_level", customize_show_after_level);
  v.field("restart_level_after_close_customize", restart_level_after_close_customize);
  v.field("gameplay_key_cooldown_max", gameplay_key_cooldown_max);
  v.field("gameplay_key_cooldown_min", gameplay_key_cooldown_min);
  v.field("gameplay_key_cooldown_first_levels", gameplay_key_cooldown_first_levels);
  v.field("chest_room_lucky_chance", chest_room_lucky_chance);
  v.field("chest_room_no_thanks_delay", chest_room_no_thanks_delay);
  v.field("gameplay_always_key_after_not_picking_up", gameplay_always_key_after_not_picking_up);
  v.field("gamewin_restart_enabled", gamewin_restart_enabled);
  v.field("energy_enabled", energy_enabled);
  // Stored without bounds: a remote 5 stays 5 in the record, and OrlecConfigAccess raises it to 10
  // when it is read.
  v.field("energy_max", energy_max);
  v.field("energy_refill_time", energy_refill_time);
  v.field("energy_refill_amount", energy_refill_amount);
  v.field("energy_video_reward", energy_video_reward);
  v.field("energy_video_enabled", energy_video_enabled);
  v.field("energy_popup_autohide", energy_popup_autohide);
  v.field("energy_decrease_on_lose", energy_decrease_on_lose);
  v.field("energy_notification_enabled", energy_notification_enabled);
  v.field("chest_ns_enabled", chest_ns_enabled);
  v.field("chest_ns_rare_meter", chest_ns_rare_meter);
  // Nothing here compares this with its maximum; a pair such as 400 and 300 is stored as given and
  // reported by OrlecConfigRanges.
  v.field("chest_ns_gems_min", chest_ns_gems_min);
  v.field("chest_ns_gems_max", chest_ns_gems_max);
  v.field("chest_ns_gems_rare_multiplier", chest_ns_gems_rare_multiplier);
  v.field("chest_ns_rare_base_chance", chest_ns_rare_base_chance);
  v.field("chest_ns_rare_base_chance_first", chest_ns_rare_base_chance_first);
  v.field("chest_ns_rare_increase", chest_ns_rare_increase);
  v.field("chest_ns_rare_reset_enabled", chest_ns_rare_reset_enabled);
  v.field("chest_ns_rare_gems_chance", chest_ns_rare_gems_chance);
}

}  // namespace game
