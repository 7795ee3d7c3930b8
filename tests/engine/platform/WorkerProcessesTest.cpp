/*
 * Checks that jobs spread over worker processes return their answers in job order, and that a
 * dying process loses only its own unfinished jobs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/WorkerProcesses.h"

namespace engine {
namespace {

TEST(WorkerProcesses, AnswersComeBackInJobOrderWhateverTheWorkerCount) {
  // One worker for all the jobs, fewer workers than jobs, and more workers than the 7 jobs.
  for (int workers : {1, 3, 20}) {
    const auto answers =
        RunInWorkers(7, workers, [](int job) { return std::string(job, 'x') + "\n end"; });
    ASSERT_EQ(answers.size(), 7u);
    for (int job = 0; job < 7; ++job) {
      ASSERT_TRUE(answers[job]) << workers << " workers, job " << job;
      EXPECT_EQ(*answers[job], std::string(job, 'x') + "\n end") << workers << " workers";
    }
  }
}

// A check that brings its process down costs the jobs left in that process, not the others.
TEST(WorkerProcesses, AProcessThatDiesLeavesItsRemainingJobsUnanswered) {
  const auto answers = RunInWorkers(6, 2, [](int job) {
    // Ends the worker process at once, before job 3 can return an answer.
    if (job == 3) ::_exit(3);
    return std::to_string(job);
  });
  ASSERT_EQ(answers.size(), 6u);
  for (int job : {0, 1, 2, 4}) {
    ASSERT_TRUE(answers[job]) << job;
    EXPECT_EQ(*answers[job], std::to_string(job));
  }
  EXPECT_FALSE(answers[3]);
  // Job 1 ran earlier in that process and keeps its answer.
  EXPECT_FALSE(answers[5]) << "after job 3 in the same process";
}

}  // namespace
}  // namespace engine
