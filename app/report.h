// What a run writes besides its status lines: the trace of watches (CSV or
// JSON Lines) and the run report (a trace, a summary and plots drawn by
// gnuplot into a folder with an index.html).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/watch.h"

namespace holdout {

class Trace {
public:
    /// `path`: *.csv, *.jsonl or "-" (stdout, CSV). `header` is the version,
    /// seed and options line. False (and `error`) when it cannot be written.
    bool open(const std::string& path, const std::vector<std::string>& names, const std::string& version,
              uint64_t seed, const std::vector<std::string>& args, std::string& error);
    ~Trace();
    bool active() const { return file_ != nullptr; }
    void row(const std::vector<Value>& values);

private:
    std::FILE* file_ = nullptr;
    bool json_ = false, ownFile_ = false;
    std::vector<std::string> names_;
};

/// Summary figures in the order they are printed and stored.
using Figures = std::vector<std::pair<std::string, double>>;

/// Writes DIR/trace.csv, frames.csv, summary.json, the plots and index.html;
/// false (and `error`) when the folder cannot be written. Plots need gnuplot;
/// without it the page says so and the data files are still written.
bool writeReport(const std::string& dir, const std::vector<std::string>& names,
                 const std::vector<std::vector<Value>>& rows, const std::vector<float>& frameMicros,
                 const Figures& figures, const std::string& title, std::string& error);

/// The watches a report traces, by name; the report's plots read these columns.
const std::vector<std::string>& reportWatches();

}  // namespace holdout
