/*
 * Measures a finished sound against its limits and gathers the problems into one text, so a single
 * run shows all that is wrong. The signal serves only the test for finite values; length, peak,
 * offset and edges are taken from the 16-bit samples.
 */
#include "OutputCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sfx {

namespace {

// Below this the first or last sample cannot be heard as a click (-60 dBFS).
constexpr int kSilentEdge = 33;

}  // namespace

std::string OutputCheck::Verify(const Signal& signal, const std::vector<std::int16_t>& pcm, std::size_t fileBytes,
                                const Limits& limits) {
  std::ostringstream problems;
  if (!signal.AllFinite()) problems << "samples are not all finite (NaN or infinity)\n";
  const double seconds = static_cast<double>(pcm.size()) / Signal::SampleRate;
  // The default limits allow zero seconds at most, so a caller must set maxSeconds before a
  // non-empty sound can pass.
  if (seconds < limits.minSeconds || seconds > limits.maxSeconds) {
    problems << "length " << seconds << " s is outside " << limits.minSeconds << ".." << limits.maxSeconds << " s\n";
  }
  int peak = 0;
  long long sum = 0;
  for (std::int16_t s : pcm) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += s;
  }
  // Checked on the 16-bit samples actually written, after rounding.
  const double peakDb = GainToDb(peak / 32768.0);
  if (peakDb > limits.maxPeakDb) problems << "peak " << peakDb << " dBFS is above " << limits.maxPeakDb << " dBFS\n";
  if (!pcm.empty()) {
    const double mean = static_cast<double>(sum) / static_cast<double>(pcm.size());
    if (std::abs(mean) > 16.0) problems << "DC offset of " << mean << " steps\n";
  }
  if (limits.silentEdges && !pcm.empty() &&
      (std::abs(static_cast<int>(pcm.front())) > kSilentEdge || std::abs(static_cast<int>(pcm.back())) > kSilentEdge)) {
    problems << "does not start and end in silence (" << pcm.front() << ", " << pcm.back() << ")\n";
  }
  // Empty pcm is reported here too: its peak stays 0, while the mean and edge tests skip it.
  if (peak == 0) problems << "silent\n";
  if (limits.maxBytes > 0 && fileBytes > limits.maxBytes) {
    problems << "file of " << fileBytes << " bytes is over " << limits.maxBytes << "\n";
  }
  return problems.str();
}

}  // namespace sfx
