#pragma once
#include <string>
#include <vector>

namespace game {

struct LevelTemplate;

// How hard each level is, measured through the real simulation: the cuts and pops its easiest
// plan needs, the share of a fixed, seeded sample of plans that win, and the widest timing
// window of a winning plan (how far its last step can move and still win).
class LevelMeasure {
 public:
  static constexpr int SAMPLE_PLANS = 40;

  struct Row {
    std::string name;
    int cuts = 0;  // cuts and pops; 0: no plan of up to three wins
    // The search found no plan, so `cuts` counts the swipes of the recorded solution.
    bool fromSolution = false;
    float winShare = 0;  // of the sample
    float window = 0;    // seconds
    // Higher is harder: the share of sampled plans that lose, times the cuts needed.
    float Difficulty() const;
  };

  // Plays the level's plans in up to `workers` processes.
  static Row Measure(const LevelTemplate& level, int workers);
  // Measures every level of the list and writes the table (DIFFICULTY.md) and the plot of
  // difficulty over level number (difficulty.png) into `folder`; 0 when both were written.
  static int Run(const std::string& listAsset, const std::string& folder);
  static std::string Table(const std::vector<Row>& rows);
};

}  // namespace game
