/*
 * Writes a run's output: a trace that grows row by row while the game runs, and a report folder
 * built in one go at the end. Small helpers quote text for CSV, JSON, HTML and gnuplot. Trace
 * keeps the column names from open() and later rows match them by position only, so values must
 * come in the same order. writeReport() stores its data first, has gnuplot read it from disk in a
 * child process, and writes the page last because its content depends on whether the plots were
 * drawn.
 */
#include "app/report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace holdout {
namespace {

std::string csvCell(const std::string& s) {
    // A cell is quoted only when it holds a comma, a quote or a newline; inside the quotes each
    // quote is doubled, so a"b,c becomes "a""b,c".
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // The bytes are read as unsigned: where char is signed, the bytes of a UTF-8 character above
    // 0x7f would be negative, pass the test below 0x20 and be escaped. As it is they go through
    // unchanged.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
        else if (c == '\n') out += "\\n";
        else if (c < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out += b;
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string jsonValue(const Value& v) {
    // An absent value becomes a bare null, which a reader can tell from the quoted text "null".
    if (!v.present) return "null";
    return v.isText ? jsonString(v.text) : v.cell();
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) {
        if (!s.empty()) s += ' ';
        s += a;
    }
    return s;
}

void writeCsv(std::FILE* f, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) std::fprintf(f, "%s%s", i ? "," : "", csvCell(names[i]).c_str());
    std::fputc('\n', f);
}

std::string htmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// gnuplot reads a single-quoted string literally, with '' for a quote.
std::string gnuplotQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Runs gnuplot on a script without a shell, so that no folder name can turn into a command.
bool runGnuplot(const std::string& script) {
    const char* argv[] = {"gnuplot", script.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    int status = 0;
    // Waiting here reaps the child and holds the caller until the images are finished. A gnuplot
    // that a signal killed or that returned non-zero counts as not run.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool Trace::open(const std::string& path, const std::vector<std::string>& names, const std::string& version,
                 uint64_t seed, const std::vector<std::string>& args, std::string& error) {
    names_ = names;
    // The length test keeps substr from starting before the text and asks for a name in front of
    // the ending: a path of just ".jsonl" is refused.
    json_ = path.size() > 6 && path.substr(path.size() - 6) == ".jsonl";
    // With "-" ownFile_ stays false, so the destructor flushes stdout instead of closing it under
    // the status lines.
    if (path == "-") file_ = stdout;
    else if (json_ || (path.size() > 4 && path.substr(path.size() - 4) == ".csv")) {
        file_ = std::fopen(path.c_str(), "w");
        ownFile_ = true;
    } else {
        error = "--trace: \"" + path + "\" ends neither in .csv nor in .jsonl (or is - for stdout)";
        return false;
    }
    if (!file_) {
        error = "--trace: cannot write \"" + path + "\"";
        return false;
    }
    if (json_) {
        std::string opts;
        for (const std::string& a : args) {
            if (!opts.empty()) opts += ',';
            opts += jsonString(a);
        }
        std::fprintf(file_, "{\"version\":%s,\"seed\":%llu,\"options\":[%s]}\n", jsonString(version).c_str(),
                     static_cast<unsigned long long>(seed), opts.c_str());
    } else {
        // In CSV the run's description is a # line above the column names, so a reader has to skip
        // it to find the header row.
        std::fprintf(file_, "# %s seed %llu options: %s\n", version.c_str(), static_cast<unsigned long long>(seed),
                     joined(args).c_str());
        writeCsv(file_, names_);
    }
    return true;
}

Trace::~Trace() {
    if (file_ && ownFile_) std::fclose(file_);
    else if (file_) std::fflush(file_);
}

void Trace::row(const std::vector<Value>& values) {
    if (!file_) return;
    if (json_) {
        std::string line = "{";
        for (size_t i = 0; i < values.size() && i < names_.size(); ++i)
        {
            if (i) line += ',';
            line += jsonString(names_[i]);
            line += ':';
            line += jsonValue(values[i]);
        }
        std::fprintf(file_, "%s}\n", line.c_str());
        return;
    }
    std::vector<std::string> cells;
    for (const Value& v : values) cells.push_back(v.cell());
    writeCsv(file_, cells);
}

const std::vector<std::string>& reportWatches() {
    static const std::vector<std::string> names = {"time", "runtime", "scene", "wave", "zombies", "kills", "xp", "health"};
    return names;
}

bool writeReport(const std::string& dir, const std::vector<std::string>& names,
                 const std::vector<std::vector<Value>>& rows, const std::vector<float>& frameMicros,
                 const Figures& figures, const std::string& title, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path root = fs::absolute(dir, ec);
    std::ofstream trace(root / "trace.csv"), frames(root / "frames.csv"), summary(root / "summary.json");
    if (ec || !trace || !frames || !summary) {
        error = "--report: cannot write into \"" + dir + "\"";
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) trace << (i ? "," : "") << csvCell(names[i]);
    trace << "\n";
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) trace << (i ? "," : "") << csvCell(row[i].cell());
        trace << "\n";
    }
    frames << "frame,us\n";
    for (size_t i = 0; i < frameMicros.size(); ++i) frames << i + 1 << "," << frameMicros[i] << "\n";
    summary << "{";
    for (size_t i = 0; i < figures.size(); ++i)
        summary << (i ? ",\n " : "\n ") << jsonString(figures[i].first) << ": " << Value::of(figures[i].second).cell();
    summary << "\n}\n";
    // gnuplot reads these files from another process, so buffered data has to be written out
    // before it starts; closing does that.
    trace.close();
    frames.close();
    summary.close();

    // Columns by name, so the plots follow the report's watch list.
    auto column = [&](const std::string& n) {
        // gnuplot counts columns from 1, so "time" in first place gives "1". A name not in the
        // list gives "0", which gnuplot takes as the row's running number.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n) return std::to_string(i + 1);
        return std::string("0");
    };
    const std::string t = column("time");
    std::ofstream gp(root / "plots.gp");
    gp << "set terminal pngcairo size 1200,900 font 'sans,10'\n"
       << "set datafile separator ','\n"
       << "set key autotitle columnhead\n"
       << "set output " << gnuplotQuoted((root / "run.png").string()) << "\n"
       << "set multiplot layout 3,2 title " << gnuplotQuoted(title) << "\n"
       << "set xlabel 'game time (s)'\n";
    const std::string data = gnuplotQuoted((root / "trace.csv").string());
    // The values are samples, so steps hold each one until the next row rather than slope between
    // them. Five plots leave the last of the six cells empty.
    for (const char* n : {"wave", "zombies", "kills", "xp", "health"})
        gp << "set title '" << n << "'\nplot " << data << " using " << t << ":" << column(n)
           << " with steps notitle lw 2\n";
    // Bins are 20 microseconds wide and named by their lower edge: a frame of 47 falls into 20 *
    // floor(2.35) = 40. Each frame adds 1 to its bin.
    gp << "unset multiplot\n"
       << "set output " << gnuplotQuoted((root / "frametime.png").string()) << "\n"
       << "set title 'frame time distribution'\nset xlabel 'microseconds per frame'\nset ylabel 'frames'\n"
       << "bin(x) = 20 * floor(x / 20)\nset style fill solid 0.6\nset logscale y\n"
       << "plot " << gnuplotQuoted((root / "frames.csv").string())
       << " using (bin($2)):(1) smooth frequency with boxes notitle\n";
    gp.close();
    const bool plotted = runGnuplot((root / "plots.gp").string());

    std::ofstream html(root / "index.html");
    html << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>holdout run</title>\n<h1>holdout run</h1>\n<p>"
         << htmlText(title) << "</p>\n";
    if (plotted) html << "<img src=\"run.png\" alt=\"wave, zombies, kills, xp, health\">\n<img src=\"frametime.png\" alt=\"frame times\">\n";
    else html << "<p>No plots: gnuplot did not run (scripts/setup.sh installs it). The data is in trace.csv and frames.csv.</p>\n";
    html << "<table>\n";
    for (const auto& [k, v] : figures) html << "<tr><td>" << htmlText(k) << "</td><td>" << Value::of(v).cell() << "</td></tr>\n";
    html << "</table>\n<p><a href=\"trace.csv\">trace.csv</a> <a href=\"frames.csv\">frames.csv</a> "
            "<a href=\"summary.json\">summary.json</a></p>\n";
    // Missing plots are no failure: the result stays true and only error is set, so a caller has
    // to look at both.
    if (!plotted) error = "--report: gnuplot did not draw the plots";
    return true;
}

}  // namespace holdout
