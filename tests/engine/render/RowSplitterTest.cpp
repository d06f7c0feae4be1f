#include "engine/render/RowSplitter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace eng;

namespace {

// Every row of a job is done exactly once, whatever the number of helpers
// and rows (fewer than a chunk, a chunk and one, many chunks), and Run
// returns only when all of them are: the rows are counted right after.
TEST(RowSplitter, EveryRowOnceAndAllDoneWhenRunReturns) {
  for (int helpers : {0, 1, 3}) {
    RowSplitter split(helpers);
    EXPECT_EQ(split.Helpers(), helpers);
    for (int rows : {1, RowSplitter::kChunkRows, RowSplitter::kChunkRows + 1, 97, 1080}) {
      for (int round = 0; round < 20; ++round) {
        std::vector<std::atomic<int>> done(static_cast<size_t>(rows));
        split.Run(rows, [&](int y0, int y1) {
          ASSERT_LT(y0, y1);
          for (int y = y0; y < y1; ++y) done[static_cast<size_t>(y)].fetch_add(1);
        });
        for (int y = 0; y < rows; ++y)
          ASSERT_EQ(done[static_cast<size_t>(y)].load(), 1) << helpers << " helpers, " << rows << " rows, row " << y;
      }
    }
  }
}

}  // namespace
